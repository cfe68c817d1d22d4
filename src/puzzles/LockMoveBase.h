#pragma once
#include "puzzles/LockBase.h"

#include <vector>

// Stepping pieces: a press moves piece i one m_Distance further from where the template placed it
// (back to the start after m_MaxKey - 1 steps) in 0.1 s; the lock opens when every piece stands at its
// answer.
class LockMoveBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockMoveBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    std::vector<engine::Ref<engine::RectTransform>> m_MoveTrans; // one piece per wheel
    int m_MaxKey = 0;
    std::vector<int> m_Key;
    engine::Vec2 m_Distance;               // the offset of one step
    std::vector<engine::Vec2> m_RegionPos; // where each piece starts, kept from the first set-up
    std::vector<int> m_MyKey;

protected:
    // Piece i to position k in 0.1 s, then opens when every piece stands at its answer.
    void StepTo(int index, int k);
    // Whether piece i can move at all.
    [[nodiscard]] bool CanStep(int index) const;

private:
    bool m_StartKept = false;
};
