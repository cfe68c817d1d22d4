/*
 * Exercises the coroutine manager against an engine harness stepped by hand: delayed actions,
 * named routines and work tied to a requesting component. Most tests queue work in frame 0,
 * advance the harness by frames or seconds, then compare what ran and when. A recorder notes the
 * frame number of each action, and a small component stands in for a pop-up that may be destroyed
 * while work is pending. The expected frames rest on 60 frames a second, so 0.25 s falls on frame
 * 15.
 */
#include "ui/CoroutineManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Which frame each named action ran in, in the order they ran.
struct Runs {
    std::vector<std::pair<std::string, std::int64_t>> list;
    // The returned action keeps a pointer to this recorder, so the recorder must outlive the delay
    // it is handed to; the name is copied into the closure.
    std::function<void()> Mark(std::string name) {
        return [this, name] { list.emplace_back(name, engine::Time::FrameCount()); };
    }
    // Gives the frame of the first entry with that name, or -1 when the action has not run, which
    // no real frame number matches.
    [[nodiscard]] std::int64_t FrameOf(const std::string& name) const {
        for (const auto& [n, f] : list) {
            if (n == name) {
                return f;
            }
        }
        return -1;
    }
    [[nodiscard]] std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const auto& [n, f] : list) {
            out.push_back(n);
        }
        return out;
    }
};

// A pop-up's stand-in: whatever a delayed action does to it shows in `touched`.
class PopStandIn : public engine::Component {
public:
    int touched = 0;
    // Has no end of its own and touches the component after every resume, so whoever runs it must
    // stop it before the component is freed. The step count lives with the caller and can still be
    // read afterwards.
    engine::Routine EveryFrame(int* steps) {
        while (true) {
            co_await engine::NextFrame();
            ++touched;
            ++*steps;
        }
    }
};

// Waits before each entry, so starting it records nothing until the following frame. The name is
// taken by value because the routine outlives the call that created it.
engine::Routine Steps(std::vector<std::string>* out, std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        co_await engine::NextFrame();
        out->push_back(name + std::to_string(i));
    }
}

TEST(CoroutineManager, LivesOnTheGameManagerObjectWhenThereIsOne) {
    {
        // The inner block ends this harness, and the manager made under it, before the second half
        // builds a fresh one.
        engine::testing::Harness h;
        CoroutineManager* m = CoroutineManager::Instance();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->gameObject().Path(), "CoroutineManager");
        EXPECT_TRUE(m->gameObject().Persistent());
        EXPECT_EQ(CoroutineManager::Instance(), m);
    }
    engine::testing::Harness h;
    // Created before the first Instance() call of this harness, because that call settles which
    // object carries the manager.
    GameObject* gm = GameObject::Create("GameManager");
    gm->SetPersistent(true);
    CoroutineManager* m = CoroutineManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject(), gm);
    Runs runs;
    m->DelayStart(0.5f, runs.Mark("after unload"));
    // The pending delay survives the unload because its manager sits on a persistent object; 0.5 s
    // at 60 frames a second still ends in frame 30.
    h.GetEngine().GetScene().UnloadNonPersistent();
    h.StepSeconds(1);
    EXPECT_EQ(runs.FrameOf("after unload"), 30);
}

struct DelayCase {
    const char* name;
    std::function<void(CoroutineManager&, Runs&)> request;
    std::int64_t frame; // requested in frame 0
};

TEST(CoroutineManager, DelaysRunInALaterFrameShortestFirst) {
    // Longer delays are requested before shorter ones (1 s, then 0.5 s, then 0.25 s), so running
    // in request order would fail the order check below.
    const std::vector<DelayCase> cases = {
        {"next frame", [](CoroutineManager& m, Runs& r) { m.DelayStart(r.Mark("next frame")); }, 1},
        {"0 s", [](CoroutineManager& m, Runs& r) { m.DelayStart(0.f, r.Mark("0 s")); }, 1},
        {"negative", [](CoroutineManager& m, Runs& r) { m.DelayStart(-1.f, r.Mark("negative")); }, 1},
        {"1 s", [](CoroutineManager& m, Runs& r) { m.DelayStart(1.f, r.Mark("1 s")); }, 60},
        {"0.5 s", [](CoroutineManager& m, Runs& r) { m.DelayStart(0.5f, r.Mark("0.5 s")); }, 30},
        {"Delay routine 0.25 s",
         [](CoroutineManager& m, Runs& r) {
             m.StartRoutine(CoroutineManager::Delay(0.25f, r.Mark("Delay routine 0.25 s")));
         },
         15},
        {"Delay routine, one frame",
         [](CoroutineManager& m, Runs& r) {
             m.StartRoutine(CoroutineManager::Delay(r.Mark("Delay routine, one frame")));
         },
         1},
    };
    engine::testing::Harness h;
    CoroutineManager* m = CoroutineManager::Instance();
    ASSERT_NE(m, nullptr);
    Runs runs;
    for (const auto& c : cases) {
        c.request(*m, runs);
    }
    EXPECT_TRUE(runs.list.empty()) << "nothing runs inside the call that asked for it";
    // 1.5 s is 90 frames, well past the longest delay, which is due in frame 60.
    h.StepSeconds(1.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runs.FrameOf(c.name), c.frame);
    }
    // Within one frame, in the order asked for.
    std::vector<std::string> order = runs.Order();
    // Must stop the test on a mismatch, since the slices below step four entries into the list.
    ASSERT_EQ(order.size(), cases.size());
    // These four are all due in frame 1; the fourth was requested last of all seven, yet it shares
    // their frame and follows them.
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 4)),
              (std::vector<std::string>{"next frame", "0 s", "negative", "Delay routine, one frame"}));
    EXPECT_EQ((std::vector<std::string>(order.begin() + 4, order.end())),
              (std::vector<std::string>{"Delay routine 0.25 s", "0.5 s", "1 s"}));
}

TEST(CoroutineManager, ANamedRoutineReplacesTheOneBeforeAndStopsByName) {
    engine::testing::Harness h;
    CoroutineManager* m = CoroutineManager::Instance();
    std::vector<std::string> steps;
    m->AddCoroutine("Pulse", Steps(&steps, "r1-", 5));
    h.StepFrames(2);
    // The first routine has made two of its five steps by now. Reusing the name ends it, so r1-2
    // must not appear in the list.
    m->AddCoroutine("Pulse", Steps(&steps, "r2-", 2));
    h.StepFrames(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"r1-0", "r1-1", "r2-0", "r2-1"}));
    EXPECT_TRUE(m->HasCoroutine("Pulse")) << "an ended routine stays recorded until its name is reused";
    m->RemoveCoroutine("Pulse");
    EXPECT_FALSE(m->HasCoroutine("Pulse"));
    // Removing an unknown name is harmless; the log check at the end of the test covers it.
    m->RemoveCoroutine("never added");

    m->AddCoroutine("Pulse", Steps(&steps, "r3-", 5));
    h.StepFrames(1);
    m->RemoveCoroutine("Pulse");
    h.StepFrames(5);
    EXPECT_EQ(steps.back(), "r3-0");
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST(CoroutineManager, AnActionForADestroyedRequesterIsSkipped) {
    engine::testing::Harness h;
    CoroutineManager* m = CoroutineManager::Instance();
    GameObject* pop = GameObject::Create("Pop");
    PopStandIn* standIn = pop->AddComponent<PopStandIn>();
    Runs runs;
    // The first four use the pop-up itself; the last only a value, so it still runs once the pop-up is
    // gone.
    m->DelayStart(*standIn, 0.5f, [standIn] { ++standIn->touched; });
    m->DelayStart(*standIn, [standIn] { ++standIn->touched; });
    m->StartRoutine(CoroutineManager::Delay(*standIn, [standIn] { ++standIn->touched; }));
    m->StartRoutine(CoroutineManager::Delay(*standIn, 0.25f, [standIn] { ++standIn->touched; }));
    m->DelayStart(0.5f, runs.Mark("value only"));
    GameObject::DestroyImmediate(pop); // freed now: running either of the first two would be a use-after-free
    // Runs past every deadline requested above, so an action that was not skipped would have had
    // its turn.
    h.StepSeconds(1);
    EXPECT_EQ(runs.FrameOf("value only"), 30);
}

TEST(CoroutineManager, ARoutineAddedForARequesterStopsWhenItIsDestroyed) {
    engine::testing::Harness h;
    CoroutineManager* m = CoroutineManager::Instance();
    GameObject* pop = GameObject::Create("Pop");
    PopStandIn* standIn = pop->AddComponent<PopStandIn>();
    int steps = 0;
    // The last argument names the owner whose destruction stops the routine; without that link the
    // loop would resume on a freed component.
    m->AddCoroutine("Watch", standIn->EveryFrame(&steps), standIn);
    h.StepFrames(3);
    EXPECT_EQ(steps, 3);
    GameObject::DestroyImmediate(pop);
    h.StepFrames(3);
    EXPECT_EQ(steps, 3);
}

TEST(CoroutineManager, AFailingActionEndsOnlyItsOwnDelay) {
    engine::testing::Harness h;
    CoroutineManager* m = CoroutineManager::Instance();
    Runs runs;
    // Due in frame 6, ahead of the other action in frame 12, so the failure happens while the
    // second delay is still waiting.
    m->DelayStart(0.1f, [] { throw std::runtime_error("the action broke"); });
    m->DelayStart(0.2f, runs.Mark("after"));
    h.StepSeconds(0.5);
    EXPECT_TRUE(h.Log().Contains("the action broke"));
    EXPECT_EQ(runs.FrameOf("after"), 12);
    EXPECT_EQ(CoroutineManager::Instance(), m);
}

} // namespace
