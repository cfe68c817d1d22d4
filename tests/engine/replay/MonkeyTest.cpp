// Random input over a small screen: it reaches what takes presses, and it tells stuck input and error
// lines apart from a screen that simply has nothing to press.
#include "engine/replay/Monkey.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The button sits under the blocker when `blocked`; the blocker takes the raycast and has no handler.
std::string Screen(bool withButton, bool blocked) {
    std::string children;
    if (withButton) {
        children += R"({"name": "Button", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
                        "components": [{"type": "Image"}, {"type": "Button"}]})";
    }
    // The comma is added only when a button came first, so the children array stays valid JSON for
    // all four flag combinations. Coming later, and stretched over its parent by anchors 0 to 1,
    // the blocker lies over the button.
    if (blocked) {
        children +=
            std::string(children.empty() ? "" : ",") +
            R"({"name": "Blocker", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        "components": [{"type": "Image", "fields": {"m_Color": [0, 0, 0, 0.5]}}]})";
    }
    return R"({"name": "Screen", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [)" +
           children + "]}";
}

// Filled from the monkey when Play ends, because the monkey is local to it. The two counters have
// separate sources: clicks comes from the button's own onClick, reached from the monkey's count of
// presses.
struct MonkeyRun {
    bool failed = false;
    std::string failure;
    long long frames = 0;
    int clicks = 0;
    int reached = 0;
};

// Plays up to `frames` frames; `before` runs ahead of each frame with its number.
MonkeyRun Play(engine::testing::Harness& h, std::uint64_t seed, long long frames,
               const std::function<void(long long)>& before = {}) {
    MonkeyRun run;
    // A screen built without the button skips the listener, so clicks stays 0 there.
    if (engine::GameObject* button = h.Find("Screen(Clone)/Button")) {
        button->GetComponent<engine::Button>()->onClick.AddListener(
            std::function<void()>([&run] { ++run.clicks; }));
    }
    engine::replay::Monkey monkey(seed);
    // Counting from 1 lines f up with the frame in the monkey's failure text: an error logged by
    // before(100) is reported as frame 100. The loop ends at the first failure, so Frame() read
    // below is the failing frame.
    for (long long f = 1; f <= frames && !monkey.Failed(); ++f) {
        if (before) {
            before(f);
        }
        monkey.BeforeFrame();
        h.StepFrames(1);
        monkey.AfterFrame();
    }
    run.failed = monkey.Failed();
    run.failure = monkey.Failure();
    run.frames = monkey.Frame();
    run.reached = monkey.PressesReached();
    return run;
}

// 2400 frames at 60 a second. That is ten seconds past the 30 * 60 = 1800 frames after which a
// covered button counts as stuck, so screens that must not fail are also run beyond that limit.
constexpr long long kFortySeconds = 40 * 60;

TEST(Monkey, PressesButtonsAndIsNotStuckWhereNothingTakesPresses) {
    struct Case {
        const char* name;
        bool button;
        bool blocked;
    };
    for (const Case& c : {Case{"a free button", true, false}, Case{"only a blocker", false, true},
                          Case{"an empty screen", false, false}}) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        ASSERT_NE(engine::Templates::InstantiateText(Screen(c.button, c.blocked), "monkey screen"), nullptr);
        const MonkeyRun run = Play(h, 11, kFortySeconds);
        // With no button, going 2400 frames without a click is still a pass: a lone blocker covers
        // nothing that could be pressed.
        EXPECT_FALSE(run.failed) << run.failure;
        EXPECT_EQ(run.frames, kFortySeconds);
        if (c.button) {
            EXPECT_GT(run.clicks, 0);
            EXPECT_GT(run.reached, 0);
        }
    }
}

TEST(Monkey, AButtonLeftUnderABlockerIsStuckAfterThirtySeconds) {
    engine::testing::Harness h;
    ASSERT_NE(engine::Templates::InstantiateText(Screen(true, true), "monkey screen"), nullptr);
    const MonkeyRun run = Play(h, 5, kFortySeconds);
    ASSERT_TRUE(run.failed);
    // Only a lower bound is fixed. The text check below takes its number from run.frames, so the
    // exact frame may shift without breaking the test.
    EXPECT_GE(run.frames, 30 * 60);
    EXPECT_NE(run.failure.find("seed 5, frame " + std::to_string(run.frames) + ": input stuck"),
              std::string::npos)
        << run.failure;
    EXPECT_NE(run.failure.find("Screen(Clone)/Button was on screen, covered by Screen(Clone)/Blocker"),
              std::string::npos)
        << run.failure;
    EXPECT_EQ(run.clicks, 0);
}

TEST(Monkey, AnErrorLineFailsTheRunAtItsFrame) {
    engine::testing::Harness h;
    ASSERT_NE(engine::Templates::InstantiateText(Screen(true, false), "monkey screen"), nullptr);
    // The error is logged before frame 100 is stepped, and the message must name 100. The whole
    // text is compared, so a change in its wording fails here too.
    const MonkeyRun run = Play(h, 3, kFortySeconds, [](long long frame) {
        if (frame == 100) {
            engine::Log::Error("door lock: no key sprite 'BrassKey'");
        }
    });
    ASSERT_TRUE(run.failed);
    EXPECT_EQ(run.failure, "seed 3, frame 100: error in the game's log: door lock: no key sprite 'BrassKey'");
}

TEST(Monkey, AQuitRequestIsTakenBackSoTheRunGoesOn) {
    engine::testing::Harness h;
    ASSERT_NE(engine::Templates::InstantiateText(Screen(true, false), "monkey screen"), nullptr);
    // The quit is asked for before frame 50 runs, so reaching 600 shows that the run went on, and
    // QuitRequested() being false at the end shows that the request was cleared and not just
    // ignored.
    const MonkeyRun run = Play(h, 8, 600, [](long long frame) {
        if (frame == 50) {
            engine::Application::Quit();
        }
    });
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.frames, 600);
    EXPECT_FALSE(engine::Application::QuitRequested());
}

} // namespace

namespace {

// A crash names the run, whichever way the process dies: the sanitizer's report or a plain signal.
TEST(MonkeyDeathTest, ACrashNamesTheSeedAndTheFrame) {
    // The threadsafe style runs the test binary anew for the child instead of only forking, which
    // matters when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the write through null does not end this one. The
    // child must exit with code 1; dying of the bare signal would fail the check even with the
    // right text on stderr.
    EXPECT_EXIT(
        {
            engine::replay::Monkey::ReportCrashes(424242);
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        },
        ::testing::ExitedWithCode(1), "vellmark monkey: .* at frame [0-9]+ \\(seed 424242\\)");
}

} // namespace
