#pragma once
#include "engine/core/Component.h"

#include <any>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Z_SDK {

// The bridge between worker threads and the main thread. Workers hand results back with
// QueueOnMainThread; the queue is drained once per frame on the main thread, immediate items first, then
// the delayed items that are due. Items queued while a drain runs wait for the next frame. RunAsync starts
// background work, at most maxThreads (8) at once; the caller waits (100 ms steps) for a free slot.
//
// Threading contract: a worker touches only its own data, files and sockets, values stored for it before
// it started, the engine log and QueueOnMainThread. It never touches engine objects or game state and
// never calls a requester's callback itself: it queues a callable that does.
//
//   Z_SDK::Loom::RunAsync([path] {
//       bool ok = DoSlowWork(path);
//       Z_SDK::Loom::QueueOnMainThread([ok] { OnDone(ok); }); // runs in a later frame, main thread
//   });
class Loom : public engine::Component {
public:
    using Action = std::function<void(const std::any&)>;

    struct NoDelayedQueueItem {
        Action action;
        std::any param;
    };
    struct DelayedQueueItem {
        double time = 0; // game time at which the item is due
        Action action;
        std::any param;
    };

    // Initialize, then the live instance (null when there is none, e.g. after it was disabled).
    static Loom* Current();
    // Makes the "Loom" object once; the first call must come from the main thread.
    static void Initialize();

    // Callable from any thread. A delay of exactly 0 queues for the next drain; any other delay (a
    // negative one is due at once) queues until game time now + time.
    static void QueueOnMainThread(std::function<void()> action);
    static void QueueOnMainThread(Action action);
    static void QueueOnMainThread(Action action, std::any param);
    static void QueueOnMainThread(Action action, std::any param, float time);

    // Runs the action on a worker as soon as fewer than maxThreads run. A failure inside it is logged and
    // frees the slot. The returned handle is always empty.
    static std::thread::id RunAsync(std::function<void()> action);

    [[nodiscard]] static int MaxThreads();
    [[nodiscard]] static int NumThreads();
    [[nodiscard]] static bool IsInitialized();
    // Callers of RunAsync that are waiting for a free slot right now.
    [[nodiscard]] static int WaitingCallers();
    // True on the main thread, and while no engine has been made yet.
    [[nodiscard]] static bool IsMainThread();

    ~Loom() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void RunAction(const std::function<void()>& action);
    static void Enqueue(Action action, std::any param, float time);
    void Append(NoDelayedQueueItem item);
    void Append(DelayedQueueItem item);
    void Drain();

    std::mutex m_actionsLock;
    std::vector<NoDelayedQueueItem> _actions;
    std::atomic<size_t> m_actionsCount{0}; // read without the lock by the drain

    std::mutex m_delayedLock;
    std::vector<DelayedQueueItem> _delayed;
    std::atomic<size_t> m_delayedCount{0};

    // The drain's working lists, kept from frame to frame; main thread only.
    std::vector<DelayedQueueItem> _currentDelayed;
    std::vector<NoDelayedQueueItem> _currentActions;
};

} // namespace Z_SDK
