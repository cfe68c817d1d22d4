#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "ui/EventTrigger.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Animator;
} // namespace engine

// The game's parameterless callback.
using CallBack = std::function<void()>;

// What both clip receivers answer to: the clip's events call these by name on the clip's object.
class AnimEventReceiver : public engine::Component {
public:
    // Runs the stored callback (it stays stored), then m_CompleteCall. Clips call it at their end.
    void AnimEnd();
    void DoShake();
    void PlaySound(std::string name);
    void PlayEffectNoSuccession(std::string name);

    CallBack m_callback;
    EventTrigger m_CompleteCall;

    // The shake strength the clips ask for.
    static constexpr float kShakeTimes = 0.5f;

protected:
    template <typename T>
    static void ReflectEvents(engine::TypeBuilder<T>& t);
};

// Receives the events of the object's clip player and plays its default clip on request.
class AnimBase : public AnimEventReceiver {
public:
    static void Reflect(engine::TypeBuilder<AnimBase>& t);

    // Stores the callback for the next AnimEnd and plays the default clip (nothing without a player).
    void PlayAnim(CallBack callback);
    // Plays the default clip again; the stored callback stays.
    void Play();
    // A clip is running now: the player is there, enabled on an active object, and playing.
    [[nodiscard]] bool IsClipPlaying() const;

    engine::Ref<engine::Animation> m_anim; // the object's own clip player when unset

protected:
    void Awake() override;
};

// Receives the events of a state-machine animator that scene data drives.
class AnimatorBase : public AnimEventReceiver {
public:
    static void Reflect(engine::TypeBuilder<AnimatorBase>& t);

    // Only stores the callback.
    void PlayAnim(CallBack callback);
    // Invokes m_PlayCall[index]; indices outside the list do nothing.
    void AnimatormPlayCallback(int index);

    engine::Ref<engine::Animator> m_anim;
    std::vector<EventTrigger> m_PlayCall;

protected:
    void Awake() override;
};

template <typename T>
void AnimEventReceiver::ReflectEvents(engine::TypeBuilder<T>& t) {
    t.template Field<EventTrigger>("m_CompleteCall", &T::m_CompleteCall);
    t.template Method<void>("AnimEnd", &T::AnimEnd);
    t.template Method<void>("DoShake", &T::DoShake);
    t.template Method<void, std::string>("PlaySound", &T::PlaySound);
    t.template Method<void, std::string>("PlayEffectNoSuccession", &T::PlayEffectNoSuccession);
}
