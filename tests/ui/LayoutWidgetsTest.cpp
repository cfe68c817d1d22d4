// Geometry of the line between two points and of the collider sized to its rect.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "support/ParamNames.h"
#include "ui/ColliderAuto.h"
#include "ui/DrawLineUseImage.h"
#include "ui/WidgetTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;

// Both points are anchored positions under the Points object. Nothing between them and the line
// sets a scale or a turn, so their plain distance is also the expected width of the line's rect.
struct LineCase {
    engine::Vec2 p1, p2;
    float length;   // hand-computed distance
    // For (0, 0) to (30, -40) the angle is -53.1301 degrees, which reads back as 360 - 53.1301 =
    // 306.8699.
    float rotation; // degrees, as the rect reads it back in [0, 360)
};

class DrawLineBetweenPoints : public ::testing::TestWithParam<LineCase> {};

TEST_P(DrawLineBetweenPoints, StartsAtPoint1PointsAtPoint2AndIsLineWidthThick) {
    const LineCase& c = GetParam();
    engine::testing::Harness h;
    auto pos = [](engine::Vec2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; };
    // Points is shifted by (-100, -50), so copying A's anchored position straight to the line
    // would miss it; the start has to go through world space. Line begins away from both points at
    // three times its size, which shows that position and scale are reset.
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Holder", "rect": {"sizeDelta": [10, 10]},
         "components": [{"type": "DrawLineUseImage", "fields": {
             "Point1": "Screen/Points/A", "Point2": "Screen/Points/B",
             "Line": "Screen/Line"}}]},
        {"name": "Points", "rect": {"anchoredPosition": [-100, -50]}, "children": [
            {"name": "A", "rect": {"anchoredPosition": )" +
                                                pos(c.p1) + R"(, "sizeDelta": [8, 8]}},
            {"name": "B", "rect": {"anchoredPosition": )" +
                                                pos(c.p2) + R"(, "sizeDelta": [8, 8]}}]},
        {"name": "Line", "rect": {"anchoredPosition": [300, 300], "scale": [3, 3, 1]},
         "components": [{"type": "Image"}]})");
    ASSERT_NE(screen, nullptr);
    h.StepFrames(1);

    GameObject* line = screen->Find("Holder/Line");
    ASSERT_NE(line, nullptr) << "the line moves under the holder";
    engine::RectTransform* rt = line->rectTransform();
    // With the pivot in the middle of the left edge, the rect turns about Point1 and its width
    // grows towards Point2 alone.
    EXPECT_EQ(rt->Pivot(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(rt->LocalScale(), engine::Vec3::One());
    EXPECT_FALSE(line->GetComponent<engine::Image>()->RaycastTarget());
    EXPECT_NEAR(rt->SizeDelta().x, c.length, 1e-3f);
    // The fixture gives no width, so 15 is the component's default thickness.
    EXPECT_FLOAT_EQ(rt->SizeDelta().y, 15);
    EXPECT_NEAR(rt->LocalEulerAngles().z, c.rotation, 1e-3f);
    // A rect's position is that of its pivot, here the start of the line, so it can be compared
    // with A directly.
    const engine::Vec3 start = rt->Position();
    const engine::Vec3 a = screen->Find("Points/A")->transform().Position();
    EXPECT_NEAR(start.x, a.x, 1e-3f);
    EXPECT_NEAR(start.y, a.y, 1e-3f);

    // The far end of the drawn rect sits on Point2.
    const auto corners = rt->GetWorldCorners();
    // Corners 2 and 3 are the two right-hand ones. Their midpoint cancels the thickness and leaves
    // the end of the centre line.
    const engine::Vec2 farEnd = (corners[2] + corners[3]) * 0.5f;
    const engine::Vec3 b = screen->Find("Points/B")->transform().Position();
    EXPECT_NEAR(farEnd.x, b.x, 1e-2f);
    EXPECT_NEAR(farEnd.y, b.y, 1e-2f);

    // It follows the points every frame.
    screen->Find("Points/B")->rectTransform()->SetAnchoredPosition(c.p1 + engine::Vec2{0, 30});
    // Point2 now lies 30 straight above Point1, so whatever the case, the next frame must give
    // length 30 and 90 degrees.
    h.StepFrames(1);
    EXPECT_NEAR(rt->SizeDelta().x, 30, 1e-3f);
    EXPECT_NEAR(rt->LocalEulerAngles().z, 90, 1e-3f);
}

// The cases cover a diagonal (100 times the root of 2), a line running left, where the angle is
// 180 rather than a negative width, and a downward 30-40-50 triangle.
INSTANTIATE_TEST_SUITE_P(Geometry, DrawLineBetweenPoints,
                         ::testing::Values(LineCase{{0, 0}, {100, 100}, 141.4214f, 45},
                                           LineCase{{20, 10}, {-30, 10}, 50, 180},
                                           LineCase{{0, 0}, {30, -40}, 50, 306.8699f}),
                         [](const ::testing::TestParamInfo<LineCase>& p) {
                             const LineCase& c = p.param;
                             // gtest takes only letters, digits and underscores in these names, so
                             // a coordinate such as -30 cannot go in as it is.
                             return vktest::ParamName(
                                 {"from", vktest::NumberPart(c.p1.x), vktest::NumberPart(c.p1.y), "to",
                                  vktest::NumberPart(c.p2.x), vktest::NumberPart(c.p2.y)});
                         });

TEST(DrawLineUseImage, MissingPointsAreLoggedOnceAndDrawNothing) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Holder", "components": [{"type": "DrawLineUseImage", "fields": {"Line": "Screen/Line"}}]},
        {"name": "Line", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]})");
    // Five frames with a single log line show that the complaint is not repeated on each update.
    h.StepFrames(5);
    EXPECT_EQ(h.Log().Count("misses its line or a point"), 1);
    // The line still moves under the holder, and its 40 x 40 rect is collapsed to zero so that the
    // image covers nothing.
    EXPECT_EQ(screen->Find("Holder/Line")->rectTransform()->SizeDelta(), (engine::Vec2{0, 0}));
}

TEST(ColliderAuto, TheBoxTakesTheRectSizeLessTheExcursion) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Own", "rect": {"sizeDelta": [200, 80]},
         "components": [{"type": "BoxCollider2D"}, {"type": "ColliderAuto", "fields": {"m_Excursion": [20, 10]}}]},
        {"name": "Other", "rect": {"sizeDelta": [64, 32]}},
        {"name": "Set", "rect": {"sizeDelta": [10, 10]},
         "components": [{"type": "BoxCollider2D"},
                        {"type": "ColliderAuto", "fields": {"m_Trans": "Screen/Other"}}]},
        {"name": "NoBox", "rect": {"sizeDelta": [50, 50]}, "components": [{"type": "ColliderAuto"}]})");
    // The excursion is taken off once per axis, not once per side: 200 - 20 = 180 and 80 - 10 =
    // 70. No frame is stepped, so the size is already set when the screen has been built.
    EXPECT_EQ(screen->Find("Own")->GetComponent<engine::BoxCollider2D>()->Size(), (engine::Vec2{180, 70}));
    // m_Trans replaces the object's own rect as the source: the box gets Other's 64 x 32, not 10 x
    // 10.
    EXPECT_EQ(screen->Find("Set")->GetComponent<engine::BoxCollider2D>()->Size(), (engine::Vec2{64, 32}));
    EXPECT_TRUE(h.Log().Contains("ColliderAuto on Screen(Clone)/NoBox has no UI rect or no box collider"));
}

} // namespace
