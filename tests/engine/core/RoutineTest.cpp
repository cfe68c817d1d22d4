/*
 * Checks in which frame a coroutine resumes and what ends it early. Runner's routines append a
 * name and the current frame number to marks; the tests start them, step the harness and read the
 * frames back through FrameOf. A routine runs inside StartRoutine up to its first wait, and what
 * follows the wait runs only as frames are stepped, so a test must step past the expected frame
 * before it reads a mark.
 */
#include "engine/core/Routine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::GameObject;

class Runner : public engine::Component {
public:
    std::vector<std::pair<std::string, std::int64_t>> marks;

    // name is taken by value because the coroutine keeps its own copy across the wait. A reference
    // would dangle: the caller's temporary string is gone once the starting statement ends.
    engine::Routine WaitThenMark(float seconds, std::string name) {
        co_await engine::WaitSeconds{seconds};
        marks.emplace_back(name, engine::Time::FrameCount());
    }
    engine::Routine OneFrame() {
        marks.emplace_back("before", engine::Time::FrameCount());
        co_await engine::NextFrame();
        marks.emplace_back("after", engine::Time::FrameCount());
    }
    engine::Routine Child() {
        co_await engine::WaitFrames{2};
        marks.emplace_back("child", engine::Time::FrameCount());
    }
    engine::Routine Parent() {
        co_await Child();
        marks.emplace_back("parent", engine::Time::FrameCount());
    }
    engine::Routine Fails() {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }
    // Takes a pointer so that each check reads the caller's current value; the bool must outlive
    // the wait.
    engine::Routine Until(bool* flag) {
        co_await engine::WaitUntil{[flag] { return *flag; }};
        marks.emplace_back("until", engine::Time::FrameCount());
    }
};

// Gives the frame of the first mark with this name, or -1 if there is none. Frames count up from
// 0, so -1 cannot be mistaken for a real one.
std::int64_t FrameOf(const Runner& r, const std::string& name) {
    for (auto& [n, f] : r.marks) {
        if (n == name) {
            return f;
        }
    }
    return -1;
}

TEST(Routines, TimingUnderTheFixedStep) {
    engine::testing::Harness h;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->WaitThenMark(0.5f, "half"));
    r->StartRoutine(r->WaitThenMark(0.f, "zero"));
    r->StartRoutine(r->OneFrame());
    EXPECT_EQ(FrameOf(*r, "zero"), -1) << "a 0 s wait never ends inside the call";
    EXPECT_EQ(FrameOf(*r, "before"), 0);
    h.StepFrames(40);
    // 0.5 s ending at frame 30 means a step of 1/60 s.
    EXPECT_EQ(FrameOf(*r, "half"), 30);
    EXPECT_EQ(FrameOf(*r, "zero"), 1);
    EXPECT_EQ(FrameOf(*r, "after"), 1);
}

TEST(Routines, NestedRoutineAndPredicate) {
    engine::testing::Harness h;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    bool flag = false;
    r->StartRoutine(r->Parent());
    r->StartRoutine(r->Until(&flag));
    h.StepFrames(5);
    EXPECT_EQ(FrameOf(*r, "child"), 2);
    EXPECT_EQ(FrameOf(*r, "parent"), 3) << "the parent resumes in the frame after its child ends";
    EXPECT_EQ(FrameOf(*r, "until"), -1);
    // Five frames have run with the flag down, so the sixth is the first whose check can pass.
    flag = true;
    h.StepFrames(1);
    EXPECT_EQ(FrameOf(*r, "until"), 6);
}

TEST(Routines, DestroyedOrDeactivatedOwnerNeverResumes) {
    engine::testing::Harness h;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<Runner>();
    auto* rb = b->AddComponent<Runner>();
    ra->StartRoutine(ra->WaitThenMark(0.1f, "a"));
    rb->StartRoutine(rb->WaitThenMark(0.1f, "b"));
    GameObject::Destroy(a);
    b->SetActive(false);
    // A 0.1 s wait is due around frame 6, so 20 steps would reveal a resume. Only rb is read from
    // here on, because ra goes with its object.
    h.StepFrames(20);
    EXPECT_EQ(FrameOf(*rb, "b"), -1);
    b->SetActive(true);
    h.StepFrames(20);
    EXPECT_EQ(FrameOf(*rb, "b"), -1) << "deactivation stops the routine for good";
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
}

TEST(Routines, DisabledComponentKeepsItsRoutinesAndAFailureEndsOnlyItsOwn) {
    engine::testing::Harness h;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->Fails());
    r->StartRoutine(r->WaitThenMark(0.1f, "ok"));
    r->SetEnabled(false);
    // Fails throws in frame 1, well before the other wait is due, so the "ok" mark shows that the
    // throw did not take its neighbour along.
    h.StepFrames(10);
    EXPECT_NE(FrameOf(*r, "ok"), -1);
    EXPECT_TRUE(h.Log().Contains("boom"));
    EXPECT_TRUE(h.Log().Contains("R"));
}

TEST(Routines, StopByHandle) {
    engine::testing::Harness h;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    auto handle = r->StartRoutine(r->WaitThenMark(0.1f, "stopped"));
    EXPECT_TRUE(h.GetEngine().Routines().IsRunning(handle));
    r->StopRoutine(handle);
    h.StepFrames(10);
    EXPECT_EQ(FrameOf(*r, "stopped"), -1);
}

TEST(Routines, AGuardedRoutineStopsWithItsGuardAndSoDoesTheChildItWaitsOn) {
    engine::testing::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Runner>();
    auto* kept = GameObject::Create("Kept")->AddComponent<Runner>();
    GameObject* gone = GameObject::Create("Gone");
    auto* freed = gone->AddComponent<Runner>();
    // host runs the routine, but its body writes to kept's marks. The second argument ties the
    // routine to that component's life as well.
    host->StartRoutine(kept->Parent(), *kept);
    host->StartRoutine(freed->Parent(), *freed); // suspended inside Child for two frames
    h.StepFrames(1);
    // Freed at once: resuming Child or Parent now would write into freed memory.
    GameObject::DestroyImmediate(gone);
    h.StepFrames(5);
    EXPECT_EQ(FrameOf(*kept, "child"), 2);
    EXPECT_EQ(FrameOf(*kept, "parent"), 3);
    // Zero needs both outcomes: kept's routines ran to their end, and freed's were dropped along
    // with their guard.
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
}

} // namespace
