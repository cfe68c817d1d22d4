/*
 * Passes a panel's open and close requests to PanelMgr and does the panel's own share when the
 * manager calls back. The Btn_ methods are the way in; the manager handles fading and stacking,
 * then calls Open or Close, which switch the object and its IsOpen flag. Init has to run before
 * the first open, or Close has no chapter parent to return the panel to.
 */
#include "ui/PanelBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "shell/DataMgr.h"
#include "ui/PanelMgr.h"
#include "ui/PanelNames.h"
#include "ui/GameServices.h"

void PanelBase::Reflect(engine::TypeBuilder<PanelBase>& t) {
    t.Base<GameBase>();
    t.Field("m_IsDrakOpenClose", &PanelBase::m_IsDrakOpenClose);
    t.Field("m_Precondition", &PanelBase::m_Precondition);
    t.Field("m_IsMoveScene", &PanelBase::m_IsMoveScene);
    t.Method("Init", &PanelBase::Init);
    // The cast picks the overload without arguments, as the name alone is ambiguous.
    t.Method("Btn_Open", static_cast<void (PanelBase::*)()>(&PanelBase::Btn_Open));
    t.Method("Btn_Close", static_cast<void (PanelBase::*)()>(&PanelBase::Btn_Close));
    t.Method("SetActiveTrue", &PanelBase::SetActiveTrue);
    t.Method("ShowTopTip", &PanelBase::ShowTopTip);
}

void PanelBase::Init() {
    GameBase::Init();
    // Must be read before PanelMgr moves the panel under the root canvas; later it would record
    // that parent instead.
    m_InitTransform = gameObject().Parent();
}

void PanelBase::Btn_OpenNoAnim(std::function<void()> action) {
    PanelMgr::Instance()->OpenPanelNoAnim(this, std::move(action));
}

void PanelBase::Btn_Open(std::function<void()> action) {
    PanelMgr::Instance()->OpenPanel(this, std::move(action));
}

void PanelBase::Btn_Close(std::function<void()> action) {
    PanelMgr::Instance()->ClosePanel(this, std::move(action));
}

void PanelBase::Btn_Open() {
    // An empty list never refuses. With keys A and B, the panel opens while either is missing and
    // shows the tip once both are done. The overload taking an action skips this check.
    if (!m_Precondition.empty()) {
        bool allDone = true;
        for (const auto& key : m_Precondition) {
            allDone = allDone && DataMgr::IsDo(key);
        }
        if (allDone) {
            ShowTopTip(std::string(PanelNames::kTipAllDone));
            return;
        }
    }
    PlayEffect(std::string(PanelNames::kTouchButton));
    PanelMgr::Instance()->OpenPanel(this, nullptr);
}

void PanelBase::Btn_Close() {
    PanelMgr::Instance()->ClosePanel(this, nullptr);
}

void PanelBase::SetActiveTrue() {
    gameObject().SetActive(true);
}

void PanelBase::Open() {
    // Set before activation, so code that activation triggers already sees the panel as open.
    IsOpen = true;
    gameObject().SetActive(true);
    auto& hud = *GameServices::Get().controls;
    if (hud.Exists()) {
        hud.PlayTipsAnimation();
    }
}

void PanelBase::Close() {
    IsOpen = false;
    gameObject().SetActive(false);
    // A panel whose chapter parent is gone stays where it is rather than joining the scene root.
    if (auto* parent = m_InitTransform.Get()) {
        gameObject().SetParent(parent, false);
    }
}

void PanelBase::ShowTopTip(const std::string& str) {
    ShowTop(str);
}
