/*
 * Checks the debug panel built from the resource template: its scaling to the screen, its named
 * buttons, closing, and a missing template. ShowTindrelDebugPanel makes the panel, but scaling and
 * the initial buttons wait for its first activation, which comes with the next frame. The tests
 * therefore look once before StepFrames and again after it. Objects are reached by path through
 * the harness, starting at the name of the cloned panel.
 */
#include "sdk/TindrelDebugPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayoutGroup.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kPanel = "TindrelDebugPanel(Clone)";

// The default size equals the design size, so tests that don't care about scaling run at factor 1.
engine::testing::HarnessOptions ShippedResources(int width = 1136, int height = 640) {
    engine::testing::HarnessOptions o;
    o.resourcesDir = std::string(VK_SOURCE_ASSETS_DIR) + "/resources";
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

engine::GridLayoutGroup* Grid(engine::testing::Harness& h) {
    return h.Find(std::string(kPanel) + "/DebugPanel/BtnGroup")->GetComponent<engine::GridLayoutGroup>();
}

struct ScreenCase {
    int width;
    int height;
    // Landscape divides the height by 640, and portrait or square divides the width by 1136. At
    // 1080 x 1920 the factor is about 0.95, which turns a 200 wide cell into about 190.
    float factor; // worked out by hand from the 1136 x 640 design size
};

class DebugPanelScale : public ::testing::TestWithParam<ScreenCase> {};

// The template's grid has 200 x 60 cells 12 apart and a close button of scale 1.
TEST_P(DebugPanelScale, CellsSpacingAndCloseButtonFollowTheScreenOnFirstActivation) {
    const ScreenCase& c = GetParam();
    engine::testing::Harness h(ShippedResources(c.width, c.height));
    ASSERT_NE(TindrelDebugPanel::ShowTindrelDebugPanel(), nullptr);
    EXPECT_FLOAT_EQ(Grid(h)->CellSize().x, 200) << "nothing scales before the panel is first activated";
    // The first frame activates the panel, and that is when the factor is applied.
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(Grid(h)->CellSize().x, 200 * c.factor);
    EXPECT_FLOAT_EQ(Grid(h)->CellSize().y, 60 * c.factor);
    EXPECT_FLOAT_EQ(Grid(h)->Spacing().x, 12 * c.factor);
    EXPECT_FLOAT_EQ(Grid(h)->Spacing().y, 12 * c.factor);
    EXPECT_FLOAT_EQ(h.ReadScale(std::string(kPanel) + "/DebugPanel/Btn_Close").x, c.factor);

    engine::GameObject* panel = h.Find(kPanel);
    // Switching off and on again triggers a second activation. At factor 2 a repeated scaling
    // would turn the 400 wide cell into 800. The design-size row can't show this, because
    // multiplying by 1 changes nothing.
    panel->SetActive(false);
    h.StepFrames(1);
    panel->SetActive(true);
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(Grid(h)->CellSize().x, 200 * c.factor) << "a second activation scales nothing again";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DebugPanelScale,
    ::testing::Values(ScreenCase{1136, 640, 1.f},               // the design size
                      ScreenCase{2272, 1280, 2.f},              // landscape: height / 640
                      ScreenCase{1080, 1920, 1080.f / 1136.f},  // portrait: width / 1136
                      ScreenCase{1000, 1000, 1000.f / 1136.f}), // square counts as portrait
    [](const ::testing::TestParamInfo<ScreenCase>& p) {
        return vktest::ParamName({std::to_string(p.param.width) + "x" + std::to_string(p.param.height)});
    });

TEST(DebugPanel, ButtonsAreKeyedByNameOrByTheirCountAndRunTheirAction) {
    engine::testing::Harness h(ShippedResources());
    std::vector<std::string> clicked;
    TindrelDebugPanel* panel = TindrelDebugPanel::ShowTindrelDebugPanel();
    ASSERT_NE(panel, nullptr);
    // Has to be set before the first frame, because the action runs during the first activation.
    panel->SetInitAction([&] {
        // An empty name is replaced by the number of buttons present, so these two get the keys
        // "0" and "1".
        EXPECT_TRUE(TindrelDebugPanel::AddBtn("", [&] { clicked.push_back("first"); }));
        EXPECT_TRUE(TindrelDebugPanel::AddBtn("", {}));
        EXPECT_TRUE(TindrelDebugPanel::AddBtn("激励视频", [&] { clicked.push_back("reward"); }));
    });
    EXPECT_TRUE(panel->btns.empty()) << "the buttons come with the first activation";
    h.StepFrames(1);
    std::vector<std::string> keys;
    for (const auto& [key, btn] : panel->btns) {
        keys.push_back(key);
        EXPECT_TRUE(btn->ActiveSelf()) << key;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "激励视频"}));

    EXPECT_FALSE(TindrelDebugPanel::AddBtn("激励视频", [&] { clicked.push_back("second reward"); }));
    // "1" was assigned by counting, not chosen by a caller, but it still blocks the name.
    EXPECT_FALSE(TindrelDebugPanel::AddBtn("1", {})) << "a name may not take a counted key either";
    EXPECT_TRUE(h.Log().Contains("激励视频"));
    EXPECT_EQ(h.Find(std::string(kPanel) + "/DebugPanel/BtnGroup")->ChildCount(), 3u)
        << "a refused name makes nothing";
    EXPECT_FALSE(h.ReadActive(std::string(kPanel) + "/DebugPanel/BtnItem"))
        << "the template button stays hidden";

    const std::string group = std::string(kPanel) + "/DebugPanel/BtnGroup/";
    EXPECT_EQ(h.ReadText(group + "激励视频/Text"), "激励视频");
    EXPECT_EQ(h.ReadText(group + "0/Text"), "") << "an unnamed button shows its (empty) name";
    h.Tap(group + "激励视频");
    h.Tap(group + "0");
    h.Tap(group + "1"); // no action: nothing happens
    // The order follows the taps and not the order of creation, and the refused second action for
    // the same name never ran.
    EXPECT_EQ(clicked, (std::vector<std::string>{"reward", "first"}));
}

TEST(DebugPanel, TheCloseButtonRemovesThePanel) {
    engine::testing::Harness h(ShippedResources());
    ASSERT_NE(TindrelDebugPanel::ShowTindrelDebugPanel(), nullptr);
    h.StepFrames(1);
    h.Tap(std::string(kPanel) + "/DebugPanel/Btn_Close");
    // Gives the removal a frame to complete before the panel is looked up again.
    h.StepFrames(1);
    EXPECT_EQ(h.Find(kPanel), nullptr);
    // The static handle must read as empty once the panel is gone, which is what lets a late
    // AddBtn return false.
    EXPECT_FALSE(TindrelDebugPanel::self);
    EXPECT_FALSE(TindrelDebugPanel::AddBtn("late", {})) << "no panel: nothing to add to";
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST(DebugPanel, AMissingTemplateGivesNoPanelAndALogLine) {
    engine::testing::HarnessOptions o;
    // Points at a folder without the template, so the load fails and the caller gets null instead
    // of a broken panel.
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/tests/fixtures/no-such-resources";
    engine::testing::Harness h(o);
    EXPECT_EQ(TindrelDebugPanel::ShowTindrelDebugPanel(), nullptr);
    EXPECT_TRUE(h.Log().Contains("TindrelDebugPanel"));
}

} // namespace
