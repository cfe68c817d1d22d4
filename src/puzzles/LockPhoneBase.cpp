/*
 * Dials a number one character per press and checks each character only once the dial has turned
 * out and back. A press sets isMove, which shuts out further presses, adds its character to
 * m_MyKey and starts the turn; the turn's last callback runs CheckDigit, which frees the lock for
 * the next press, opens it or starts over. LockReset and Close stop the turn before clearing the
 * number, so a leftover callback does not check an emptied entry.
 */
#include "puzzles/LockPhoneBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/UIRoot.h"

#include <cmath>

namespace {

constexpr float kOutDegreesPerSecond = 200.f;
constexpr float kBackDegreesPerSecond = 300.f;
constexpr float kHoldSeconds = 0.5f;
constexpr const char* kWrongNumberTip = "TopTips_1129";

} // namespace

void LockPhoneBase::Reflect(engine::TypeBuilder<LockPhoneBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Key", &LockPhoneBase::m_Key);
    t.Field("m_MyKey", &LockPhoneBase::m_MyKey);
    t.Field("m_buttonKey", &LockPhoneBase::m_buttonKey);
    t.Field("m_rotation", &LockPhoneBase::m_rotation);
    t.Field("m_keyImage", &LockPhoneBase::m_keyImage);
    t.Field("isMove", &LockPhoneBase::isMove);
    t.Field("m_Dir", &LockPhoneBase::m_Dir);
    t.Field("ClickNumber", &LockPhoneBase::ClickNumber);
}

std::vector<std::string> LockPhoneBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a dial lock");
    if (m_Key.empty()) {
        faults.push_back(where + ": no number to dial");
    }
    if (m_buttonKey.size() < m_Triggers.size() || m_rotation.size() < m_Triggers.size()) {
        faults.push_back(where + ": every trigger needs a character and a turn");
    }
    return faults;
}

void LockPhoneBase::CloseInit() {
    LockBase::CloseInit();
}

void LockPhoneBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // The base call above runs for every press, but one made while isMove is set dials nothing.
    if (isMove) {
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= m_buttonKey.size() ||
        static_cast<size_t>(index) >= m_rotation.size()) {
        engine::Log::Error(gameObject().Path() + ": trigger " + std::to_string(index) +
                           " has no character or turn to dial");
        return;
    }
    if (!m_TriggersSound.empty()) {
        PlayEffect(m_TriggersSound);
    }
    isMove = true;
    m_MyKey += m_buttonKey[static_cast<size_t>(index)];
    // The digits themselves, never looked up: a number may also be a text id.
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowTopText(m_MyKey);
    }
    engine::Image* dial = m_keyImage.Get();
    // Without a dial picture there is no turn to wait for, so the digit is checked within the
    // press.
    if (!dial) {
        CheckDigit();
        return;
    }
    engine::Transform& turn = dial->gameObject().transform();
    m_TurnStartAngle = turn.LocalEulerAngles().z;
    const float angle = static_cast<float>(m_rotation[static_cast<size_t>(index)]);
    // m_Dir changes only the time, and its sign drops out; the direction comes from the sign of
    // angle. With -120 and m_Dir 1 the dial goes out in 0.6 s, holds 0.5 s and is back in 0.4 s.
    const float size = std::fabs(angle * m_Dir);
    m_Turn = engine::NewSequence();
    m_Turn.Append(engine::RotateTo(turn, {0, 0, angle}, size / kOutDegreesPerSecond, engine::RotateMode::LocalAxisAdd))
        .AppendInterval(kHoldSeconds)
        .Append(engine::RotateTo(turn, {0, 0, -angle}, size / kBackDegreesPerSecond,
                                 engine::RotateMode::LocalAxisAdd))
        .AppendCallback([this] { CheckDigit(); });
    m_Turn.SetTarget(GetGameObject());
}

// Compares only the newest character, as the ones before it matched on earlier presses. With m_Key
// 110 and 11 matched, n is 2: a 0 completes the number, while a 9 goes to LockReset and all three
// must be dialled again.
void LockPhoneBase::CheckDigit() {
    m_Turn = engine::Sequence(); // this turn has ended
    const size_t n = static_cast<size_t>(ClickNumber);
    if (m_MyKey.size() <= m_Key.size() && n < m_MyKey.size() && m_MyKey[n] == m_Key[n]) {
        if (n + 1 == m_Key.size()) {
            LockOpen(); // busy from here on: opened, or waiting for a reset
            return;
        }
        ClickNumber = static_cast<int>(n) + 1;
        isMove = false;
        return;
    }
    LockReset();
}

void LockPhoneBase::StopTurn() {
    if (!m_Turn.IsActive()) {
        return;
    }
    m_Turn.Kill();
    if (engine::Image* dial = m_keyImage.Get()) {
        // The turn adds to the angle it finds, so a killed one would leave the dial skewed and
        // later turns starting from there.
        engine::Transform& turn = dial->gameObject().transform();
        engine::Vec3 angles = turn.LocalEulerAngles();
        angles.z = m_TurnStartAngle;
        turn.SetLocalEulerAngles(angles);
    }
}

void LockPhoneBase::LockReset() {
    // A reset mid-turn must not leave that turn to check a number that is gone.
    StopTurn();
    ShowTop(kWrongNumberTip);
    ClickNumber = 0;
    m_MyKey.clear();
    isMove = false;
}

void LockPhoneBase::Close() {
    StopTurn();
    isMove = false;
    m_MyKey.clear();
    ClickNumber = 0;
    LockBase::Close();
}
