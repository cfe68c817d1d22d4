/*
 * Advances the registered animation components whenever the engine runs its animation phase. The
 * constructor hooks Step into the current engine and the destructor removes that hook; without a
 * current engine no hook is made.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem() {
    if (Engine::HasCurrent()) {
        m_engine = &Engine::Current();
        m_hook = m_engine->AddHook(Engine::Phase::Animation, [this](float dt) { Step(dt); });
    }
}

AnimationSystem::~AnimationSystem() {
    if (m_engine && m_hook) {
        m_engine->RemoveHook(m_hook);
    }
}

AnimationSystem& AnimationSystem::Get() {
    return Engine::Current().Service<AnimationSystem>();
}

void AnimationSystem::Register(Component* owner, AnimationDriven* driven) {
    m_entries.push_back({owner, driven});
}

void AnimationSystem::Step(float dt) {
    std::erase_if(m_entries, [](const Entry& e) { return e.owner.IsNull(); });
    // Events may create players or destroy this one: step a snapshot and re-check each.
    auto snapshot = m_entries;
    for (auto& e : snapshot) {
        // The driven pointer is used only once owner shows that the object still exists. Disabled
        // components are passed over but stay registered.
        Component* c = e.owner.Get();
        if (c && !c->IsDestroying() && c->IsActiveAndEnabled()) {
            e.driven->StepAnimation(dt);
        }
    }
}

} // namespace engine
