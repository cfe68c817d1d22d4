/*
 * Checks how the root canvas fits itself to the screen and how its black layer fades and holds
 * input. The fit is read for each screen size straight after start-up, from the values the canvas
 * has set. The black layer is driven with ShowBlack and HideBlack while the harness clock is
 * stepped, and its alpha, touch blocking and callbacks are read between the steps.
 */
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "support/ParamNames.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vktest::kRegion;
using vktest::RootCanvas;

// One screen size and the values expected for it. In the rows, b is the aspect over 1.775 but not
// below 1, fullSize is 1136 x 640 times b, and moveScale is height / 640. For 2340 x 1080 that
// gives 2.1667 / 1.775 = 1.22066, then 1386.67 x 781.22, and 1080 / 640 = 1.6875.
struct FitCase {
    int width, height;
    float aspect;
    float match;
    float b;
    engine::Vec2 fullSize;
    float moveScale;
    bool clip;
    bool pad;
};

class RootCanvasFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(RootCanvasFit, MatchesTheReferenceTable) {
    const FitCase& c = GetParam();
    RootCanvas rc(c.width, c.height);
    ASSERT_NE(rc.root, nullptr);
    UIRoot& r = *rc.root;
    EXPECT_NEAR(r.m_ScreenAspect, c.aspect, 1e-4f);
    // A match of 1 follows the height and 0 the width; the rows have 0 for the 4:3 screens, which
    // are narrower than the reference.
    EXPECT_NEAR(r.GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), c.match, 1e-6f);
    EXPECT_NEAR(r.m_FullScreenScale.x, c.b, 1e-5f);
    EXPECT_NEAR(r.m_FullScreenSize.x, c.fullSize.x, 0.01f);
    EXPECT_NEAR(r.m_FullScreenSize.y, c.fullSize.y, 0.01f);
    EXPECT_NEAR(r.m_screenMovescale, c.moveScale, 1e-5f);
    EXPECT_EQ(r.m_UIRectMask2D->Enabled(), c.clip);
    EXPECT_EQ(r.IsPad, c.pad);
    // The black layer covers the full-cover box.
    EXPECT_NEAR(r.m_LoadingBg->rectTransform()->SizeDelta().x, c.fullSize.x, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RootCanvasFit,
    ::testing::Values(
        FitCase{1920, 1080, 1.7778f, 1, 1.00156f, {1137.78f, 641.00f}, 1.6875f, true, false},
        FitCase{1024, 768, 1.3333f, 0, 1, {1136, 640}, 1.2f, true, true},
        FitCase{2048, 1536, 1.3333f, 0, 1, {1136, 640}, 2.4f, true, true},
        FitCase{2340, 1080, 2.1667f, 1, 1.22066f, {1386.67f, 781.22f}, 1.6875f, false, false},
        // Exactly the reference: the height is matched, every value is the reference one.
        FitCase{1136, 640, 1.775f, 1, 1, {1136, 640}, 1, true, false},
        // The clip mask's edge: 1.8 keeps it, 1.81 drops it.
        FitCase{
            1800, 1000, 1.8f, 1, 1.8f / 1.775f, {1800 * 0.64f, 640 * 1.8f / 1.775f}, 1.5625f, true, false},
        FitCase{1810,
                1000,
                1.81f,
                1,
                1.81f / 1.775f,
                {1810 * 0.64f, 640 * 1.81f / 1.775f},
                1.5625f,
                false,
                false}),
    [](const ::testing::TestParamInfo<FitCase>& p) {
        // gtest needs a different name for each row, so two rows with the same size would clash.
        return vktest::ParamName({std::to_string(p.param.width) + "x" + std::to_string(p.param.height)});
    });

TEST(RootCanvasBlack, FadeBlocksTouchesUntilTheHideEnds) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    const std::string black = std::string(kRegion) + "LoadingBg";
    int shown = 0;
    // Touches are blocked as soon as ShowBlack returns, while the layer is still fully clear.
    rc.root->ShowBlack(0.5f, [&] { ++shown; });
    EXPECT_TRUE(rc.h->ReadRaycastTarget(black));
    EXPECT_NEAR(rc.h->ReadAlpha(black), 0.f, 1e-4f);
    rc.h->StepSeconds(0.25);
    EXPECT_NEAR(rc.h->ReadAlpha(black), 0.5f, 0.05f); // linear
    EXPECT_EQ(shown, 0);
    rc.h->StepSeconds(0.3);
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(rc.h->ReadAlpha(black), 1.f, 1e-4f);
    // A tap on the screen hits the black layer, not what lies under it.
    EXPECT_EQ(rc.h->HitAt({568, 320}), rc.h->Find(black));

    rc.root->HideBlack(0.5f, nullptr); // a null callback still frees the input
    rc.h->StepSeconds(0.25);
    EXPECT_TRUE(rc.h->ReadRaycastTarget(black));
    rc.h->StepSeconds(0.3);
    EXPECT_FALSE(rc.h->ReadRaycastTarget(black));
    EXPECT_NEAR(rc.h->ReadAlpha(black), 0.f, 1e-4f);
    EXPECT_NE(rc.h->HitAt({568, 320}), rc.h->Find(black));
    EXPECT_TRUE(rc.h->ReadActive(black)); // the layer stays active
}

TEST(RootCanvasBlack, ZeroTimeWithoutTextIsBlackAndCallsBeforeReturning) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    bool called = false;
    rc.root->ShowBlack(0, [&] { called = true; });
    // No frame has been stepped yet, so the callback must have run inside ShowBlack itself.
    EXPECT_TRUE(called);
    const std::string black = std::string(kRegion) + "LoadingBg";
    EXPECT_NEAR(rc.h->ReadAlpha(black), 1.f, 1e-6f);
    rc.h->StepSeconds(2);
    EXPECT_TRUE(rc.h->ReadRaycastTarget(black)); // nothing but a HideBlack frees it
}

// Two shows need two hides. The second fade starts at 0.1 s, the first hide is called at 0.3 s for
// 0.2 s, and at 0.6 s input is still blocked. The second hide then takes 0.3 s, and at 1.0 s input
// is free.
TEST(RootCanvasBlack, OverlappingFadesFreeInputOnlyWhenTheLastHideEnds) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    const std::string black = std::string(kRegion) + "LoadingBg";
    rc.root->ShowBlack(0.2f, nullptr);
    rc.h->StepSeconds(0.1);
    rc.root->ShowBlack(0.5f, nullptr); // a second user takes the layer before the first hides it
    rc.h->StepSeconds(0.2);
    rc.root->HideBlack(0.2f, nullptr);
    rc.h->StepSeconds(0.3);
    EXPECT_TRUE(rc.h->ReadRaycastTarget(black)) << "the second user still expects the screen held";
    rc.root->HideBlack(0.3f, nullptr);
    rc.h->StepSeconds(0.4);
    EXPECT_FALSE(rc.h->ReadRaycastTarget(black));
}

} // namespace
