// Self-running motion and effect widgets under the fixed 1/60 s step: bounce directions, blink alpha
// timelines, the endless path, spins and the material effects.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/Blink.h"
#include "ui/ComponentCursorMove.h"
#include "ui/Extension.h"
#include "ui/MaterialEffects.h"
#include "ui/MoveAuto.h"
#include "ui/RotateAuto.h"
#include "ui/WidgetTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Steps the harness to an absolute game time (whole frames, rounded).
void StepTo(engine::testing::Harness& h, double seconds) {
    const double now = engine::Time::GameTime();
    // A time already reached is left as it is, since the clock cannot go back. Measuring from the
    // current time on each call keeps the rounding to whole frames from adding up over a long
    // timeline.
    if (seconds > now) {
        h.StepSeconds(seconds - now);
    }
}

struct CursorCase {
    // Used twice: as the text of the m_Direction field in the JSON and as the name of the test
    // instance.
    const char* name;
    CursorDirection direction;
    float rotation;   // degrees, read back in [0, 360)
    engine::Vec2 far; // where the bounce turns round
};

class CursorBounce : public ::testing::TestWithParam<CursorCase> {};

// The arrow starts at (100, 50), turned 30 degrees.
TEST_P(CursorBounce, TurnsTowardsItsDirectionAndBouncesThatWay) {
    const CursorCase& c = GetParam();
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(
        R"({"name": "Arrow", "rect": {"anchoredPosition": [100, 50], "rotation": [0, 0, 30]},
            "components": [{"type": "ComponentCursorMove", "fields": {"m_Direction": ")" +
        std::string(c.name) + R"("}}]})");
    engine::RectTransform* arrow = screen->Find("Arrow")->rectTransform();
    // Read before any frame is stepped, so the turn happens on activation. It replaces the
    // starting 30 degrees instead of adding to them; only None keeps the 30.
    EXPECT_NEAR(arrow->LocalEulerAngles().z, c.rotation, 1e-3f);

    // One bounce lasts a second: half a second out to the far point, then half a second back to
    // the start.
    h.StepSeconds(0.5);
    EXPECT_NEAR(arrow->AnchoredPosition().x, c.far.x, 1e-2f);
    EXPECT_NEAR(arrow->AnchoredPosition().y, c.far.y, 1e-2f);
    h.StepSeconds(0.5);
    EXPECT_NEAR(arrow->AnchoredPosition().x, 100, 1e-2f);
    EXPECT_NEAR(arrow->AnchoredPosition().y, 50, 1e-2f);
}

// The arrow's picture points down at 0 degrees and turns counter-clockwise from there, so Right is
// 90, Up 180 and Left 270. Each move is 10 units per axis involved; a diagonal moves 10 on both.
INSTANTIATE_TEST_SUITE_P(Directions, CursorBounce,
                         ::testing::Values(CursorCase{"Down", CursorDirection::Down, 0, {100, 40}},
                                           CursorCase{"Up", CursorDirection::Up, 180, {100, 60}},
                                           CursorCase{"Left", CursorDirection::Left, 270, {90, 50}},
                                           CursorCase{"Right", CursorDirection::Right, 90, {110, 50}},
                                           // The diagonals bounce up and away from their side.
                                           CursorCase{"LeftDown", CursorDirection::LeftDown, 315, {110, 60}},
                                           CursorCase{"RightDown", CursorDirection::RightDown, 45, {90, 60}},
                                           CursorCase{"None", CursorDirection::None, 30, {100, 50}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ComponentCursorMove, ADeactivationPausesTheBounceWhereItIs) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Arrow", "rect": {"anchoredPosition": [100, 50]},
         "components": [{"type": "ComponentCursorMove", "fields": {"m_Direction": "Left"}}]})");
    GameObject* arrow = screen->Find("Arrow");
    h.StepSeconds(0.25);
    const float x = arrow->rectTransform()->AnchoredPosition().x;
    // A quarter of a second is half of the way out. Checking only the range keeps the test
    // independent of the easing curve.
    EXPECT_GT(x, 90);
    EXPECT_LT(x, 100);
    arrow->SetActive(false);
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(arrow->rectTransform()->AnchoredPosition().x, x);
    arrow->SetActive(true);
    // 0.25 s before the pause and 0.25 s after it make up the 0.5 s outward leg, so the arrow
    // arrives at 100 - 10 = 90.
    h.StepSeconds(0.25); // the rest of the way out
    EXPECT_NEAR(arrow->rectTransform()->AnchoredPosition().x, 90, 1e-2f);
}

// ---- Blinks ------------------------------------------------------------------------------------------

struct AlphaAt {
    // Absolute game time, as StepTo expects, not time since the blink began.
    double time;
    float alpha;
};

// Entries must be in ascending time, because StepTo ignores a time that has passed and the alpha
// would then be compared at the wrong moment. The value is fetched through a callable so that the
// same check serves images and canvas groups.
void ExpectTimeline(engine::testing::Harness& h, const std::function<float()>& alpha,
                    const std::vector<AlphaAt>& timeline) {
    for (const AlphaAt& at : timeline) {
        SCOPED_TRACE("t = " + std::to_string(at.time));
        StepTo(h, at.time);
        EXPECT_NEAR(alpha(), at.alpha, 1e-4f);
    }
}

// The off phase leaves a trace of alpha instead of exactly 0. The tolerance of 1e-4 in
// ExpectTimeline is small enough to tell the two apart.
constexpr float kOff = 0.001f;

// Builds one object, Light, with a tally, an image of the given alpha and the blink under test.
// The harness is declared first because the screen is created inside it, and members are
// initialised in order of declaration.
struct BlinkFixture {
    engine::testing::Harness h;
    GameObject* screen = nullptr;
    double start = 0;

    explicit BlinkFixture(const std::string& components, float alpha = 1) {
        widgettest::Tally::Register();
        // The counts are static and outlive a test, so events from an earlier one would otherwise
        // be included.
        widgettest::Tally::Counts().clear();
        screen = widgettest::MakeScreen(R"({"name": "Light", "components": [{"type": "TestTally"},
            {"type": "Image", "fields": {"m_Color": [1, 1, 1, )" +
                                        std::to_string(alpha) + "]}}" +
                                        (components.empty() ? "" : ", " + components) + "]}");
        // A blink from the JSON starts when its object is activated, so this moment is the zero
        // point of the timelines.
        start = engine::Time::GameTime();
    }
    float Alpha() const { return screen->Find("Light")->GetComponent<engine::Image>()->Alpha(); }
    int Ends() const { return widgettest::Tally::Counts()["end"]; }
    double At(double t) const { return start + t; }
};

// The end event calls the tally on Light under the label "end", the one Ends() reads. The path
// therefore ties this text to BlinkFixture's screen.
std::string BlinkComponent(const std::string& type, float duration, int blinks) {
    return R"({"type": ")" + type + R"(", "fields": {"duration": )" + std::to_string(duration) +
           R"(, "blinks": )" + std::to_string(blinks) + R"(, "m_EndCallEvent": [)" +
           widgettest::TallyCall("Screen/Light", "end") + "]}}";
}

TEST(ImageBlink, FourBlinksInTwoSecondsThenTheStartAlphaAndTheEndEvent) {
    BlinkFixture f(BlinkComponent("ImageBlink", 2, 4));
    std::vector<AlphaAt> timeline;
    // Two seconds for four blinks gives 0.5 s per blink, split evenly into off and on. Each sample
    // lies 0.1 s after a toggle, so a frame of rounding cannot put it in the wrong phase.
    for (int i = 0; i < 4; ++i) {
        timeline.push_back({f.At(0.5 * i + 0.1), kOff}); // off for 0.25 s
        timeline.push_back({f.At(0.5 * i + 0.35), 1});   // on for 0.25 s
    }
    ExpectTimeline(
        f.h, [&] { return f.Alpha(); }, timeline);
    // 1.95 and 2.05 lie on either side of the end at 2 s; the later look at 4 s shows that the
    // event is not raised again.
    StepTo(f.h, f.At(1.95));
    EXPECT_EQ(f.Ends(), 0);
    StepTo(f.h, f.At(2.05));
    EXPECT_EQ(f.Ends(), 1);
    EXPECT_FLOAT_EQ(f.Alpha(), 1);
    StepTo(f.h, f.At(4));
    EXPECT_EQ(f.Ends(), 1);
}

TEST(ImageBlink, AHalfVisibleImageBlinksOnAtFullAndEndsAtItsOwnAlpha) {
    BlinkFixture f(BlinkComponent("ImageBlink", 1, 1), 0.5f);
    // A single blink in one second is off until 0.5 and on until 1. The on phase uses full alpha,
    // and only the end brings back the image's own 0.5.
    ExpectTimeline(f.h, [&] { return f.Alpha(); }, {{f.At(0.2), kOff}, {f.At(0.7), 1}, {f.At(1.1), 0.5f}});
    EXPECT_EQ(f.Ends(), 1);
}

TEST(ImageBlink, MinusOneBlinksForEverAndStopFromOutsideRestoresTheAlpha) {
    BlinkFixture f(BlinkComponent("ImageBlink", 1, -1));
    // With -1 the duration is the length of one blink, not of the whole run. The samples around 10
    // s therefore fall in the same phases as those in the first second.
    ExpectTimeline(
        f.h, [&] { return f.Alpha(); },
        {{f.At(0.25), kOff}, {f.At(0.75), 1}, {f.At(10.25), kOff}, {f.At(10.75), 1}, {f.At(30.2), kOff}});
    EXPECT_EQ(f.Ends(), 0);
    // Stop takes effect at once, with no frame stepped before the checks, and raises the end event
    // just as a blink that runs out does.
    f.screen->Find("Light")->GetComponent<ImageBlink>()->Stop();
    EXPECT_FLOAT_EQ(f.Alpha(), 1);
    EXPECT_EQ(f.Ends(), 1);
    StepTo(f.h, f.At(33));
    EXPECT_FLOAT_EQ(f.Alpha(), 1); // stays there
}

TEST(ImageBlink, ADeactivationMidBlinkGivesTheAlphaBackAndTheNextActivationStartsAgain) {
    BlinkFixture f(BlinkComponent("ImageBlink", 2, 4));
    StepTo(f.h, f.At(0.1));
    ASSERT_FLOAT_EQ(f.Alpha(), kOff);
    GameObject* light = f.screen->Find("Light");
    // Deactivating restores the alpha like Stop does but raises no end event: the count is still 0
    // at 3 s, after the blink's normal end.
    light->SetActive(false);
    EXPECT_FLOAT_EQ(f.Alpha(), 1); // not left switched off
    StepTo(f.h, f.At(3));
    EXPECT_EQ(f.Ends(), 0);
    light->SetActive(true);
    const double again = engine::Time::GameTime();
    // The second run has its full two seconds, counted from the reactivation. The single end event
    // belongs to this run alone.
    ExpectTimeline(f.h, [&] { return f.Alpha(); },
                   {{again + 0.1, kOff}, {again + 0.35, 1}, {again + 2.05, 1}});
    EXPECT_EQ(f.Ends(), 1);
}

TEST(CanvasGroupBlink, BlinksTheGroupOfItsObject) {
    BlinkFixture f(R"({"type": "CanvasGroup"}, )" + BlinkComponent("CanvasGroupBlink", 1, 2));
    auto* group = f.screen->Find("Light")->GetComponent<engine::CanvasGroup>();
    // Two blinks in one second toggle every 0.25 s, and at 1.1 s the group is back at its starting
    // alpha of 1.
    ExpectTimeline(f.h, [&] { return group->Alpha(); },
                   {{f.At(0.1), kOff}, {f.At(0.35), 1}, {f.At(0.6), kOff}, {f.At(0.85), 1}, {f.At(1.1), 1}});
    EXPECT_FLOAT_EQ(f.Alpha(), 1); // the image itself is left alone
    EXPECT_EQ(f.Ends(), 1);
}

TEST(Blink, ThreeBlinksInHalfASecondEndWithTheActionOnce) {
    BlinkFixture f("");
    int ends = 0;
    auto* image = f.screen->Find("Light")->GetComponent<engine::Image>();
    // Run puts the Blink component on the image's own object and returns it, so nothing has to be
    // attached in the scene beforehand.
    Blink* blink = Blink::Run(*image, 0.5f, 3, [&] { ++ends; });
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(f.screen->Find("Light")->GetComponent<Blink>(), blink);
    const double t0 = engine::Time::GameTime();
    // Every 1/12 s (0.0833) the alpha toggles.
    ExpectTimeline(f.h, [&] { return f.Alpha(); },
                   {{t0 + 0.04, kOff},
                    {t0 + 0.125, 1},
                    {t0 + 0.21, kOff},
                    {t0 + 0.29, 1},
                    {t0 + 0.375, kOff},
                    {t0 + 0.46, 1}});
    EXPECT_EQ(ends, 0);
    StepTo(f.h, t0 + 0.55);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(f.Alpha(), 1);

    // The UI helper reaches the same component directly.
    EXPECT_EQ(Extension::RunBlink(image, 0.5f, 3, [&] { ends += 10; }), blink);
    // The second run began at about 0.55 s, so 0.6 s is some 0.05 s into its first off phase of
    // 0.083 s.
    StepTo(f.h, t0 + 0.6);
    EXPECT_FLOAT_EQ(f.Alpha(), kOff);
    StepTo(f.h, t0 + 1.2);
    // 11 is 1 from the first run plus 10 from the second. A first action that was kept and run
    // again would have made it 12.
    EXPECT_EQ(ends, 11);
}

TEST(Blink, AnInactiveImageIsLeftAlone) {
    BlinkFixture f("");
    GameObject* light = f.screen->Find("Light");
    light->SetActive(false);
    int ends = 0;
    // The object is inactive here, so Run has to refuse before it touches the alpha; otherwise the
    // image would come back nearly invisible with nothing to restore it.
    Blink::Run(*light->GetComponent<engine::Image>(), 0.5f, 3, [&] { ++ends; });
    f.h.StepSeconds(1);
    light->SetActive(true);
    EXPECT_FLOAT_EQ(f.Alpha(), 1); // not switched off by a blink that could never run
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(f.h.Log().Contains("cannot blink while inactive"));
}

// ---- Path, spins -------------------------------------------------------------------------------------

TEST(MoveAuto, WalksItsPointsForEverWithEventsEveryLoopAndTheBeginEventOnce) {
    engine::testing::Harness h;
    widgettest::Tally::Register();
    widgettest::Tally::Counts().clear();
    using widgettest::TallyCall;
    const std::string t = "Screen/Walker";
    // Wait 0.5 s; to A over 1 s; rest 0.5 s; to B over 1 s at scale 2; loop length 3 s.
    GameObject* screen = widgettest::MakeScreen(
        R"({"name": "Walker", "rect": {}, "components": [{"type": "TestTally"}, {"type": "MoveAuto", "fields": {
             "m_WaiteTimes": 0.5,
             "m_BeginCallEvent": [)" +
        TallyCall(t, "begin") + R"(], "m_EndCallEvent": [)" + TallyCall(t, "loop") + R"(],
             "m_MoveInfo": [
               {"m_Times": 1, "m_MovePoint": [100, 0, 0], "m_WaiteTimes": 0.5,
                "m_BeginCallEvent": [)" +
        TallyCall(t, "A+") + R"(], "m_EndCallEvent": [)" + TallyCall(t, "A-") + R"(]},
               {"m_Times": 1, "m_MovePoint": [0, 100, 0], "m_ScaleVect": [2, 2, 1],
                "m_BeginCallEvent": [)" +
        TallyCall(t, "B+") + R"(], "m_EndCallEvent": [)" + TallyCall(t, "B-") + R"(]}]}}]})");
    auto& counts = widgettest::Tally::Counts();
    engine::RectTransform* walker = screen->Find("Walker")->rectTransform();
    const double t0 = engine::Time::GameTime();
    // The begin event is raised on activation, before the first frame and before the 0.5 s wait.
    EXPECT_EQ(counts["begin"], 1);

    StepTo(h, t0 + 0.25);
    EXPECT_EQ(walker->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(counts["A+"], 0);
    // The first loop waits until 0.5, walks to A until 1.5, rests until 2 and reaches B at 3. 1.75
    // is the middle of the rest.
    StepTo(h, t0 + 1.75); // resting at A
    EXPECT_NEAR(walker->LocalPosition().x, 100, 1e-2f);
    EXPECT_EQ(counts["A-"], 1);
    EXPECT_EQ(walker->LocalScale(), engine::Vec3::One());
    StepTo(h, t0 + 2.25); // on the way to B
    // Only a quarter of the leg to B has passed, yet the scale is already 2: it is set when the
    // leg starts and not blended along the way.
    EXPECT_EQ(walker->LocalScale(), (engine::Vec3{2, 2, 1}));
    StepTo(h, t0 + 3.25); // second loop, waiting again
    EXPECT_EQ(counts["B-"], 1);
    EXPECT_EQ(counts["loop"], 1);
    // Loops start at 0, 3, 6 and 9 s, and each leg to A begins 0.5 s later. At 9.75 the fourth
    // such leg has begun at 9.5, while only three loops are complete.
    StepTo(h, t0 + 9.75); // four loops started, the fourth on its way to A
    EXPECT_EQ(counts["A+"], 4);
    EXPECT_EQ(counts["B-"], 3);
    EXPECT_EQ(counts["loop"], 3);
    EXPECT_EQ(counts["begin"], 1);

    // Paused while inactive.
    const engine::Vec3 at = walker->LocalPosition();
    screen->Find("Walker")->SetActive(false);
    h.StepSeconds(2);
    EXPECT_EQ(walker->LocalPosition(), at);
    EXPECT_EQ(counts["A+"], 4);
    screen->Find("Walker")->SetActive(true);
    // The path goes on from 9.75 on its own clock, and the fifth leg to A is due at 12.5. Three
    // active seconds reach 12.75, just past it.
    h.StepSeconds(3);
    EXPECT_EQ(counts["A+"], 5);
}

TEST(RotateAuto, OneClockwiseTurnPerPeriodUntilStoppedAndPlayerStartsAgain) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(
        R"({"name": "Wheel", "rect": {}, "components": [{"type": "RotateAuto", "fields": {"m_times": 2}}]})");
    engine::RectTransform* wheel = screen->Find("Wheel")->rectTransform();
    auto* rotate = screen->Find("Wheel")->GetComponent<RotateAuto>();
    h.StepSeconds(0.5);
    // m_times is the seconds per turn, so 0.5 s of 2 is 90 degrees. Clockwise is negative about z,
    // and -90 reads back as 270.
    EXPECT_NEAR(wheel->LocalEulerAngles().z, 270, 1e-2f); // a quarter turn clockwise
    h.StepSeconds(2);
    EXPECT_NEAR(wheel->LocalEulerAngles().z, 270, 1e-2f); // one more full turn
    rotate->Stop();
    h.StepSeconds(0.5);
    EXPECT_NEAR(wheel->LocalEulerAngles().z, 270, 1e-2f);
    rotate->Player();
    // Player goes on from the angle where Stop left the wheel: one second is 180 degrees, and 270
    // - 180 = 90.
    h.StepSeconds(1);
    EXPECT_NEAR(wheel->LocalEulerAngles().z, 90, 1e-2f); // half a turn on from 270
}

TEST(Rotate, SpinsAboutTheVerticalAxisAtAHundredDegreesASecond) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(
        R"({"name": "Coin", "rect": {"rotation": [0, 10, 20]}, "components": [{"type": "Rotate"}]})");
    engine::Transform& coin = screen->Find("Coin")->transform();
    h.StepSeconds(1);
    // The spin adds to the starting angle, 10 + 100 = 110, and leaves the 20 degree tilt alone.
    // The tolerance of 0.5 is less than one frame's turn of about 1.67 degrees.
    EXPECT_NEAR(coin.LocalEulerAngles().y, 110, 0.5f);
    EXPECT_NEAR(coin.WorldRotationZ(), 20, 1e-3f);
}

// ---- Material effects --------------------------------------------------------------------------------

struct MaterialFixture {
    engine::testing::Harness h;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    GameObject* screen = widgettest::MakeScreen(
        R"({"name": "Pic", "active": false, "rect": {}, "components": [{"type": "Image"}]})");
    GameObject* pic = screen->Find("Pic");
    engine::Image* image = pic->GetComponent<engine::Image>();
    MaterialFixture() { image->SetMaterial(shared); }
};

TEST(HotAir, ScrollsTheSharedMaterialAndJumpsBackEveryPeriod) {
    MaterialFixture f;
    auto* haze = f.pic->AddComponent<HotAir>();
    haze->m_YOffset = 1;
    haze->m_XOffset = 0.5f;
    haze->m_Time = 2;
    haze->m_Power = 0.3f;
    f.pic->SetActive(true);
    // The effect works on the very material the image holds, so anything else drawn with it
    // shimmers too.
    EXPECT_EQ(haze->m_Material, f.shared);
    EXPECT_FLOAT_EQ(f.shared->GetFloat("_DistortionPower"), 0.3f);
    f.h.StepSeconds(1);
    // One second of a two-second period is half of each offset: 0.5 of 1 and 0.25 of 0.5.
    EXPECT_NEAR(f.shared->GetFloat("_DistortionScrollY"), 0.5f, 1e-3f);
    EXPECT_NEAR(f.shared->GetFloat("_DistortionScrollX"), 0.25f, 1e-3f);
    f.h.StepSeconds(2);
    EXPECT_NEAR(f.shared->GetFloat("_DistortionScrollY"), 0.5f, 1e-3f); // back to 0 at 2 s, half way again
    f.pic->SetActive(false);
    f.h.StepSeconds(0.5);
    EXPECT_NEAR(f.shared->GetFloat("_DistortionScrollY"), 0.5f, 1e-3f); // stopped
}

TEST(HotAir, OnePictureGoingAwayLeavesTheHazeOfTheOthersOnTheSharedMaterial) {
    MaterialFixture f;
    GameObject* other = GameObject::Create("Other", f.screen, false);
    other->AddComponent<engine::Image>()->SetMaterial(f.shared);
    for (GameObject* pic : {f.pic, other}) {
        auto* haze = pic->AddComponent<HotAir>();
        haze->m_YOffset = 1;
        haze->m_Time = 2;
    }
    f.pic->SetActive(true);
    other->SetActive(true);
    f.h.StepSeconds(0.5);
    // The scroll stands near 0.25 here. Had this deactivation stopped the shared material, the
    // check half a second later would still find 0.25 instead of 0.5.
    f.pic->SetActive(false);
    f.h.StepSeconds(0.5);
    EXPECT_NEAR(f.shared->GetFloat("_DistortionScrollY"), 0.5f, 1e-2f) << "the other picture still shimmers";
    GameObject::Destroy(other);
    // The frame lets the destruction go through before the resting value is read.
    f.h.StepFrames(1);
    const float stopped = f.shared->GetFloat("_DistortionScrollY");
    f.h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(f.shared->GetFloat("_DistortionScrollY"), stopped) << "the last one stops it";
}

TEST(HotAirSlow, DriftsOnAPrivateCopyOfTheMaterial) {
    MaterialFixture f;
    auto* haze = f.pic->AddComponent<HotAirSlow>();
    haze->m_YOffset = 1;
    haze->m_Time = 2;
    f.pic->SetActive(true);
    ASSERT_NE(haze->m_Material, nullptr);
    // The copy also replaces the image's material, so the drift is visible on this picture and
    // never written to the shared one.
    EXPECT_NE(haze->m_Material, f.shared);
    EXPECT_EQ(f.image->GetMaterial(), haze->m_Material);
    f.h.StepSeconds(2);
    // Unlike HotAir, the scroll does not jump back after each period. It grows by the offset every
    // m_Time seconds: 1 after 2 s, 2 after 4 s.
    EXPECT_NEAR(haze->m_Material->GetFloat("_DistortionScrollY"), 1, 1e-3f);
    f.h.StepSeconds(2);
    EXPECT_NEAR(haze->m_Material->GetFloat("_DistortionScrollY"), 2, 1e-3f);
    EXPECT_FALSE(f.shared->HasProperty("_DistortionScrollY"));
}

TEST(SnowScreen, SetsTheSnowParametersOnEveryActivation) {
    MaterialFixture f;
    auto* snow = f.pic->AddComponent<SnowScreen>();
    snow->Speed = 7;
    f.pic->SetActive(true);
    // Height 1 and width 20 are the component's defaults, as the test sets only Speed.
    EXPECT_FLOAT_EQ(f.shared->GetFloat("_Height"), 1);
    EXPECT_FLOAT_EQ(f.shared->GetFloat("_Width"), 20);
    EXPECT_FLOAT_EQ(f.shared->GetFloat("_Speed"), 7);
    f.pic->SetActive(false);
    // Changed while inactive, the width reaches the material with the next activation.
    snow->m_Width = 3;
    f.pic->SetActive(true);
    EXPECT_FLOAT_EQ(f.shared->GetFloat("_Width"), 3);
}

TEST(ParticleMask, FeedsTheWorldRectangleOfItsRectAndFollowsItsSize) {
    MaterialFixture f;
    auto* mask = f.pic->AddComponent<ParticleMask>();
    mask->m_Material = f.shared;
    f.pic->SetActive(true);
    auto expectRect = [&] {
        const auto c = f.pic->rectTransform()->GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, so these two give the minimum
        // and maximum on both axes.
        EXPECT_FLOAT_EQ(f.shared->GetFloat("_MinX"), c[0].x);
        EXPECT_FLOAT_EQ(f.shared->GetFloat("_MinY"), c[0].y);
        EXPECT_FLOAT_EQ(f.shared->GetFloat("_MaxX"), c[2].x);
        EXPECT_FLOAT_EQ(f.shared->GetFloat("_MaxY"), c[2].y);
        // Keeps a rect without width from passing, where minimum and maximum would be equal.
        EXPECT_LT(c[0].x, c[2].x);
    };
    expectRect();
    const float oldMaxX = f.shared->GetFloat("_MaxX");
    f.pic->rectTransform()->SetSizeDelta({300, 50});
    // No frame is stepped after the resize, so the mask has to react to the size change itself
    // instead of waiting for an update.
    expectRect();
    EXPECT_GT(f.shared->GetFloat("_MaxX"), oldMaxX);
}

} // namespace
