#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/GameBase.h"
#include "ui/OpeningChat.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// A pop's completion incident: once every key is done, a dialogue and a bound callback.
struct CompleteMPopBase : CompletionIncident {
    static void Reflect(engine::TypeBuilder<CompleteMPopBase>& t) { ReflectCompletionIncident(t); }
};

// An optional hook on a pop's object, told when the pop shows and hides.
class PopComponent : public engine::Component {
public:
    virtual void Open() {}
    virtual void Close() {}
};

// A close-up that opens over the current scene panel (a drawer, a note, a puzzle, a bag item's close-up).
class PopBase : public GameBase {
public:
    enum class OpenType { OpenTypeNone = 0, OpenTypeErected = 1, OpenTypeHandstand = 2 };

    static void Reflect(engine::TypeBuilder<PopBase>& t);

    // The interactive-object set-up stays as it is; pops are set up with their parameters.
    using GameBase::Init;
    virtual void Init(std::vector<std::string> paramters);
    virtual void Btn_Open();
    virtual void Btn_Close();
    // Called by the managers after they registered the pop; refuses again on preconditions and orientation.
    virtual void Open();
    // Hides the pop; never touches the managers' lists.
    virtual void Close();

    // The orientation rule against the current scene panel.
    [[nodiscard]] bool IsOpen() const;
    void ShowOpen();
    void DoCompleteIncident();
    void OpenStartChat();
    [[nodiscard]] PopComponent* GetPopComponent();
    void ShowTopTip(const std::string& str);
    void ShowChat(const std::string& str);
    void ShowChatOnce(const std::string& str);
    void ShowChatNoSave(const std::string& str);
    void ShowChat(const std::string& str, std::function<void()> action);

    bool m_ShowFg = true;
    bool m_IsMask = true;
    std::string OpenSoundName = "TouchButton";
    std::vector<std::string> m_Precondition;
    std::vector<std::string> m_OpenOperation;
    std::vector<std::string> m_OpenChatID;
    engine::Ref<engine::GameObject> m_InitTransform;
    engine::Ref<PopComponent> m_PopComponent;
    OpenType m_OpenType = OpenType::OpenTypeErected;
    bool m_IsBall = false;
    bool m_IsOpen = false;
    bool m_IsBagPop = false;
    bool m_IsMoveScene = true;
    std::string m_PlaySoundName;
    float m_PlaySoundDelayed = 0;
    bool m_IsHide = true;
    bool IsOpenAmin = false;
    engine::Tween m_PopScaleTweener;
    engine::Ref<engine::RectTransform> m_PopScaleTrans;
    engine::Ref<engine::Image> m_Mask2dImage;
    engine::Tween m_MaskTweener;
    CompleteMPopBase m_CompletePopBase;
    int chat_index = 0;

protected:
    // The shared precondition rule: false (after the "535" tip) when every key of a non-empty list is done.
    bool PassesPrecondition();
    void After(float seconds, std::function<void()> fn);
    bool m_PopComponentLooked = false;
};

// A pop that shows the operations of an object and can use up the bag item it belongs to.
class BagPopBase : public PopBase {
public:
    static void Reflect(engine::TypeBuilder<BagPopBase>& t);

    using PopBase::Init;
    void Init(std::vector<std::string> paramter) override;
    void Close() override;
    virtual void ChargeDelete();

    [[nodiscard]] const std::string& m_BagItemName() const { return m_BagItemNameValue; }
    void Setm_BagItemName(std::string name) { m_BagItemNameValue = std::move(name); }

    // The operations of the pop's object, each told to initialise with the pop.
    std::vector<engine::Ref<engine::Component>> m_Operations;
    bool isCheckDelete = true;
    bool m_IsDelete = false;

private:
    std::string m_BagItemNameValue;
};

// A pop whose button shows a text full screen.
class ShowTextPop : public PopBase {
public:
    static void Reflect(engine::TypeBuilder<ShowTextPop>& t);
    void Btn_ShowText();
    std::string m_LanguageKey;
};
