#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// A title screen with a chapter selector. The game starts in the office, so no flow of the game opens
// it; its operations serve a build that wants a title screen.
class Window_Start : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Start>& t);

    static void OpenWindow();
    static void CloseWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;

    void RefreshMission(int index);
    void Btn_MissionNext(int value);
    void Btn_StartGame();
    void Btn_DeleteMissionInfo();
    // The confirm dialog's Yes: deletes the selected chapter's save files (the stored chapter when the
    // title window was never made), clears the loaded chapters and goes back to chapter 0.
    static void DeleteSave();
    void Btn_SettingClick();
    void Btn_Store();
    void Btn_Like();
    void Btn_MoreGame();
    void Btn_WindowTest();
    void OpenWindow_Dossier();
    void OpenWindow_Dossier2();

    engine::Ref<engine::Image> m_MissionImage;
    engine::Ref<engine::GameObject> m_MissionLock;
    engine::Ref<engine::Image> m_MoreGameTrigger;
    engine::Ref<engine::Image> m_Next;
    engine::Ref<engine::Image> m_Prev;
    engine::Ref<engine::Text> m_MissionName;
    std::vector<engine::AssetHandle<engine::Sprite>> m_MissionSprites;
    engine::Ref<engine::RectTransform> m_BgTrans;
    engine::Ref<engine::RectTransform> m_MaskTrans;
    int m_SelectIndex = 0;
    int m_NowLanguage = 0;
};
