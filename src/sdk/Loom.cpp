/*
 * Runs actions on background threads and carries work back to the main thread. Queue calls append
 * to the lists of the one live instance under a shared lock, and its Update moves the due items
 * out and runs them. RunAsync starts a thread per action, capped by a shared counter; finished
 * threads are joined later by the next RunAsync or by OnDestroy. The instance comes and goes with
 * the engine, while the state workers touch stays outside it.
 */
#include "sdk/Loom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "sdk/SdkNames.h"

#include <chrono>
#include <exception>
#include <memory>
#include <string>

namespace Z_SDK {
namespace {

// `done` is shared with the running thread, which sets it as its last step, so a join after seeing
// it set has almost nothing to wait for.
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

// State that workers reach. It is never destroyed, so a worker still running while the process ends or
// an engine is torn down never touches freed memory.
struct LoomShared {
    std::mutex currentLock; // guards `current`; a worker holds it while it appends to the instance's lists
    Loom* current = nullptr;
    Loom* owner = nullptr; // the instance that set `initialized`; it stays set while that instance exists
    std::atomic<bool> initialized{false};
    std::atomic<int> numThreads{0};
    int maxThreads = 8;
    std::atomic<int> waiting{0};
    std::atomic<double> frameGameTime{0}; // the game clock as last seen by the drain, for workers
    std::mutex workersLock;
    std::vector<Worker> workers;
};

LoomShared& Shared() {
    static auto* shared = new LoomShared();
    return *shared;
}

bool OnMainThread() {
    return engine::Engine::OnMainThread();
}

// One failing item must not lose the rest of the batch: the items are already off the queue.
template <typename Items>
void RunBatch(const char* what, Items& batch) {
    // An item with an empty action is skipped silently; one that throws is logged and the loop
    // goes on to the next.
    for (auto& item : batch) {
        try {
            if (item.action) {
                item.action(item.param);
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Loom] a ") + what + " main-thread action failed: " + e.what());
        } catch (...) {
            engine::Log::Error(std::string("[Loom] a ") + what + " main-thread action failed");
        }
    }
    batch.clear();
}

void ReapFinishedWorkers() {
    LoomShared& s = Shared();
    std::vector<Worker> finished;
    {
        // Finished workers are moved out under the lock and joined after it is released, so
        // RunAsync callers are not held up by a join.
        std::lock_guard lock(s.workersLock);
        std::erase_if(s.workers, [&](Worker& w) {
            if (w.done->load()) {
                finished.push_back(std::move(w));
                return true;
            }
            return false;
        });
    }
    for (auto& w : finished) {
        w.thread.join();
    }
}

} // namespace

// May return null: outside play mode, without a scene, from a worker before the queue exists, or
// after the instance was disabled.
Loom* Loom::Current() {
    Initialize();
    LoomShared& s = Shared();
    std::lock_guard lock(s.currentLock);
    return s.current;
}

void Loom::Initialize() {
    LoomShared& s = Shared();
    if (s.initialized.load()) {
        return;
    }
    if (!OnMainThread()) {
        engine::Log::Warning(
            "[Loom] Initialize called from a worker thread before the queue exists; ignored");
        return;
    }
    if (!engine::Application::IsPlaying()) {
        return;
    }
    if (!engine::Scene::HasCurrent()) {
        engine::Log::Warning("[Loom] no scene is running; the main-thread queue is not made");
        return;
    }
    // Set before the object is made, so a call that comes back here during creation returns early
    // instead of making a second queue. Awake sets it again together with the owner.
    s.initialized = true;
    engine::GameObject* go = engine::GameObject::Create(std::string(SdkNames::kLoom));
    go->AddComponent<Loom>();
    go->SetPersistent(true);
}

bool Loom::IsMainThread() {
    return OnMainThread();
}

int Loom::MaxThreads() {
    return Shared().maxThreads;
}
int Loom::NumThreads() {
    return Shared().numThreads.load();
}
bool Loom::IsInitialized() {
    return Shared().initialized.load();
}
int Loom::WaitingCallers() {
    return Shared().waiting.load();
}

void Loom::QueueOnMainThread(std::function<void()> action) {
    // The wrapper itself is never empty, so an empty `action` gets past RunBatch's check, throws
    // when called and is logged there as a failed item.
    Enqueue([a = std::move(action)](const std::any&) { a(); }, {}, 0);
}
void Loom::QueueOnMainThread(Action action) {
    Enqueue(std::move(action), {}, 0);
}
void Loom::QueueOnMainThread(Action action, std::any param) {
    Enqueue(std::move(action), std::move(param), 0);
}
void Loom::QueueOnMainThread(Action action, std::any param, float time) {
    Enqueue(std::move(action), std::move(param), time);
}

void Loom::Enqueue(Action action, std::any param, float time) {
    const bool onMain = OnMainThread();
    if (onMain) {
        Initialize(); // outside the lock: making the instance takes it too
    }
    LoomShared& s = Shared();
    // Held until the item is appended: teardown takes the same lock to clear `current`, so the
    // instance cannot go away in between. The list locks are taken inside this one, so code
    // holding a list lock must not ask for this lock.
    std::lock_guard lock(s.currentLock);
    Loom* loom = s.current;
    if (!loom) {
        engine::Log::Warning("[Loom] there is no live main-thread queue; a queued item is dropped");
        return;
    }
    // The delay becomes an absolute due time: queued at game time 12.0 with 1.5, the item is due
    // at 13.5. Workers use the clock stored by the last drain, so their items can come due up to
    // about a frame early.
    if (time != 0) {
        double now = onMain ? engine::Time::GameTime() : s.frameGameTime.load();
        loom->Append(DelayedQueueItem{now + time, std::move(action), std::move(param)});
    } else {
        loom->Append(NoDelayedQueueItem{std::move(action), std::move(param)});
    }
}

void Loom::Append(NoDelayedQueueItem item) {
    std::lock_guard lock(m_actionsLock);
    _actions.push_back(std::move(item));
    // The count mirrors the list size and is updated under the lock, so Drain can skip an empty
    // list without locking.
    m_actionsCount = _actions.size();
}

void Loom::Append(DelayedQueueItem item) {
    std::lock_guard lock(m_delayedLock);
    _delayed.push_back(std::move(item));
    m_delayedCount = _delayed.size();
}

// Blocks the caller, the main thread included, while the maximum number of actions is running,
// checking again every 100 ms. The id returned is a default one that names no thread.
std::thread::id Loom::RunAsync(std::function<void()> action) {
    Initialize();
    ReapFinishedWorkers();
    LoomShared& s = Shared();
    // Test and increment in one step, so two callers can never both take the last slot.
    for (int n = s.numThreads.load();;) {
        if (n < s.maxThreads) {
            // A failed exchange puts the current count into n, so the retry tests the limit
            // against a fresh value.
            if (s.numThreads.compare_exchange_weak(n, n + 1)) {
                break;
            }
            continue;
        }
        ++s.waiting;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        --s.waiting;
        n = s.numThreads.load();
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread t([action = std::move(action), done] {
        RunAction(action);
        *done = true;
    });
    std::lock_guard lock(s.workersLock);
    s.workers.push_back(Worker{std::move(t), done});
    return {};
}

void Loom::RunAction(const std::function<void()>& action) {
    try {
        if (action) {
            action();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Loom] a background action failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("[Loom] a background action failed with an unknown error");
    }
    // Reached after a throw as well, so the slot is always given back. It is freed before `done`
    // is set, so the worker list can briefly hold more threads than the limit.
    --Shared().numThreads;
}

Loom::~Loom() {
    LoomShared& s = Shared();
    std::lock_guard lock(s.currentLock);
    if (s.current == this) {
        s.current = nullptr;
    }
    if (s.owner == this) {
        s.owner = nullptr;
        s.initialized = false;
    }
}

void Loom::Awake() {
    LoomShared& s = Shared();
    // Stored before the instance is published, so a worker that finds it never computes a due time
    // from an older clock value.
    s.frameGameTime = engine::Time::GameTime();
    std::lock_guard lock(s.currentLock);
    s.current = this;
    s.owner = this;
    s.initialized = true;
}

// Clears `current` but keeps the owner and `initialized`: items queued from now on are dropped
// with a warning, and Initialize makes no second queue while this instance exists.
void Loom::OnDisable() {
    LoomShared& s = Shared();
    std::lock_guard lock(s.currentLock);
    if (s.current == this) {
        s.current = nullptr;
    }
}

void Loom::OnDestroy() {
    LoomShared& s = Shared();
    {
        std::lock_guard lock(s.currentLock);
        if (s.current == this) {
            s.current = nullptr;
        }
        if (s.owner == this) {
            // The object only goes with its engine; the next engine makes its own queue.
            s.owner = nullptr;
            s.initialized = false;
        }
    }
    // Workers still running are not waited for; their entries stay in the shared list for a later
    // reap.
    ReapFinishedWorkers();
}

void Loom::Update() {
    Drain();
}

void Loom::Drain() {
    Shared().frameGameTime = engine::Time::GameTime();
    if (m_actionsCount.load() > 0) {
        {
            std::lock_guard lock(m_actionsLock);
            _currentActions.clear();
            for (auto& item : _actions) {
                // Moved to a second list so the actions run without the lock and may queue more
                // work themselves. Undelayed items they add wait for the next drain.
                _currentActions.push_back(std::move(item));
            }
            _actions.clear();
            m_actionsCount = 0;
        }
        RunBatch("queued", _currentActions);
    }
    if (m_delayedCount.load() > 0) {
        {
            std::lock_guard lock(m_delayedLock);
            _currentDelayed.clear();
            const double now = engine::Time::GameTime();
            // The list is not sorted, so every item is tested, and due items run in the order they
            // were queued: at time 6.0 an item due at 5.0 runs before a later-queued one due at
            // 4.0.
            std::erase_if(_delayed, [&](DelayedQueueItem& item) {
                if (item.time <= now) {
                    _currentDelayed.push_back(std::move(item));
                    return true;
                }
                return false;
            });
            m_delayedCount = _delayed.size();
        }
        RunBatch("delayed", _currentDelayed);
    }
}

} // namespace Z_SDK
