/*
 * Gives a mission scene its open and close requests and, in UISceneBase, an opening dialogue that
 * leads to a completed look. The Btn_ methods only pass a request to the scene service; Open and
 * Close set the flag and switch the object. UISceneBase::Open then either calls ChatEnd at once or
 * starts the dialogue after a short delay, with ChatEnd as its end callback. ChatEnd saves the
 * done value and calls Complete, while Init calls Complete alone for a scene already done.
 */
#include "ui/MissionSceneBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "shell/DataMgr.h"
#include "ui/GameServices.h"
#include "ui/OpeningChat.h"
#include "ui/PanelNames.h"

namespace {

constexpr float kChatDelay = 0.3f;

} // namespace

void MissionSceneBase::Reflect(engine::TypeBuilder<MissionSceneBase>& t) {
    t.Field("m_IsDrakOpen", &MissionSceneBase::m_IsDrakOpen);
    // Btn_Open is overloaded, so the cast picks the version without arguments.
    t.Method("Btn_Open", static_cast<void (MissionSceneBase::*)()>(&MissionSceneBase::Btn_Open));
    t.Method("Btn_Close", &MissionSceneBase::Btn_Close);
    t.Method("Init", &MissionSceneBase::Init);
    t.Method("SetActiveTrue", &MissionSceneBase::SetActiveTrue);
}

void MissionSceneBase::Btn_OpenNoAnim(std::function<void()> action) {
    GameServices::Get().scenes->OpenMissionSceneNoAnim(*this, std::move(action));
}

void MissionSceneBase::Btn_Open(std::function<void()> action) {
    GameServices::Get().scenes->OpenMissionScene(*this, std::move(action));
}

void MissionSceneBase::Btn_Open() {
    GameServices::Get().scenes->OpenMissionScene(*this, nullptr);
}

void MissionSceneBase::Btn_Close(std::string openSceneName) {
    (void)GameServices::Get().scenes->OpenMissionSceneByName(openSceneName, true);
}

void MissionSceneBase::Init() {}

void MissionSceneBase::SetActiveTrue() {
    gameObject().SetActive(true);
}

void MissionSceneBase::Open() {
    // The flag changes before the object does, so code that runs during activation already reads
    // the new state.
    IsOpen = true;
    gameObject().SetActive(true);
}

void MissionSceneBase::Close() {
    IsOpen = false;
    gameObject().SetActive(false);
}

void UISceneBase::Reflect(engine::TypeBuilder<UISceneBase>& t) {
    t.Base<MissionSceneBase>();
    t.Field("m_OperationName", &UISceneBase::m_OperationName);
    t.Field("m_ObjActiveTrue", &UISceneBase::m_ObjActiveTrue);
    t.Field("m_ObjActiveFalse", &UISceneBase::m_ObjActiveFalse);
    t.Field("m_OpenChatID", &UISceneBase::m_OpenChatID);
    t.Field("chat_index", &UISceneBase::chat_index);
    t.Method("Complete", &UISceneBase::Complete);
    t.Method("ChatEnd", &UISceneBase::ChatEnd);
}

std::string UISceneBase::m_Value() const {
    return DataMgr::GetString(m_OperationName, "0");
}

void UISceneBase::Setm_Value(const std::string& value) {
    if (!m_OperationName.empty()) {
        DataMgr::SaveString(m_OperationName, value);
    }
}

void UISceneBase::Init() {
    MissionSceneBase::Init();
    if (m_Value() == PanelNames::kDoneValue) {
        Complete();
    }
}

void UISceneBase::Open() {
    MissionSceneBase::Open();
    // The last id stands for the whole list: with ids a and b, b done goes straight to ChatEnd,
    // while a done alone still starts the delay.
    if (m_OpenChatID.empty() || DataMgr::IsDo(m_OpenChatID.back())) {
        ChatEnd();
        return;
    }
    // The scene may be gone (its chapter closed) before the delay ends.
    engine::Ref<UISceneBase> self(this);
    engine::NewSequence()
        .AppendInterval(kChatDelay)
        .AppendCallback([self] {
            if (self) {
                self->OpenStartChat();
            }
        })
        .SetTarget(GetGameObject());
}

void UISceneBase::OpenStartChat() {
    const std::string id = OpeningChatId(gameObject(), m_OpenChatID, chat_index);
    // With no id there is nothing to play; ChatEnd is not called, and the saved value stays as it
    // is.
    if (id.empty()) {
        return;
    }
    engine::Ref<UISceneBase> self(this);
    GameServices::Get().chat->StartChat1(
        id,
        [self] {
            // The dialogue runs in the chat service and may end after the scene is gone.
            if (self) {
                self->ChatEnd();
            }
        },
        true, false);
}

void UISceneBase::Complete() {
    SwitchCompletedLook(m_ObjActiveTrue, m_ObjActiveFalse);
}

// With an empty m_OperationName the save does nothing, but Complete still switches the look.
void UISceneBase::ChatEnd() {
    Setm_Value(std::string(PanelNames::kDoneValue));
    Complete();
}
