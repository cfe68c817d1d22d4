/*
 * Builds an entry from the strings that key buttons pass and opens the lock when it matches m_Key.
 * The gated click hands its string to Type, which appends, redraws and compares. Type does no
 * gating itself, so a derived class can call it after its own check.
 */
#include "puzzles/PasswordTextLock.h"

#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/ui/Text.h"
#include "puzzles/LockParts.h"

void PasswordTextLock::Reflect(engine::TypeBuilder<PasswordTextLock>& t) {
    t.Base<LockBase>();
    t.Field("m_ContentText", &PasswordTextLock::m_ContentText);
    t.Field("m_maxKey", &PasswordTextLock::m_maxKey);
    t.Field("m_Key", &PasswordTextLock::m_Key);
    // The cast picks the string overload; the header also brings in the base's overloads under
    // this name, so the bare name would be ambiguous.
    t.Method("Btn_TriggerClick",
             static_cast<void (PasswordTextLock::*)(std::string)>(&PasswordTextLock::Btn_TriggerClick));
    t.Method("Btn_Clear", &PasswordTextLock::Btn_Clear);
    t.Method("Btn_Delete", &PasswordTextLock::Btn_Delete);
}

void PasswordTextLock::OpenInit() {
    // Loaded as solved, the lock shows its answer as if it had been typed.
    m_CorrectKeys = m_Key;
    ShowEntry();
    LockBase::OpenInit();
}

void PasswordTextLock::ShowEntry() {
    if (engine::Text* text = m_ContentText.Get()) {
        text->SetText(m_CorrectKeys);
    }
}

void PasswordTextLock::Btn_TriggerClick(std::string key) {
    if (lockparts::ButtonAccepted(*this)) {
        Type(key);
    }
}

void PasswordTextLock::Type(const std::string& key) {
    if (!lockparts::AppendCapped(m_CorrectKeys, key, m_maxKey)) {
        return;
    }
    ShowEntry();
    if (engine::EqualsIgnoreCase(m_CorrectKeys, m_Key)) {
        LockOpen();
    }
}

void PasswordTextLock::Btn_Delete() {
    lockparts::DropLast(m_CorrectKeys);
    ShowEntry();
}

void PasswordTextLock::Btn_Clear() {
    m_CorrectKeys.clear();
    ShowEntry();
}
