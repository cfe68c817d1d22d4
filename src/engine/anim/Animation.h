#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

// Plays keyframe clips on this object and its children. Events call methods by name on this object's
// components; an event at the clip's end fires exactly once per play of a Once clip, headless too.
class Animation : public Component, public AnimationDriven {
public:
    static void Reflect(TypeBuilder<Animation>& t);

    void AddClip(std::shared_ptr<AnimationClip> clip);
    [[nodiscard]] std::shared_ptr<AnimationClip> FindClip(const std::string& name) const;
    // The default clip (or the first one); false when there is none.
    bool Play();
    bool Play(const std::string& clipName);
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return m_playing; }
    [[nodiscard]] bool IsPlaying(const std::string& clipName) const;
    [[nodiscard]] const std::shared_ptr<AnimationClip>& CurrentClip() const { return m_current; }
    // Moves the playhead without firing events and shows the pose there.
    void SetTime(float seconds);
    [[nodiscard]] float Time() const { return m_time; }
    [[nodiscard]] float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    // Shows the last frame at once (an operation already done); with fireEvents the rest of the clip's
    // events run, the end event among them.
    void JumpToEnd(bool fireEvents);

    void StepAnimation(float dt) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void LoadClips();

    std::vector<std::string> m_clipRefs; // "bundle:clip" references from data
    std::string m_defaultClip;
    bool m_playAutomatically = true;
    std::vector<std::shared_ptr<AnimationClip>> m_clips;
    std::shared_ptr<AnimationClip> m_current;
    float m_time = 0;
    float m_speed = 1;
    bool m_playing = false;
    bool m_firstFrame = false;
    bool m_loaded = false;
};

} // namespace engine
