#pragma once
#include "puzzles/LockBase.h"
#include "puzzles/LockLooks.h"

#include <string>
#include <vector>

// An order drawn at random, found by trial: pressed buttons stay lit while they are a beginning of the
// order; the first wrong press blinks and clears. The order stays through blinks and resets.
class LockRandomSpriteBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockRandomSpriteBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    void LockReset() override;
    void SetLightActive(bool isActive) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // Draws a new order of 0 .. m_MaxCount - 1 from the game's generator.
    void RandomKey();
    // Every button unpressed, the entry cleared.
    void InitLock();

    std::string m_Key;   // the drawn order, indexes written one after the other
    std::string m_MyKey; // the presses so far
    Images m_ChooseImage;
    Images m_MainChooseImage;       // mirrors outside the close-up
    LockLooks::Sprites m_Sprites;   // first: unpressed; second: solved; last: pressed
    int m_MaxCount = 6;

private:
    void ShowButton(int i, int sprite, bool withMirror);
    [[nodiscard]] int PressedSprite() const { return static_cast<int>(m_Sprites.size()) - 1; }
    std::vector<int> m_Pressed; // the entry as indexes, for the looks
};
