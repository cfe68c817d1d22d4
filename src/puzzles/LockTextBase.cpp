/*
 * Counts digit wheels up on presses and opens the lock once all of them match m_Key. m_MyKey holds
 * the current digits: CloseInit sizes it from the answer, a press changes one entry, and ShowDigit
 * writes that entry to the screen. A lock loaded as solved shows the answer straight from m_Key.
 */
#include "puzzles/LockTextBase.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "puzzles/LockParts.h"

using lockparts::At;

void LockTextBase::Reflect(engine::TypeBuilder<LockTextBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Texts", &LockTextBase::m_Texts);
    t.Field("m_MainTexts", &LockTextBase::m_MainTexts);
    t.Field("m_Key", &LockTextBase::m_Key);
    t.Field("m_MaxKey", &LockTextBase::m_MaxKey);
}

std::vector<std::string> LockTextBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    lockparts::NeedLength(faults, *this, "m_Texts", m_Texts.size(), m_Key.size());
    lockparts::NeedSteps(faults, *this, "m_MaxKey", m_MaxKey);
    return faults;
}

void LockTextBase::OpenInit() {
    for (size_t i = 0; i < m_Key.size(); ++i) {
        ShowDigit(i, m_Key[i]);
    }
    LockBase::OpenInit();
}

void LockTextBase::CloseInit() {
    m_MyKey.assign(m_Key.size(), 0);
    LockBase::CloseInit();
}

void LockTextBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // The m_MaxKey test also keeps the remainder below from dividing by zero.
    if (!lockparts::Has(m_MyKey, index) || !At(m_Texts, index) || m_MaxKey <= 0) {
        return;
    }
    int& k = m_MyKey[index];
    // With m_MaxKey 10, a 9 becomes (9 + 1) % 10 = 0.
    k = (k + 1) % m_MaxKey;
    ShowDigit(static_cast<size_t>(index), k);
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}

void LockTextBase::ShowDigit(size_t i, int k) {
    // Either text may be absent; the other is still written.
    for (engine::Text* text : {At(m_Texts, i), At(m_MainTexts, i)}) {
        if (text) {
            text->SetText(std::to_string(k));
        }
    }
}
