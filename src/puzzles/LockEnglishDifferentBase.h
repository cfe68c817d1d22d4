#pragma once
#include "puzzles/LockBase.h"

#include <string>
#include <vector>

// Letter wheels, each with its own letters: wheel i cycles through the characters of m_contentStr[i]
// on its text and its mirror; the lock opens when every wheel shows its answer.
class LockEnglishDifferentBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockEnglishDifferentBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    std::vector<int> m_Key;
    std::vector<int> m_MyKey;              // the start positions come from the template
    std::vector<std::string> m_contentStr; // the characters of each wheel
    Texts m_text;
    Texts m_mainText; // mirrors in the scene behind

private:
    void ShowLetter(size_t i, int k);
    [[nodiscard]] int LetterCount(int i) const;
    bool m_StartKept = false;
    std::vector<int> m_StartKey;
};
