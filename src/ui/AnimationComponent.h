#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/EventTrigger.h"
#include "ui/GameBase.h"
#include "ui/HeldGate.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

enum class AnimType {
    Move = 0,
    Rotate = 1,
    Jump = 2,
    Fade = 3,
    FadeCanvasGroup = 4,
    Scale = 5,
    RotateFast = 6,
    Size = 7,
    Color = 8,
    FillAmount = 9,
    Interval = 10,
    TextFade = 11,
};

// One step of an AnimationComponent, from scene data. A step whose target is missing is skipped.
struct AnimComInfo {
    static void Reflect(engine::TypeBuilder<AnimComInfo>& t);

    AnimType m_AnimType = AnimType::Move;
    engine::Ref<engine::Image> m_Image;
    engine::Vec3 m_Value;
    float m_Delay = 0; // insert mode: start time of the step
    float m_Time = 1;  // seconds
    float m_jumpHeight = 0;
    engine::Ease m_Ease = engine::Ease::Unset;
    engine::Ref<engine::Text> m_Text; // the target of a TextFade
    EventTrigger m_CallBack;
};

// A short animation of a scene built from data steps and tied to its owner's operation: the owner
// (an operation or a puzzle on the same object) plays it when the operation completes, or jumps it to
// its end when the operation was done before. Game touches are blocked while it plays.
//
// Whatever ends the play (reaching the end, SetComplete, a kill of the sequence, the object going
// inactive or being destroyed, a play after the end) opens the game touch gate it closed again, so no
// path leaves input blocked.
class AnimationComponent : public GameBase {
public:
    static void Reflect(engine::TypeBuilder<AnimationComponent>& t);

    // Builds the paused, reusable sequence for the owner's operation name.
    virtual AnimationComponent* InitSequence(std::string name);
    // Plays the sequence with game touches blocked until it ends. With no steps, or when the sequence
    // already stands at its end, the end handling runs at once.
    virtual void PlayTweener();
    // Jumps the sequence to its end at once (the end handling runs).
    virtual void SetComplete();

    // The owner's operation is done.
    [[nodiscard]] bool IsComplete() const;
    // The end handling: touches allowed, m_CompleteCall, OnEndCall, touches allowed again.
    void CompleteTween();

    int m_SequenceType = 1; // 0: append mode; anything else: insert mode
    std::vector<AnimComInfo> m_AnimInfos;
    EventTrigger m_CompleteCall;
    std::function<void()> OnEndCall; // set by the owner before each play
    engine::Sequence m_Tweener;
    bool m_repetitionAnim = false; // rebuild before every play (tweens start from where targets stand)
    std::string m_m_OperationName;

protected:
    void CreateAppend();
    void CreateInsert();
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The step's tween, or an empty one when its target is missing (or it is an Interval).
    [[nodiscard]] engine::Tween MakeStep(const AnimComInfo& info) const;
    void StepCallBack(size_t index);
    void DiscardSequence();

    HeldGate m_gate = HeldGate::Game();
};
