/*
 * Runs a title screen on which the player pages through chapters, starts the game, deletes a
 * chapter's saves or opens other windows. The shown chapter lives in m_SelectIndex, which Init
 * takes from the stored LastMission and RefreshMission keeps within the available pictures. Paging
 * goes through RefreshMission, which redraws picture, name, lock and arrows together. Starting the
 * game reads the stored chapter. Other windows are opened through WindowManager, and the delete
 * dialog through GameServices.
 */
#include "windows/Window_Start.h"

#include "windows/Window_Setting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "story/MissionManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

#include <string>

namespace {

void Click() { SoundManager::Effect("TouchButton"); }

void OpenByName(WindowName name) {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->OpenWindowBase(name);
    }
}

// A stored chapter of -1 means none yet. It is replaced by 0 and saved before the start, so
// StartMission is not handed -1.
void StartLastMission() {
    if (GameDataManager::LastMission() == -1) {
        GameDataManager::SetLastMission(0);
    }
    if (GameManager* game = GameManager::Instance.Get()) {
        game->StartMission(GameDataManager::LastMission(), nullptr);
    }
}

} // namespace

void Window_Start::Reflect(engine::TypeBuilder<Window_Start>& t) {
    t.Base<WindowBase>();
    t.Field("m_MissionImage", &Window_Start::m_MissionImage);
    t.Field("m_MissionLock", &Window_Start::m_MissionLock);
    t.Field("m_MoreGameTrigger", &Window_Start::m_MoreGameTrigger);
    t.Field("m_Next", &Window_Start::m_Next);
    t.Field("m_Prev", &Window_Start::m_Prev);
    t.Field("m_MissionName", &Window_Start::m_MissionName);
    t.Field("m_MissionSprites", &Window_Start::m_MissionSprites);
    t.Field("m_BgTrans", &Window_Start::m_BgTrans);
    t.Field("m_MaskTrans", &Window_Start::m_MaskTrans);
    t.Method("Btn_MissionNext", &Window_Start::Btn_MissionNext);
    t.Method("Btn_StartGame", &Window_Start::Btn_StartGame);
    t.Method("Btn_DeleteMissionInfo", &Window_Start::Btn_DeleteMissionInfo);
    t.Method("Btn_SettingClick", &Window_Start::Btn_SettingClick);
    t.Method("Btn_Store", &Window_Start::Btn_Store);
    t.Method("Btn_Like", &Window_Start::Btn_Like);
    t.Method("Btn_MoreGame", &Window_Start::Btn_MoreGame);
    t.Method("Btn_WindowTest", &Window_Start::Btn_WindowTest);
    t.Method("OpenWindow_Dossier", &Window_Start::OpenWindow_Dossier);
    t.Method("OpenWindow_Dossier2", &Window_Start::OpenWindow_Dossier2);
}

void Window_Start::OpenWindow() { OpenByName(WindowName::Window_Start); }

void Window_Start::CloseWindow() {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->CloseWindow(WindowName::Window_Start);
    }
}

void Window_Start::Init(WindowName Name) {
    WindowBase::Init(Name);
    // With no stored chapter (-1) the selection keeps its default of 0.
    if (GameDataManager::LastMission() != -1) {
        m_SelectIndex = GameDataManager::LastMission();
    }
    if (UIRoot* ui = UIRoot::Instance.Get()) {
        for (auto* trans : {m_BgTrans.Get(), m_MaskTrans.Get()}) {
            if (trans) {
                // Both layers take the root's full-screen scale; either one may be absent from the
                // template.
                trans->SetLocalScale(ui->m_FullScreenScale);
            }
        }
    }
    RefreshMission(m_SelectIndex);
}

void Window_Start::Open() {
    WindowBase::Open();
    m_NowLanguage = GameDataManager::Language();
    RefreshMission(m_SelectIndex); // the name in the language of now
    if (auto* trigger = m_MoreGameTrigger.Get()) {
        // Needs both flags. This switches the image component and leaves its object active.
        trigger->SetEnabled(GameDataManager::ServerBackInfo && GameDataManager::IsShowAd);
    }
}

// Puts the whole selector on one chapter. Each part is optional and skipped when null, but
// m_SelectIndex is updated in any case once there is a picture.
void Window_Start::RefreshMission(int index) {
    const int count = static_cast<int>(m_MissionSprites.size());
    // Must come before the clamp: with no pictures, count - 1 would be -1 and the sprite lookup
    // would go out of range.
    if (count == 0) {
        engine::Log::Warning("the title window has no chapter pictures");
        return;
    }
    // A stored chapter past the pictures (a save of a later chapter) shows the last one.
    if (index < 0 || index >= count) {
        // With five pictures, 7 becomes 4 and -2 becomes 0.
        index = index < 0 ? 0 : count - 1;
    }
    m_SelectIndex = index;
    if (auto* image = m_MissionImage.Get()) {
        image->SetSprite(m_MissionSprites[static_cast<size_t>(index)]);
    }
    if (auto* name = m_MissionName.Get()) {
        // Chapter names are text ids from 150 upwards, so chapter 2 reads id 152.
        // Btn_DeleteMissionInfo uses the same base, and the two must change together.
        name->SetText(LanguageManager::GetText(std::to_string(index + 150)));
    }
    if (auto* lock = m_MissionLock.Get()) {
        // The lock shows as long as the chapter's setting, such as Mission2, is empty.
        lock->SetActive(GameDataManager::GetSetttingData("Mission" + std::to_string(index), "").empty());
    }
    if (auto* prev = m_Prev.Get()) {
        // The arrows disappear at the ends: no previous on chapter 0, no next on the last picture.
        prev->gameObject().SetActive(index > 0);
    }
    if (auto* next = m_Next.Get()) {
        next->gameObject().SetActive(index < count - 1);
    }
}

void Window_Start::Btn_MissionNext(int value) {
    Click();
    const int count = static_cast<int>(m_MissionSprites.size());
    if (count == 0) {
        return;
    }
    // The second modulo makes the index wrap both ways, as % in C++ keeps the sign. With five
    // chapters, 0 - 1 gives -1, then 4; 4 + 1 gives 5, then 0.
    RefreshMission(((m_SelectIndex + value) % count + count) % count);
}

void Window_Start::Btn_StartGame() { StartLastMission(); }

void Window_Start::Btn_DeleteMissionInfo() {
    Click();
    const std::string name = LanguageManager::GetText(std::to_string(150 + GameDataManager::LastMission()));
    // The callback captures nothing and calls a static method, so it does not depend on this
    // window still existing when the player answers.
    GameServices::Get().confirm->ShowDeleteSave(name, [] { Window_Start::DeleteSave(); });
}

void Window_Start::DeleteSave() {
    int chapter = GameDataManager::LastMission();
    WindowManager* wm = WindowManager::Instance();
    // HasWindow is asked first, so the lookup happens only for a window that was made. Otherwise
    // the stored chapter read above is used.
    if (wm && wm->HasWindow(WindowName::Window_Start)) {
        if (auto* self = wm->GetWindow<Window_Start>(WindowName::Window_Start)) {
            chapter = self->m_SelectIndex;
        }
    }
    // A stored -1 would not name a chapter, so it counts as chapter 0.
    chapter = chapter < 0 ? 0 : chapter;
    GameDataManager::ClearMissionDatas(chapter);
    engine::Log::Info("deleted the saves of chapter " + std::to_string(chapter));
    if (MissionManager* missions = MissionManager::Instance()) {
        missions->ClearAll();
    }
    // Stays last: the stored chapter is the fallback read at the top and must not be reset before
    // that.
    GameDataManager::SetLastMission(0);
}

void Window_Start::Btn_SettingClick() {
    Click();
    Window_Setting::OpenWithHome(false);
}

void Window_Start::Btn_Store() { OpenByName(WindowName::Window_Store); }

void Window_Start::Btn_Like() { Click(); }

void Window_Start::Btn_MoreGame() { Click(); }

void Window_Start::Btn_WindowTest() {
    // Outside builds that allow developer tools the button does nothing.
    if (!AppConst::DevToolsAllowed()) {
        return;
    }
    OpenByName(WindowName::Window_Test);
}

void Window_Start::OpenWindow_Dossier() { OpenByName(WindowName::Window_Clinic); }

void Window_Start::OpenWindow_Dossier2() {
    const int chapter = GameDataManager::LastMission();
    engine::Log::Info("GameDataManager.LastMission" + std::to_string(chapter));
    // The window is opened before the dossier service is asked to show the chapter.
    OpenByName(WindowName::Window_Dossier);
    GameServices::Get().dossier->ShowConsciousness(chapter);
}
