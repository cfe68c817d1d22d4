/*
 * Builds one button for each scene panel registered with the mission manager and jumps to the
 * panel whose button is clicked. The buttons are kept between openings and rebuilt when the
 * chapter differs from the one they were made for. m_DicBtns holds them by panel name, both to
 * avoid duplicates and to remove the old ones.
 */
#include "windows/Window_Map.h"

#include "windows/DevToolsGate.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/GameDataManager.h"
#include "story/MissionManager.h"
#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

void Window_Map::Reflect(engine::TypeBuilder<Window_Map>& t) {
    t.Base<WindowBase>();
    t.Field("m_MaskTrans", &Window_Map::m_MaskTrans);
    t.Field("m_Scenes", &Window_Map::m_Scenes);
    t.Method("Btn_GoPanel", &Window_Map::Btn_GoPanel);
}

void Window_Map::OpenWindow() {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->OpenWindowBase(WindowName::Window_Map);
    }
}

Window_Map* Window_Map::GetWindow() {
    WindowManager* wm = WindowManager::Instance();
    // The manager is asked whether the window exists first, so callers get null when it does not.
    return wm && wm->HasWindow(WindowName::Window_Map) ? wm->GetWindow<Window_Map>(WindowName::Window_Map)
                                                       : nullptr;
}

void Window_Map::CloseWindow() {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->CloseWindow(WindowName::Window_Map);
    }
}

void Window_Map::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (auto* mask = m_MaskTrans.Get(); mask && UIRoot::Instance) {
        mask->SetSizeDelta(UIRoot::Instance->m_FullScreenSize);
    }
}

void Window_Map::Open() {
    if (RefuseWithoutDevTools(*this, "Window_Map")) {
        return;
    }
    const int chapter = GameDataManager::NowChapter();
    // NowChapter starts at 0, so m_Built is needed to force the first build even if the chapter is
    // also 0. Reopening within the same chapter keeps the existing buttons.
    if (!m_Built || NowChapter != chapter) {
        for (auto& [name, button] : m_DicBtns) {
            if (auto* go = button.Get()) {
                go->SetActive(false); // gone from the list at once; destroyed at the end of the frame
                engine::GameObject::Destroy(go);
            }
        }
        m_DicBtns.clear();
        NowChapter = chapter;
        m_Built = true;
        CreateBtn();
    }
    // The base Open comes last, after the list matches the chapter.
    WindowBase::Open();
}

void Window_Map::CreateBtn() {
    auto* holder = m_Scenes.Get();
    if (!holder) {
        return;
    }
    for (const auto& [name, panelRef] : MissionManagerEx::Instance().m_PanelDic) {
        auto* panel = dynamic_cast<MPanelBase*>(panelRef.Get());
        // Entries that are not an MPanelBase get no button, and a name that already has one is
        // passed over.
        if (!panel || m_DicBtns.count(name)) {
            continue;
        }
        engine::InstantiateOptions opt;
        opt.parent = &holder->gameObject();
        engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("vk_prefabs:Btn_Map", opt);
        if (!made) {
            // Every button uses the same prefab, so a failure ends the loop instead of being
            // repeated for each panel.
            return; // logged by the database
        }
        m_DicBtns[name] = made;
        if (engine::GameObject* label = made->FindChild("Text")) {
            if (auto* text = label->GetComponent<engine::Text>()) {
                // The caption is the panel object's own name, while the click uses the dictionary
                // key; the two need not be equal.
                text->SetText(panel->gameObject().Name());
            }
        }
        if (auto* button = made->GetComponent<engine::Button>()) {
            // The name is copied into the handler, which runs long after the loop variable is
            // gone.
            button->onClick.AddListener(std::function<void()>([this, panelName = name] { Btn_GoPanel(panelName); }));
        }
    }
}

void Window_Map::Btn_GoPanel(const std::string& panName) {
    // The target panel is opened first, then the popups are closed and finally this window.
    PanelMgr::Instance()->OpenPanelByName(panName);
    PopMgr::Instance()->CloseAllPop();
    CloseWindow();
}
