/*
 * Checks the pool's limit of eight running items, its recovery from a throwing item and its
 * shutdown, using Gate to hold workers in place and WaitFor to poll for states they reach in their
 * own time.
 */
#include "engine/core/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A gate the test opens; workers wait on it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Wait() {
        std::unique_lock lock(m);
        cv.wait(lock, [this] { return open; });
    }
    void Open() {
        {
            // Set under the mutex: otherwise a worker that has just seen false but is not yet
            // asleep could miss the notify and wait forever.
            std::lock_guard lock(m);
            open = true;
        }
        cv.notify_all();
    }
};

// Polls up to 2000 times with 1 ms sleeps, so a failure takes at least two seconds; the last call
// catches a change during the final sleep.
template <typename Pred>
bool WaitFor(Pred pred) {
    for (int i = 0; i < 2000 && !pred(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

} // namespace

TEST(ThreadPool, RunsAtMostEightItemsAndTheNinthWaitsItsTurn) {
    Gate gate;
    std::atomic<int> finished{0};
    // Declared last so that it is destroyed first, while the gate and counter its items refer to
    // still exist.
    engine::ThreadPool pool;
    for (int i = 0; i < 9; ++i) {
        pool.Run([&](const std::atomic<bool>&) {
            gate.Wait();
            ++finished;
        });
    }
    ASSERT_TRUE(WaitFor([&] { return pool.Running() == 8; }));
    EXPECT_EQ(pool.Pending(), 1u);
    gate.Open();
    ASSERT_TRUE(WaitFor([&] { return finished.load() == 9; }));
    EXPECT_EQ(pool.Running(), 0);
}

TEST(ThreadPool, AFailingItemFreesItsSlot) {
    engine::ThreadPool pool;
    std::atomic<bool> ran{false};
    pool.Run([](const std::atomic<bool>&) { throw std::runtime_error("boom"); });
    pool.Run([&](const std::atomic<bool>&) { ran = true; });
    ASSERT_TRUE(WaitFor([&] { return ran.load(); }));
    // With eight slots the second item could run even if the first kept its own; only the count
    // falling to 0 shows the release.
    ASSERT_TRUE(WaitFor([&] { return pool.Running() == 0; }));
}

TEST(ThreadPool, DestroyingThePoolStopsItsItems) {
    std::atomic<bool> sawStop{false};
    auto pool = std::make_unique<engine::ThreadPool>();
    std::atomic<bool> started{false};
    pool->Run([&](const std::atomic<bool>& stop) {
        started = true;
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sawStop = true;
    });
    // Without this wait the pool could be destroyed before the item has begun, and the loop would
    // not be tested.
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));
    pool.reset();
    // Read without polling, so the destructor must both raise stop and wait for the item to
    // return.
    EXPECT_TRUE(sawStop);
}
