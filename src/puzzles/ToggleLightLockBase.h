#pragma once
#include "puzzles/LightRecords.h"
#include "puzzles/LockBase.h"

#include <vector>

// Lights out: every trigger is also a light. A press switches its own light and the lights its switch
// lists; the lock opens when every light matches the answer.
class ToggleLightLockBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<ToggleLightLockBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    // Lights everything at once, but only for an opening that will happen.
    void LockOpen() override;
    void Btn_TriggerClick(int index) override;
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // Every light back to the start pattern, fading over 1 s.
    void LockInit();

    std::vector<int> m_MyKey;                    // 1 on, 0 off; the start pattern comes from the template
    std::vector<int> m_Key;                      // the answer
    std::vector<int> m_InitKey;                  // the start pattern, kept from the first set-up
    Images m_LightImage;                         // the lit look of each light
    std::vector<ToggleLightInfo> m_meterBoxInfo; // per trigger: the other lights it switches

private:
    void SwitchLight(int j);
    void FadeLight(size_t j);
    bool m_StartKept = false;
};
