#pragma once
#include "puzzles/LockBase.h"
#include "puzzles/LockLooks.h"

#include <vector>

// Shuffled swap: the answer's pieces start shuffled; select one, press another and they exchange.
class ChooseExchangeLock : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<ChooseExchangeLock>& t);

    void OpenInit() override;
    void CloseInit() override;
    // Shows the answer pictures, but only for an opening that will happen.
    void LockOpen() override;
    void Btn_TriggerClick(int index) override;
    // Back to the shuffled start.
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // A shuffle of the answer that differs from it; an answer no shuffle can change keeps one shuffle
    // and is logged.
    void RandomKey();

    Images m_chooseImage; // the pieces' pictures at start and at load, and the selection tint
    LockLooks::Sprites m_Sprites;
    std::vector<int> m_Key;     // the answer
    std::vector<int> m_MyKey;   // the current arrangement
    std::vector<int> m_initKey; // the start arrangement
    bool isRandom = true;
    int chooseIndex = -1;

private:
    void ShowTriggers(const std::vector<int>& pictures);
    void ShowChooseImages(const std::vector<int>& pictures);
};
