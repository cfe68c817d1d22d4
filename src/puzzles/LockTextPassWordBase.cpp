/*
 * Collects typed numbers in m_CorrectKeys, mirrors them in one text and opens the lock when they
 * match m_Key. A press appends, redraws, then checks; with m_IsFlicker a full entry that is wrong
 * goes to the blink, whose callback empties it. The delete and clear buttons change the same
 * string, but only after passing the button gate.
 */
#include "puzzles/LockTextPassWordBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/ui/Text.h"
#include "puzzles/LockParts.h"

void LockTextPassWordBase::Reflect(engine::TypeBuilder<LockTextPassWordBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Key", &LockTextPassWordBase::m_Key);
    t.Field("m_MaxKey", &LockTextPassWordBase::m_MaxKey);
    t.Field("m_CorrentText", &LockTextPassWordBase::m_CorrentText);
    t.Field("m_IsFlicker", &LockTextPassWordBase::m_IsFlicker);
    t.Method("InitText", &LockTextPassWordBase::InitText);
    t.Method("Btn_Delete", &LockTextPassWordBase::Btn_Delete);
    t.Method("Btn_Clear", &LockTextPassWordBase::Btn_Clear);
}

void LockTextPassWordBase::OpenInit() {
    m_CorrectKeys = m_Key; // the text stays as the template has it
    LockBase::OpenInit();
}

void LockTextPassWordBase::ShowEntry() {
    if (engine::Text* text = m_CorrentText.Get()) {
        text->SetText(m_CorrectKeys);
    }
}

void LockTextPassWordBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (!lockparts::AppendCapped(m_CorrectKeys, std::to_string(index), m_MaxKey)) {
        return;
    }
    ShowEntry();
    // The answer is tested before the length, so a right entry that fills the cap opens the lock
    // instead of blinking.
    if (engine::EqualsIgnoreCase(m_CorrectKeys, m_Key)) {
        LockOpen();
    } else if (m_IsFlicker && m_CorrectKeys.size() == static_cast<size_t>(m_MaxKey)) {
        FlickerAction([this] { InitText(); });
    }
}

void LockTextPassWordBase::SetLightActive(bool isActive) {
    if (engine::Text* text = m_CorrentText.Get()) {
        // Only the object is switched; the entry string is kept until InitText empties it.
        text->gameObject().SetActive(isActive);
    }
}

void LockTextPassWordBase::InitText() {
    // No gate here, because the blink's callback needs this as well; Btn_Clear does its own
    // gating.
    m_CorrectKeys.clear();
    ShowEntry();
}

void LockTextPassWordBase::Btn_Delete() {
    if (lockparts::ButtonAccepted(*this)) {
        lockparts::DropLast(m_CorrectKeys);
        ShowEntry();
    }
}

void LockTextPassWordBase::Btn_Clear() {
    if (lockparts::ButtonAccepted(*this)) {
        InitText();
    }
}
