#pragma once
#include "puzzles/LockBase.h"

#include <vector>

// Digit strips: a press slides strip i (and its mirror) up to the next digit in 0.2 s. From the last
// digit back to 0 the close-up strip first jumps one digit below 0 and slides up, so it always rolls the
// same way; the mirror slides straight back. The lock opens when every strip shows its answer.
class LockSliderText : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockSliderText>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    std::vector<engine::Ref<engine::RectTransform>> m_ContentTrans;     // one vertical strip per wheel
    std::vector<engine::Ref<engine::RectTransform>> m_MainContentTrans; // mirrors in the scene behind
    std::vector<int> m_Key;
    int m_MaxKey = 10;
    std::vector<int> m_MyKey;
    float m_ItemSpace = 0; // strip distance between two digits
};
