#pragma once
#include "puzzles/LockBase.h"

#include <vector>

// Digit wheels: a press counts wheel i up by one (0 after m_MaxKey - 1) and shows the digit on its text
// and its mirror; the lock opens when every wheel shows its answer.
class LockTextBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockTextBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    Texts m_Texts;     // the digit of each wheel
    Texts m_MainTexts; // mirrors in the scene behind
    std::vector<int> m_Key;
    int m_MaxKey = 10; // digits per wheel
    std::vector<int> m_MyKey;

private:
    void ShowDigit(size_t i, int k);
};
