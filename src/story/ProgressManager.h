#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "story/StoryNames.h"

#include <string>

// The shape every progress manager shares: one component per run on a persistent object named after the
// manager, made on first use of Instance. `T::kObjectName` names the object.
template <typename T>
class ProgressManager : public engine::Component {
public:
    // Made on first use; null, with the warning " <Name> is NUll", while no scene runs.
    [[nodiscard]] static T* Instance();
    // The instance if one was made; null otherwise, silently.
    [[nodiscard]] static T* Existing() { return m_Instance.Get(); }

private:
    static inline engine::Ref<T> m_Instance;
};

template <typename T>
T* ProgressManager<T>::Instance() {
    if (m_Instance) {
        return m_Instance.Get();
    }
    std::string name(T::kObjectName);
    if (!engine::Scene::HasCurrent()) {
        engine::Log::Warning(" " + name + std::string(StoryNames::kLogManagerNullTail));
        return nullptr;
    }
    if (engine::GameObject::FindAny(name)) {
        name += std::to_string(engine::Random::Range(0, 1000));
    }
    engine::GameObject* host = engine::GameObject::Create(name);
    host->SetPersistent(true);
    m_Instance = host->AddComponent<T>();
    return m_Instance.Get();
}
