// The tween sequence component under the fixed step: every step kind in both modes, timing, the step
// callbacks gated by the operation key, and the game touch gate on every way a play can end.
#include "ui/AnimationComponent.h"

#include "GateFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WidgetTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using widgettest::TallyCall;

// Op carries the component and a tally; Pic is an image in a canvas group, Label a text.
struct AnimFixture : widgettest::GateFixture {
    GameObject* screen = nullptr;
    // Lives on Op and goes with it; a test that destroys Op must not use this pointer afterwards.
    AnimationComponent* anim = nullptr;
    // Counts OnEndCall, the hook set from code. The "complete" tally counts m_CompleteCall, the
    // one from the fields, so the tests can check both.
    int endCalls = 0;

    // `fields` are the component's fields (JSON members without braces).
    explicit AnimFixture(const std::string& fields) {
        // Comes before the screen is made, because the screen's text names the TestTally type. The
        // counts are static and would otherwise carry over from the test before.
        widgettest::Tally::Register();
        widgettest::Tally::Counts().clear();
        // Pic starts at (10, 20), turned by 30 degrees and with alpha 0.5, so that a step which
        // does nothing misses its expected end. Plain has no CanvasGroup, which makes it a missing
        // target for a group fade.
        screen = widgettest::MakeScreen(R"(
            {"name": "Op", "rect": {}, "components": [{"type": "TestTally"},
                {"type": "AnimationComponent", "fields": {"m_CompleteCall": {"m_CallBackEvent": [)" +
                                        TallyCall("Screen/Op", "complete") + "]}, " + fields + R"(}}]},
            {"name": "Pic", "rect": {"anchoredPosition": [10, 20], "rotation": [0, 0, 30]},
             "components": [{"type": "Image", "fields": {"m_Color": [1, 1, 1, 0.5]}}, {"type": "CanvasGroup"}]},
            {"name": "Plain", "rect": {}, "components": [{"type": "Image"}]},
            {"name": "Label", "rect": {}, "components": [{"type": "Text"}]})");
        anim = screen->Find("Op")->GetComponent<AnimationComponent>();
    }
    // A name that was never tallied gives 0, as the lookup creates the entry.
    int Count(const std::string& name) { return widgettest::Tally::Counts()[name]; }
    void Play() {
        // Set before the play starts, since a play with nothing to do ends inside PlayTweener.
        anim->OnEndCall = [this] { ++endCalls; };
        anim->PlayTweener();
    }
};

// `extra` has to be at least one JSON member without an outer comma, as a comma is already written
// before it. The linear ease lets values halfway through be worked out by hand.
std::string Step(const std::string& kind, const std::string& extra) {
    return R"({"m_AnimType": ")" + kind + R"(", "m_Ease": "Linear", )" + extra + "}";
}
// Two steps a and b give "m_AnimInfos": [a, b], ready to be joined to other fields; an empty list
// gives [].
std::string Steps(const std::vector<std::string>& steps) {
    std::string out = R"("m_AnimInfos": [)";
    for (size_t i = 0; i < steps.size(); ++i) {
        out += (i ? ", " : "") + steps[i];
    }
    return out + "]";
}

// ---- Step kinds --------------------------------------------------------------------------------------

struct KindCase {
    const char* kind;
    const char* step; // the step's fields besides kind and ease
    // Looks its objects up again once the play is over and checks where they ended.
    std::function<void(GameObject& screen)> expectEnd;
};

// Without m_Delay, so in either mode a single step runs from 0 to 0.5 s.
constexpr const char* kPic = R"("m_Image": "Screen/Pic", "m_Time": 0.5)";

// PicStep("[0, 0, 90]") gives the image, the time and "m_Value": [0, 0, 90]; more members can
// follow after a comma.
std::string PicStep(const char* value) {
    return std::string(kPic) + R"(, "m_Value": )" + value;
}

// Built once, at the first call. Fade, FadeCanvasGroup and FillAmount take the third number of
// m_Value; the nines in the first two places of the fades would show up if the wrong one were
// read.
const std::vector<KindCase>& KindCases() {
    static const std::vector<KindCase> cases = {
        {"Move", "[100, -40, 7]",
         [](GameObject& s) {
             // The move is checked in x and y; the 7 given for z is not looked at.
             EXPECT_NEAR(s.Find("Pic")->rectTransform()->AnchoredPosition().x, 100, 1e-3f);
             EXPECT_NEAR(s.Find("Pic")->rectTransform()->AnchoredPosition().y, -40, 1e-3f);
         }},
        {"Rotate", "[0, 0, 90]",
         [](GameObject& s) { EXPECT_NEAR(s.Find("Pic")->transform().LocalEulerAngles().z, 120, 1e-3f); }},
        {"Jump", "[50, 20, 0]",
         [](GameObject& s) {
             // This is the landing point. The rise on the way has its own test below.
             EXPECT_NEAR(s.Find("Pic")->rectTransform()->AnchoredPosition().x, 50, 1e-3f);
             EXPECT_NEAR(s.Find("Pic")->rectTransform()->AnchoredPosition().y, 20, 1e-3f);
         }},
        {"Fade", "[9, 9, 0.25]",
         [](GameObject& s) {
             EXPECT_NEAR(s.Find("Pic")->GetComponent<engine::Image>()->Alpha(), 0.25f, 1e-4f);
         }},
        {"FadeCanvasGroup", "[9, 9, 0.3]",
         [](GameObject& s) {
             EXPECT_NEAR(s.Find("Pic")->GetComponent<engine::CanvasGroup>()->Alpha(), 0.3f, 1e-4f);
             // The image keeps its own alpha of 0.5: the fade must act on the group and not on the
             // picture.
             EXPECT_FLOAT_EQ(s.Find("Pic")->GetComponent<engine::Image>()->Alpha(), 0.5f);
         }},
        {"Scale", "[2, 3, 1]",
         [](GameObject& s) {
             EXPECT_NEAR(s.Find("Pic")->transform().LocalScale().x, 2, 1e-4f);
             EXPECT_NEAR(s.Find("Pic")->transform().LocalScale().y, 3, 1e-4f);
         }},
        {"RotateFast", "[0, 0, 90]",
         [](GameObject& s) { EXPECT_NEAR(s.Find("Pic")->transform().LocalEulerAngles().z, 90, 1e-3f); }},
        {"Size", "[300, 20, 0]",
         [](GameObject& s) {
             EXPECT_NEAR(s.Find("Pic")->rectTransform()->SizeDelta().x, 300, 1e-3f);
             EXPECT_NEAR(s.Find("Pic")->rectTransform()->SizeDelta().y, 20, 1e-3f);
         }},
        // Components in 0..255, alpha forced to 1 (the image starts at 0.5).
        {"Color", "[255, 128, 0]",
         [](GameObject& s) {
             engine::Color c = s.Find("Pic")->GetComponent<engine::Image>()->GetColor();
             EXPECT_NEAR(c.r, 1, 1e-4f);
             // 128 / 255 is about 0.502.
             EXPECT_NEAR(c.g, 128.f / 255.f, 1e-4f);
             EXPECT_NEAR(c.b, 0, 1e-4f);
             EXPECT_NEAR(c.a, 1, 1e-4f);
         }},
        {"FillAmount", "[0, 0, 0.4]",
         [](GameObject& s) {
             EXPECT_NEAR(s.Find("Pic")->GetComponent<engine::Image>()->FillAmount(), 0.4f, 1e-4f);
         }},
    };
    return cases;
}

// Picks a row of KindCases by index. Sequence type 0 is append and 1 is insert.
struct KindParam {
    size_t index;
    int sequenceType;
};

class AnimationStepKind : public ::testing::TestWithParam<KindParam> {};

// One step of 0.5 s is looked at twice: at 0.25 s no callback has run, and at 0.6 s the end value
// is there and the callbacks have run once each.
TEST_P(AnimationStepKind, ReachesItsEndValueAndCallsItsCallbackOnce) {
    const KindCase& c = KindCases()[GetParam().index];
    AnimFixture f("\"m_SequenceType\": " + std::to_string(GetParam().sequenceType) + ", " +
                  Steps({Step(c.kind, PicStep(c.step) + R"(, "m_CallBack": {"m_CallBackEvent": [)" +
                                          TallyCall("Screen/Op", "step") + "]}")}));
    // Builds the sequence, so it comes before the play. No test step has saved "OpenDoor", so the
    // step's callback is not held back.
    f.anim->InitSequence("OpenDoor");
    f.Play();
    // The gate is already closed when PlayTweener returns, before a frame has passed.
    EXPECT_FALSE(TouchGates::CanTouch());
    f.h.StepSeconds(0.25);
    EXPECT_EQ(f.Count("step"), 0);
    // Brings the time to 0.6 s, a little past the end at 0.5 s, so the check does not hang on the
    // exact frame.
    f.h.StepSeconds(0.35);
    c.expectEnd(*f.screen);
    EXPECT_EQ(f.Count("step"), 1);
    EXPECT_EQ(f.Count("complete"), 1);
    EXPECT_EQ(f.endCalls, 1);
    EXPECT_TRUE(TouchGates::CanTouch());
}

// Ten kinds in two modes make twenty tests.
std::vector<KindParam> AllKindsInBothModes() {
    std::vector<KindParam> out;
    for (int mode : {0, 1}) {
        for (size_t i = 0; i < KindCases().size(); ++i) {
            out.push_back({i, mode});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnimationStepKind, ::testing::ValuesIn(AllKindsInBothModes()),
                         [](const auto& p) {
                             // Gives names such as MoveAppend and MoveInsert; GoogleTest needs
                             // them unique within the suite.
                             return std::string(KindCases()[p.param.index].kind) +
                                    (p.param.sequenceType == 0 ? "Append" : "Insert");
                         });

// No m_SequenceType is given, and the steps overlap as in insert mode: both last 0.5 s and both
// are done by 0.6 s, where one after the other would take 1 s.
TEST(AnimationComponent, TextFadeTargetsTheTextAndAJumpRisesOnTheWay) {
    AnimFixture f(
        Steps({Step("TextFade", R"("m_Text": "Screen/Label", "m_Time": 0.5, "m_Value": [0, 0, 0.2])"),
               Step("Jump", PicStep("[10, 20, 0]") + R"(, "m_jumpHeight": 80)")}));
    f.anim->InitSequence("");
    f.Play();
    f.h.StepSeconds(0.25);
    EXPECT_GT(f.screen->Find("Pic")->rectTransform()->AnchoredPosition().y, 60); // up to 20 + 80 at half time
    f.h.StepSeconds(0.35);
    EXPECT_NEAR(f.screen->Find("Label")->GetComponent<engine::Text>()->Alpha(), 0.2f, 1e-4f);
    // The jump's height is gone again at landing: y is back at 20, where it started.
    EXPECT_NEAR(f.screen->Find("Pic")->rectTransform()->AnchoredPosition().y, 20, 1e-3f);
}

// Rotate adds m_Value to the angle it finds, and RotateFast turns to m_Value itself. Three plays
// show the difference, which a single play from 0 degrees would hide.
TEST(AnimationComponent, RotateAddsAtEveryRebuiltPlayWhileRotateFastEndsAtItsAngle) {
    for (const char* kind : {"Rotate", "RotateFast"}) {
        SCOPED_TRACE(kind);
        // With m_repetitionAnim the sequence is built anew for a later play. Without it a replay
        // has nothing left to run, as ReplayedAfterItsEnd shows below.
        AnimFixture f(R"("m_repetitionAnim": true, )" + Steps({Step(kind, PicStep("[0, 0, 90]"))}));
        f.anim->InitSequence("Spin");
        const bool adds = std::string(kind) == "Rotate";
        for (int play = 1; play <= 3; ++play) {
            f.Play();
            f.h.StepSeconds(0.6);
            // Rotate should reach 120, 210 and 300 degrees before normalizing; RotateFast should
            // be at 90 after each play.
            const float want = adds ? engine::NormalizeAngle(30.f + 90.f * static_cast<float>(play)) : 90.f;
            EXPECT_NEAR(f.screen->Find("Pic")->transform().LocalEulerAngles().z, want, 1e-3f)
                << "play " << play;
            EXPECT_TRUE(TouchGates::CanTouch());
        }
        // One end for each play, none lost or doubled by the rebuilding.
        EXPECT_EQ(f.endCalls, 3);
    }
}

// From 340 to 40 the short way is 60 degrees forward through 0, the long way 300 degrees back.
TEST(AnimationComponent, RotateFastTakesTheShortWayRound) {
    AnimFixture f(Steps({Step("RotateFast", PicStep("[0, 0, 40]"))}));
    f.screen->Find("Pic")->transform().SetLocalEulerAngles({0, 0, 340});
    f.anim->InitSequence("");
    f.Play();
    f.h.StepSeconds(0.25);
    // Half of 60 on top of 340 is 370, which reads as 10. The long way round would be at 190 by
    // now.
    EXPECT_NEAR(f.screen->Find("Pic")->transform().LocalEulerAngles().z, 10, 0.5f); // 340 -> 400 through 0
}

// ---- Timing ------------------------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    int sequenceType;
    std::vector<std::string> steps;
    double length; // seconds, hand-computed
};

class AnimationTiming : public ::testing::TestWithParam<TimingCase> {};

// Looks 0.05 s before and 0.05 s after the expected length. For a length of 1.75 the gate must
// still be closed at 1.70 and open at 1.80.
TEST_P(AnimationTiming, BlocksGameTouchesForTheWholeLengthThenEndsOnce) {
    const TimingCase& c = GetParam();
    AnimFixture f("\"m_SequenceType\": " + std::to_string(c.sequenceType) + ", " + Steps(c.steps));
    f.anim->InitSequence("Timed");
    // Used only in the failure message, to tell how far the play had come.
    const double t0 = engine::Time::GameTime();
    f.Play();
    EXPECT_FALSE(TouchGates::CanTouch());
    f.h.StepSeconds(c.length - 0.05);
    EXPECT_FALSE(TouchGates::CanTouch()) << "at " << engine::Time::GameTime() - t0;
    EXPECT_EQ(f.Count("complete"), 0);
    f.h.StepSeconds(0.1);
    EXPECT_TRUE(TouchGates::CanTouch());
    EXPECT_EQ(f.Count("complete"), 1);
    EXPECT_EQ(f.endCalls, 1);
    // One more second, to show that a finished play does not end a second time.
    f.h.StepSeconds(1);
    EXPECT_EQ(f.Count("complete"), 1);
}

// Ends at 0.5 s. With no m_Value given, the move goes to 0.
const std::string kShort = Step("Move", R"("m_Image": "Screen/Pic", "m_Delay": 0, "m_Time": 0.5)");
// Inserted, it runs from 2 s to 3 s. That leaves a gap after kShort at 0.5 s in which nothing
// moves and touches must still be blocked.
const std::string kLate = Step("Fade", R"("m_Image": "Screen/Pic", "m_Delay": 2, "m_Time": 1)");
// Appended after kShort it ends at 0.5 + 1 = 1.5 s; if its delay counted, it would end at 6.5 s.
const std::string kIgnoredDelay = Step("Scale", R"("m_Image": "Screen/Pic", "m_Delay": 5, "m_Time": 1)");
// The two modes read different fields. Inserted it marks 1.5 s and its m_Time adds nothing, or the
// length would be 2.25 s; appended it pauses for 0.75 s, giving 0.5 + 0.75 + 0.5 = 1.75 s.
const std::string kPause = Step("Interval", R"("m_Time": 0.75, "m_Delay": 1.5)");

// In the last case three steps of 4 s lack an image, a canvas group and a text. They must add
// nothing, which leaves 0.5 + 0.5 = 1 s instead of 13 s.
INSTANTIATE_TEST_SUITE_P(Lengths, AnimationTiming,
                         ::testing::Values(
                             // Insert: steps overlap freely; the length is the latest m_Delay + m_Time.
                             TimingCase{"InsertLatestEnd", 1, {kShort, kLate}, 3},
                             TimingCase{"InsertTypeTwoIsInsertToo", 2, {kShort, kLate}, 3},
                             // An insert-mode interval is only its callback's time.
                             TimingCase{"InsertIntervalAtItsDelay", 1, {kShort, kPause}, 1.5},
                             // Append: one after another, m_Delay ignored; an interval is a pause of m_Time.
                             TimingCase{"AppendIgnoresDelays", 0, {kShort, kIgnoredDelay}, 1.5},
                             TimingCase{"AppendIntervalPauses", 0, {kShort, kPause, kShort}, 1.75},
                             // A step without a target takes no time.
                             TimingCase{"AppendSkipsMissingTargets",
                                        0,
                                        {kShort, Step("Move", R"("m_Time": 4)"),
                                         Step("FadeCanvasGroup", R"("m_Image": "Screen/Plain", "m_Time": 4)"),
                                         Step("TextFade", R"("m_Time": 4)"), kShort},
                                        1}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Step callbacks and the operation key ------------------------------------------------------------

// Three steps at 0.5 s, 1 s and 1.5 s (append) or the same times inserted; each tallies "s0".."s2" and
// the first may save the operation as done.
std::string CallbackSteps(int sequenceType, bool firstSavesTheOperation) {
    std::vector<std::string> steps;
    for (int i = 0; i < 3; ++i) {
        std::string calls = TallyCall("Screen/Op", "s" + std::to_string(i));
        if (i == 0 && firstSavesTheOperation) {
            // Runs as the first step completes, at 0.5 s, and saves the key that the test hands to
            // InitSequence.
            calls +=
                R"(, {"target": "Screen/Op", "component": "GameBase", "method": "SaveDo", "arg": "OpenDoor"})";
        }
        // Delays of 0, 0.5 and 1 s put the inserted steps end to end. Append mode ignores them and
        // comes to the same times, so one set of steps serves both modes.
        const std::string delay = std::to_string(0.5 * i);
        steps.push_back(Step("Move", R"("m_Image": "Screen/Pic", "m_Time": 0.5, "m_Delay": )" + delay +
                                         R"(, "m_CallBack": {"m_CallBackEvent": [)" + calls + "]}"));
    }
    return "\"m_SequenceType\": " + std::to_string(sequenceType) + ", " + Steps(steps);
}

// One row of the gating table: how the steps are joined, when the key is saved, how the end is
// reached and which step callbacks should have run.
struct KeyCase {
    const char* name;
    int sequenceType;
    bool doneBeforeBuild;
    bool firstSaves;
    bool setComplete;           // SetComplete instead of a play
    std::vector<int> stepCalls; // tally of s0, s1, s2
};

class AnimationOperationKey : public ::testing::TestWithParam<KeyCase> {};

// A saved key silences the step callbacks but not the movement, nor the two end callbacks, which
// must run once in every row.
TEST_P(AnimationOperationKey, StepCallbacksFollowTheDoneTestAndTheEndRunsOnce) {
    const KeyCase& c = GetParam();
    AnimFixture f(CallbackSteps(c.sequenceType, c.firstSaves));
    if (c.doneBeforeBuild) {
        // Has to come before InitSequence, because append mode decides while building whether its
        // callbacks are put in.
        DataMgr::SaveDo("OpenDoor");
    }
    f.anim->InitSequence("OpenDoor");
    // Tells whether the operation is saved, not whether a play has finished.
    EXPECT_EQ(f.anim->IsComplete(), c.doneBeforeBuild);
    if (c.setComplete) {
        // SetComplete does not go through Play, so the hook that counts the ends is set here.
        f.anim->OnEndCall = [&f] { ++f.endCalls; };
        f.anim->SetComplete();
    } else {
        f.Play();
        // Longer than the 1.5 s the three steps take together.
        f.h.StepSeconds(2);
    }
    EXPECT_EQ((std::vector<int>{f.Count("s0"), f.Count("s1"), f.Count("s2")}), c.stepCalls);
    // The steps have no m_Value and so lead from x = 10 to 0. Getting there in the silenced rows
    // too shows that only the callbacks are left out.
    EXPECT_NEAR(f.screen->Find("Pic")->rectTransform()->AnchoredPosition().x, 0, 1e-3f); // every step's end
    EXPECT_EQ(f.Count("complete"), 1);
    EXPECT_EQ(f.endCalls, 1);
    EXPECT_TRUE(TouchGates::CanTouch());
}

// The two SavedOnTheWay rows are where the modes part: 1, 1, 1 appended and 1, 0, 0 inserted. With
// the key saved before the build, both give 0, 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Gating, AnimationOperationKey,
    ::testing::Values(KeyCase{"AppendNotDone", 0, false, false, false, {1, 1, 1}},
                      KeyCase{"AppendDonePlayed", 0, true, false, false, {0, 0, 0}},
                      KeyCase{"AppendDoneSetComplete", 0, true, false, true, {0, 0, 0}},
                      // Placed at build time, the append-mode callbacks run even after one saves the key.
                      KeyCase{"AppendSavedOnTheWay", 0, false, true, false, {1, 1, 1}},
                      KeyCase{"InsertNotDone", 1, false, false, false, {1, 1, 1}},
                      KeyCase{"InsertDonePlayed", 1, true, false, false, {0, 0, 0}},
                      KeyCase{"InsertDoneSetComplete", 1, true, false, true, {0, 0, 0}},
                      // Tested as each step completes: the first one's save silences the later two.
                      KeyCase{"InsertSavedOnTheWay", 1, false, true, false, {1, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// The interval is the sole step and has no m_Time, so its delay also sets the length of the play:
// the pause and the end are both due at 1.5 s.
TEST(AnimationComponent, AnInsertIntervalCallbackRunsAtItsDelay) {
    AnimFixture f(Steps({Step("Interval", R"("m_Delay": 1.5, "m_CallBack": {"m_CallBackEvent": [)" +
                                              TallyCall("Screen/Op", "pause") + "]}")}));
    f.anim->InitSequence("Wait");
    f.Play();
    // Stops 0.05 s short of the delay; the next step goes 0.05 s past it.
    f.h.StepSeconds(1.45);
    EXPECT_EQ(f.Count("pause"), 0);
    f.h.StepSeconds(0.1);
    EXPECT_EQ(f.Count("pause"), 1);
    EXPECT_EQ(f.Count("complete"), 1);
}

// ---- The game touch gate on every way a play ends ----------------------------------------------------

struct EndPath {
    const char* name;
    // Acts on the playing component; returns how many end handlings are expected afterwards.
    std::function<int(AnimFixture&)> act;
};

class AnimationGate : public ::testing::TestWithParam<EndPath> {};

// The play lasts 3 s and is disturbed after 0.2 s, while kShort is still moving. Whatever happens
// to it then, the gate must come open and stay open.
TEST_P(AnimationGate, NoEndPathLeavesGameTouchesBlocked) {
    AnimFixture f(Steps({kShort, kLate}));
    f.anim->InitSequence("Gate");
    f.Play();
    f.h.StepSeconds(0.2);
    // An ASSERT, because with the gate open already the checks below would pass without proving
    // anything.
    ASSERT_FALSE(TouchGates::CanTouch());
    // The act may step time itself, so the play can be long over when it returns.
    const int ends = GetParam().act(f);
    f.h.StepFrames(2);
    EXPECT_TRUE(TouchGates::CanTouch());
    // Ending and opening the gate are separate: a killed, disabled or destroyed play opens the
    // gate without running OnEndCall.
    EXPECT_EQ(f.endCalls, ends);
    // Longer than a whole play, so a sequence left running by mistake would reach its end and be
    // counted or logged here.
    f.h.StepSeconds(4); // and nothing closes it again afterwards
    EXPECT_TRUE(TouchGates::CanTouch());
    EXPECT_TRUE(f.h.Log().UnexpectedErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(EndPaths, AnimationGate,
                         ::testing::Values(EndPath{"PlayedToTheEnd",
                                                   [](AnimFixture& f) {
                                                       // Together with the 0.2 s already played this passes
                                                       // the end at 3 s.
                                                       f.h.StepSeconds(3);
                                                       return 1;
                                                   }},
                                           EndPath{"Completed",
                                                   [](AnimFixture& f) {
                                                       // Jumps to the end and runs the end handling, as a
                                                       // full play does.
                                                       f.anim->SetComplete();
                                                       return 1;
                                                   }},
                                           EndPath{"Killed",
                                                   [](AnimFixture& f) {
                                                       // The whole sequence counts as one tween of the
                                                       // component; its two steps are not counted
                                                       // separately.
                                                       EXPECT_EQ(engine::KillTweens(f.anim), 1);
                                                       return 0;
                                                   }},
                                           EndPath{"ObjectDisabled",
                                                   [](AnimFixture& f) {
                                                       // The object stays inactive for the rest of the
                                                       // test, so the gate cannot depend on its being
                                                       // switched on again.
                                                       f.screen->Find("Op")->SetActive(false);
                                                       return 0;
                                                   }},
                                           EndPath{"ObjectDestroyed",
                                                   [](AnimFixture& f) {
                                                       GameObject::Destroy(f.screen->Find("Op"));
                                                       // The component goes with its object, so the pointer
                                                       // is dropped to keep later code from using it.
                                                       f.anim = nullptr;
                                                       return 0;
                                                   }},
                                           EndPath{
                                               "ReplayedAfterItsEnd",
                                               [](AnimFixture& f) {
                                                   f.h.StepSeconds(3);
                                                   // The second end comes inside this call, which makes
                                                   // two together with the one at 3 s.
                                                   f.Play(); // nothing left to play: it ends (again) at once
                                                   EXPECT_TRUE(TouchGates::CanTouch());
                                                   return 2;
                                               }},
                                           EndPath{"ReplayedAfterAKill",
                                                   [](AnimFixture& f) {
                                                       // The kill brings no end of its own, so the single
                                                       // end expected belongs to the second play.
                                                       engine::KillTweens(f.anim);
                                                       f.Play(); // built again and played
                                                       EXPECT_FALSE(TouchGates::CanTouch());
                                                       // The rebuilt sequence starts from the beginning and
                                                       // needs its full 3 s again.
                                                       f.h.StepSeconds(3.1);
                                                       return 1;
                                                   }}),
                         [](const auto& p) { return std::string(p.param.name); });

// No frame is stepped: the gate is open and both end callbacks have run by the time PlayTweener
// returns.
TEST(AnimationComponent, AnEmptyStepListEndsAtOnceWithoutBlocking) {
    AnimFixture f("\"m_AnimInfos\": []");
    f.anim->InitSequence("Empty");
    f.Play();
    EXPECT_TRUE(TouchGates::CanTouch());
    EXPECT_EQ(f.endCalls, 1);
    EXPECT_EQ(f.Count("complete"), 1);
}

// The gate has to be opened after OnEndCall has run. In the other order, a callback that closes it
// would leave the player unable to touch the game.
TEST(AnimationComponent, TheEndOpensTheGateAgainAfterCallbacksThatCloseIt) {
    AnimFixture f(Steps({kShort}));
    f.anim->InitSequence("Close");
    // Set by hand and played through PlayTweener, since the fixture's Play would replace this hook
    // with its counter.
    f.anim->OnEndCall = [] { TouchGates::SetCanTouch(false); };
    f.anim->PlayTweener();
    f.h.StepSeconds(0.6);
    EXPECT_TRUE(TouchGates::CanTouch());
}

// Both steps run side by side for 1 s, and one loses its target halfway. The fade must still reach
// 0 and the sequence must still end once.
TEST(AnimationComponent, DestroyingAStepTargetMidPlayLeavesTheRestRunning) {
    AnimFixture f(Steps({Step("Move", R"("m_Image": "Screen/Plain", "m_Time": 1)"),
                         Step("Fade", R"("m_Image": "Screen/Pic", "m_Time": 1, "m_Value": [0, 0, 0])")}));
    f.anim->InitSequence("");
    f.Play();
    f.h.StepSeconds(0.5);
    GameObject::Destroy(f.screen->Find("Plain"));
    // Runs well past the end at 1 s, so an end that failed to come would show.
    f.h.StepSeconds(2);
    EXPECT_NEAR(f.screen->Find("Pic")->GetComponent<engine::Image>()->Alpha(), 0, 1e-4f);
    EXPECT_EQ(f.endCalls, 1);
    EXPECT_TRUE(TouchGates::CanTouch());
}

} // namespace
