#pragma once
#include "puzzles/LockBase.h"

#include <string>
#include <vector>

// Number swap: select a slot, press another and their numbers exchange; several arrangements may be
// accepted.
class LockSwapBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockSwapBase>& t);

    // Solved at load: the numbers are gone.
    void OpenInit() override;
    // The numbers fade out, but only for an opening that will happen.
    void LockOpen() override;
    void Btn_TriggerClick(int index) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    Texts m_Texts; // one number per slot
    int m_NowSelect = -1;
    std::vector<std::string> m_Keys; // every accepted arrangement, numbers written one after the other
    std::vector<int> m_MyKey;        // the current numbers; the start comes from the template

private:
    void ShowNumber(int i);
};
