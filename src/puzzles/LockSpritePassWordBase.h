#pragma once
#include "engine/assets/Asset.h"
#include "puzzles/LockBase.h"
#include "ui/HeldGate.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// Typed digits shown as pictures: trigger i puts picture i of m_Sprite on the next image of
// m_ShowKeyImage (fading in over 1 s) and types i, up to m_MaxKey characters; the lock opens when the
// entry is the answer. With m_IsFlicker a full wrong entry blinks m_FlickerImage (game touches blocked
// 0.6 s), clears the pictures and plays m_FailChatId. Delete and clear are bound in the template.
class LockSpritePassWordBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockSpritePassWordBase>& t);

    void OpenInit() override;
    void Btn_TriggerClick(int index) override;

    // The wrong-entry blink; it belongs to this lock and lets touches in on every way it ends.
    void LightAction();
    void Btn_Delete();
    void Btn_Clear();
    // Shows or hides the blink image.
    void SetTextActive(bool isActive);

    Images m_ShowKeyImage;                                     // image n shows the n-th typed picture
    std::vector<engine::AssetHandle<engine::Sprite>> m_Sprite; // the picture of key k is entry k
    std::string m_Key;                                         // decimal digits
    std::string m_CorrectKeys;                                 // the entry
    int m_MaxKey = 4;
    bool m_IsFlicker = false;
    engine::Ref<engine::Image> m_FlickerImage;
    std::string m_FailChatId; // started, unsaved, after the blink

protected:
    void OnDestroy() override;

private:
    void HideAll();
    void EndBlink();
    // One line per lock for pictures or images its lists do not have.
    void LogMissing(const std::string& what);
    bool m_MissingLogged = false;
    HeldGate m_BlinkGate = HeldGate::Game();
};
