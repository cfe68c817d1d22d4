/*
 * Keeps a whole-number position per disc in m_MyKey and derives the angles from it. OpenInit and
 * CloseInit first note the template angles and the step, which SetDisc needs, and then place the
 * discs at the answer or the start positions. A press advances one position and adds one step to
 * the disc and its mirror as a short turn, while resets and openings set the angle outright
 * through SetDisc. The whole of m_MyKey is compared with m_Key after a press.
 */
#include "puzzles/LockRotateBase.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "puzzles/LockParts.h"

using lockparts::At;

namespace {

constexpr float kTurnSeconds = 0.1f;
constexpr float kFullTurn = 360.f;

std::vector<float> AnglesOf(const lockparts::Rects& discs) {
    std::vector<float> out;
    for (const auto& disc : discs) {
        out.push_back(disc ? disc->LocalEulerAngles().z : 0.f);
    }
    return out;
}

} // namespace

void LockRotateBase::Reflect(engine::TypeBuilder<LockRotateBase>& t) {
    t.Base<LockBase>();
    t.Field("m_moveTrans", &LockRotateBase::m_moveTrans);
    t.Field("m_MainMoveTrans", &LockRotateBase::m_MainMoveTrans);
    t.Field("m_MaxKey", &LockRotateBase::m_MaxKey);
    t.Field("m_Key", &LockRotateBase::m_Key);
    t.Field("m_initKey", &LockRotateBase::m_initKey);
    t.Field("m_IsObey", &LockRotateBase::m_IsObey);
    t.Method("InitRotate", &LockRotateBase::InitRotate);
}

std::vector<std::string> LockRotateBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    lockparts::NeedLength(faults, *this, "m_moveTrans", m_moveTrans.size(), m_Key.size());
    lockparts::NeedLength(faults, *this, "m_initKey", m_initKey.size(), m_Key.size());
    lockparts::NeedSteps(faults, *this, "m_MaxKey", m_MaxKey);
    return faults;
}

void LockRotateBase::ComputePower() {
    if (m_MaxKey <= 0) {
        m_Power = 0;
        return;
    }
    const float step = kFullTurn / static_cast<float>(m_MaxKey);
    // With 8 positions a step is 45 degrees, negative when m_IsObey is set.
    m_Power = m_IsObey ? -step : step;
}

void LockRotateBase::KeepTemplateAngles() {
    // Noted once: on a later visit the discs may already be turned, and reading them again would
    // shift the zero position.
    if (m_AnglesKept) {
        return;
    }
    m_DiscAngles = AnglesOf(m_moveTrans);
    m_MirrorAngles = AnglesOf(m_MainMoveTrans);
    m_AnglesKept = true;
}

void LockRotateBase::SetDisc(size_t i, int k) {
    // Counted from the template, not from the current angle, so repeated calls do not add up:
    // template 30, step -45 and k 3 give -105.
    const float turned = m_Power * static_cast<float>(k);
    if (i < m_DiscAngles.size()) {
        lockparts::SetAngle(At(m_moveTrans, i), m_DiscAngles[i] + turned);
    }
    if (i < m_MirrorAngles.size()) {
        lockparts::SetAngle(At(m_MainMoveTrans, i), m_MirrorAngles[i] + turned);
    }
}

void LockRotateBase::OpenInit() {
    KeepTemplateAngles();
    ComputePower();
    for (size_t i = 0; i < m_Key.size(); ++i) {
        SetDisc(i, m_Key[i]);
    }
    LockBase::OpenInit();
}

void LockRotateBase::CloseInit() {
    KeepTemplateAngles();
    ComputePower();
    m_MyKey = m_initKey;
    InitRotate();
    LockBase::CloseInit();
}

void LockRotateBase::InitRotate() {
    for (size_t i = 0; i < m_MyKey.size(); ++i) {
        SetDisc(i, m_MyKey[i]);
    }
}

void LockRotateBase::LockReset() {
    LockBase::LockReset();
    m_MyKey = m_initKey;
    InitRotate();
}

void LockRotateBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (!lockparts::Has(m_MyKey, index) || !At(m_moveTrans, index) || m_MaxKey <= 0) {
        return;
    }
    int& k = m_MyKey[index];
    k = (k + 1) % m_MaxKey;
    for (engine::RectTransform* disc : {At(m_moveTrans, index), At(m_MainMoveTrans, index)}) {
        if (disc) {
            // The turn adds to the angle it finds, so a running one is finished first; otherwise
            // quick presses would leave the disc between two positions.
            engine::CompleteTweens(disc);
            engine::RotateTo(*disc, {0, 0, m_Power}, kTurnSeconds, engine::RotateMode::LocalAxisAdd);
        }
    }
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}

void LockRotateBase::LockOpen() {
    // Tested before the discs are touched, so a refused opening leaves them where the player put
    // them.
    if (!CanOpen()) {
        return;
    }
    for (size_t i = 0; i < m_Key.size(); ++i) {
        SetDisc(i, m_Key[i]);
    }
    LockBase::LockOpen();
}
