/*
 * Steps a digit strip by one place per press and opens the lock when all of m_MyKey equals m_Key.
 * A strip's position is its digit times m_ItemSpace, in the close-up and in the mirror alike.
 */
#include "puzzles/LockSliderText.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "puzzles/LockParts.h"

using lockparts::At;

namespace {
constexpr float kSlideSeconds = 0.2f;
}

void LockSliderText::Reflect(engine::TypeBuilder<LockSliderText>& t) {
    t.Base<LockBase>();
    t.Field("m_ContentTrans", &LockSliderText::m_ContentTrans);
    t.Field("m_MainContentTrans", &LockSliderText::m_MainContentTrans);
    t.Field("m_Key", &LockSliderText::m_Key);
    t.Field("m_MaxKey", &LockSliderText::m_MaxKey);
    t.Field("m_ItemSpace", &LockSliderText::m_ItemSpace);
}

std::vector<std::string> LockSliderText::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    lockparts::NeedLength(faults, *this, "m_ContentTrans", m_ContentTrans.size(), m_Key.size());
    lockparts::NeedSteps(faults, *this, "m_MaxKey", m_MaxKey);
    return faults;
}

void LockSliderText::OpenInit() {
    for (size_t i = 0; i < m_Key.size(); ++i) {
        const float y = m_ItemSpace * static_cast<float>(m_Key[i]);
        lockparts::MoveToY(At(m_ContentTrans, i), y, 0);
        lockparts::MoveToY(At(m_MainContentTrans, i), y, 0);
    }
    LockBase::OpenInit();
}

void LockSliderText::CloseInit() {
    // Only the numbers are set here and no strip is moved, so the strips have to stand at digit 0
    // already.
    m_MyKey.assign(m_Key.size(), 0);
    LockBase::CloseInit();
}

void LockSliderText::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    engine::RectTransform* strip = lockparts::Has(m_MyKey, index) ? At(m_ContentTrans, index) : nullptr;
    // A missing strip ends the press before its digit changes, and an m_MaxKey of 0 would make the
    // remainder below divide by zero.
    if (!strip || m_MaxKey <= 0) {
        return;
    }
    int& k = m_MyKey[index];
    k = (k + 1) % m_MaxKey;
    const float y = m_ItemSpace * static_cast<float>(k);
    // With 10 digits and a spacing of 50, digit 9 stands at 450; the step to 0 puts the strip at
    // -50 and then slides it to 0.
    if (k == 0) {
        lockparts::MoveToY(strip, -m_ItemSpace, 0);
    }
    lockparts::MoveToY(strip, y, kSlideSeconds);
    lockparts::MoveToY(At(m_MainContentTrans, index), y, kSlideSeconds);
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}
