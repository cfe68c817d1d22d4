/*
 * Carries a panel from its first visit to its completed look, with the progress kept in DataMgr
 * under keys built from m_OperationName. Init restores the look of a panel already done; Open
 * records the visit, then either goes straight to ChatEnd or starts the opening dialogue after a
 * delay. ChatEnd saves the done value and calls Complete, which switches the objects and shows the
 * tip. Panels with the same m_OperationName share their progress.
 */
#include "ui/MPanelBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "puzzles/OverturnBase.h"
#include "shell/DataMgr.h"
#include "ui/GameServices.h"
#include "ui/OpeningChat.h"
#include "ui/PanelNames.h"
#include "ui/UIRoot.h"

void MPanelBase::Reflect(engine::TypeBuilder<MPanelBase>& t) {
    t.Base<PanelBase>();
    t.Field("m_ShowPanelName", &MPanelBase::m_ShowPanelName);
    t.Field("m_OperationName", &MPanelBase::m_OperationName);
    t.Field("m_ObjActiveTrue", &MPanelBase::m_ObjActiveTrue);
    t.Field("m_ObjActiveFalse", &MPanelBase::m_ObjActiveFalse);
    t.Field("m_OpenChatID", &MPanelBase::m_OpenChatID);
    t.Field("isSaveChat", &MPanelBase::isSaveChat);
    t.Field("isExitSave", &MPanelBase::isExitSave);
    t.Field("m_BgImage", &MPanelBase::m_BgImage);
    t.Field("m_IsShowHandstand", &MPanelBase::m_IsShowHandstand);
    t.Field("m_OverturnBase", &MPanelBase::m_OverturnBase);
    t.Field("m_EnterSound", &MPanelBase::m_EnterSound);
    t.Field("m_CompleteMPanelBase", &MPanelBase::m_CompleteMPanelBase);
    t.Field("chat_index", &MPanelBase::chat_index);
    t.Method("Complete", &MPanelBase::Complete);
    t.Method("ChatEnd", &MPanelBase::ChatEnd);
    t.Method("AddOperation", &MPanelBase::AddOperation);
    t.Method("ShowChat", &MPanelBase::ShowChat);
    t.Method("ShowTopTipOnce", &MPanelBase::ShowTopTipOnce);
}

std::string MPanelBase::m_Value() const {
    return DataMgr::GetString(m_OperationName, "0");
}

void MPanelBase::Setm_Value(const std::string& value) {
    DataMgr::SaveString(m_OperationName, value);
}

bool MPanelBase::IsHandstand() const {
    return DataMgr::GetBool(m_OperationName + std::string(PanelNames::kHandstandSuffix), false);
}

void MPanelBase::SetIsHandstand(bool value) {
    DataMgr::SaveBool(m_OperationName + std::string(PanelNames::kHandstandSuffix), value);
}

// Without a root or its black layer the answer is false, the same as for a layer that lets touches
// through.
bool MPanelBase::CanClick() {
    UIRoot* root = UIRoot::Instance.Get();
    engine::Image* black = root ? root->m_LoadingBg.Get() : nullptr;
    return black && black->RaycastTarget();
}

void MPanelBase::SetCanClick(bool value) {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->SetBlackTakesTouches(value);
    }
}

// The callers here capture a bare this in fn, which works because fn runs only after the reference
// to the panel has been checked. The panel's object is the target, so killing the tweens of that
// object also cancels the wait.
void MPanelBase::After(float seconds, std::function<void()> fn) {
    engine::Ref<MPanelBase> self(this);
    engine::NewSequence()
        .AppendInterval(seconds)
        .AppendCallback([self, fn = std::move(fn)] {
            if (self) {
                fn();
            }
        })
        .SetTarget(GetGameObject());
}

void MPanelBase::Init() {
    PanelBase::Init();
    if (m_Value() == PanelNames::kDoneValue) {
        Complete();
    }
}

void MPanelBase::Open() {
    PanelBase::Open();
    GameServices& services = GameServices::Get();
    if (!services.controls->WasEverOpened()) {
        services.OpenControls();
    }
    if (auto* control = m_OverturnBase.Get()) {
        if (auto* overturn = control->GetComponent<OverturnBase>()) {
            overturn->ResetHandstand(false);
        } else {
            // A control without its component is only logged; the rest of Open still runs.
            engine::Log::Error(gameObject().Path() + ": its upside-down control " + control->Name() +
                               " has no OverturnBase; the panel cannot be turned over");
        }
    }
    if (isExitSave) {
        DataMgr::SaveDo(std::string(PanelNames::kOpenPrefix) + m_OperationName);
        const std::string& name = gameObject().Name();
        // With no mission the panel counts as phase 1; only a mission that does not list it there
        // sends the name to the P2 slot. The general exit name is written in both cases.
        if (!services.mission->HasMission() || services.mission->IsPhase1Panel(name)) {
            DataMgr::SetExitPanelP1Name(name);
        } else {
            DataMgr::SetExitPanelP2Name(name);
        }
        DataMgr::SetExitPanelName(name);
    }
    // Only the last dialogue of the list decides: with ids a and b, b done skips the opening,
    // while a done alone still leads to OpenStartChat.
    if (m_OpenChatID.empty() || DataMgr::IsDo(m_OpenChatID.back())) {
        ChatEnd();
    } else {
        After(0.3f, [this] { OpenStartChat(); });
    }
    // Comes after the branch above, so a done value that ChatEnd has just saved is already stored
    // when the incident runs.
    DoCompleteIncident();
}

void MPanelBase::OpenStartChat() {
    StartOpeningChat(*this, m_OpenChatID, chat_index);
}

// Can run more than once for one panel: Init calls it when the panel is done, and ChatEnd calls it
// again on Open. An override must bear the repeat.
void MPanelBase::Complete() {
    SwitchCompletedLook(m_ObjActiveTrue, m_ObjActiveFalse);
    if (!m_ShowPanelName.empty()) {
        ShowTopTip(m_ShowPanelName);
    }
}

void MPanelBase::ChatEnd() {
    Setm_Value(std::string(PanelNames::kDoneValue));
    Complete();
}

void MPanelBase::AddOperation(std::string OperationName) {
    (void)DataMgr::IsDo(OperationName);
}

void MPanelBase::DoCompleteIncident() {
    m_CompleteMPanelBase.Run();
}

void MPanelBase::ShowChat(const std::string& ID) {
    GameServices::Get().chat->StartChat(ID, nullptr, false, false);
}

void MPanelBase::ShowTopTipOnce(const std::string& ID) {
    if (DataMgr::IsDo(ID)) {
        return;
    }
    // Marked before the wait, so a second call within the 0.3 s returns early and does not queue
    // the same tip again.
    DataMgr::SaveDo(ID);
    After(0.3f, [this, ID] { ShowTopTip(ID); });
}
