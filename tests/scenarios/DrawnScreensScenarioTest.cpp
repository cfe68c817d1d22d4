// The first screens as a player sees them, drawn headless on the built bundles: the logo, the consent
// dialog in Chinese, the office hub and an open pop-up. Every opaque box on screen must be drawn art, the
// atlas must keep the texture switches of a frame low, and a 2x window must draw the 2x pictures.
//
// With VK_SCREENSHOT_DIR set the screens are also written there as PNG (docs/screenshots comes from it).
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/GameManager.h"
#include "support/PastTheTitle.h"
#include "support/PlainBoxes.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"


#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Screens {
    explicit Screens(int width = 1136, int height = 640, const char* lang = "zh-Hans") {
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
        o.language = lang;
        o.screenWidth = width;
        o.screenHeight = height;
        h = std::make_unique<engine::testing::Harness>(o);
        GameManager::CreateGame();
    }
    ~Screens() = default;

    void Shot(const std::string& name) {
        engine::Renderer::Get().Draw();
        if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
            EXPECT_TRUE(h->Screenshot(std::string(dir) + "/" + name + ".png"));
        }
    }
    void AcceptConsent() {
        for (const auto& d : engine::NativeDialogs::Get().Open()) {
            engine::NativeDialogs::Get().Press(d.id, 1);
        }
    }
    std::unique_ptr<engine::testing::Harness> h;
};

using testsupport::PlainBoxes;

TEST(DrawnScreens, TheFirstScreensAreDrawnArt) {
    Screens s;
    s.h->StepSeconds(0.5);
    // The consent dialog wears the UI kit and holds its texts (never baked into the art).
    auto open = engine::NativeDialogs::Get().Open();
    ASSERT_EQ(open.size(), 1u);
    engine::GameObject* panel = s.h->Find("[NativePrivacy]/Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<engine::Image>()->GetSprite(), nullptr);
    EXPECT_EQ(panel->GetComponent<engine::Image>()->GetSprite()->name, "ui_window_frame");
    EXPECT_EQ(s.h->ReadText("[NativePrivacy]/Panel/Title"), open[0].title);
    EXPECT_TRUE(PlainBoxes().empty()) << ::testing::PrintToString(PlainBoxes());
    s.Shot("consent_zh-Hans");

    s.AcceptConsent();
    s.h->StepSeconds(2.0); // the plate has faded in and shone
    EXPECT_TRUE(PlainBoxes().empty()) << ::testing::PrintToString(PlainBoxes());
    s.Shot("logo");

    s.h->StepSeconds(4);
    ASSERT_TRUE(WindowManager::Instance()->GetWindowBase(WindowName::Window_Clinic)->IsOpen);
    EXPECT_TRUE(PlainBoxes().empty()) << ::testing::PrintToString(PlainBoxes());
    engine::Renderer::Get().Draw();
    // The hub's props share one atlas page: far fewer switches than pictures drawn (the labels of the
    // office's buttons and the title over it switch between glyphs and the kit). At 1x the 2x copies
    // are never decoded.
    EXPECT_LE(engine::Renderer::Get().TextureSwitches(), 12);
    auto desk = s.h->Find("GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)/Office/Desk")
                    ->GetComponent<engine::Image>()
                    ->GetSprite();
    ASSERT_TRUE(desk && desk->page);
    EXPECT_TRUE(desk->page->IsDecoded());
    EXPECT_FALSE(desk->page->IsHiResDecoded());
    ASSERT_TRUE(testsupport::PastTheTitle(*s.h));
    s.Shot("hub");

    // A close-up of the calendar in the pop-up frame, as a chapter opens it with the office put away.
    WindowManager::Instance()->CloseWindow(WindowName::Window_Clinic);
    engine::GameObject* layer = s.h->Find("GameManager/UIRoot(Clone)/Region/PopLayer/PopPanel");
    ASSERT_NE(layer, nullptr);
    engine::GameObject* pop = engine::GameObject::Create("Pop_Calendar", layer, true);
    pop->rectTransform()->SetSizeDelta({900, 560});
    auto* popBase = pop->AddComponent<PopBase>();
    engine::GameObject* closeUp = engine::GameObject::Create("CloseUp", pop, true);
    closeUp->rectTransform()->SetSizeDelta({208, 256}); // twice as drawn: the 2x copy is shown
    auto* img = closeUp->AddComponent<engine::Image>();
    img->SetSprite(s.h->Find("GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)/Office/Calendar")
                       ->GetComponent<engine::Image>()
                       ->GetSprite());
    PopMgr::Instance()->OpenPop(popBase);
    s.h->StepSeconds(1);
    EXPECT_TRUE(PlainBoxes().empty()) << ::testing::PrintToString(PlainBoxes());
    s.Shot("pop");
}

TEST(DrawnScreens, ATwiceSizedWindowDrawsTheTwiceSizedPictures) {
    Screens s(2272, 1280, "en");
    s.AcceptConsent();
    s.h->StepSeconds(0.5);
    s.AcceptConsent();
    s.h->StepSeconds(5.5);
    ASSERT_TRUE(WindowManager::Instance()->GetWindowBase(WindowName::Window_Clinic)->IsOpen);
    ASSERT_TRUE(testsupport::PastTheTitle(*s.h));
    s.Shot("hub_2x");
    auto desk = s.h->Find("GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)/Office/Desk")
                    ->GetComponent<engine::Image>()
                    ->GetSprite();
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(desk->page, nullptr);
    EXPECT_TRUE(desk->page->HasHiRes());
    EXPECT_TRUE(desk->page->IsHiResDecoded()) << "drawing at 2x decodes the 2x page";
}

} // namespace
