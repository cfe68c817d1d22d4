#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "shell/ContentNames.h"

#include <string>
#include <string_view>

// The managers that live for the whole run sit on the game manager's persistent object. Made on first
// use: adopted when the object already carries one, added to it otherwise; before the game manager
// exists (tools, tests) on a persistent object of their own, named `ownObject`. Null (logged) while no
// scene runs. `instance` is the manager's own handle, which reads null again once it is destroyed.
template <typename T>
T* FindOrAddOnGameManager(engine::Ref<T>& instance, std::string_view ownObject) {
    if (instance) {
        return instance.Get();
    }
    if (!engine::Scene::HasCurrent()) {
        engine::Log::Warning(std::string(ownObject) + " could not be made: no scene is running");
        return nullptr;
    }
    engine::GameObject* host = engine::GameObject::FindAny(ContentNames::kGameManagerObject);
    if (host && host->IsDestroying()) {
        host = nullptr;
    }
    if (host) {
        if (T* existing = host->GetComponent<T>()) {
            instance = existing;
            return existing;
        }
    } else {
        host = engine::GameObject::Create(std::string(ownObject));
        host->SetPersistent(true);
    }
    instance = host->AddComponent<T>();
    return instance.Get();
}
