#pragma once
#include "engine/core/CallbackList.h"
#include "ui/OpeningChat.h"
#include "ui/PanelBase.h"

#include <string>
#include <vector>

// A panel's completion incident: once every key is done, a dialogue and a bound callback.
struct CompleteMPanelBase : CompletionIncident {
    static void Reflect(engine::TypeBuilder<CompleteMPanelBase>& t) { ReflectCompletionIncident(t); }
};

// A chapter scene panel that carries progress: visit and exit-panel keys, an opening dialogue, and the
// completed look once that dialogue is over.
class MPanelBase : public PanelBase {
public:
    enum class EnterSoundName {
        EnterSoundNone = 0,
        EnterSoundIndoor,
        EnterSoundOutdoor,
        EnterSoundSnowfield,
        EnterSoundStairs
    };

    static void Reflect(engine::TypeBuilder<MPanelBase>& t);

    void Init() override;
    void Open() override;
    virtual void Complete();
    virtual void ChatEnd();
    virtual void AddOperation(std::string OperationName);
    void DoCompleteIncident();
    void OpenStartChat();
    void ShowChat(const std::string& ID);
    void ShowTopTipOnce(const std::string& ID);

    [[nodiscard]] std::string m_Value() const;
    void Setm_Value(const std::string& value);
    [[nodiscard]] bool IsHandstand() const;
    void SetIsHandstand(bool value);
    // Whether the root canvas's black layer takes touches; true blocks all input.
    [[nodiscard]] static bool CanClick();
    static void SetCanClick(bool value);

    std::string m_ShowPanelName;
    std::string m_OperationName;
    std::vector<engine::Ref<engine::GameObject>> m_ObjActiveTrue;
    std::vector<engine::Ref<engine::GameObject>> m_ObjActiveFalse;
    std::vector<std::string> m_OpenChatID;
    bool isSaveChat = true;
    bool isExitSave = true;
    engine::Ref<engine::Image> m_BgImage; // set in templates, not read
    bool m_IsShowHandstand = false;
    engine::Ref<engine::GameObject>
        m_OverturnBase; // the upside-down control's object, when the panel has one
    EnterSoundName m_EnterSound = EnterSoundName::EnterSoundIndoor;
    CompleteMPanelBase m_CompleteMPanelBase;
    int chat_index = 0;

protected:
    // Runs `fn` after `seconds` of game time unless this panel is gone by then.
    void After(float seconds, std::function<void()> fn);
};
