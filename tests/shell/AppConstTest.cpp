#include "shell/AppConst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "sdk/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AppConstTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        AppLinks& l = AppLinks::Current();
        l.m_TapTapGame = "https://portal.test/game";
        l.m_TapTapDeveloper = "https://portal.test/maker";
        l.m_GooglePlayGame = "https://store.test/game";
        l.m_GooglePlayDeveloper = "https://store.test/maker";
    }
    void TearDown() override {
        Platform::IsQrv = false;
        AppLinks::Reset();
        engine::Application::Reset();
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
    EXPECT_TRUE(registry.Invoke(links, "OpenLikeUrl"));
    EXPECT_TRUE(registry.Invoke(links, "OpenMoreGameUrl"));
    EXPECT_EQ(engine::Application::OpenedURLs(),
              (std::vector<std::string>{"https://store.test/game", "https://store.test/maker"}));

    AppLinks::Current().m_GooglePlayGame.clear();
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

} // namespace
