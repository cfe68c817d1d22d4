#pragma once
#include "puzzles/LockBase.h"

#include <string>
#include <vector>

// A press order: each press types its trigger index; once the presses are as long as the answer they
// are compared. Right opens; wrong clears them and flashes every trigger black (untouchable for 0.4 s).
class LockClickBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockClickBase>& t);

    void Btn_TriggerClick(int index) override;

    std::string m_Key;   // trigger indexes, one after the other
    std::string m_MyKey; // the presses so far

protected:
    void OnDestroy() override;

private:
    void FlashTriggers();
    void EndFlash(size_t i);
    // Each trigger's colour before its flash; empty while none flashes.
    std::vector<engine::Color> m_FlashFrom;
    int m_Flashing = 0;
};
