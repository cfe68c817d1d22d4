#pragma once
#include "puzzles/LockBase.h"

#include <vector>

// Turning discs: m_MaxKey positions per turn, a press turns disc i (and its mirror) one step in 0.1 s;
// the lock opens when every disc stands at its answer. Angles count from the disc's angle in the
// template, and a step is exactly a turn divided by m_MaxKey, so m_MaxKey presses bring a disc back to
// where it started. The reset puts every disc back on its start at once. Chapter puzzles derive from it.
class LockRotateBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockRotateBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    // Snaps every disc to its answer, then opens; only for an opening that will happen.
    void LockOpen() override;
    void Btn_TriggerClick(int index) override;
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // Every disc and mirror at its current position at once (running turns completed).
    void InitRotate();

    std::vector<engine::Ref<engine::RectTransform>> m_moveTrans;     // the discs
    std::vector<engine::Ref<engine::RectTransform>> m_MainMoveTrans; // mirrors in the scene behind
    int m_MaxKey = 0;                                                // positions per turn
    std::vector<int> m_Key;
    std::vector<int> m_initKey; // the start positions, from the template
    bool m_IsObey = true;       // true turns clockwise
    std::vector<int> m_MyKey;
    float m_Power = 0; // degrees per step

private:
    void ComputePower();
    void KeepTemplateAngles();
    // Disc and mirror i at position k at once.
    void SetDisc(size_t i, int k);
    bool m_AnglesKept = false;
    std::vector<float> m_DiscAngles;
    std::vector<float> m_MirrorAngles;
};
