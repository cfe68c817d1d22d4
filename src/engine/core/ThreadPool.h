#pragma once
#include "engine/core/Engine.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Background work off the main thread (the network and time workers). At most kMaxRunning items run at
// once; later ones wait their turn in order. Work never touches engine objects: it hands its result to a
// main-thread queue. One per engine (`Engine::Current().Service<ThreadPool>()`); destroying it raises the
// stop flag every item is given and waits for the items that already run; waiting items are dropped.
class ThreadPool : public EngineService {
public:
    static constexpr int kMaxRunning = 8;
    using Work = std::function<void(const std::atomic<bool>& stop)>;

    ThreadPool() = default;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool() override;

    void Run(Work work);
    [[nodiscard]] int Running() const;
    [[nodiscard]] size_t Pending() const;

private:
    void WorkerLoop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Work> m_queue;
    std::vector<std::thread> m_threads;
    int m_running = 0;
    int m_idle = 0;
    std::atomic<bool> m_stop{false};
};

} // namespace engine
