// The loading overlay: fade in with a tip, a timed bar, the begin call near the end, fade out.
#include "ui/GameLoading.h"

#include "WidgetTestKit.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ProgressBar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A loading overlay built from a template. The members are set up in the order they are declared,
// each from the ones before it, so the harness must stay first and screen must come before the
// lookups.
struct Overlay {
    engine::testing::Harness h;
    engine::GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Loading", "components": [{"type": "CanvasGroup", "fields": {"m_Alpha": 0}},
                                           {"type": "GameLoading", "fields": {"m_Car": "Screen/Loading/Car"}}],
         "children": [
           {"name": "ProgressBar", "components": [{"type": "Image"}, {"type": "ProgressBar",
                                                  "fields": {"m_BarImage": "Screen/Loading/ProgressBar/Fill"}}],
            "children": [{"name": "Fill", "components": [{"type": "Image", "fields": {"m_Type": "Filled"}}]}]},
           {"name": "Text", "components": [{"type": "Text"}]},
           {"name": "Car", "rect": {"sizeDelta": [40, 20]}, "components": [{"type": "Image"}]}]})");
    engine::GameObject* obj = screen->Find("Loading");
    GameLoading* loading = obj->GetComponent<GameLoading>();
    engine::CanvasGroup* group = obj->GetComponent<engine::CanvasGroup>();
    ProgressBar* bar = screen->Find("Loading/ProgressBar")->GetComponent<ProgressBar>();
};

TEST(GameLoading, FillsOverItsTimeRunsBeginNearTheEndAndEndOnceFadedOut) {
    Overlay o;
    o.h.StepFrames(1);
    EXPECT_EQ(GameLoading::Instance.Get(), o.loading);
    int begins = 0, ends = 0;
    o.loading->ShowLoading([&] { ++begins; }, [&] { ++ends; });
    // Input is blocked from the call on, before the overlay has faded in.
    EXPECT_TRUE(o.group->BlocksRaycasts());
    // The tip may differ from run to run, so the test accepts each of the five ids.
    const std::set<std::string> tips = {"Tips1001", "Tips1002", "Tips1003", "Tips1004", "Tips1005"};
    const std::string tip = o.h.ReadText("Screen(Clone)/Loading/Text");
    EXPECT_TRUE(tips.count(tip)) << tip; // no language table here: the id shows

    o.h.StepSeconds(0.5); // the fade in
    EXPECT_FLOAT_EQ(o.group->Alpha(), 1.f);
    EXPECT_TRUE(o.loading->IsLoading());
    o.h.StepSeconds(1.5); // half of the 3 s
    EXPECT_NEAR(o.bar->Value(), 0.5f, 0.02f);
    // The begin call is due when 15 % of 3 s, or 0.45 s, is left, that is at 2.55 s.
    o.h.StepSeconds(1.1); // 2.6 s of the 3: below 15 % left
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 0);
    o.loading->UpdateCar();
    const engine::Vec2 car = o.h.ReadAnchoredPosition("Screen(Clone)/Loading/Car");
    // The car runs from -200 at an empty bar to 200 at a full one; a value of 0.75 puts it at 100.
    EXPECT_NEAR(car.x, o.bar->Value() * 400.f - 200.f, 1e-3f);
    EXPECT_FLOAT_EQ(car.y, 33.1997f);

    o.h.StepSeconds(0.45); // time up: full bar, fade out
    EXPECT_FALSE(o.loading->IsLoading());
    EXPECT_FLOAT_EQ(o.bar->Value(), 1.f);
    // Time is up, but input stays blocked until the fade out is over.
    EXPECT_TRUE(o.group->BlocksRaycasts());
    o.h.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(o.group->Alpha(), 0.f);
    EXPECT_FALSE(o.group->BlocksRaycasts());
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);

    o.loading->HideLoading(); // the calls are spent
    // Long enough for another fade out, which must not run the end call again.
    o.h.StepSeconds(0.4);
    EXPECT_EQ(ends, 1);
}

} // namespace
