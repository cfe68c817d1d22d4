// What the raycaster hits: sorting, groups, masks, per-canvas raycasters.
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::GraphicRaycaster;

// Everything is centred, so the screen centre (568, 320) is under every object.
constexpr const char* kStack = R"({
  "name": "Stack",
  "rect": {},
  "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Popup", "rect": {"sizeDelta": [100, 100]},
     "components": [{"type": "Canvas", "fields": {"m_OverrideSorting": true, "m_SortingOrder": 5}},
                    {"type": "Image"}]},
    {"name": "Panel", "rect": {"sizeDelta": [300, 300]},
     "components": [{"type": "Image"}, {"type": "CanvasGroup", "fields": {"m_BlocksRaycasts": false}}],
     "children": [{"name": "Passive", "rect": {"sizeDelta": [50, 50]}, "components": [{"type": "Image"}]},
                  {"name": "Active", "rect": {"sizeDelta": [40, 40]},
                   "components": [{"type": "Image"},
                                  {"type": "CanvasGroup", "fields": {"m_IgnoreParentGroups": true}}]}]},
    {"name": "Window", "rect": {"sizeDelta": [20, 20]},
     "components": [{"type": "RectMask2D"}],
     "children": [{"name": "Wide", "rect": {"sizeDelta": [600, 10]}, "components": [{"type": "Image"}]}]},
    {"name": "Back", "rect": {"sizeDelta": [1000, 600]}, "components": [{"type": "Image"}]}
  ]
})";

std::vector<std::string> Names(const std::vector<engine::RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) {
        out.push_back(h.gameObject->Name());
    }
    return out;
}

TEST(Raycast, FrontFirstWithSortedCanvasesGroupsAndMasks) {
    engine::testing::Harness h;
    GameObject* root = engine::Templates::InstantiateText(kStack, "stack");
    ASSERT_NE(root, nullptr);
    // Popup comes first in the hierarchy but its canvas sorts above; Panel does not block, but Active
    // ignores that group; Wide is hit inside its mask only; Back is last, so it is drawn on top of
    // everything else of the root canvas.
    EXPECT_EQ(Names(GraphicRaycaster::RaycastAll({568, 320})),
              (std::vector<std::string>{"Popup", "Back", "Wide", "Active"}));
    EXPECT_EQ(GraphicRaycaster::RaycastFront({568, 320}).gameObject.Get(), root->Find("Popup"));
    // Outside the mask Wide is not hit, though its rect reaches there.
    EXPECT_EQ(Names(GraphicRaycaster::RaycastAll({568 + 200, 320})), (std::vector<std::string>{"Back"}));

    root->Find("Popup")->GetComponent<engine::Canvas>()->SetSortingOrder(-1);
    root->Find("Window")->GetComponent<engine::RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(Names(GraphicRaycaster::RaycastAll({568, 320})),
              (std::vector<std::string>{"Back", "Wide", "Active", "Popup"}));
    EXPECT_EQ(Names(GraphicRaycaster::RaycastAll({568 + 200, 320})),
              (std::vector<std::string>{"Back", "Wide"}));
}

TEST(Raycast, RotatedAndScaledRectsAreHitInTheirOwnShape) {
    engine::testing::Harness h;
    GameObject* root = GameObject::Create("Root", nullptr, true);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    GameObject* bar = GameObject::Create("Bar", root, true);
    bar->rectTransform()->SetSizeDelta({200, 20});
    bar->rectTransform()->SetLocalEulerAngles({0, 0, 90}); // now 20 wide, 200 high
    bar->AddComponent<engine::Image>();
    EXPECT_EQ(GraphicRaycaster::RaycastFront({568, 320 + 90}).gameObject.Get(), bar);
    EXPECT_EQ(GraphicRaycaster::RaycastFront({568 + 90, 320}).gameObject.Get(), nullptr);
    bar->rectTransform()->SetLocalScale({1, -3, 1}); // mirrored, 60 wide
    EXPECT_EQ(GraphicRaycaster::RaycastFront({568 + 25, 320}).gameObject.Get(), bar);
}

TEST(Raycast, CanvasWithoutAnEnabledRaycasterTakesNoTouches) {
    engine::testing::Harness h;
    GameObject* root = engine::Templates::InstantiateText(kStack, "stack");
    auto* raycaster = root->GetComponent<GraphicRaycaster>();
    EXPECT_EQ(raycaster->Raycast({568, 320}).size(), 4u);
    raycaster->SetEnabled(false);
    EXPECT_TRUE(GraphicRaycaster::RaycastAll({568, 320}).empty());
    raycaster->SetEnabled(true);
    root->SetActive(false);
    EXPECT_TRUE(GraphicRaycaster::RaycastAll({568, 320}).empty());
}

// Whole subtrees are passed over when none of their rects holds the point: a child far outside its
// parent is still hit, and it is found where it is now, after any change of placement.
TEST(Raycast, FindsChildrenOutsideTheirParentWhereverTheyMove) {
    engine::testing::Harness h;
    GameObject* root = engine::Templates::InstantiateText(R"({
      "name": "Screen", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
      "children": [
        {"name": "Panel", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}],
         "children": [{"name": "Group", "transform": {},
                       "children": [{"name": "Far", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [40, 40]},
                                     "components": [{"type": "Image"}]}]}]}
      ]})", "screen");
    ASSERT_NE(root, nullptr);
    GameObject* far = root->Find("Panel/Group/Far");
    ASSERT_NE(far, nullptr);
    auto front = [](float x, float y) { return GraphicRaycaster::RaycastFront({x, y}).gameObject.Get(); };
    EXPECT_EQ(front(568 + 300, 320), far);
    EXPECT_EQ(front(568 + 200, 320), nullptr);

    far->rectTransform()->SetAnchoredPosition({-250, 100});
    EXPECT_EQ(front(568 + 300, 320), nullptr);
    EXPECT_EQ(front(568 - 250, 320 + 100), far);

    root->Find("Panel")->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(front(568 - 250, 320 + 100), nullptr);
    EXPECT_EQ(front(568 - 500, 320 + 200), far);

    root->Find("Panel/Group")->transform().SetLocalPosition({0, -200, 0}); // twice that on screen
    EXPECT_EQ(front(568 - 500, 320 + 200), nullptr);
    EXPECT_EQ(front(568 - 500, 320 - 200), far);
}

} // namespace
