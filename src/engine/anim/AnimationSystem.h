#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Component;

// Components the animation phase advances (clip players, animators, skeletons, particles).
class AnimationDriven {
public:
    virtual ~AnimationDriven() = default;
    virtual void StepAnimation(float dt) = 0;
};

// Steps every registered animation component that is enabled on an active object, once per frame in the
// engine's animation phase, on scaled time.
class AnimationSystem final : public EngineService {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    static AnimationSystem& Get();
    // Called from the component's Awake; `driven` must be the same object as `owner`.
    void Register(Component* owner, AnimationDriven* driven);
    void Step(float dt);

private:
    struct Entry {
        Ref<Component> owner;
        AnimationDriven* driven;
    };
    std::vector<Entry> m_entries;
    Engine* m_engine = nullptr;
    int m_hook = 0;
};

} // namespace engine
