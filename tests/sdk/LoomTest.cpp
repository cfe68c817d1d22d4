/*
 * Tests a main-thread queue and a pool of at most eight background workers on a headless engine.
 * Queued actions run when a test steps the harness, so the frame each one lands in can be asserted
 * exactly. Workers run on real threads, so the tests poll with WaitFor until a flag or the thread
 * count shows the expected state. Worker lambdas capture test locals by reference, so a test that
 * starts workers waits for the thread count to reach zero before it returns.
 */
#include "sdk/Loom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "sdk/SdkNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Z_SDK::Loom;

// Threads run on the wall clock; every wait here is bounded so a broken queue fails instead of hanging.
template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The list has no lock, so marked actions must run on one thread. Each action keeps a pointer to
// this object, which therefore has to stay in place until the queue has run them.
struct Marks {
    std::vector<std::pair<std::string, std::int64_t>> list;
    Loom::Action Mark(std::string name) {
        return [this, name](const std::any&) { list.emplace_back(name, engine::Time::FrameCount()); };
    }
    std::int64_t FrameOf(const std::string& name) const {
        for (auto& [n, f] : list) {
            if (n == name) {
                return f;
            }
        }
        return -1;
    }
};

int CountObjectsNamed(engine::Scene& scene, std::string_view name) {
    int n = 0;
    scene.ForEachRoot([&](engine::GameObject& r) {
        r.Walk([&](engine::GameObject& g) {
            n += g.Name() == name ? 1 : 0;
            return true;
        });
    });
    return n;
}

TEST(Loom, InitializeMakesOnePersistentObject) {
    engine::testing::Harness h;
    Loom::Initialize();
    Loom::Initialize();
    EXPECT_NE(Loom::Current(), nullptr);
    EXPECT_EQ(CountObjectsNamed(h.GetEngine().GetScene(), "Loom"), 1);
    engine::GameObject* go = h.Find("Loom");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->Persistent());
    EXPECT_EQ(Loom::MaxThreads(), 8);
    h.GetEngine().GetScene().UnloadNonPersistent();
    EXPECT_NE(Loom::Current(), nullptr) << "the queue survives a scene change";
}

TEST(Loom, DrainOrderUnderTheFixedStep) {
    engine::testing::Harness h;
    Marks m;
    // Queued before the first frame, at game time 0.
    Loom::QueueOnMainThread(m.Mark("A"));
    Loom::QueueOnMainThread(m.Mark("half"), {}, 0.5f);
    Loom::QueueOnMainThread(m.Mark("negative"), {}, -1.f);
    Loom::QueueOnMainThread(m.Mark("B"), std::string("param"));
    Loom::QueueOnMainThread(m.Mark("sameA"), {}, 0.25f);
    Loom::QueueOnMainThread(m.Mark("sameB"), {}, 0.25f);
    EXPECT_TRUE(m.list.empty()) << "nothing runs inside the queueing call";
    // Game time moves 1/60 s per frame, so the 0.25 s items fall due in frame 15 and the 0.5 s
    // item in frame 30. Forty frames go past the last due time, so an item that ran twice would
    // show up as an extra entry.
    h.StepFrames(40);
    const struct {
        const char* name;
        std::int64_t frame;
    } expected[] = {
        {"A", 1},        // the next drain
        {"B", 1},        // immediate items in queueing order
        {"negative", 1}, // due at once, after that frame's immediate items
        {"sameA", 15},   // 15/60 s reaches 0.25 s
        {"sameB", 15},   // two equal due times run in the same frame
        {"half", 30},
    };
    ASSERT_EQ(m.list.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(m.list[i].first, expected[i].name);
        EXPECT_EQ(m.list[i].second, expected[i].frame);
    }
}

TEST(Loom, ItemsQueuedDuringADrainWaitForTheNextFrame) {
    engine::testing::Harness h;
    Marks m;
    Loom::QueueOnMainThread([&](const std::any&) {
        m.list.emplace_back("outer", engine::Time::FrameCount());
        Loom::QueueOnMainThread(m.Mark("inner"));
        Loom::QueueOnMainThread(m.Mark("innerDelayed"), {}, -1.f);
    });
    h.StepFrames(3);
    EXPECT_EQ(m.FrameOf("outer"), 1);
    EXPECT_EQ(m.FrameOf("inner"), 2);
    // The delayed list is read after the immediate batch has run, so an item already due that the batch
    // queued still makes this frame's delayed pass.
    EXPECT_EQ(m.FrameOf("innerDelayed"), 1);
}

TEST(Loom, ParamReachesTheActionAndAFailingActionDoesNotLoseTheBatch) {
    engine::testing::Harness h;
    std::vector<std::string> seen;
    Loom::QueueOnMainThread([](const std::any&) { throw std::runtime_error("main boom"); });
    // any_cast needs the exact stored type, so the payload is queued as a std::string; a bare
    // literal would be stored as const char* and the cast would throw.
    Loom::QueueOnMainThread([&](const std::any& p) { seen.push_back(std::any_cast<std::string>(p)); },
                            std::string("payload"));
    h.StepFrames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"payload"});
    EXPECT_EQ(h.Log().Count("main boom"), 1);
}

TEST(Loom, WorkerResultComesBackOnTheMainThreadInALaterFrame) {
    engine::testing::Harness h;
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> workerQueued{false};
    std::thread::id ranOn;
    std::int64_t ranFrame = -1;
    Loom::RunAsync([&] {
        Loom::QueueOnMainThread(
            [&](const std::any& p) {
                ranOn = std::this_thread::get_id();
                ranFrame = engine::Time::FrameCount();
                EXPECT_EQ(std::any_cast<int>(p), 42);
            },
            42);
        // Set after the queueing call returns, so once the test sees the flag the item is in the
        // queue and a single frame is enough.
        workerQueued = true;
    });
    ASSERT_TRUE(WaitFor([&] { return workerQueued.load(); }));
    EXPECT_EQ(ranFrame, -1);
    h.StepFrames(1);
    EXPECT_EQ(ranOn, main);
    EXPECT_EQ(ranFrame, 1);
    ASSERT_TRUE(WaitFor([] { return Loom::NumThreads() == 0; }));
}

TEST(Loom, AtMostEightWorkersRunAndANinthCallerWaitsForAFreeSlot) {
    engine::testing::Harness h;
    std::counting_semaphore<16> release(0);
    std::atomic<int> running{0};
    std::atomic<int> maxRunning{0};
    std::atomic<bool> ninthRan{false};
    auto blocker = [&] {
        int now = ++running;
        // Raises the maximum to this worker's count without a lock. A failed exchange reloads
        // seen: with now 5 and seen 3, if another worker stores 6 first, seen becomes 6 and the
        // loop ends.
        for (int seen = maxRunning.load(); now > seen && !maxRunning.compare_exchange_weak(seen, now);) {
        }
        release.acquire();
        --running;
    };
    for (int i = 0; i < 8; ++i) {
        Loom::RunAsync(blocker);
    }
    ASSERT_TRUE(WaitFor([&] { return running.load() == 8; }));
    EXPECT_EQ(Loom::NumThreads(), 8);

    std::atomic<bool> ninthReturned{false};
    // RunAsync blocks while all eight slots are taken, so the ninth call needs its own thread;
    // made from the test thread, it would never reach the release below.
    std::thread caller([&] {
        Loom::RunAsync([&] {
            ninthRan = true;
            blocker();
        });
        ninthReturned = true;
    });
    // Waiting for the caller to be counted makes the two negative checks meaningful; otherwise
    // they could pass just because its thread had not started.
    ASSERT_TRUE(WaitFor([] { return Loom::WaitingCallers() == 1; }));
    EXPECT_FALSE(ninthReturned.load()) << "the ninth call must wait while eight run";
    EXPECT_FALSE(ninthRan.load());

    release.release(1); // one of the eight ends
    ASSERT_TRUE(WaitFor([&] { return ninthRan.load(); }));
    caller.join();
    EXPECT_TRUE(ninthReturned.load());
    // Seven of the first workers and the ninth are still blocked, so eight permits let them all
    // end.
    release.release(8);
    ASSERT_TRUE(WaitFor([] { return Loom::NumThreads() == 0; }));
    EXPECT_LE(maxRunning.load(), 8);
}

TEST(Loom, FailingWorkersAreLoggedAndFreeTheirSlots) {
    engine::testing::Harness h;
    for (int i = 0; i < 8; ++i) {
        Loom::RunAsync([] { throw std::runtime_error("worker boom"); });
    }
    ASSERT_TRUE(WaitFor([] { return Loom::NumThreads() == 0; }));
    // Read right after the thread count reaches zero, so a worker has to log its failure before it
    // gives up its slot.
    EXPECT_EQ(h.Log().Count("[Loom] a background action failed: worker boom"), 8);
    std::atomic<bool> ran{false};
    Loom::RunAsync([&] { ran = true; });
    EXPECT_EQ(Loom::WaitingCallers(), 0);
    ASSERT_TRUE(WaitFor([&] { return ran.load(); }));
    ASSERT_TRUE(WaitFor([] { return Loom::NumThreads() == 0; }));
}

TEST(Loom, QueueingWithoutALiveQueueLogsAndDrops) {
    engine::testing::Harness h;
    Loom::Initialize();
    // An inactive object is enough for Current to return null, though the object still exists.
    // Initialize comes first because the result of Find is used without a null check.
    h.Find("Loom")->SetActive(false);
    EXPECT_EQ(Loom::Current(), nullptr);
    bool ran = false;
    Loom::QueueOnMainThread([&] { ran = true; });
    h.StepFrames(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(h.Log().Count("[Loom] there is no live main-thread queue"), 1);
}

TEST(Loom, ANewEngineGetsItsOwnQueue) {
    {
        // The first engine is torn down before the second starts, so a static pointer still aimed
        // at the old queue would lose the action queued below.
        engine::testing::Harness h;
        EXPECT_NE(Loom::Current(), nullptr);
    }
    engine::testing::Harness h;
    bool ran = false;
    Loom::QueueOnMainThread([&] { ran = true; });
    h.StepFrames(1);
    EXPECT_TRUE(ran);
}

} // namespace
