#pragma once
#include "engine/core/Ref.h"
#include "ui/EventTrigger.h"
#include "ui/HeldGate.h"
#include "ui/PopBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class GameObject;
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine
class AnimationComponent;

// A lock's press limit: while any restriction key is not done, at most m_MaxTouchCount presses are
// accepted until the lock is reset.
struct TouchNumberRestriction {
    static void Reflect(engine::TypeBuilder<TouchNumberRestriction>& t);

    std::string m_RestrictionName; // comma-separated keys; empty: the limit never applies
    int m_TouchCount = 0;          // accepted presses since the last reset; never saved
    int m_MaxTouchCount = 0;       // 0: no limit
    std::string m_TouchFailChatId = "D1_001";
    std::string m_TouchFailTipsId;
    bool m_TouchFailedChatIsSave = false;
};

// The base of every puzzle ("lock"): a close-up whose trigger images the player presses, solved once
// its operation name is saved as done. It gates every press (a precondition and a press limit), runs
// the opening once (keys, items, callbacks, animation, sounds, then 1 s later the solved look and
// perhaps its own close), offers the failure blink and the reset, and opens on a paid skip.
//
// Puzzles override the hooks and call the base as the comments say; they call LockOpen when their win
// test passes, as often as they like: it opens once.
class LockBase : public BagPopBase {
public:
    static void Reflect(engine::TypeBuilder<LockBase>& t);

    // Starts from the saved key: solved shows the solved state at once, else the triggers are bound.
    using BagPopBase::Init;
    void Init(std::vector<std::string> itemName) override;

    // The solved state at once; overrides set their parts and call the base.
    virtual void OpenInit();
    // Binds each trigger's button (one listener per trigger, however often Init runs); overrides build
    // their start arrangement and call the base.
    virtual void CloseInit();
    // Opens the lock when CanOpen(); otherwise nothing happens at all.
    virtual void LockOpen();
    // After a refused press; empty.
    virtual void TouchMaxFail();
    // An accepted press: counts it and plays the trigger sound. Overrides call the base first.
    virtual void Btn_TriggerClick(int index);
    // Counts from 0 again and plays the button sound. Overrides call the base first.
    virtual void LockReset();
    // The lit (true) or unlit look during a failure blink; empty.
    virtual void SetLightActive(bool isActive);

    // The handler bound to trigger `index`: the gate, then the press or the refusal.
    void Btn_TouchTriggerClick(int index);
    // The press gate: the precondition, then the press limit. Refusals start their dialogue or tip.
    [[nodiscard]] bool IsTouch();
    // Every comma-separated entry is empty or done.
    [[nodiscard]] bool IsNeedComplete(const std::string& needStr) const;
    // The press limit refuses this press (and has started its dialogue or tip).
    [[nodiscard]] bool IsShowTouchNumber();
    // The solved look with fades, 1 s after opening.
    void SetData();
    // Blinks lit, unlit, lit over 0.9 s with game touches blocked, then runs `callback` (may be null)
    // and lets touches in. Destroyed mid-blink, the lock lets touches in and skips the callback.
    void FlickerAction(std::function<void()> callback);
    // True saves the operation name + "UseSkip"; the flag tells LockOpen to snap to the solution.
    void SetIsSkip(bool skip);

    // The operation name is done.
    [[nodiscard]] bool m_Value() const;
    // Not opened yet (this run, nor solved at load) and the opening key, if any, is done.
    [[nodiscard]] bool CanOpen() const;
    // A paid skip: when CanOpen(), marks the skip and opens. Answers whether the lock opened, so the
    // skip button charges only then.
    bool SkipOpen();
    // The action for a skip button: SkipOpen on this lock while it lives, else false.
    [[nodiscard]] std::function<bool()> SkipAction();
    [[nodiscard]] bool IsSkip() const { return m_IsSkip; }

    // The template's faults that keep a lock from ever working, one line each naming the lock. Init logs
    // them; the content check refuses them. Families add their own after the base's.
    [[nodiscard]] virtual std::vector<std::string> ConfigFaults() const;

    std::string m_OpreationName;
    std::vector<std::string> m_OpreationCompleteName;
    bool m_CompleteClose = false;
    std::vector<std::string> m_GetItemNames;
    std::vector<std::string> m_DeleteItemNames;
    Images m_Triggers;
    std::string m_TriggersSound = "TouchButton";
    Images m_HideImages;
    Images m_RayCastFalseImages;
    Images m_ShowImages;
    Images m_RayCastTrueImages;
    Images m_InVisiableImages;
    Images m_VisiableImages;
    Objects m_ObjActiveTrue;
    Objects m_ObjActiveFalse;
    std::string m_LockSound = "Unlocking";
    std::string m_LockOpenSound;
    float m_LockOpenSoundTimes = 1;
    bool m_LockOpend = false;
    EventTrigger m_CompleteBeforeCall;
    EventTrigger m_CompleteCall;
    engine::Ref<AnimationComponent> m_AnimCom;
    std::string m_completeLastOpreationNameTouch;
    std::string m_TouchFailChatId;
    std::string m_TouchFailTipsId;
    bool m_TouchFailedChatIsSave = false;
    std::string m_completeLastOpreationNameComplete;
    TouchNumberRestriction m_TouchNumber;
    engine::Ref<engine::RectTransform> m_GetItemInitPoint;
    bool m_IsSkip = false;
    std::string m_FailFlickerSoundName = "Error";

protected:
    void OnDestroy() override;
    // Closes this lock's own pop, if it still shows.
    void CloseOwnPop();

private:
    // Starts the refusal dialogue, or shows the tip when no dialogue started.
    void Refuse(const std::string& chatId, bool isSave, const std::string& tipId);
    void TakeAndGiveItems();
    // The solved-state lists: at once, or the hidden and shown images fading over 1 s.
    void ShowSolvedLook(bool isNowSet);
    void HideLockButtons();
    void FinishBlink(const std::function<void()>& callback);

    // Set the moment an opening passes its precondition (or the lock loads solved): later calls, even
    // from the opening's own callbacks, do nothing.
    bool m_OpenStarted = false;
    HeldGate m_BlinkGate = HeldGate::Game();
};
