// Timelines of single tweens and sequences, driven through the real manager with exact steps.
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class TweenTimeline : public ::testing::Test {
protected:
    testing::Harness h;
    std::vector<std::string> events;

    void Step(float seconds, float dt = 0.05f) {
        int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) {
            TweenManager::Get().Step(dt, dt);
        }
    }
    Tween Linear(float& v, float to, float d) {
        return To([&v] { return v; }, [&v](float x) { v = x; }, to, d).SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

TEST_F(TweenTimeline, JoinInsertAndCallbacksRunInTimeOrder) {
    float a = 0, b = 0, c = 0;
    Sequence s = NewSequence();
    s.Append(Linear(a, 1, 1).OnComplete(Note("a")))
        .Join(Linear(b, 1, 0.5f).OnComplete(Note("b")))
        .AppendCallback(Note("cb1"))
        .Insert(0.25f, Linear(c, 1, 0.5f).OnComplete(Note("c")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("cb2"))
        .OnComplete(Note("seq"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

    Step(0.6f);
    EXPECT_NEAR(a, 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_NEAR(c, 0.7f, 1e-4f); // (0.6 - 0.25) / 0.5
    Step(1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"b", "c", "a", "cb1", "cb2", "seq"}));
    EXPECT_FALSE(s.IsActive()); // auto-killed
}

TEST_F(TweenTimeline, StepsReadTheirStartValuesWhenTheyStart) {
    float x = 0;
    Sequence s = NewSequence();
    s.Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1));
    Step(1.5f);
    EXPECT_NEAR(x, 15.f, 1e-3f); // the second step starts from 10, not from the 0 seen at build time
}

TEST_F(TweenTimeline, PrependAndPrependIntervalShiftTheTimeline) {
    float a = 0, b = 0;
    Sequence s = NewSequence();
    s.Append(Linear(a, 1, 1)).PrependInterval(0.5f).Prepend(Linear(b, 1, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_FLOAT_EQ(a, 0.f); // waits behind the prepended half second of nothing
    Step(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

struct LoopCase {
    LoopType type;
    int loops;
    float at;
    float expected;
    bool playing;
};

TEST_F(TweenTimeline, LoopsOfASingleTween) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 1.5f, 0.5f, true},
        {LoopType::Restart, 3, 3.5f, 1.f, false}, // done after three loops, at the end value
        {LoopType::Yoyo, 3, 1.25f, 0.75f, true},  // second loop runs back
        {LoopType::Yoyo, 2, 2.5f, 0.f, false},    // an even yoyo ends where it started
        {LoopType::Incremental, 3, 1.5f, 1.5f, true},
        {LoopType::Incremental, 3, 3.5f, 3.f, false},
        {LoopType::Yoyo, -1, 10.25f, 0.25f, true}, // endless
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.loops) + " at " +
                     std::to_string(c.at));
        float v = 0;
        int steps = 0;
        Tween t =
            Linear(v, 1, 1).SetLoops(c.loops, c.type).SetAutoKill(false).OnStepComplete([&] { ++steps; });
        Step(c.at);
        EXPECT_NEAR(v, c.expected, 1e-4f);
        EXPECT_EQ(t.IsPlaying(), c.playing);
        EXPECT_EQ(steps, static_cast<int>(c.at)) << "one step-complete per finished loop";
        t.Kill();
    }
}

TEST_F(TweenTimeline, WholeSequencesLoop) {
    float x = 0;
    int atZero = 0, atEnd = 0;
    Sequence s = NewSequence();
    s.InsertCallback(0, [&] { ++atZero; }).Append(Linear(x, 1, 1)).AppendCallback([&] { ++atEnd; });
    s.SetLoops(3, LoopType::Restart);
    Step(1.5f);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(atZero, 2);
    EXPECT_EQ(atEnd, 1);
    Step(2.f);
    EXPECT_EQ(atZero, 3);
    EXPECT_EQ(atEnd, 3);
    EXPECT_FALSE(s.IsActive());

    float y = 0;
    atZero = 0;
    Sequence yo = NewSequence();
    yo.InsertCallback(0, [&] { ++atZero; }).Append(Linear(y, 1, 1));
    yo.SetLoops(2, LoopType::Yoyo);
    Step(1.5f);
    EXPECT_NEAR(y, 0.5f, 1e-4f); // on its way back
    Step(0.6f);
    EXPECT_FLOAT_EQ(y, 0.f);
    EXPECT_EQ(atZero, 2); // at the forward start and again when the yoyo comes home
}

TEST_F(TweenTimeline, NestedSequencePlaysInsideItsParent) {
    float a = 0, b = 0;
    Sequence inner = NewSequence();
    inner.Append(Linear(a, 1, 0.5f)).Append(Linear(b, 1, 0.5f));
    Sequence outer = NewSequence();
    float c = 0;
    outer.AppendInterval(0.5f).Append(inner).Append(Linear(c, 1, 1)).SetLoops(2);
    EXPECT_FLOAT_EQ(outer.Duration(false), 2.5f);
    Step(1.25f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Step(1.5f); // 0.25 s into the second loop, still in the opening interval: all back at the start
    EXPECT_FLOAT_EQ(c, 0.f);
    EXPECT_FLOAT_EQ(b, 0.f);
    EXPECT_FLOAT_EQ(a, 0.f);
}

TEST_F(TweenTimeline, BackwardPlayFiresTheTimeZeroCallbackOnArrival) {
    float angle = 0;
    int checks = 0, rewinds = 0;
    Sequence s = NewSequence();
    s.AppendCallback([&] { ++checks; }).AppendCallback([] {}).Append(Linear(angle, 360, 2));
    s.SetAutoKill(false).OnRewind([&] { ++rewinds; });
    Step(0.05f);
    EXPECT_EQ(checks, 1); // forward start
    Step(2.f);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FLOAT_EQ(angle, 360.f);

    s.PlayBackwards();
    Step(1.f);
    EXPECT_NEAR(angle, 180.f, 1e-2f);
    EXPECT_EQ(checks, 1);
    Step(1.1f);
    EXPECT_FLOAT_EQ(angle, 0.f);
    EXPECT_EQ(checks, 2); // arrival at the start
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(s.IsPlaying());

    s.PlayForward();
    Step(0.05f);
    EXPECT_EQ(checks, 3);
}

TEST_F(TweenTimeline, ZeroAndNegativeDurationsCompleteAtOnce) {
    for (float d : {0.f, -1.f}) {
        float v = 0;
        int done = 0;
        Tween t = Linear(v, 5, d).OnComplete([&] { ++done; });
        Step(0.05f);
        EXPECT_FLOAT_EQ(v, 5.f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

// A queue that replays one kept sequence restarts it from its own last callback; every run must start
// like the first, time-0 callback included, and the restarted sequence must not count as finished.
TEST_F(TweenTimeline, SequenceRestartedFromItsLastCallbackRunsAgainFromTimeZero) {
    float x = 0;
    int runs = 3, completes = 0;
    Sequence s = NewSequence();
    s.AppendCallback(Note("start"))
        .Append(Linear(x, 1, 1))
        .AppendCallback(Note("end"))
        .AppendCallback([&] {
            if (--runs > 0) {
                s.Restart();
            }
        })
        .OnComplete([&] { ++completes; });
    s.SetAutoKill(false);

    Step(1.f, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FALSE(s.IsComplete());
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(x, 0.f); // rewound to its start value

    Step(0.25f, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start"}));
    EXPECT_FLOAT_EQ(x, 0.25f);
    Step(2.f, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end", "start", "end"}));
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTimeline, AutoKilledTweenRestartedFromItsOnCompleteStaysAlive) {
    float v = 0;
    int completes = 0;
    Tween t;
    t = Linear(v, 1, 0.5f).OnComplete([&] {
        if (++completes < 2) {
            t.Restart();
        }
    });
    Step(0.5f, 0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    Step(0.5f, 0.25f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(t.IsActive()); // the second end is a normal end: auto-killed
}

} // namespace
} // namespace engine
