#pragma once
#include "engine/tween/Tween.h"
#include "puzzles/LockBase.h"

#include <string>
#include <vector>

// A rotary dial: a press turns the dial out and back, and the dialled digit is checked when it is back.
// The whole number dialled opens the lock; a wrong digit shows a tip and starts again.
class LockPhoneBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockPhoneBase>& t);

    // Stops a running turn (the dial back where it started) so the next visit starts fresh.
    void Close() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    // The tip and a fresh number; the press count stays.
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    std::string m_Key;                   // the number to dial
    std::string m_MyKey;                 // the number dialled so far
    std::vector<std::string> m_buttonKey; // the character trigger i dials
    std::vector<int> m_rotation;         // degrees trigger i turns the dial; negative: clockwise
    engine::Ref<engine::Image> m_keyImage; // the dial
    bool isMove = false;                 // a turn is running, or a full number waits for its opening
    float m_Dir = 1;                     // scales the turn times
    int ClickNumber = 0;                 // digits matched

private:
    void CheckDigit();
    void StopTurn();
    engine::Sequence m_Turn;
    float m_TurnStartAngle = 0;
};
