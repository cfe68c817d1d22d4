/*
 * Owns the engine's lifetime and its frame loop. The constructor publishes the instance through
 * g_engine, prepares paths, preferences and the random seed, creates the scene, and then replays
 * the process-wide list that AddInitializer fills. After that, Step drives everything: it
 * alternates scene passes, the routine scheduler and the phase hooks kept sorted in m_hooks. The
 * destructor takes the same pieces down again, with the scene's components going before the
 * services.
 */
#include "engine/core/Engine.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeMessages.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace engine {
namespace {
Engine* g_engine = nullptr;
std::atomic<std::thread::id> g_mainThread{};
// A function-local static is built on first call, so an initializer registered during static
// initialization of another source file still finds a constructed list.
std::vector<Engine::Initializer>& Initializers() {
    static std::vector<Engine::Initializer> list;
    return list;
}
} // namespace

void RegisterEngineTypes();

Engine::Engine(EngineOptions options) : m_options(std::move(options)) {
    g_engine = this;
    g_mainThread = std::this_thread::get_id();
    Time::Reset();
    Application::Reset();
    Application::SetHeadless(m_options.headless);
    Application::SetScreenSize(m_options.screenWidth, m_options.screenHeight);
    if (!m_options.language.empty()) {
        Application::SetSystemLanguage(m_options.language);
    }
    Paths::SetDataDir(m_options.dataDir.empty() ? Paths::DefaultDataDir() : m_options.dataDir);
    Files::CreateDirectories(Paths::DataDir());
    if (!m_options.assetsDir.empty()) {
        Paths::SetAssetsDir(m_options.assetsDir);
    }
    if (!m_options.resourcesDir.empty()) {
        Paths::SetResourcesDir(m_options.resourcesDir);
    }
    Preferences::Reload();
    Random::Seed(m_options.seed);
    NativeMessages::Reset();
    m_scene = std::make_unique<Scene>();
    RoutineScheduler::SetCurrent(&m_routines);
    RegisterEngineTypes();
    // Initializers run last, when the scene, the current routine scheduler and Engine::Current()
    // are already in place for them to use.
    for (auto& init : Initializers()) {
        init(*this);
    }
}

Engine::~Engine() {
    m_routines.Clear();
    m_scene->Clear();
    // The second Clear drops routines that were started while the scene was being cleared.
    m_routines.Clear();
    // Services go after the scene: components may still call them from OnDestroy.
    for (auto it = m_serviceOrder.rbegin(); it != m_serviceOrder.rend(); ++it) {
        m_services.erase(*it);
    }
    m_scene.reset();
    if (RoutineScheduler::Current() == &m_routines) {
        RoutineScheduler::SetCurrent(nullptr);
    }
    if (g_engine == this) {
        g_engine = nullptr;
    }
}

Engine& Engine::Current() {
    return *g_engine;
}
bool Engine::HasCurrent() {
    return g_engine != nullptr;
}

bool Engine::OnMainThread() {
    std::thread::id main = g_mainThread.load();
    // A default thread id means that no engine has been made yet, and then each thread gets true.
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void Engine::AddInitializer(Initializer init) {
    Initializers().push_back(std::move(init));
}

int Engine::AddHook(Phase phase, Hook hook, int order) {
    int id = m_nextHook++;
    HookEntry e{id, phase, order, std::move(hook)};
    // upper_bound places a new hook behind those of equal phase and order. With orders 0, 0, 5 in
    // a phase, another 0 lands third.
    auto at = std::upper_bound(m_hooks.begin(), m_hooks.end(), e, [](const HookEntry& a, const HookEntry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    m_hooks.insert(at, std::move(e));
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(m_hooks, [id](const HookEntry& e) { return e.id == id; });
}

void Engine::RunHooks(Phase phase, float dt) {
    for (size_t i = 0; i < m_hooks.size(); ++i) {
        if (m_hooks[i].phase != phase) {
            continue;
        }
        Hook h = m_hooks[i].hook; // a hook may remove itself
        try {
            h(dt);
        } catch (const std::exception& e) {
            // The exception ends only this hook's call; later hooks and the rest of the frame
            // still run.
            Log::Error(std::string("engine hook failed: ") + e.what());
        }
    }
}

void Engine::Step(float dt) {
    ++m_frames;
    Time::BeginFrame(dt);
    NativeMessages::Deliver();
    RunHooks(Phase::Input, dt);
    m_scene->RunStarts();
    m_scene->RunUpdates();
    m_routines.Tick();
    float scaled = Time::DeltaTime();
    RunHooks(Phase::Tweens, scaled);
    RunHooks(Phase::Animation, scaled);
    m_fixedAccumulator += scaled;
    const float fixed = Time::FixedDeltaTime();
    // A small tolerance so 0.02 s steps land exactly under the 1/60 s frame step.
    for (int guard = 0; m_fixedAccumulator + 1e-6f >= fixed && guard < 8; ++guard) {
        m_fixedAccumulator -= fixed;
        m_scene->RunFixedUpdates();
        RunHooks(Phase::Physics, fixed);
    }
    // Caps the backlog when eight steps were not enough: at a fixed step of 0.02, a scaled 0.5
    // uses 0.16 and the remaining 0.34 is cut to 0.02. The lower bound removes the tiny negative
    // remainder that the tolerance can leave.
    m_fixedAccumulator = std::max(0.f, std::min(m_fixedAccumulator, fixed));
    m_scene->FlushDestroys();
    RunHooks(Phase::Layout, dt);
    RunHooks(Phase::Render, dt);
    RunHooks(Phase::Late, dt);
}

} // namespace engine
