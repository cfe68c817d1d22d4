#pragma once
#include "puzzles/LockBase.h"

#include <string>

// Typed digits shown as text: trigger i types i (two characters from 10 on), up to m_MaxKey characters;
// the lock opens when the entry is the answer, in any letter case. With m_IsFlicker a full wrong entry
// blinks (game touches blocked 0.9 s) and is cleared. The delete and clear buttons are bound in the
// template.
class LockTextPassWordBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockTextPassWordBase>& t);

    void OpenInit() override;
    void Btn_TriggerClick(int index) override;
    // Shows (lit) or hides the entry text during the blink.
    void SetLightActive(bool isActive) override;

    // Clears the entry and its text.
    void InitText();
    void Btn_Delete();
    void Btn_Clear();

    std::string m_Key;
    std::string m_CorrectKeys; // the entry
    int m_MaxKey = 4;          // the entry's cap in characters
    engine::Ref<engine::Text> m_CorrentText;
    bool m_IsFlicker = false;

private:
    void ShowEntry();
};
