#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"
#include "ui/WindowName.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
class TemplateAsset;
template <typename T>
class TypeBuilder;
} // namespace engine
class LogoTransition;

// Opens, finds and closes the windows by name. Each window is instantiated once, on its first opening,
// under the root-canvas layer of its depth, and kept for the rest of the run.
class WindowManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<WindowManager>& t);

    // Made on first use on the game manager's object (or an object of its own when there is none).
    [[nodiscard]] static WindowManager* Instance();
    [[nodiscard]] static bool Exists() { return static_cast<bool>(m_Instance); }

    // Starts the preload of every window template.
    void Init();

    // Instantiates on first use and opens on every call. Null (with an error line) when the window's
    // template is missing or carries no window: callers test it.
    template <typename T = WindowBase>
    T* OpenWindow(WindowName Name) {
        return dynamic_cast<T*>(OpenWindowBase(Name));
    }
    // The registered window, open or closed; null with a warning when it was never opened.
    template <typename T = WindowBase>
    T* GetWindow(WindowName Name) {
        return dynamic_cast<T*>(GetWindowBase(Name));
    }
    void CloseWindow(WindowName Name);
    [[nodiscard]] bool HasWindow(WindowName Name) const;

    LogoTransition* OpenLogoTransition();

    WindowBase* OpenWindowBase(WindowName Name);
    WindowBase* GetWindowBase(WindowName Name);
    [[nodiscard]] size_t PrefabCount();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddPrefab(const std::string& name, std::shared_ptr<engine::TemplateAsset> prefab);
    std::shared_ptr<engine::TemplateAsset> FindPrefab(const std::string& name);

    static inline engine::Ref<WindowManager> m_Instance;
    std::map<WindowName, engine::Ref<WindowBase>> m_WindowDic;
    std::map<std::string, std::shared_ptr<engine::TemplateAsset>> m_WindowPrefabDic;
    std::mutex m_PrefabLock;
};
