// The widgets that lean on the object base's helpers: the pulse, the floater and the tap tip.
#include "GateFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "shell/LanguageManager.h"
#include "ui/ComponentFloatingText.h"
#include "ui/FadeAuto.h"
#include "ui/VKMFloatMove.h"
#include "ui/WidgetTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// One row of the pulse table: the loop name is written into the widget's JSON, and alpha is what
// the image must show `at` seconds later. Halfway through the first leg that is 0.2 + 0.8 * 0.5 =
// 0.6.
struct PulseCase {
    const char* name;
    const char* loop;
    float at;    // seconds after the start
    float alpha; // hand-computed from 0.2 towards 1 over 1 s, linear
};

class FadeAutoPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(FadeAutoPulse, PulsesFromWhereTheAlphaStandsToOne) {
    const PulseCase& c = GetParam();
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(
        R"({"name": "Light", "rect": {}, "components": [{"type": "Image", "fields": {"m_Color": [1, 1, 1, 0.2]}},
            {"type": "FadeAuto", "fields": {"m_times": 1, "m_LoopType": ")" +
        std::string(c.loop) + R"("}}]})");
    h.StepSeconds(c.at);
    // At 60 frames a second the linear pulse moves by 0.8 / 60, about 0.013, per frame, so the
    // tolerance forgives being one frame early or late but not two.
    EXPECT_NEAR(screen->Find("Light")->GetComponent<engine::Image>()->Alpha(), c.alpha, 2e-2f);
}

// Restart begins each leg at 0.2 again, so 1.25 s is a quarter into the second rise: 0.4. Yoyo
// turns round at 1, so 1.5 s is halfway down at 0.6 and 2.25 s is a quarter into the next rise,
// 0.4 again.
INSTANTIATE_TEST_SUITE_P(Loops, FadeAutoPulse,
                         ::testing::Values(PulseCase{"HalfWay", "Restart", 0.5f, 0.6f},
                                           PulseCase{"RestartJumpsBack", "Restart", 1.25f, 0.4f},
                                           PulseCase{"YoyoComesBack", "Yoyo", 1.5f, 0.6f},
                                           PulseCase{"YoyoSecondRise", "Yoyo", 2.25f, 0.4f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FadeAuto, StopHideAndDeactivationEndThePulse) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Light", "rect": {}, "components": [{"type": "Image", "fields": {"m_Color": [1, 1, 1, 0.2]}},
            {"type": "FadeAuto", "fields": {"m_times": 1, "m_PlayOnEnable": false}}]})");
    GameObject* light = screen->Find("Light");
    auto* image = light->GetComponent<engine::Image>();
    auto* pulse = light->GetComponent<FadeAuto>();
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.2f) << "not played on enable";

    pulse->Play();
    h.StepSeconds(0.5);
    // Kept for the comparison after Stop, which must freeze the alpha where it stands, neither
    // finishing the leg nor going back to 0.2.
    const float at = image->Alpha();
    EXPECT_NEAR(at, 0.6f, 2e-2f);
    pulse->Stop();
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(image->Alpha(), at);

    pulse->Play();
    h.StepSeconds(0.2);
    // Hide has to act at once, so the alpha is read before another frame runs. The second read,
    // half a second later, shows that the pulse was ended as well: a live one would lift the alpha
    // off 0 again.
    pulse->Hide();
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);

    pulse->Play();
    h.StepSeconds(0.2);
    light->SetActive(false);
    EXPECT_FALSE(engine::IsTweening(image));
}

TEST(VKMFloatMove, FloatersStartAtTheirOwnRandomMomentsWithinTenSeconds) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "A", "rect": {"anchoredPosition": [10, 20]},
         "components": [{"type": "VKMFloatMove", "fields": {"m_Move": [10, 60], "m_MoveTimes": 2}}]},
        {"name": "B", "rect": {"anchoredPosition": [-30, 0]},
         "components": [{"type": "VKMFloatMove", "fields": {"m_Move": [-30, 40], "m_MoveTimes": 2}}]},
        {"name": "C", "rect": {"anchoredPosition": [0, 0]},
         "components": [{"type": "VKMFloatMove", "fields": {"m_Move": [0, 50], "m_MoveTimes": 2}}]})");
    GameObject* c = screen->Find("C");
    c->SetActive(false); // its delay runs on regardless
    EXPECT_EQ(screen->Find("A")->GetComponent<VKMFloatMove>()->m_InitPoint, (engine::Vec2{10, 20}));

    const double t0 = engine::Time::GameTime();
    // -1 marks a floater not yet seen tweening. The loop replaces it with the game time after the
    // first frame in which the tween exists, and ends early once both have started.
    std::vector<double> starts(2, -1);
    const char* names[] = {"A", "B"};
    while (engine::Time::GameTime() - t0 < 10.1 && (starts[0] < 0 || starts[1] < 0)) {
        h.StepFrames(1);
        for (int i = 0; i < 2; ++i) {
            GameObject* g = screen->Find(names[i]);
            if (starts[i] < 0 && engine::IsTweening(g->GetComponent<VKMFloatMove>())) {
                starts[i] = engine::Time::GameTime() - t0;
            }
        }
    }
    ASSERT_GE(starts[0], 0);
    ASSERT_GE(starts[1], 0);
    // The limit is ten seconds plus three frames of slack, because a start is noticed only after a
    // whole frame has run.
    EXPECT_LE(starts[0], 10.05);
    EXPECT_LE(starts[1], 10.05);
    EXPECT_NE(starts[0], starts[1]);

    // A and B may both have started early, so ten more seconds are needed to be sure that C's own
    // delay has run out too. C is still inactive here and must have its tween all the same.
    h.StepSeconds(10);
    EXPECT_TRUE(engine::IsTweening(c->GetComponent<VKMFloatMove>()));
}

TEST(VKMFloatMove, FloatsToItsFarPointAndBackForEver) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "A", "rect": {"anchoredPosition": [10, 20]},
         "components": [{"type": "VKMFloatMove", "fields": {"m_Move": [10, 60], "m_MoveTimes": 2}}]})");
    auto* floater = screen->Find("A")->GetComponent<VKMFloatMove>();
    engine::RectTransform* rect = screen->Find("A")->rectTransform();
    // 700 frames are about 11.7 s, more than the longest delay of ten seconds, so the loop ends
    // even if the floater never starts, and the assertion after it then stops the test.
    for (int frames = 0; frames < 700 && !engine::IsTweening(floater); ++frames) {
        EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{10, 20})) << "still waiting to start";
        h.StepFrames(1);
    }
    ASSERT_TRUE(engine::IsTweening(floater));
    // It was made before this frame's tween phase and has stepped once already: 119 more frames make 2 s.
    for (int leg = 0; leg < 4; ++leg) {
        h.StepFrames(leg == 0 ? 119 : 120);
        SCOPED_TRACE("leg " + std::to_string(leg));
        // m_Move is the far point itself, not an offset: y goes from 20 to 60, not to 80, and x
        // stays at 10 because both ends have the same x. Even legs end at the far point, odd legs
        // back at the start.
        EXPECT_NEAR(rect->AnchoredPosition().y, leg % 2 == 0 ? 60 : 20, 0.1f);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 10);
    }
}

// The wait is longer than the longest possible delay, so the start must have come due by then.
// With no object left to ask, the error log is the evidence.
TEST(VKMFloatMove, ADestroyedFloaterNeverStarts) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "A", "rect": {}, "components": [{"type": "VKMFloatMove", "fields": {"m_Move": [0, 60], "m_MoveTimes": 1}}]})");
    GameObject::Destroy(screen->Find("A"));
    h.StepSeconds(11); // the delayed start finds its floater gone
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST(ComponentFloatingText, ATapShowsTheTopTextOfItsId) {
    widgettest::GateFixture f;
    ASSERT_NE(f.AddRootCanvas(), nullptr);
    widgettest::MakeScreen(R"(
        {"name": "Tip", "rect": {"sizeDelta": [100, 100]},
         "components": [{"type": "Image"}, {"type": "ComponentFloatingText", "fields": {"m_TextId": "535"}}]})");
    f.h.Tap("Screen(Clone)/Tip");
    // The tip appears under the UI root and not under the tapped screen, which is why the root
    // canvas is added first. The expected text comes from a lookup by the same id, so the test
    // does not depend on wording or language.
    EXPECT_EQ(f.h.ReadText("UIRoot(Clone)/Region/TopTip/Text"), LanguageManager::GetText("535"));
}

} // namespace
