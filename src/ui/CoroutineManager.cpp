#include "ui/CoroutineManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "ui/UiBaseNames.h"

void CoroutineManager::Reflect(engine::TypeBuilder<CoroutineManager>& t) {
    t.Method("RemoveCoroutine",
             static_cast<void (CoroutineManager::*)(const std::string&)>(&CoroutineManager::RemoveCoroutine));
}

CoroutineManager* CoroutineManager::Instance() {
    if (m_Instance) {
        return m_Instance.Get();
    }
    if (!engine::Scene::HasCurrent()) {
        engine::Log::Warning("CoroutineManager could not be made: no scene is running");
        return nullptr;
    }
    engine::GameObject* host = engine::GameObject::FindAny(UiBaseNames::kGameManager);
    if (host && host->IsDestroying()) {
        host = nullptr;
    }
    if (host) {
        if (auto* existing = host->GetComponent<CoroutineManager>()) {
            m_Instance = existing;
            return existing;
        }
    } else {
        // Before the game manager exists (tools, tests) the manager keeps a persistent object of its own.
        host = engine::GameObject::Create(std::string(UiBaseNames::kCoroutineManager));
        host->SetPersistent(true);
    }
    m_Instance = host->AddComponent<CoroutineManager>();
    return m_Instance.Get();
}

engine::Delegate<> CoroutineManager::OwnedBy(const engine::Object& requester, Action action) {
    return engine::Delegate<>::Owned(&requester, nullptr, std::move(action));
}

void CoroutineManager::DelayStart(const engine::Object& requester, Action action) {
    DelayNextFrame(OwnedBy(requester, std::move(action)));
}

void CoroutineManager::DelayStart(const engine::Object& requester, float seconds, Action action) {
    DelayStart(seconds, OwnedBy(requester, std::move(action)));
}

engine::Routine CoroutineManager::Delay(const engine::Object& requester, float seconds, Action action) {
    return Seconds(seconds, OwnedBy(requester, std::move(action)));
}
