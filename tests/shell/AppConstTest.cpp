/*
 * Checks which web addresses the shell picks and that its buttons open them. An address comes from
 * the preferences under its HttpLinkNames key, or from the built-in defaults when that key is
 * absent, and Platform::IsQrv chooses between the portal pages and the store pages. The fixture
 * fills four of the settings before each test, and the engine's list of opened URLs shows what a
 * button did.
 */
#include "shell/AppConst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "sdk/Platform.h"
#include "shell/HttpLinkNames.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

class AppConstTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        // A build's own pages, as its settings give them.
        Set(HttpLinkNames::kTapTapGameSetting, "https://portal.test/game");
        Set(HttpLinkNames::kTapTapDeveloperSetting, "https://portal.test/maker");
        Set(HttpLinkNames::kGooglePlayGameSetting, "https://store.test/game");
        Set(HttpLinkNames::kGooglePlayDeveloperSetting, "https://store.test/maker");
    }
    void TearDown() override {
        // The flag is static and outlives the fixture; left true, it would make a later test get
        // the portal pages where it expects the store.
        Platform::IsQrv = false;
        engine::Application::Reset();
    }
    static void Set(std::string_view key, const std::string& url) {
        engine::Preferences::SetString(std::string(key), url);
    }
    engine::testing::Harness h;
};

// This build is no iOS build, so the App Store pages are never chosen here.
TEST_F(AppConstTest, ThePublisherFlavourTakesItsPortalElseTheStore) {
    struct Case {
        bool isQrv;
        const char* like;
        const char* more;
    };
    // The same four settings hold in both rounds, so only the flag can change the answer.
    for (const Case& c : {Case{true, "https://portal.test/game", "https://portal.test/maker"},
                          Case{false, "https://store.test/game", "https://store.test/maker"}}) {
        SCOPED_TRACE(c.isQrv ? "publisher" : "store");
        Platform::IsQrv = c.isQrv;
        EXPECT_EQ(AppConst::LikeUrl(), c.like);
        EXPECT_EQ(AppConst::MoreGameUrl(), c.more);
    }
}

TEST_F(AppConstTest, ButtonsOpenTheLinksThroughTheUrlOpener) {
    auto* links = engine::GameObject::Create("Links")->AddComponent<AppConst>();
    auto& registry = engine::TypeRegistry::Instance();
    // Calls the method by its registered name, so renaming it without its registration fails here.
    EXPECT_TRUE(registry.Invoke(links, "OpenLikeUrl"));
    EXPECT_TRUE(registry.Invoke(links, "OpenMoreGameUrl"));
    EXPECT_EQ(engine::Application::OpenedURLs(),
              (std::vector<std::string>{"https://store.test/game", "https://store.test/maker"}));

    // An empty setting is not an absent one: it stays empty and opens nothing, while a deleted key
    // falls back to the default.
    Set(HttpLinkNames::kGooglePlayGameSetting, "");
    links->OpenLikeUrl();
    EXPECT_EQ(engine::Application::OpenedURLs().size(), 2u) << "an unset address opens nothing";
    EXPECT_TRUE(h.Log().Contains("no address is set"));
}

TEST_F(AppConstTest, EveryDefaultAddressIsSet) {
    AppLinks d = AppLinks::Defaults();
    for (const std::string* url : {&d.m_TapTapGame, &d.m_TapTapDeveloper, &d.m_AppStoreGame,
                                   &d.m_AppStoreDeveloper, &d.m_GooglePlayGame, &d.m_GooglePlayDeveloper}) {
        EXPECT_FALSE(url->empty());
    }
}

TEST_F(AppConstTest, AnUnsetSettingFallsBackToItsBuiltInAddress) {
    // Removes the key SetUp has written, since only an absent key brings the default back.
    engine::Preferences::DeleteKey(std::string(HttpLinkNames::kGooglePlayDeveloperSetting));
    const AppLinks d = AppLinks::Defaults();
    EXPECT_EQ(AppConst::MoreGameUrl(), d.m_GooglePlayDeveloper);
    EXPECT_EQ(AppConst::LikeUrl(), "https://store.test/game") << "the other settings still hold";
    const AppLinks now = AppLinks::Current();
    // SetUp never writes the App Store settings, so this value comes from the defaults, while the
    // next one comes from its setting. The fallback works per address.
    EXPECT_EQ(now.m_AppStoreGame, d.m_AppStoreGame);
    EXPECT_EQ(now.m_TapTapGame, "https://portal.test/game");
}

} // namespace
