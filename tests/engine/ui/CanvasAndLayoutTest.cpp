// Canvas scaling, screen conversions and layout groups.
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vec2;

// A match of 0 keeps the canvas 1136 units wide, 1 keeps it 640 high, and values between blend the
// two scales. The canvas size is the screen size divided by the scale: 2340 / 1.6875 = 1386.67.
struct ScalerCase {
    int width;
    int height;
    float match;
    float scale;     // screen pixels per canvas unit
    Vec2 canvasSize; // canvas units
};

class ScalerAt : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerAt, SizesTheRootCanvasToTheScreen) {
    const ScalerCase& c = GetParam();
    // The screen size has to be set before the harness is built, so each row starts an engine of
    // its own.
    engine::testing::HarnessOptions o;
    o.screenWidth = c.width;
    o.screenHeight = c.height;
    engine::testing::Harness h(o);
    GameObject* root = GameObject::Create("Root", nullptr, true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    // The scaler's result is read after a frame has run, not straight after the match is set.
    h.StepFrames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(root->rectTransform()->Width(), c.canvasSize.x, 0.01f);
    EXPECT_NEAR(root->rectTransform()->Height(), c.canvasSize.y, 0.01f);
    // Canvas units become world units at 0.01.
    EXPECT_FLOAT_EQ(root->transform().LossyScale().x, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScalerAt,
    ::testing::Values(ScalerCase{1136, 640, 1, 1, {1136, 640}},                 // the reference screen
                      ScalerCase{1920, 1080, 1, 1.6875f, {1137.7778f, 640}},    // 1080 / 640
                      ScalerCase{1024, 768, 0, 0.9014085f, {1136, 852.0f}},     // 1024 / 1136, width kept
                      ScalerCase{2340, 1080, 1, 1.6875f, {1386.6667f, 640}},    // wide phone, height kept
                      ScalerCase{2340, 1080, 0, 2.0598592f, {1136, 524.3077f}}, // wide phone, width kept
                      // half way in log space: sqrt(1.6875 * 2.0598592)
                      ScalerCase{2340, 1080, 0.5f, 1.864406f, {1255.0909f, 579.2749f}}),
    [](const ::testing::TestParamInfo<ScalerCase>& p) {
        // The match value belongs in the name because three rows share the 2340 x 1080 screen and
        // gtest needs unique names.
        return vktest::ParamName({std::to_string(p.param.width) + "x" + std::to_string(p.param.height),
                                  "match", vktest::NumberPart(p.param.match)});
    });

TEST(CanvasScaler, MatchCanChangeAtRunTime) {
    engine::testing::HarnessOptions o;
    o.screenWidth = 1024;
    o.screenHeight = 768;
    engine::testing::Harness h(o);
    GameObject* root = GameObject::Create("Root", nullptr, true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(1);
    h.StepFrames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), 1.2f, 1e-4f); // 768 / 640
    // Switches from height to width on the live canvas; the new scale is expected one frame later.
    scaler->SetMatchWidthOrHeight(0);
    h.StepFrames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), 1024.f / 1136.f, 1e-4f);
}

// Shared by both conversion tests. Corner hangs from the top-right corner by anchors and pivot,
// while Tilted gives no anchors and is expected 200 units right of the centre. With a match of 1
// the scale is the screen height over 640.
constexpr const char* kPanel = R"({
  "name": "Ui",
  "rect": {},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"m_MatchWidthOrHeight": 1}}],
  "children": [
    {"name": "Corner", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                "anchoredPosition": [-10, -10], "sizeDelta": [100, 50]}},
    {"name": "Tilted", "rect": {"anchoredPosition": [200, 0], "sizeDelta": [100, 100], "rotation": [0, 0, 90],
                                "scale": [2, 1, 1]}}
  ]
})";

TEST(ScreenConversions, ScreenLocalAndWorldAgree) {
    engine::testing::HarnessOptions o;
    o.screenWidth = 1920;
    o.screenHeight = 1080;
    engine::testing::Harness h(o);
    // Stops the test if the template fails to load, since the lookups below dereference what they
    // find.
    ASSERT_NE(engine::Templates::InstantiateText(kPanel, "panel"), nullptr);
    h.StepFrames(1);
    auto* corner = h.Find("Ui(Clone)/Corner")->rectTransform();
    // The corner's pivot sits 10 canvas units (16.875 px) in from the top-right screen corner.
    Vec2 s = engine::RectTransformUtility::LocalPointToScreen(*corner, {0, 0});
    EXPECT_NEAR(s.x, 1920 - 16.875f, 0.01f);
    EXPECT_NEAR(s.y, 1080 - 16.875f, 0.01f);

    Vec2 local;
    // The offsets are 50 and 25 canvas units at 1.6875 pixels each. The pivot is the rect's
    // top-right corner, so points inside it have negative local coordinates.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *corner, {1920 - 16.875f - 84.375f, 1080 - 16.875f - 42.1875f}, nullptr, local));
    EXPECT_NEAR(local.x, -50, 0.01f);
    EXPECT_NEAR(local.y, -25, 0.01f);
    // On screen the rect spans about x 1734 to 1903 and y 979 to 1063. The first point lies just
    // inside; the second falls in the 10-unit margin between the rect and the screen corner.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*corner, {1900, 1060}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*corner, {1915, 1075}));

    // A rotated, scaled rect: local (+50, 0) is 100 units up on the canvas (x scale 2, turned 90 degrees).
    auto* tilted = h.Find("Ui(Clone)/Tilted")->rectTransform();
    Vec2 up = engine::RectTransformUtility::LocalPointToScreen(*tilted, {50, 0});
    EXPECT_NEAR(up.x, 960 + 200 * 1.6875f, 0.05f);
    EXPECT_NEAR(up.y, 540 + 100 * 1.6875f, 0.05f);

    // World space is canvas units times 0.01; the screen centre is the world origin.
    engine::Vec3 w = engine::RectTransformUtility::ScreenToWorldPoint({960 + 168.75f, 540});
    // 168.75 pixels / 1.6875 = 100 canvas units, which is 1 world unit.
    EXPECT_NEAR(w.x, 1.f, 1e-4f);
    EXPECT_NEAR(w.y, 0.f, 1e-4f);
    // The way back, with no camera given: 0.5 world units are 50 canvas units, or 84.375 pixels.
    Vec2 back = engine::RectTransformUtility::WorldToScreenPoint(nullptr, {1.f, 0.5f, 0});
    EXPECT_NEAR(back.x, 960 + 168.75f, 0.01f);
    EXPECT_NEAR(back.y, 540 + 84.375f, 0.01f);
}

TEST(ScreenConversions, CameraModesMoveTheCameraButMapTheSame) {
    engine::testing::Harness h;
    ASSERT_NE(engine::Templates::InstantiateText(kPanel, "panel"), nullptr);
    GameObject* camObj = GameObject::Create("UICamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    // An active camera becomes the main one without being set as such; deactivating its object at
    // the end leaves none.
    EXPECT_EQ(engine::Camera::Main(), cam);
    EXPECT_FLOAT_EQ(camObj->transform().LocalPosition().z, -5000.f);
    engine::Vec3 ortho = cam->WorldToScreenPoint({1, 1, 0});
    // The switch moves the camera along z, yet points on the z = 0 plane must land on the same
    // pixels in both modes.
    cam->SetOrthographic(false);
    EXPECT_FLOAT_EQ(camObj->transform().LocalPosition().z, -554.3f);
    engine::Vec3 persp = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_NEAR(ortho.x, persp.x, 1e-4f);
    EXPECT_NEAR(ortho.y, persp.y, 1e-4f);
    // The default harness screen is 1136 x 640, so the centre is at (568, 320) and the scale is 1;
    // one world unit is then 100 pixels.
    EXPECT_NEAR(ortho.x, 568 + 100, 1e-3f);
    EXPECT_NEAR(ortho.y, 320 + 100, 1e-3f);
    engine::Vec3 world = cam->ScreenToWorldPoint({668, 420, 0});
    EXPECT_NEAR(world.x, 1, 1e-4f);
    EXPECT_NEAR(world.y, 1, 1e-4f);
    // 60 degrees at 554.3 frames 640 units of height: tan(30) * 554.3 = 320.
    EXPECT_NEAR(std::tan(30 * engine::kDeg2Rad) * 554.3f, 320.f, 0.05f);
    camObj->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

// A 400-high vertical list: three 100 x 50 rows, spacing 10, padding top 20; the middle one ignores
// layout and keeps its own place.
constexpr const char* kList = R"({
  "name": "Ui",
  "rect": {},
  "components": [{"type": "Canvas"}],
  "children": [{
    "name": "List",
    "rect": {"sizeDelta": [300, 400]},
    "components": [{"type": "VerticalLayoutGroup", "fields": {"m_Spacing": 10, "m_Padding": {"m_Top": 20, "m_Left": 5},
                     "m_ChildForceExpandHeight": false, "m_ChildForceExpandWidth": false}}],
    "children": [
      {"name": "A", "rect": {"sizeDelta": [100, 50]}},
      {"name": "Free", "rect": {"anchoredPosition": [77, 77], "sizeDelta": [10, 10]},
       "components": [{"type": "LayoutElement", "fields": {"m_IgnoreLayout": true}}]},
      {"name": "B", "rect": {"sizeDelta": [100, 50]}},
      {"name": "C", "rect": {"sizeDelta": [100, 50]}}
    ]
  }]
})";

// Top edge of a child in its parent's rect space (parent pivot centred, 400 high: top at +200).
float TopOf(engine::RectTransform* rt) {
    // The local position is that of the pivot and the rect is measured from the pivot, so their
    // sum is the edge whatever the pivot is.
    return rt->LocalPosition().y + rt->GetRect().YMax();
}
float LeftOf(engine::RectTransform* rt) {
    return rt->LocalPosition().x + rt->GetRect().x;
}

TEST(VerticalLayout, StacksFromTheTopWithSpacingAndSkipsIgnoredChildren) {
    engine::testing::Harness h;
    GameObject* ui = engine::Templates::InstantiateText(kList, "list");
    ASSERT_NE(ui, nullptr);
    GameObject* list = ui->Find("List");
    h.StepFrames(1);
    auto rt = [&](const char* n) { return list->Find(n)->rectTransform(); };
    EXPECT_NEAR(TopOf(rt("A")), 200 - 20, 0.01f);
    // Each row takes 50 plus 10 of spacing. B follows A directly although Free sits between them
    // in the hierarchy: an ignored child takes up neither a slot nor spacing.
    EXPECT_NEAR(TopOf(rt("B")), 200 - 20 - 60, 0.01f);
    EXPECT_NEAR(TopOf(rt("C")), 200 - 20 - 120, 0.01f);
    // The list is 300 wide, so its left edge is at -150, and the left padding adds 5.
    EXPECT_NEAR(LeftOf(rt("A")), -150 + 5, 0.01f);
    EXPECT_EQ(rt("Free")->AnchoredPosition(), Vec2(77, 77));

    // Deactivating a child closes the gap on the next layout pass; code may move children in between.
    list->Find("A")->SetActive(false);
    h.StepFrames(1);
    // B moves up into the slot A had, at 200 - 20.
    EXPECT_NEAR(TopOf(rt("B")), 180, 0.01f);
    // Moving a child does not mark the group as changed, so the position stays until something
    // else causes a layout pass.
    rt("C")->SetAnchoredPosition({500, 500});
    h.StepFrames(2);
    EXPECT_EQ(rt("C")->AnchoredPosition(), Vec2(500, 500)); // nothing changed in the group: no rebuild
    // A new child arrives at the end.
    GameObject* d = GameObject::Create("D", list, true);
    d->rectTransform()->SetSizeDelta({100, 50});
    h.StepFrames(1);
    // Adding D causes that pass, which also pulls C back from (500, 500) into the second slot, 180
    // - 60. D comes third at 60.
    EXPECT_NEAR(TopOf(rt("C")), 120, 0.01f);
    EXPECT_NEAR(TopOf(d->rectTransform()), 60, 0.01f);
}

TEST(HorizontalLayout, CentresARowThatDoesNotFill) {
    engine::testing::Harness h;
    GameObject* canvas = GameObject::Create("Ui", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    GameObject* row = GameObject::Create("Row", canvas, true);
    row->rectTransform()->SetSizeDelta({400, 100});
    for (const char* n : {"A", "B"}) {
        GameObject::Create(n, row, true)->rectTransform()->SetSizeDelta({100, 40});
    }
    // Added after the children exist, so the group has to pick up those already there.
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    group->SetSpacing(20);
    h.StepFrames(1);
    // Force-expand is on by default: the 180 spare units (400 - 100 - 20 - 100) widen both slots by 90,
    // so the slots are 190 wide, at 0 and 210, and each child is centred in its slot.
    auto* a = row->Find("A")->rectTransform();
    auto* b = row->Find("B")->rectTransform();
    // That is -200 + 45 = -155 for A; B starts one slot and one gap further on, at -200 + 210 + 45
    // = 55.
    EXPECT_NEAR(LeftOf(a), -200 + (190 - 100) * 0.5f, 0.01f);
    EXPECT_NEAR(LeftOf(b), -200 + 210 + (190 - 100) * 0.5f, 0.01f);
    EXPECT_NEAR(a->LocalPosition().y, 0, 0.01f); // centred vertically
}

TEST(GridLayout, FillsRowsFromTheTopLeft) {
    engine::testing::Harness h;
    GameObject* canvas = GameObject::Create("Ui", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    GameObject* grid = GameObject::Create("Grid", canvas, true);
    grid->rectTransform()->SetSizeDelta({330, 400});
    auto* g = grid->AddComponent<engine::GridLayoutGroup>();
    g->SetCellSize({100, 60});
    g->SetSpacing({10, 5});
    // Here the children come after the group, and none is given a size; the grid sets it, as the
    // width and height checks show.
    for (int i = 0; i < 5; ++i) {
        GameObject::Create("Cell" + std::to_string(i), grid, true);
    }
    h.StepFrames(1);
    // Three columns fit in 330 (3 x 100 + 2 x 10); cell 4 starts the second row.
    struct Where {
        int cell;
        float left;
        float top;
    };
    // Columns are 110 apart and rows 65, cell size plus spacing. Names count from 0, so Cell3
    // opens the second row and Cell4 stands one column to its right, at -165 + 110 = -55.
    for (Where w : {Where{0, -165, 200}, Where{2, -165 + 220, 200}, Where{3, -165, 200 - 65},
                    Where{4, -165 + 110, 135}}) {
        SCOPED_TRACE(w.cell);
        auto* rt = grid->Find("Cell" + std::to_string(w.cell))->rectTransform();
        EXPECT_NEAR(LeftOf(rt), w.left, 0.01f);
        EXPECT_NEAR(TopOf(rt), w.top, 0.01f);
        EXPECT_NEAR(rt->Width(), 100, 0.01f);
        EXPECT_NEAR(rt->Height(), 60, 0.01f);
    }
    // With two columns instead of three, Cell2 wraps to the start of the second row. Changing the
    // constraint is enough to have the next frame lay the grid out again.
    g->SetConstraint(engine::GridConstraint::FixedColumnCount, 2);
    h.StepFrames(1);
    EXPECT_NEAR(LeftOf(grid->Find("Cell2")->rectTransform()), -165, 0.01f);
    EXPECT_NEAR(TopOf(grid->Find("Cell2")->rectTransform()), 135, 0.01f);
}

} // namespace
