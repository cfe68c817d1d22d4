/*
 * Keeps two maps: templates by name and live windows by WindowName. Init fills the first in the
 * background, and FindPrefab loads on demand whatever has not arrived when a window is opened.
 * OpenWindowBase takes a window from the second map or builds it from its template, places it in
 * its layer, registers it, and runs Init and then Open. Closing leaves the window registered, so
 * the next opening reuses it.
 */
#include "ui/WindowManager.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "shell/GameManager.h"
#include "ui/LogoTransition.h"
#include "ui/UIRoot.h"
#include "ui/UiNames.h"
#include "ui/WindowBase.h"

void WindowManager::Reflect(engine::TypeBuilder<WindowManager>& t) {
    (void)t;
}

WindowManager* WindowManager::Instance() {
    if (auto* m = m_Instance.Get()) {
        return m;
    }
    engine::GameObject* host = GameManager::Instance ? GameManager::Instance->GetGameObject() : nullptr;
    if (!host) {
        host = engine::GameObject::Create("WindowManager");
        host->SetPersistent(true);
    }
    // m_Instance is set by Awake, not here.
    return host->AddComponent<WindowManager>();
}

void WindowManager::Awake() {
    // The first manager to wake stays the registered one; a second does not replace it.
    if (!m_Instance) {
        m_Instance = this;
    }
}

void WindowManager::OnDestroy() {
    // A second manager being destroyed must not clear the registration of the first.
    if (m_Instance.Get() == this) {
        m_Instance = nullptr;
    }
}

void WindowManager::Init() {
    auto bundle = engine::AssetDatabase::Get().FindBundle(UiNames::kPrefabBundle);
    if (!bundle) {
        engine::Log::Error("window templates not preloaded: bundle '" + std::string(UiNames::kPrefabBundle) +
                           "' is not loaded; windows load on first opening");
        return;
    }
    // A load can finish after this manager is destroyed; the callback then finds self empty and
    // drops the template.
    engine::Ref<WindowManager> self(this);
    for (const auto& entry : kWindowNames) {
        std::string name(entry.name);
        if (!bundle->Contains(name)) {
            continue; // a value without a template yields no entry
        }
        auto request = bundle->LoadAssetAsync(name, engine::AssetKind::Template);
        // The request comes back as the callback's argument: a callback holding its own request would
        // keep it, its bundle and every asset alive if the game ended before the load did.
        request->OnCompleted([self, name](engine::AsyncOperation& done) {
            if (auto* m = self.Get()) {
                m->AddPrefab(name, static_cast<engine::AssetRequest&>(done).Get<engine::TemplateAsset>());
            }
        });
    }
}

void WindowManager::AddPrefab(const std::string& name, std::shared_ptr<engine::TemplateAsset> prefab) {
    if (!prefab) {
        return;
    }
    std::lock_guard lock(m_PrefabLock);
    // This happens when FindPrefab loaded the same template while the preload was still under way.
    m_WindowPrefabDic.emplace(name, std::move(prefab)); // a name already present keeps its first template
}

// Looks in the map first, then loads from the bundle and waits for the result. A failed lookup or
// load is not remembered, so the next opening tries again.
std::shared_ptr<engine::TemplateAsset> WindowManager::FindPrefab(const std::string& name) {
    std::lock_guard lock(m_PrefabLock);
    auto it = m_WindowPrefabDic.find(name);
    if (it != m_WindowPrefabDic.end()) {
        return it->second;
    }
    auto bundle = engine::AssetDatabase::Get().FindBundle(UiNames::kPrefabBundle);
    if (!bundle || !bundle->Contains(name)) {
        return nullptr;
    }
    auto prefab = bundle->LoadAsset<engine::TemplateAsset>(name);
    if (prefab) {
        m_WindowPrefabDic.emplace(name, prefab);
    }
    return prefab;
}

size_t WindowManager::PrefabCount() {
    std::lock_guard lock(m_PrefabLock);
    return m_WindowPrefabDic.size();
}

// The OpenWindow template casts this result, so asking for the wrong type yields null even though
// the window has opened.
WindowBase* WindowManager::OpenWindowBase(WindowName Name) {
    auto found = m_WindowDic.find(Name);
    // An entry whose window has been destroyed reads as null and is treated like a window never
    // opened.
    WindowBase* window = found != m_WindowDic.end() ? found->second.Get() : nullptr;
    if (!window) {
        const std::string name(ToString(Name));
        auto prefab = FindPrefab(name);
        if (!prefab) {
            engine::Log::Error(std::string(UiNames::kLogNoWindowTemplate) + name);
            return nullptr;
        }
        engine::GameObject* obj = engine::Templates::Instantiate(prefab->data, name);
        window = obj ? obj->GetComponent<WindowBase>() : nullptr;
        if (!window) {
            engine::Log::Error(std::string(UiNames::kLogNoWindowComponent) + name);
            if (obj) {
                // The instance carries no window and would otherwise stay in the scene
                // unregistered.
                engine::GameObject::Destroy(obj);
            }
            return nullptr;
        }
        // Parenting comes before Open, whose move to the last place among siblings has to happen
        // inside the layer.
        if (UIRoot::Instance) {
            if (auto* layer = UIRoot::Instance->GetWindowPanel(window->m_Depth)) {
                obj->SetParent(layer->GetGameObject(), false);
            }
        } else {
            engine::Log::Error(std::string(UiNames::kLogNoUIRoot) + name);
        }
        // Assignment overwrites the entry of a destroyed window, where emplace would keep it.
        // Registering before Init lets code run from Init find the window by name.
        m_WindowDic[Name] = window;
        window->Init(Name);
    }
    window->Open();
    return window;
}

WindowBase* WindowManager::GetWindowBase(WindowName Name) {
    auto found = m_WindowDic.find(Name);
    if (found == m_WindowDic.end() || !found->second) {
        engine::Log::Warning(std::string(UiNames::kLogNoOpenWindow) + std::string(ToString(Name)));
        return nullptr;
    }
    return found->second.Get();
}

// Answers quietly, unlike GetWindowBase, and is also true for a window that is closed but still
// exists.
bool WindowManager::HasWindow(WindowName Name) const {
    auto found = m_WindowDic.find(Name);
    return found != m_WindowDic.end() && found->second;
}

void WindowManager::CloseWindow(WindowName Name) {
    auto found = m_WindowDic.find(Name);
    if (found == m_WindowDic.end() || !found->second) {
        engine::Log::Warning(std::string(UiNames::kLogNoCloseWindow) + std::string(ToString(Name)));
        return;
    }
    // Only hides the window; its entry and its state remain. Closing one that is already closed
    // still calls Close, which plays the sound again.
    found->second->Close();
}

LogoTransition* WindowManager::OpenLogoTransition() {
    return LogoTransition::OpenLogoTransition();
}
