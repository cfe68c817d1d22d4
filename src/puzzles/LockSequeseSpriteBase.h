#pragma once
#include "puzzles/LockBase.h"
#include "puzzles/LockLooks.h"

#include <string>
#include <vector>

// A fixed number of presses compared with the answer once the last is made: right opens, wrong blinks
// and starts again. A button may be pressed more than once.
class LockSequeseSpriteBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockSequeseSpriteBase>& t);

    // Solved at load: the buttons of the answer (and their mirrors) pressed, the others normal.
    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    void LockReset() override;
    void SetLightActive(bool isActive) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // No presses, every button and mirror normal.
    void InitSprite();

    LockLooks::Sprites m_Sprites;       // button i's normal look
    LockLooks::Sprites m_ChooseSprites; // button i's pressed look
    std::vector<int> m_Key;             // the answer: trigger indexes in order
    std::vector<int> m_MyKey;           // the presses, sized like the answer
    Images m_SpriteImage;
    Images m_MainSpriteImage; // mirrors outside the close-up
    int m_TouchIndex = 0;     // presses made

private:
    void ShowButton(int i, bool pressed, bool button, bool mirror);
};
