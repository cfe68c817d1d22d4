/*
 * Checks delayed actions, named coroutines and timer tasks by stepping a simulated engine and
 * comparing when each callback ran. Each test builds its own Harness first, because the services
 * are reached through static Instance() calls and time moves only when the harness or its engine
 * is stepped. The DelayCallAction tests record frame numbers through Marks at 60 frames per
 * second, so 0.5 s means 30 frames. The TimeManager tests step the engine with larger, explicit
 * times and compare the order of firing. The last test reaches the same components by name through
 * the type registry.
 */
#include "sdk/DelayCallAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "sdk/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records which callbacks ran, in order, with the frame of each. The callbacks from Mark keep a
// pointer to this object, so it must stay in place and alive for as long as one of them can still
// run.
struct Marks {
    std::vector<std::pair<std::string, std::int64_t>> list;
    std::function<void()> Mark(std::string name) {
        return [this, name] { list.emplace_back(name, engine::Time::FrameCount()); };
    }
    // Gives the frame of the first entry with this name, or -1 if that callback has not run; tests
    // use -1 to prove that a call was cancelled.
    std::int64_t FrameOf(const std::string& name) const {
        for (auto& [n, f] : list) {
            if (n == name) {
                return f;
            }
        }
        return -1;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (auto& [n, f] : list) {
            out.push_back(n);
        }
        return out;
    }
};

TEST(DelayCallAction, ServiceObjectsAreMadeOnceAndSurviveSceneChanges) {
    engine::testing::Harness h;
    DelayCallAction* game = DelayCallAction::Instance();
    Z_SDK::DelayCallAction::Create();
    Z_SDK::DelayCallAction* sdk = Z_SDK::DelayCallAction::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(DelayCallAction::Instance(), game);
    EXPECT_EQ(game->gameObject().Path(), "DelayCallAction");
    EXPECT_EQ(sdk->gameObject().Path(), "[DelayCallAction]");
    Marks m;
    game->DelayStart(0.5f, m.Mark("survived"));
    // The scene is unloaded while the 0.5 s call is still pending, so the call lands on frame 30
    // only if the service object and its waiting routine both survive.
    h.GetEngine().GetScene().UnloadNonPersistent();
    h.StepFrames(31);
    EXPECT_EQ(m.FrameOf("survived"), 30);
}

TEST(DelayCallAction, OrderingUnderTheFixedStep) {
    engine::testing::Harness h;
    DelayCallAction* d = DelayCallAction::Instance();
    Z_SDK::DelayCallAction* sdk = Z_SDK::DelayCallAction::Instance();
    Marks m;
    // All requested in frame 0.
    d->DelayStart(1.f, m.Mark("one second"));
    d->DelayStart(0.5f, m.Mark("half second"));
    d->DelayStart(0.f, m.Mark("zero"));
    d->DelayStart(-2.f, m.Mark("negative"));
    // The argument type picks the overload: an int literal counts frames and a float counts
    // seconds. Writing 5.f here would wait 300 frames instead of one.
    d->DelayStart(5, m.Mark("frame count 5"));
    d->DelayStart(1, m.Mark("frame count 1"));
    d->DelayAction(0.25f, m.Mark("DelayAction"));
    sdk->DelayStart(0.5f, m.Mark("sdk half second"));
    EXPECT_TRUE(m.list.empty()) << "nothing runs inside the request";
    h.StepFrames(70);
    const struct {
        const char* name;
        std::int64_t frame;
    } expected[] = {
        {"zero", 1},          {"negative", 1},     {"frame count 5", 1}, // one frame whatever the count
        {"frame count 1", 1}, {"DelayAction", 15}, {"half second", 30},  {"sdk half second", 30},
        {"one second", 60},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(m.FrameOf(e.name), e.frame);
    }
    // The table checks exact frames; this compares positions in the list of calls. The one-second
    // call was requested first, so request order alone would put it ahead.
    auto order = m.Order();
    auto at = [&](const char* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_LT(at("half second"), at("one second")) << "the shorter delay runs first";
}

TEST(DelayCallAction, ReturnedRoutinesWaitUntilStarted) {
    engine::testing::Harness h;
    DelayCallAction* d = DelayCallAction::Instance();
    Z_SDK::DelayCallAction* sdk = Z_SDK::DelayCallAction::Instance();
    Marks m;
    // Delay and DelayFloat only build a routine, and its clock starts when AddCoroutine takes it.
    // The first 20 frames therefore don't count: 0.25 s is 15 frames, which gives frame 35, and
    // the frame-count routine ends one frame after its start, at 21.
    engine::Routine seconds = d->Delay(0.25f, m.Mark("game seconds"));
    engine::Routine frame = d->Delay(9, m.Mark("game frame"));
    engine::Routine sdkSeconds = sdk->DelayFloat(0.25f, m.Mark("sdk seconds"));
    h.StepFrames(20);
    EXPECT_TRUE(m.list.empty());
    d->AddCoroutine("s", std::move(seconds));
    d->AddCoroutine("f", std::move(frame));
    sdk->AddCoroutine("s", std::move(sdkSeconds));
    h.StepFrames(20);
    EXPECT_EQ(m.FrameOf("game frame"), 21);
    EXPECT_EQ(m.FrameOf("game seconds"), 35);
    EXPECT_EQ(m.FrameOf("sdk seconds"), 35);
}

TEST(DelayCallAction, NamedRoutinesReplaceEachOther) {
    engine::testing::Harness h;
    DelayCallAction* d = DelayCallAction::Instance();
    Marks m;
    d->AddCoroutine("BagFloatingText", d->Delay(0.5f, m.Mark("r1")));
    h.StepFrames(10);
    // Reusing a name stops the routine held under it. r1 was due at frame 30 and is dropped at
    // frame 10; r2 starts its own full wait there and runs at 10 + 30 = 40. The 0.1 s routine
    // under another name is unaffected and runs at 10 + 6 = 16.
    d->AddCoroutine("BagFloatingText", d->Delay(0.5f, m.Mark("r2")));
    d->AddCoroutine("Other", d->Delay(0.1f, m.Mark("other")));
    h.StepFrames(60);
    EXPECT_EQ(m.FrameOf("r1"), -1) << "replaced before it ran";
    EXPECT_EQ(m.FrameOf("r2"), 40);
    EXPECT_EQ(m.FrameOf("other"), 16);
    EXPECT_TRUE(d->HasCoroutine("BagFloatingText")) << "an ended routine stays recorded";
    d->RemoveCoroutine("BagFloatingText");
    EXPECT_FALSE(d->HasCoroutine("BagFloatingText"));
    // Removing a name that was never recorded must be harmless.
    d->RemoveCoroutine("never added");

    d->AddCoroutine("Stopped", d->Delay(0.1f, m.Mark("stopped")));
    d->RemoveCoroutine("Stopped");
    // Ten frames go past the 6 that the 0.1 s routine needed, so a routine that was merely
    // forgotten and not stopped would show up here.
    h.StepFrames(10);
    EXPECT_EQ(m.FrameOf("stopped"), -1);
}

class Asker : public engine::Component {
public:
    int calls = 0;
    void Hit() { ++calls; }
};

TEST(DelayCallAction, ADestroyedOwnersCallDoesNotRun) {
    engine::testing::Harness h;
    DelayCallAction* d = DelayCallAction::Instance();
    auto* asker = engine::GameObject::Create("Asker")->AddComponent<Asker>();
    auto* keeper = engine::GameObject::Create("Keeper")->AddComponent<Asker>();
    // Binding the component itself, not a lambda, lets the call be dropped once its owner is gone.
    // Both 0.2 s calls are due at frame 12; asker is destroyed after frame 1, and keeper, with the
    // same delay, shows that the other call still runs.
    d->DelayStart(0.2f, engine::Delegate<>::Bind(asker, &Asker::Hit));
    d->DelayStart(0.2f, engine::Delegate<>::Bind(keeper, &Asker::Hit));
    d->DelayStart(1, engine::Delegate<>::Bind(asker, &Asker::Hit)); // the next frame, before the destroy
    h.StepFrames(1);
    EXPECT_EQ(asker->calls, 1);
    engine::GameObject::Destroy(&asker->gameObject());
    h.StepFrames(20); // a use-after-free here would be caught by the sanitizer
    EXPECT_EQ(keeper->calls, 1);
}

TEST(DelayCallAction, AFailingActionEndsOnlyItsOwnRoutine) {
    engine::testing::Harness h;
    DelayCallAction* d = DelayCallAction::Instance();
    Marks m;
    // Both actions are due in the same frame and the throwing one was requested first, so "next"
    // reaching frame 1 shows that the exception stayed inside its own routine and was logged.
    d->DelayStart(0.f, [] { throw std::runtime_error("action broke"); });
    d->DelayStart(0.f, m.Mark("next"));
    h.StepFrames(2);
    EXPECT_EQ(m.FrameOf("next"), 1);
    EXPECT_EQ(h.Log().Count("action broke"), 1);
}

TEST(DelayCallAction, AComponentPlacedInASceneIsReported) {
    engine::testing::Harness h;
    engine::GameObject::Create("Level")->AddComponent<DelayCallAction>();
    EXPECT_EQ(h.Log().Count("DelayCallAction component found in a scene on Level"), 1);
    EXPECT_NE(DelayCallAction::Instance()->gameObject().Path(), "Level")
        << "the service keeps its own object";
}

// Timer tasks, stepped with 0.4 s frames.
TEST(TimeManager, FiringFrames) {
    engine::testing::Harness h;
    Z_SDK::TimeManager* tm = Z_SDK::TimeManager::Instance();
    std::vector<std::string> fired;
    int frame = 0;
    auto rec = [&](const char* name) {
        // The first two arguments identify the callback, and the lambda does the work. It reads
        // frame by reference, which is why the loop below must advance the outer variable and not
        // declare its own.
        return Z_SDK::TimeTaskDelegate(&fired, name, [&fired, &frame, name] {
            fired.push_back(std::string(name) + "@" + std::to_string(frame));
        });
    };
    // If the 0.2 s overshoot were carried over, the second firing would come at frame 5; reloading
    // the full second puts it at frame 6.
    tm->AddTask(1.f, true, rec("repeat"));  // 1 - 1.2 <= 0 in frame 3; the reload is 1, not 0.8
    tm->AddTask(0.5f, false, rec("once"));  // frame 2 (0.8 s)
    tm->AddTask(0.8f, false, rec("sameA")); // two one-shots due together fire in list order
    tm->AddTask(0.8f, false, rec("sameB"));
    tm->AddTask(0.f, true, rec("every")); // a period of 0 fires every frame
    for (frame = 1; frame <= 7; ++frame) {
        h.GetEngine().Step(0.4f);
    }
    std::vector<std::string> expected = {"every@1", "once@2",  "sameA@2", "sameB@2",  "every@2", "repeat@3",
                                         "every@3", "every@4", "every@5", "repeat@6", "every@6", "every@7"};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(tm->TaskList().size(), 2u) << "the one-shots are gone";
}

TEST(TimeManager, AddingAndRemovingTasks) {
    engine::testing::Harness h;
    Z_SDK::TimeManager* tm = Z_SDK::TimeManager::Instance();
    int calls = 0;
    Z_SDK::TimeTaskDelegate f(&calls, nullptr, [&calls] { ++calls; });
    auto task = std::make_shared<Z_SDK::TimeTask>(5.f, f);
    EXPECT_TRUE(task->repeat()) << "the two-argument task repeats";
    tm->AddTask(task);
    tm->AddTask(task);
    tm->AddTask(nullptr);
    EXPECT_EQ(tm->TaskList().size(), 1u) << "the same task object is listed once";
    tm->AddTask(3.f, false, f);
    EXPECT_EQ(tm->TaskList().size(), 2u) << "two tasks may share a callback";
    // Both tasks carry f, so removal by callback takes the first match in list order: the 5 s task
    // goes and the 3 s one stays.
    EXPECT_TRUE(tm->RemoveTask(f));
    ASSERT_EQ(tm->TaskList().size(), 1u);
    EXPECT_EQ(tm->TaskList()[0]->timeDelay(), 3.f) << "only the first task with that callback goes";
    EXPECT_FALSE(tm->RemoveTask(Z_SDK::TimeTaskDelegate()));
    // The target matches the remaining task but the second identifying argument differs, so
    // nothing is removed.
    EXPECT_FALSE(tm->RemoveTask(Z_SDK::TimeTaskDelegate(&calls, &calls, [] {})));
    tm->RemoveAll();
    EXPECT_FALSE(tm->RemoveTask(f)) << "empty list";
}

TEST(TimeManager, ACallbackMayRemoveTasksWhileTheListIsWalked) {
    engine::testing::Harness h;
    Z_SDK::TimeManager* tm = Z_SDK::TimeManager::Instance();
    std::vector<std::string> fired;
    Z_SDK::TimeTaskDelegate later(&fired, "later", [&] { fired.push_back("later"); });
    // The remover is ahead of "later" in the list and both are due in the same step, so "later"
    // must be skipped even though the walk has already begun. In the second step the same removal
    // finds nothing.
    tm->AddTask(0.1f, true, Z_SDK::TimeTaskDelegate(&fired, "remover", [&] {
                    fired.push_back("remover");
                    tm->RemoveTask(later);
                }));
    tm->AddTask(0.1f, true, later);
    tm->AddTask(0.1f, false,
                Z_SDK::TimeTaskDelegate(&fired, "thrower", [] { throw std::runtime_error("task broke"); }));
    tm->AddTask(0.1f, true, Z_SDK::TimeTaskDelegate(&fired, "last", [&] { fired.push_back("last"); }));
    // Each step covers two 0.1 s periods, yet a repeating task fires just once per step, hence two
    // entries for "remover" and two for "last".
    h.GetEngine().Step(0.2f);
    h.GetEngine().Step(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"remover", "last", "remover", "last"}));
    EXPECT_EQ(h.Log().Count("task broke"), 1) << "a failing one-shot is logged and still removed";
}

} // namespace

namespace {

TEST(SdkTypes, DataCanNameTheComponentsAndTheirMethods) {
    engine::testing::Harness h;
    auto& registry = engine::TypeRegistry::Instance();
    for (const char* name :
         {"DelayCallAction", "Z_SDK::DelayCallAction", "Z_SDK::Loom", "Z_SDK::TimeManager"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(registry.Find(std::string_view(name)), nullptr);
    }
    DelayCallAction* d = DelayCallAction::Instance();
    Marks m;
    d->AddCoroutine("ByName", d->Delay(0.1f, m.Mark("named")));
    // The method is found by its text name and given a std::string argument. The routine must
    // really be stopped, not just unlisted: it was due at frame 6, and ten frames are stepped
    // below.
    EXPECT_TRUE(registry.Invoke(d, "RemoveCoroutine", std::string("ByName")));
    EXPECT_FALSE(d->HasCoroutine("ByName"));
    h.StepFrames(10);
    EXPECT_EQ(m.FrameOf("named"), -1);

    Z_SDK::TimeManager* tm = Z_SDK::TimeManager::Instance();
    tm->AddTask(1.f, true, Z_SDK::TimeTaskDelegate(&m, nullptr, [] {}));
    EXPECT_TRUE(registry.Invoke(tm, "RemoveAll"));
    EXPECT_TRUE(tm->TaskList().empty());
}

} // namespace
