#include "platform/qel/QelSdk.h"

#include "../AdFrontTestSupport.h"
#include "../ads/AdTestSupport.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "platform/ads/AdCtr.h"
#include "platform/qel/QelPublisherStandIn.h"
#include "sdk/Platform.h"
#include "sdk/Tools.h"

#include <gtest/gtest.h>

namespace {

// Bus notices of the publisher's road, in order.
class AccountNotices {
public:
    // Subscribes to five notices with this object as the owner key. They are stored in the order
    // raised, so the tests check sequence as well as content.
    AccountNotices() {
        for (auto name :
             {EventCenterName::RewardComplete, EventCenterName::RewardClose, EventCenterName::AdClose,
              EventCenterName::LoginOut, EventCenterName::SwitchAccount}) {
            EventCenter::AddEvent(this, name, [this, name](const std::any&) {
                notices.emplace_back(EventCenterNameKey(name));
            });
        }
    }
    ~AccountNotices() { EventCenter::RemoveEvent(this); }
    // The callbacks capture this and the subscription is keyed by it, so a copy would hold no
    // subscription of its own and its destructor would have nothing to remove.
    AccountNotices(const AccountNotices&) = delete;
    AccountNotices& operator=(const AccountNotices&) = delete;
    std::vector<std::string> notices;
};

// The publisher's adapter as the start hook makes it. The desktop publisher answers the login only with
// autoLogin, and its videos play on until the test sends their result itself.
QelSdkAdapter& StartPublisher(bool autoLogin) {
    // Set before Create, because creating the adapter already sends the login request that this
    // flag decides whether to answer.
    QelPublisherStandIn::Get().SetAutoLogin(autoLogin);
    engine::AdNetworkStandIn::Get().SetOverlayFrames(100000);
    return *QelSdkAdapter::Create();
}

void Inbound(engine::testing::Harness& h, const std::string& json) {
    h.SendNative("QelReceive", "recieveMessageFromAndroid", json);
    // One frame passes so that the message has been handled before the caller looks at the result.
    h.StepFrames(1);
}

TEST(QelSdk, CreatingTheAdapterTwiceAsksForOneLogin) {
    engine::testing::Harness h;
    QelSdkAdapter* a = &StartPublisher(false);
    QelSdkAdapter* b = QelSdkAdapter::Create();
    // Both calls return the same adapter, and the single type 1 message with empty text shows that
    // the second call did not ask for a login again.
    EXPECT_EQ(a, b);
    auto& publisher = QelPublisherStandIn::Get();
    ASSERT_EQ(publisher.Sent().size(), 1u);
    EXPECT_EQ(publisher.Sent()[0].type, 1);
    EXPECT_EQ(publisher.Sent()[0].text, "");
    ASSERT_NE(h.Find("QelReceive"), nullptr);
    EXPECT_TRUE(h.Find("QelReceive")->Persistent());
}

struct InboundCase {
    const char* name;
    const char* json;
    bool isLogin; // after the message, starting from logged in
    std::vector<std::string> notices;
};

// Each case starts logged in, with no video playing.
TEST(QelSdk, InboundAccountMessages) {
    // Only type 3 clears the login flag; types 5 and 6 raise their notice and leave it set. The
    // two oversized values guard against cutting to 32 bits: 4294967299 would become 3 and clear
    // the flag, and -4294967291 would become 5 and raise LoginOut. Both must be ignored like any
    // unknown type.
    const std::vector<InboundCase> cases = {
        {"start-up done", R"({"type":0,"msg":""})", true, {}},
        {"start-up failed", R"({"type":1,"msg":""})", true, {}},
        {"login success", R"({"type":2,"msg":""})", true, {}},
        {"login failed", R"({"type":3,"msg":""})", false, {}},
        {"exit", R"({"type":4,"msg":""})", true, {}},
        {"logged out", R"({"type":5,"msg":""})", true, {"LoginOut"}},
        {"account switched", R"({"type":6,"msg":""})", true, {"SwitchAccount"}},
        {"type as text", R"({"type":"6","msg":""})", true, {"SwitchAccount"}},
        {"unknown type", R"({"type":8,"msg":""})", true, {}},
        {"not JSON", "type=3", true, {}},
        {"no type", R"({"msg":"1"})", true, {}},
        {"not an object", "[3]", true, {}},
        {"type not a number", R"({"type":"three"})", true, {}},
        {"type beyond 32 bits", R"({"type":4294967299,"msg":""})", true, {}},           // 2^32 + 3
        {"negative type beyond 32 bits", R"({"type":-4294967291,"msg":""})", true, {}}, // -2^32 + 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        StartPublisher(false);
        // Logging in first makes a flag that drops to false visible, since a new receiver starts
        // logged out.
        Inbound(h, R"({"type":2,"msg":""})");
        ASSERT_TRUE(QelReceive::Instance()->isLogin);
        AccountNotices notices;
        Inbound(h, c.json);
        EXPECT_EQ(QelReceive::Instance()->isLogin, c.isLogin);
        EXPECT_EQ(notices.notices, c.notices);
        // Malformed input is dropped without an error in the log, which covers the rows that are
        // not JSON, not an object or lack a usable type.
        EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
    }
}

struct ResultCase {
    const char* code;
    std::vector<std::string> notices;
};

TEST(QelSdk, VideoResultCodes) {
    // Only the exact text "1" earns the reward; "true" and " 1" with its leading space do not.
    // Whatever the code, RewardClose and then AdClose follow, so whoever waits for the end of the
    // video is released.
    const std::vector<ResultCase> cases = {
        {"1", {"RewardComplete", "RewardClose", "AdClose"}},
        {"0", {"RewardClose", "AdClose"}},
        {"", {"RewardClose", "AdClose"}},
        {"true", {"RewardClose", "AdClose"}},
        {" 1", {"RewardClose", "AdClose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("code '") + c.code + "'");
        engine::testing::Harness h;
        QelSdkAdapter& adapter = StartPublisher(false);
        Inbound(h, R"({"type":2,"msg":""})");
        adapter.ShowRewardAd(ADTYPE::A_Auto);
        // Asking for the video sends the publisher exactly one message of type 5.
        EXPECT_EQ(QelPublisherStandIn::Get().SentCount(5), 1);
        AccountNotices notices;
        Inbound(h, std::string(R"({"type":7,"msg":")") + c.code + R"("})");
        EXPECT_EQ(notices.notices, c.notices);
        EXPECT_TRUE(h.Log().Contains(std::string("QelReceive onResult: ") + c.code));
    }
}

TEST(QelSdk, AResultCountsOnlyForAVideoItAskedFor) {
    engine::testing::Harness h;
    QelSdkAdapter& adapter = StartPublisher(false);
    Inbound(h, R"({"type":2,"msg":""})");
    AccountNotices notices;
    Inbound(h, R"({"type":7,"msg":"1"})");
    EXPECT_TRUE(notices.notices.empty()) << "no video was playing";

    // One request allows one result. The first "1" uses it up and the second finds no video
    // pending, so the list holds three notices rather than six.
    adapter.ShowRewardAd(ADTYPE::A_Auto);
    Inbound(h, R"({"type":7,"msg":"1"})");
    Inbound(h, R"({"type":7,"msg":"1"})");
    EXPECT_EQ(notices.notices, (std::vector<std::string>{"RewardComplete", "RewardClose", "AdClose"}))
        << "the repeated result is not a second reward";
}

TEST(QelSdk, AVideoWatchedBeforeTheLoginStillEnds) {
    engine::testing::Harness h;
    QelSdkAdapter& adapter = StartPublisher(false); // the login never comes
    EXPECT_TRUE(adapter.IsRewardAdReady(ADTYPE::A_Auto)) << "readiness is the publisher's video flag";
    // The result below arrives while isLogin is still false, so ending a video must not depend on
    // the login.
    adapter.ShowRewardAd(ADTYPE::A_Auto);
    AccountNotices notices;
    Inbound(h, R"({"type":7,"msg":"1"})");
    EXPECT_FALSE(QelReceive::Instance()->isLogin);
    EXPECT_EQ(notices.notices, (std::vector<std::string>{"RewardComplete", "RewardClose", "AdClose"}));
}

TEST(QelSdk, OnlyTheNativeSideIsHeard) {
    engine::testing::Harness h;
    QelSdkAdapter& adapter = StartPublisher(false);
    // A video is pending here, so the type 7 message below would grant a reward if it were
    // accepted.
    adapter.ShowRewardAd(ADTYPE::A_Auto);
    AccountNotices notices;
    QelReceive* receiver = QelReceive::Instance();
    // The same handler is reached by two roads that bypass native delivery, a direct call and a
    // call by name through the type registry. The first carries a result and the second a login;
    // both are dropped, which gives the count of two.
    receiver->recieveMessageFromAndroid(R"({"type":7,"msg":"1"})");
    engine::TypeRegistry::Instance().Invoke(receiver, "recieveMessageFromAndroid",
                                            engine::MethodArg(std::string(R"({"type":2,"msg":""})")));
    h.StepFrames(1);
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_FALSE(receiver->isLogin);
    EXPECT_EQ(h.Log().Count("a message that did not come from the native side was dropped"), 2);
}

TEST(QelSdk, ReadinessAsksThePublisherEveryTime) {
    engine::testing::Harness h;
    QelSdkAdapter& adapter = StartPublisher(false);
    auto& publisher = QelPublisherStandIn::Get();
    publisher.SetVideoFlag(false);
    EXPECT_FALSE(adapter.IsRewardAdReady(ADTYPE::A_Auto));
    publisher.SetVideoFlag(true);
    EXPECT_TRUE(adapter.IsRewardAdReady(ADTYPE::A_Auto));
    // Two questions led to two queries, so the answer is not cached between calls.
    EXPECT_EQ(publisher.QueryCount("getVideoFlag"), 2);
    // The video flag is still true here, yet interstitials and banners report not ready: the flag
    // speaks for rewarded videos only.
    EXPECT_FALSE(adapter.IsInterAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(adapter.IsBannerReady(ADTYPE::A_Auto));
}

TEST(QelSdk, BackKeyUsesThePublishersDialogWhenItHasOne) {
    engine::testing::Harness h;
    QelSdkAdapter& adapter = StartPublisher(false);
    QelPublisherStandIn::Get().SetSupportExit(true);
    adapter.OnExitGame();
    // The exit request goes out as one message of type 8, and the game shows no alert of its own
    // beside the publisher's dialog.
    EXPECT_EQ(QelPublisherStandIn::Get().SentCount(8), 1);
    EXPECT_TRUE(fronttest::Alerts().empty());
    EXPECT_TRUE(h.Log().Contains("===isSupportExit go in 进入"));
}

TEST(QelSdk, BackKeyWithoutThePublishersDialogAsksToQuit) {
    struct Case {
        const char* button;
        bool quits;
    };
    // Answer "1" is the quit button and "2" the cancel button, in the order the alert lists them.
    for (const Case& c : {Case{"1", true}, Case{"2", false}}) {
        SCOPED_TRACE(c.button);
        engine::testing::Harness h;
        StartPublisher(false);
        fronttest::Trace trace;
        fronttest::StartFront(trace); // the back key reaches the publisher through the front
        AdManager::Instance->ExitGame();
        EXPECT_EQ(QelPublisherStandIn::Get().SentCount(8), 0);
        EXPECT_EQ(fronttest::Alerts(), std::vector<std::string>{"[提示][确认退出游戏?][退出][取消]"});
        EXPECT_TRUE(h.Log().Contains("===isSupportExit 未进入"));
        // Asserted first because the next line calls it.
        ASSERT_TRUE(static_cast<bool>(Z_SDK::Tools::OnAlertCallBack));
        Z_SDK::Tools::OnAlertCallBack(c.button); // the native alert's answer, as the SDK host passes it on
        EXPECT_EQ(engine::Application::QuitRequested(), c.quits);
    }
}

TEST(QelSdkRegister, OffTheDeviceTheHookDoesNothing) {
    engine::testing::Harness h;
    bool started = false;
    // The hook is static and the lambda refers to a local variable, so it is set back to null
    // before the test returns; otherwise a later call would write through a dead reference.
    QelSdkRegister::StartSdk = [&started] { started = true; };
    QelSdkRegister::OnBeforeSceneLoadRuntimeMethod();
    QelSdkRegister::StartSdk = nullptr;
    EXPECT_FALSE(started);
    EXPECT_FALSE(Platform::IsQrv);
    EXPECT_EQ(h.Find("QelReceive"), nullptr);
}

TEST(QelSdkRegister, RegistersWithTheFrontAndSetsTheFlavour) {
    {
        // The inner block ends this harness before the next one is made, so the second half starts
        // with its own state and with a front.
        engine::testing::Harness h;
        QelSdkRegister::RegisterPublisher(); // no front: nothing to register with, and no crash
        EXPECT_TRUE(h.Log().Contains("no ad front yet"));
        EXPECT_TRUE(Platform::IsQrv);
    }
    engine::testing::Harness h;
    fronttest::Trace trace;
    AdManager& front = fronttest::StartFront(trace);
    // Starting the front has already filled the A_QRV entry. Registering again must leave that
    // same pointer in place, log that the entry exists and send no second login.
    AdBase* desktop = front.GetAdCtr()->m_AdDic.Find(ADTYPE::A_QRV);
    QelSdkRegister::RegisterPublisher();
    EXPECT_TRUE(Platform::IsQrv);
    EXPECT_EQ(front.GetAdCtr()->m_AdDic.Find(ADTYPE::A_QRV), desktop);
    EXPECT_TRUE(h.Log().Contains("==  已经创建过了:A_QRV"));
    EXPECT_EQ(QelPublisherStandIn::Get().SentCount(1), 1) << "one adapter, one login";
}

} // namespace
