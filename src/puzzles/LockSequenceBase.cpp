/*
 * Collects trigger presses as one growing string and opens the lock when the answer appears in it.
 * Each press is checked by substring search, while the start button asks for an exact match. Open
 * empties the string, so presses from an earlier visit do not count.
 */
#include "puzzles/LockSequenceBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "puzzles/PuzzleNames.h"

void LockSequenceBase::Reflect(engine::TypeBuilder<LockSequenceBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Key", &LockSequenceBase::m_Key);
    t.Field("m_MyKey", &LockSequenceBase::m_MyKey);
    t.Method("Btn_StartClick", &LockSequenceBase::Btn_StartClick);
}

std::vector<std::string> LockSequenceBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    if (m_Key.empty()) {
        const std::string where = GetGameObject() ? gameObject().Path() : std::string("a press-order lock");
        faults.push_back(where + ": no answer; the first press would open it");
    }
    // Indexes 0 to 9 are one character each. With an eleventh trigger, index 10 is written "10",
    // the same as pressing 1 and then 0.
    if (m_Triggers.size() > 10) {
        const std::string where = GetGameObject() ? gameObject().Path() : std::string("a press-order lock");
        faults.push_back(where + std::string(PuzzleNames::kAmbiguousPresses));
    }
    return faults;
}

void LockSequenceBase::Open() {
    m_MyKey.clear();
    LockBase::Open();
}

void LockSequenceBase::OpenInit() {
    LockBase::OpenInit();
}

void LockSequenceBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    m_MyKey += std::to_string(index);
    // Wrong presses before the answer do no harm: with m_Key "123", the presses 1, 1, 2, 3 give
    // "1123", which contains it.
    if (!m_Key.empty() && m_MyKey.find(m_Key) != std::string::npos) {
        LockOpen();
    }
}

void LockSequenceBase::Btn_StartClick() {
    // Opened already (the watch saw the answer first): a second opening would give everything twice.
    if (m_LockOpend) {
        return;
    }
    if (m_MyKey != m_Key) {
        m_MyKey.clear();
        return;
    }
    LockOpen();
    if (m_LockOpend && m_CompleteClose) {
        CloseOwnPop();
    }
}
