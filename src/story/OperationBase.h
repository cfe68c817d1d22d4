#pragma once
#include "engine/core/Ref.h"
#include "story/OperationRecords.h"
#include "ui/EventTrigger.h"
#include "ui/GameBase.h"
#include "ui/PopBase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class AnimClipComponent;
class AnimationComponent;

// One configured interaction of a chapter scene: its save key, the bag item it needs, its prerequisites
// and tips (the gate), and what completing it does (sounds, chats, animations, the visual switch, the
// bag transfer, saves, callbacks). Subclasses decide what starts it. At every chapter load it rebuilds
// its finished look from its key.
//
// A completion runs once: while it runs, every further start is refused, so a second tap during the
// waits of the sequence cannot give the items twice. Disabled or destroyed mid-way, the operation drops
// the rest of the sequence and opens the game gate again.
class OperationBase : public GameBase {
public:
    static void Reflect(engine::TypeBuilder<OperationBase>& t);

    void Init() override;

    // The gate and its three parts; the first that fails ends it with false.
    [[nodiscard]] bool IsItemSelect(bool showTip);
    [[nodiscard]] bool IsSelectFailedItem(bool showTip);
    [[nodiscard]] bool IsLastCompleteItem();
    [[nodiscard]] bool IsSelectItem(bool showTip);
    // The orientation rule against the current scene panel ("217" when it fails).
    [[nodiscard]] bool IsHandstand();

    // The completion sequence; refused (false) while one is already running.
    virtual bool CompleteTween(Action callBack);
    void DoCompleteTween();
    void RunBeforChat(Action callBack);
    float RunTween();
    void RunEndChat(Action callBack);
    // The finishing step and its bag transfer.
    virtual void CompleteEnd(Action callBack);
    bool GetDeleteItem();
    // The finished look at once, and the visual switch reversed.
    virtual void Complete();
    virtual void FlipTween();

    // The key's value in the chapter save (0 when absent); writing saves it as decimal text.
    [[nodiscard]] int m_Value() const;
    void Setm_Value(int value);
    [[nodiscard]] bool IsRunning() const { return m_IsRunning; }

    std::vector<engine::Ref<GameBase>> m_AfterInit;
    std::string m_OperationName;
    std::vector<std::string> m_GetItemNames;
    std::vector<std::string> m_DeleteItemNames;
    OperSelectItem m_SelectItem;
    std::vector<LastCompleteItem> m_LastCompleteItem;
    std::vector<SelectErrorTips> m_ErrorTips;
    std::vector<DeleteItem> m_DeleteItems;
    Images m_ShowImages;
    Images m_HideImages;
    Images m_RayCastTrueImages;
    Images m_RayCastFalseImages;
    Images m_VisiableImages;
    Images m_InVisiableImages;
    Objects m_ObjActiveTrue;
    Objects m_ObjActiveFalse;
    Texts m_ShowText;
    Texts m_HideText;
    Texts m_VisiableText;
    Texts m_InVisiableText;
    bool isTweenFirstRun = false;
    std::string m_BeforChat;
    std::string m_EndChat;
    EventTrigger m_BeginCall;
    EventTrigger m_NoSaveDataCompleteCall;
    EventTrigger m_CompleteCall;
    engine::Ref<AnimationComponent> m_AnimCom;
    engine::Ref<AnimClipComponent> m_ClipAnimCom;
    CompleteConditionItem m_CompleteConditionItem;
    std::vector<std::string> m_DeleteOperationName;
    std::vector<std::string> m_SaveOperationName;
    bool m_IsSave = true;
    engine::Ref<engine::RectTransform> m_GetItemInitPoint;
    std::string m_BeginSoundName;
    float m_BeginSoundDelayed = 0;
    std::string m_PlaySoundName;
    float m_PlaySoundDelayed = 0;
    PopBase::OpenType m_OpenType = PopBase::OpenType::OpenTypeNone;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    // The entry points' common start: logs and refuses a done operation (when asked) or a running one.
    [[nodiscard]] bool RefusesStart(bool testDone) const;
    // Saves the own key, the reset keys and the done keys (the save-first entry points).
    void SaveKeys();
    // The entry points taking whether an item is involved: how a done operation is met, the gate only
    // with an item (a refusal fires `failCall`), and whether the keys are saved before the sequence.
    enum class DoneTest { Refuse, LogAndGoOn, Skip };
    void RunEntry(DoneTest test, bool isHaveItem, bool saveFirst, EventTrigger& failCall);
    // Only the own key saved first (the self-completing operations).
    void SaveOwnKey();
    // The completion sequence with an empty callback, after SaveKeys when `saveFirst`.
    void RunCompletion(bool saveFirst);

private:
    // Runs `next` only while this very completion is still the running one.
    [[nodiscard]] Action Continue(Action next);
    void PlayAnimations(Action next);
    // The visual switch in the table's order (hide lists first); fades over 1 s unless `isNowSet`.
    void ApplySwitch(bool isNowSet);
    void Abort();
    // Tip or chat of a failed gate part; a saved-as-seen chat plays until it is done, then the tip.
    void FailFeedback(const std::string& chatId, bool chatIsSave, const std::string& tipId);
    void PlayEffectLater(const std::string& name, float seconds);

    void RememberKey(const std::string& key);
    // Undoes what a failed transfer and the save-first keys changed.
    void RollBack();

    bool m_IsRunning = false;
    std::uint64_t m_RunId = 0;
    // What the running transfer took and gave, in order.
    std::vector<std::string> m_Taken;
    std::vector<std::string> m_Given;
    // The keys the save-first entry points changed, with their values before (none: absent).
    std::vector<std::pair<std::string, std::optional<std::string>>> m_KeysBefore;
};
