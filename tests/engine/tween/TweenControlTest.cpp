// Play control, callbacks, options and lookup by target.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Most tests here advance the tween manager by hand, so the elapsed time is exact. gtest builds a
// new fixture for each test, which gives each one its own harness and an empty event list.
class TweenControl : public ::testing::Test {
protected:
    testing::Harness h;
    std::vector<std::string> events;

    void Step(float seconds, float dt = 0.05f) {
        // Rounds rather than truncates: a float quotient such as 0.3 / 0.05 may fall just below 6
        // and would otherwise lose a step. Time that is not a multiple of dt is rounded to the
        // nearest whole step.
        int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) {
            TweenManager::Get().Step(dt, dt);
        }
    }
    // The getter and setter hold v by reference, so v must outlive the tween or the tween must be
    // killed first.
    Tween Linear(float& v, float to, float d) {
        return To([&v] { return v; }, [&v](float x) { v = x; }, to, d).SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

TEST_F(TweenControl, PauseFreezesAndPlayResumes) {
    float v = 0;
    // OnPlay fires at the first start as well as on resuming, which is why "play" is expected on
    // both sides of "pause".
    Tween t = Linear(v, 1, 1).OnPlay(Note("play")).OnPause(Note("pause"));
    Step(0.3f);
    t.Pause();
    Step(0.5f);
    EXPECT_NEAR(v, 0.3f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.3f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.2f);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"play", "pause", "play"}));
}

TEST_F(TweenControl, CreatedPausedWaitsForPlay) {
    float v = 0;
    Tween t = Linear(v, 1, 1);
    // A new tween plays without being told to, so the pause has to come before the first step for
    // v to stay at 0.
    t.Pause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0.f);
    t.Play();
    Step(0.5f);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(TweenControl, CompleteGotoEndAndKillDifferInCallbacks) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> act;
        std::vector<std::string> expected;
        bool activeAfter;
    };
    // GotoEnd is the odd one out: it sets the end value but fires neither callback and leaves the
    // tween alive.
    const Case cases[] = {
        {"Complete", [](Tween& t) { t.Complete(); }, {"complete", "kill"}, false},
        {"GotoEnd", [](Tween& t) { t.GotoEnd(); }, {}, true},
        {"Kill(complete)", [](Tween& t) { t.Kill(true); }, {"complete", "kill"}, false},
        {"Kill", [](Tween& t) { t.Kill(); }, {"kill"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        float v = 0;
        Tween t = Linear(v, 4, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
        Step(0.25f);
        c.act(t);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(t.IsActive(), c.activeAfter);
        // A plain Kill leaves the value where a quarter of the way brought it, 4 * 0.25 = 1; the
        // other three jump to 4. The name is wrapped in a std::string because comparing two char
        // pointers would compare addresses.
        EXPECT_FLOAT_EQ(v, std::string(c.name) == "Kill" ? 1.f : 4.f);
        // The GotoEnd tween is still active and refers to this iteration's v, so it must go before
        // v leaves scope. Any "kill" noted here is cleared at the top of the next round.
        t.Kill();
    }
}

TEST_F(TweenControl, CompleteRunsStepCompletionsButNotSequenceCallbacks) {
    float a = 0;
    Sequence s = NewSequence();
    s.Append(Linear(a, 1, 1).OnComplete(Note("step")))
        .AppendCallback(Note("callback"))
        .OnComplete(Note("seq"));
    // No step has run yet, so Complete has to carry the whole timeline to its end by itself.
    s.Complete();
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "seq"}));
}

TEST_F(TweenControl, RewindAndRestart) {
    float v = 0;
    int rewinds = 0;
    // Without auto-kill the tween survives its end, which the second Restart below needs.
    Tween t = Linear(v, 1, 1).SetDelay(0.5f).SetAutoKill(false).OnRewind([&] { ++rewinds; });
    Step(1.f);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    // Rewind goes back to the start and stays paused, so only Restart or Play sets it moving
    // again.
    t.Rewind();
    EXPECT_FLOAT_EQ(v, 0.f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(rewinds, 1);
    t.Restart();
    Step(0.5f);
    EXPECT_NEAR(v, 0.f, 1e-4f); // the delay runs again
    Step(0.5f);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    // Two seconds after the restart, past the 1.5 that delay and duration add up to.
    Step(1.f);
    EXPECT_TRUE(t.IsActive()); // no auto-kill: kept at its end
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    Step(0.75f);
    EXPECT_NEAR(v, 0.25f, 1e-4f);
}

TEST_F(TweenControl, DelayRelativeAndFromReadTheValueAtStart) {
    float v = 0;
    // The returned handle is dropped; the manager keeps the tween running.
    Linear(v, 10, 1).SetDelay(0.5f).SetRelative();
    Step(0.25f);
    v = 5; // changed while the tween still waits
    Step(0.75f);
    EXPECT_NEAR(v, 10.f, 1e-3f); // 5 + 10 * 0.5

    float w = 3;
    Linear(w, 1, 1).From();
    // From swaps the ends, so v runs from 1 to 3 and a quarter of the way is 1 + 2 * 0.25 = 1.5.
    Step(0.25f);
    EXPECT_NEAR(w, 1.5f, 1e-4f); // from 1 towards the 3 it had
    Step(1.f);
    EXPECT_FLOAT_EQ(w, 3.f);
}

TEST_F(TweenControl, CompletionCallbackCanBeReplacedAfterStart) {
    float v = 0;
    Tween t = Linear(v, 1, 1).OnComplete(Note("first"));
    Step(0.5f);
    t.OnComplete(Note("second"));
    Step(1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"second"}));
}

TEST_F(TweenControl, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, unscaled = 0;
    Linear(scaled, 1, 1);
    Linear(unscaled, 1, 1).SetUnscaled();
    Time::SetTimeScale(0);
    h.StepFrames(30);
    // The scale is static state, so it is restored before the checks.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 0.02f);
}

TEST_F(TweenControl, LookupByTargetTouchesOnlyThatTarget) {
    float a1 = 0, a2 = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    Linear(a1, 1, 1).SetTarget(&ownerA).OnComplete(Note("a1"));
    Linear(a2, 2, 2).SetTarget(&ownerA).OnComplete(Note("a2"));
    Tween tb = Linear(b, 1, 1).SetTarget(&ownerB).OnComplete(Note("b"));
    Step(0.2f);
    EXPECT_TRUE(IsTweening(&ownerA));

    // No step runs between pausing and playing, so b stays at the 0.2 that the final check
    // expects.
    EXPECT_EQ(PauseTweens(&ownerB), 1);
    EXPECT_FALSE(tb.IsPlaying());
    EXPECT_EQ(PlayTweens(&ownerB), 1);
    EXPECT_EQ(CompleteTweens(&ownerA), 2);
    EXPECT_FLOAT_EQ(a1, 1.f);
    EXPECT_FLOAT_EQ(a2, 2.f);
    EXPECT_FALSE(IsTweening(&ownerA));
    EXPECT_EQ(events, (std::vector<std::string>{"a1", "a2"}));

    EXPECT_EQ(KillTweens(&ownerB), 1);
    Step(1.f);
    EXPECT_NEAR(b, 0.2f, 1e-4f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenControl, DestroyedTargetKillsItsTweensSilently) {
    GameObject* go = GameObject::Create("Mover", nullptr, true);
    RectTransform* rt = go->rectTransform();
    int calls = 0;
    Tween move = MoveAnchored(*rt, {100, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // A getter/setter tween that writes into the component through its owner target.
    Tween size = To([rt] { return rt->SizeDelta().x; },
                    [rt](float x) {
                        // rt is a raw pointer, so a step after the component's death would write
                        // into freed memory; the SetTarget below ties the tween's life to the
                        // component.
                        rt->SetSizeDelta({x, 10});
                    },
                    300.f, 1)
                     .SetTarget(rt);
    float other = 0;
    Sequence s = NewSequence();
    s.Append(ScaleTo(*rt, 2.f, 1)).Join(Linear(other, 1, 1));

    h.StepFrames(6);
    int before = calls;
    GameObject::DestroyImmediate(go);
    h.StepFrames(6);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(size.IsActive());
    EXPECT_EQ(calls, before);
    EXPECT_EQ(KillTweens(rt), 0);
    // Twelve frames in all come to about 0.2 s, while the six before the destruction give only
    // about 0.1, so passing 0.15 proves the sequence kept running.
    EXPECT_GT(other, 0.15f); // the sequence goes on without its dead step
    s.Complete();
    EXPECT_FLOAT_EQ(other, 1.f);
}

TEST_F(TweenControl, CallbackThatKillsItsOwnSequenceStopsIt) {
    float a = 0;
    Sequence s = NewSequence();
    Sequence* handle = &s;
    // The callback sits at time 0, so the first step kills the sequence while it is being played;
    // the step appended after it must not write to a.
    s.AppendCallback([handle] { handle->Kill(); }).Append(Linear(a, 1, 1));
    Step(0.5f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(a, 0.f);
}

} // namespace
} // namespace engine
