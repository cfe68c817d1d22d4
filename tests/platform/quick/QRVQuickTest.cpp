/*
 * Exercises the two halves of the Quick channel: QRVQuick listens to QuickSDK for login and exit,
 * and QRVQuickAdapter is the interface registered with NativeControl for ads. The tests call the
 * listener and the adapter's callbacks directly, as the native side would, then read the calls,
 * roles, events and notices recorded. A login crosses both halves, because it sends a user record
 * through NativeControl and leaves the role in each component. Both must therefore be created
 * before the login is reported.
 */
#include "platform/quick/QRVQuick.h"

#include "../AdFrontTestSupport.h"
#include "../ads/AdTestSupport.h"
#include "platform/quick/QRVQuickAdapter.h"
#include "sdk/Tools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Sorvane::EventType;
using Sorvane::NativeControl;

TEST(QRVQuick, LoginSendsTheUserRecordAndReportsTheRole) {
    engine::testing::Harness h;
    QRVQuick* quick = QRVQuick::Create();
    QRVQuickAdapter* adapter = QRVQuickAdapter::Create();
    QuickSDK& sdk = QuickSDK::getInstance();
    ASSERT_EQ(sdk.Listener(), quick);

    // A finished start-up asks for the login by itself, which is the "login" that opens the call
    // list checked below.
    sdk.Listener()->onInitSuccess();
    EXPECT_EQ(sdk.CallCount("login"), 1);

    // The quotes and the backslash in the name make the record valid JSON only if it is escaped
    // properly.
    const UserInfo user{"u-77", R"(Ann "the" \Bold)", "tok-secret"};
    sdk.Listener()->onLoginSuccess(user);
    ASSERT_EQ(NativeControl::Instance().Events().size(), 1u);
    const auto& event = NativeControl::Instance().Events()[0];
    EXPECT_EQ(event.type, EventType::USER_INFO);
    // Exceptions are switched off, so bad text gives a value that is not an object and the
    // assertion prints it instead of the parse throwing.
    auto json = nlohmann::json::parse(event.text, nullptr, false);
    ASSERT_TRUE(json.is_object()) << event.text;
    EXPECT_EQ(json.value("userName", ""), user.userName);
    EXPECT_EQ(json.value("userId", ""), user.uid);
    EXPECT_EQ(json.value("token", ""), user.token);

    // The order is part of the check: the role is created before the game is entered, and both
    // calls carry the same role.
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"login", "createRole", "enterGame"}));
    ASSERT_EQ(sdk.Roles().size(), 2u);
    const GameRoleInfo& role = sdk.Roles()[0];
    EXPECT_EQ(role.gameRoleName, user.userName);
    EXPECT_EQ(role.gameRoleID, user.uid);
    EXPECT_EQ(role.serverID, "1");
    EXPECT_EQ(role.gameRoleBalance, "0");
    EXPECT_EQ(role.partyName, "tindrel");
    EXPECT_EQ(role.roleCreateTime, "1767225600") << "the pinned clock in UTC seconds";
    EXPECT_EQ(role.gameRoleGender, "男");
    EXPECT_EQ(role.profession, "tindrel主角");
    EXPECT_EQ(role.partyRoleName, "tindrel游戏");
    EXPECT_EQ(role.friendlist, "无");
    EXPECT_EQ(sdk.Roles()[1].gameRoleID, user.uid) << "the game is entered with the same role";
    EXPECT_EQ(quick->m_GameRoleInfo.gameRoleID, user.uid);
    EXPECT_EQ(adapter->m_GameRoleInfo.gameRoleID, user.uid);

    // Switching account runs before the log is searched, so that path is held to the same silence
    // as the login.
    sdk.Listener()->onSwitchAccountSuccess(user);
    // The name is searched as plain "Ann", which is found even where the quotes after it were
    // escaped.
    for (const char* secret : {"u-77", "Ann", "tok-secret"}) {
        EXPECT_FALSE(h.Log().Contains(secret)) << secret << " reached the log";
    }
}

TEST(QRVQuick, FailuresAlertAndALoginFailureOffersRetry) {
    engine::testing::Harness h;
    QRVQuick::Create();
    QuickSDK& sdk = QuickSDK::getInstance();
    sdk.Listener()->onInitFailed({"no network"});
    sdk.Listener()->onLoginFailed({"denied"});
    EXPECT_EQ(fronttest::Alerts(),
              (std::vector<std::string>{"[提示][QRVQuick initFailed][确定][]", "[提示][登录失败][重试][]"}));
    EXPECT_TRUE(h.Log().Contains("QRVQuick=== : onLoginFailed, message: msg: denied"));
    // No start-up success was reported here, so both logins counted below come from the two retry
    // answers.
    Z_SDK::Tools::OnAlertCallBack("1");
    Z_SDK::Tools::OnAlertCallBack("1");
    EXPECT_EQ(sdk.CallCount("login"), 2) << "each retry logs in again";
}

TEST(QRVQuick, BackKeyGoesToTheChannelsExitDialogOnly) {
    engine::testing::Harness h;
    QRVQuick* quick = QRVQuick::Create();
    quick->OnBackKey();
    EXPECT_EQ(QuickSDK::getInstance().CallCount("exit"), 0);
    QuickSDK::getInstance().SetChannelHasExitDialog(true);
    // The first press made no exit call because the channel had no dialog. With one, the press
    // only opens it; exitGame follows once onExitSuccess reports back.
    quick->OnBackKey();
    EXPECT_EQ(QuickSDK::getInstance().CallCount("exit"), 1);
    quick->onExitSuccess();
    EXPECT_EQ(QuickSDK::getInstance().CallCount("exitGame"), 1);
}

TEST(QRVQuick, EachComponentIsMadeOnce) {
    engine::testing::Harness h;
    EXPECT_EQ(QRVQuick::Create(), QRVQuick::Create());
    EXPECT_EQ(QRVQuickAdapter::Create(), QRVQuickAdapter::Create());
    EXPECT_NE(h.Find("QRVQuickMgr"), nullptr);
    EXPECT_NE(h.Find("QRVQuickAdapter"), nullptr);
    EXPECT_EQ(NativeControl::Instance().Interface(), QRVQuickAdapter::Adapter.Get());
}

struct VideoCase {
    const char* name;
    bool shown;
    void (QRVQuickAdapter::*end)();
    std::vector<std::string> notices;
};

TEST(QRVQuickAdapter, EveryVideoItShowedEndsWithAClose) {
    // The shown flag decides only some ends. A close without a request still raises RewardClose
    // but no RewardComplete, and a failure without a request raises nothing.
    const std::vector<VideoCase> cases = {
        {"watched", true, &QRVQuickAdapter::videoClose, {"RewardComplete", "RewardClose"}},
        {"failed", true, &QRVQuickAdapter::videoFail, {"RewardClose"}},
        {"closed, never asked for", false, &QRVQuickAdapter::videoClose, {"RewardClose"}},
        {"failed, never asked for", false, &QRVQuickAdapter::videoFail, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        QRVQuickAdapter* adapter = QRVQuickAdapter::Create();
        if (c.shown) {
            adapter->ShowRewardAd(ADTYPE::A_Auto);
        }
        adtest::NoticeLog notices;
        (adapter->*c.end)();
        (adapter->*c.end)(); // the native side repeating itself grants nothing more
        std::vector<std::string> expected = c.notices;
        // The end callback ran twice. A repeated close raises RewardClose again without a second
        // reward, so "watched" expects RewardComplete, RewardClose, RewardClose; a repeated
        // failure adds nothing.
        if (c.end == &QRVQuickAdapter::videoClose) {
            expected.push_back("RewardClose");
        }
        EXPECT_EQ(notices.notices, expected);
    }
}

TEST(QRVQuickAdapter, ShowsAndFlagsGoToTheNativeControl) {
    engine::testing::Harness h;
    QRVQuickAdapter* adapter = QRVQuickAdapter::Create();
    NativeControl& control = NativeControl::Instance();
    // The banner is ready before any flag is set, while the video and the interstitial each wait
    // for their own flag.
    EXPECT_TRUE(adapter->IsBannerReady(ADTYPE::A_Auto));
    EXPECT_FALSE(adapter->IsRewardAdReady(ADTYPE::A_Auto));
    control.SetVideoFlag(true);
    EXPECT_TRUE(adapter->IsRewardAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(adapter->IsInterAdReady(ADTYPE::A_Auto));
    control.SetIntersFlag(true);
    EXPECT_TRUE(adapter->IsInterAdReady(ADTYPE::A_Auto));
    EXPECT_TRUE(adapter->IsFullScreenVideoAdReady());

    adapter->ShowBannerAd(ADTYPE::A_Auto);
    adapter->HideBannerAd();
    adapter->ShowInterstitialAd(ADTYPE::A_Auto);
    adapter->ShowRewardAd2();
    std::vector<int> types;
    for (const auto& e : control.Events()) {
        types.push_back(static_cast<int>(e.type));
        EXPECT_EQ(e.text, "");
    }
    // The event types follow the four calls above in order: show banner 1, hide banner 5,
    // interstitial 3, rewarded video 2.
    EXPECT_EQ(types, (std::vector<int>{1, 5, 3, 2}));

    adtest::NoticeLog notices;
    adapter->interstitialClose();
    EXPECT_EQ(notices.notices, std::vector<std::string>{"InterstitialClose"});
    EXPECT_TRUE(h.Log().Contains("interstitial close....."));
}

} // namespace
