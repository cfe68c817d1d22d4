/*
 * Covers the ad networks whose creators register nothing: calling them leaves the table empty and
 * their handles null. Their native callback handlers still work when called on an object directly,
 * and turn each callback into notices on the event bus. One network's settings are also read from
 * a channel's resource folder and logged without the key.
 */
#include "platform/ads/DormantAds.h"

#include "../AdFrontTestSupport.h"
#include "AdTestSupport.h"
#include "platform/ads/AdCtr.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every network creator, the two the controller never calls included, leaves a table as it is.
TEST(DormantAds, CreatorsAddNothingAndLeaveTheHandlesNull) {
    engine::testing::Harness h;
    AdTable table;
    OPPOAdsMgr::Create(ADTYPE::A_OPPO, table);
    GDTAdsMgr::Create(ADTYPE::A_GDT, table);
    VIVOAdsMgr::Create(ADTYPE::A_VIVO, table);
    TTAdsMgr::Create(ADTYPE::A_TTAd, table);
    FBAdsMgr::Create(ADTYPE::A_FaceBook, table);
    TanvADManager::Create(ADTYPE::A_TanvAD, table);
    PellorinMgr::Create(ADTYPE::A_QRV, table);
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(OPPOAdsMgr::Instance, nullptr);
    EXPECT_EQ(GDTAdsMgr::adsMgr, nullptr);
    EXPECT_EQ(TanvADManager::Instance, nullptr);
    // This one is reached through a function that yields an object even though nothing was
    // created, so its readiness is checked instead of a null handle.
    EXPECT_FALSE(PellorinMgr::Instance().IsRewardAdLoadReady());
}

// What a build that fills these networks in relies on: each native handler raises its notices, in order.
TEST(DormantAds, NativeHandlersRaiseTheirNotices) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> notices;
    };
    // The cases below hold references to these two objects, which therefore have to outlive the
    // loop.
    OPPOAdsMgr oppo;
    TTAdsMgr tt;
    // The networks differ on reward: OPPO raises the completion and the close from one callback,
    // while TT raises them from two. Merging the handlers would lose or double a RewardClose.
    const std::vector<Case> cases = {
        {"OPPO reward", [&] { oppo.RewardCallBack("1"); }, {"RewardComplete", "RewardClose"}},
        {"OPPO interstitial", [&] { oppo.InterstitialClose(""); }, {"InterstitialClose"}},
        {"TT reward", [&] { tt.RewardCallBack("1"); }, {"RewardComplete"}},
        {"TT reward close", [&] { tt.RewardClose(""); }, {"RewardClose"}},
        {"TT interstitial", [&] { tt.InterstitialClose(""); }, {"InterstitialClose"}},
        {"TT log", [&] { tt.TTCallBack("tt says hi"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness and recorder for each case keep notices from leaking into the next. The
        // recorder is declared second, so it unsubscribes before the harness goes away.
        engine::testing::Harness h;
        adtest::NoticeLog log;
        c.call();
        EXPECT_EQ(log.notices, c.notices);
    }
    engine::testing::Harness h;
    oppo.InitCallBack("");
    tt.InitCallBack("");
    EXPECT_TRUE(oppo.IsInitOk);
    EXPECT_TRUE(tt.IsInitOk);
    tt.TTCallBack("tt says hi");
    EXPECT_TRUE(h.Log().Contains("tt says hi"));
}

// The network's settings are logged for the developer, never with their key.
TEST(DormantAds, TanvConfigurationIsLoggedWithoutItsKey) {
    fronttest::Resources res;
    // The channel name selects the folder the asset is read from, so it must match the XQV in the
    // path written next.
    res.Channel("XQV");
    res.Write("ZSDK/XQV/TanvADAsset.json", R"({"AdAppId": "app-7", "AppKey": "k-secret-1"})");
    engine::testing::Harness h(res.Options());
    auto tanv = TanvADManager::GetTanvADConfig();
    ASSERT_TRUE(tanv.has_value());
    // The caller gets the key intact; leaving it out concerns the logged text alone.
    EXPECT_EQ(tanv->AppKey, "k-secret-1");
    EXPECT_TRUE(h.Log().Contains("==:{"));
    EXPECT_TRUE(h.Log().Contains("app-7"));
    EXPECT_FALSE(h.Log().Contains("k-secret-1"));
}

} // namespace
