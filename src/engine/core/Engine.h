#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

struct EngineOptions {
    bool headless = true;
    std::string dataDir;      // empty: the default data folder
    std::string assetsDir;    // built bundles ("<assetsDir>/Linux/...")
    std::string resourcesDir; // built-in resources by path
    std::uint64_t seed = 1;
    std::string language; // empty: from the locale
    int screenWidth = 1136;
    int screenHeight = 640;
};

// Engine-owned service: one instance per engine, made on first use, dropped after the scene.
class EngineService {
public:
    virtual ~EngineService() = default;
};

// Runs frames. One Step is, in this order:
//   1 clocks, 2 native messages, 3 input, 4 pending Start hooks, 5 Update, 6 routines, 7 tweens,
//   8 animation, 9 physics fixed steps (FixedUpdate, then physics hooks, per step), 10 deferred destroys,
//   11 layout, 12 render, 13 audio pump and network poll.
// Later areas plug into a phase with AddHook instead of editing the loop.
class Engine {
public:
    enum class Phase { Input, Tweens, Animation, Physics, Layout, Render, Late };

    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool HasCurrent();
    // True on the thread that made the latest engine (and anywhere before any engine was made); safe to
    // ask from any thread, so worker-side code can tell it is not on the main thread.
    [[nodiscard]] static bool OnMainThread();

    void Step(float dt);
    [[nodiscard]] static constexpr float FixedFrameStep() { return 1.f / 60.f; }

    using Hook = std::function<void(float dt)>;
    // Hooks of a phase run by `order`, then by insertion. Physics hooks get the fixed step.
    int AddHook(Phase phase, Hook hook, int order = 0);
    void RemoveHook(int id);

    [[nodiscard]] Scene& GetScene() { return *m_scene; }
    [[nodiscard]] RoutineScheduler& Routines() { return m_routines; }
    [[nodiscard]] const EngineOptions& Options() const { return m_options; }
    [[nodiscard]] std::int64_t FramesStepped() const { return m_frames; }

    template <typename T>
    T& Service() {
        auto it = m_services.find(std::type_index(typeid(T)));
        if (it != m_services.end()) {
            return static_cast<T&>(*it->second);
        }
        auto made = std::make_unique<T>();
        T& ref = *made;
        m_services.emplace(std::type_index(typeid(T)), std::move(made));
        m_serviceOrder.push_back(std::type_index(typeid(T)));
        return ref;
    }
    template <typename T>
    [[nodiscard]] T* FindService() {
        auto it = m_services.find(std::type_index(typeid(T)));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Called at engine start; areas register their component types and hooks here.
    using Initializer = std::function<void(Engine&)>;
    static void AddInitializer(Initializer init);

private:
    struct HookEntry {
        int id;
        Phase phase;
        int order;
        Hook hook;
    };
    void RunHooks(Phase phase, float dt);

    EngineOptions m_options;
    std::unique_ptr<Scene> m_scene;
    RoutineScheduler m_routines;
    std::vector<HookEntry> m_hooks;
    int m_nextHook = 1;
    float m_fixedAccumulator = 0;
    std::int64_t m_frames = 0;
    std::map<std::type_index, std::unique_ptr<EngineService>> m_services;
    std::vector<std::type_index> m_serviceOrder;
};

} // namespace engine
