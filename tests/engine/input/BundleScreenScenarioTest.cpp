// The pointer scenario on a screen that comes from a bundle built by vkbundle:
// tests/fixtures/bundles/fx_ui holds the PointerScreen template and HalfCut.png, a 20 x 10 sprite whose
// right half is clear (the Front button hit-tests its alpha at 0.1).
#include "engine/assets/AssetDatabase.h"
#include "engine/support/UiTestKit.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using uitest::EventRecorder;
using List = std::vector<std::string>;

const engine::testing::BundleFixtures& UiBundles() {
    static const engine::testing::BundleFixtures fx(VK_BUILD_DIR "/vkbundle",
                                                    VK_SOURCE_DIR "/tests/fixtures/bundles", {"fx_ui"});
    return fx;
}

List Take() {
    List log = EventRecorder::Log();
    EventRecorder::Log().clear();
    return log;
}

TEST(BundleScreenScenario, TapsAndDragsThroughAScreenLoadedFromABundle) {
    ASSERT_TRUE(UiBundles().Ok()) << UiBundles().Output();
    EventRecorder::Register();
    EventRecorder::Log().clear();
    engine::testing::HarnessOptions o;
    o.assetsDir = UiBundles().AssetsDir();
    engine::testing::Harness h(o);
    engine::AssetDatabase::Get().LoadBundle("fx_ui");
    engine::GameObject* screen = engine::AssetDatabase::Get().Instantiate("fx_ui:PointerScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(h.ReadSpriteName("PointerScreen(Clone)/Front"), "HalfCut");
    int frontClicks = 0;
    h.Find("PointerScreen(Clone)/Front")
        ->GetComponent<engine::Button>()
        ->onClick.AddListener(std::function<void()>([&] { ++frontClicks; }));

    // Topmost wins, through the glass that does not block; the inactive cover gets nothing.
    h.Tap("PointerScreen(Clone)/Front", {-50, 0});
    EXPECT_EQ(Take(), (List{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));
    EXPECT_EQ(frontClicks, 1);
    // The clear half of Front's sprite lets the tap through to Back.
    h.Tap("PointerScreen(Clone)/Front", {50, 0});
    EXPECT_EQ(Take(), (List{"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}));
    EXPECT_EQ(frontClicks, 1);

    // The handle is dragged 30 px right and 15 px down in three moves (the first already past the 10 px
    // threshold): begin and first drag come together; the finger stays on the handle, so it clicks too.
    h.Drag("PointerScreen(Clone)/Handle", {30, -15}, 3);
    EXPECT_EQ(Take(), (List{"Handle:enter", "Handle:down", "Handle:begin(10,-5)", "Handle:drag(10,-5)",
                            "Handle:drag(10,-5)", "Handle:drag(10,-5)", "Handle:up", "Handle:click",
                            "Handle:end", "Handle:exit"}));
    // Dragged off the handle: it leaves while pressed, still gets the drags, the up and the end, but no
    // click.
    h.Drag("PointerScreen(Clone)/Handle", {60, 0}, 2);
    EXPECT_EQ(Take(), (List{"Handle:enter", "Handle:down", "Handle:begin(30,0)", "Handle:drag(30,0)",
                            "Handle:exit", "Handle:drag(30,0)", "Handle:up", "Handle:end"}));

    screen->Find("Hidden")->SetActive(true);
    h.Tap("PointerScreen(Clone)/Front", {-50, 0});
    EXPECT_EQ(Take(), (List{"Hidden:enter", "Hidden:down", "Hidden:up", "Hidden:click", "Hidden:exit"}));
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

} // namespace
