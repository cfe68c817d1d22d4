/*
 * Runs queued work on threads that are started as demand calls for them and then kept until
 * destruction. Run queues an item and wakes one worker; WorkerLoop takes items from the front. One
 * mutex guards the queue, the counters and the stop decision, and it is released while an item
 * executes.
 */
#include "engine/core/ThreadPool.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a worker between its check and its sleep cannot miss the
        // wake-up.
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (auto& t : m_threads) {
        t.join();
    }
}

void ThreadPool::Run(Work work) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop) {
            return;
        }
        m_queue.push_back(std::move(work));
        // A thread is added only when none is idle, so the pool never holds more than kMaxRunning.
        if (m_idle == 0 && static_cast<int>(m_threads.size()) < kMaxRunning) {
            m_threads.emplace_back([this] { WorkerLoop(); });
        }
    }
    m_wake.notify_one();
}

int ThreadPool::Running() const {
    std::lock_guard lock(m_mutex);
    return m_running;
}

size_t ThreadPool::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void ThreadPool::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        --m_idle;
        if (m_stop) {
            return;
        }
        Work work = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_running;
        // Unlocked so that Run and the other workers can proceed while this item executes.
        lock.unlock();
        // An exception escaping a thread's function would terminate the process.
        try {
            work(m_stop);
        } catch (const std::exception& e) {
            Log::Warning(std::string("background work failed: ") + e.what());
        } catch (...) {
            Log::Warning("background work failed");
        }
        lock.lock();
        --m_running;
    }
}

} // namespace engine
