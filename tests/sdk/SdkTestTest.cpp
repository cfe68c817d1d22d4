/*
 * Drives the SDK's demo buttons inside a ShippedRun and reads the outcome from a text label and
 * the recorded log. Start receives the label, after which notification clicks, events and button
 * calls write their status to it. The second test assigns the label without calling Start, to see
 * how the buttons behave when the SDK isn't running.
 */
#include "sdk/SdkTest.h"

#include "engine/core/GameObject.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/ui/Text.h"
#include "platform/AndroidJavaClassMgr.h"
#include "platform/ads/AdManager.h"
#include "sdk/EventCenter.h"
#include "sdk/SdkHostFixture.h"
#include "sdk/ZSDK.h"

#include <gtest/gtest.h>

namespace {

using SdkDemo = Z_SDK::Test; // inside a TEST, "Test" names the fixture base

engine::Text* Label() {
    engine::GameObject* g = engine::GameObject::Create("DemoLabel", nullptr, true);
    return g->AddComponent<engine::Text>();
}

TEST(SdkDemoHarness, StartRunsTheSdkStartUpOnceAndReportsOnItsLabel) {
    sdk_test::ShippedRun run;
    auto& h = run.H();
    engine::Text* label = Label();
    // The repeated call is deliberate: both start messages appear twice, yet the PlayVideoName
    // event sent further down must be handled once.
    SdkDemo::Start(label);
    SdkDemo::Start(label);
    EXPECT_EQ(h.Log().Count("==ZSDK init"), 2);
    EXPECT_EQ(h.Log().Count("=========Test.Start()=============="), 2);
    ASSERT_TRUE(AdManager::Instance);

    ASSERT_TRUE(engine::LocalNotifications::Click(7));
    EXPECT_EQ(label->GetText(), "这是点击通知的ID:7");
    EXPECT_TRUE(h.Log().Contains("============OnNotificationClick======================:7"));

    // Emptied so that the next check reads what the event wrote.
    label->SetText("");
    EventCenter::SendEvent(EventCenterName::RewardClose);
    EXPECT_EQ(label->GetText(), "激励视频关闭了");
    EXPECT_GE(EventCenter::ListenerCount("RewardClose"), 2u) << "the ad manager keeps its own listener";

    EventCenter::SendEvent(EventCenterName::PlayVideoName, std::string("A_QRV"));
    EXPECT_EQ(h.Log().Count("=========================播放 A_QRV 广告"), 1)
        << "Start twice hooks the notice once";

    SdkDemo::Btn_HideBanner();
    EXPECT_EQ(label->GetText(), "隐藏底部广告");
    // The scripted Java reply is text, and both answers are played to reach both messages of the
    // button.
    AndroidJavaClassMgr::Instance().Script("IsNotificationOpen", "false");
    SdkDemo::Btn_IsNotificationOpen();
    EXPECT_EQ(label->GetText(), "通知未打开");
    AndroidJavaClassMgr::Instance().Script("IsNotificationOpen", "true");
    SdkDemo::Btn_IsNotificationOpen();
    EXPECT_EQ(label->GetText(), "通知打开了");
}

TEST(SdkDemoHarness, ButtonsWithoutAStartedSdkDoNothing) {
    sdk_test::ShippedRun run;
    engine::Text* label = Label();
    // Set by hand because Start, which normally receives the label, must not run here.
    SdkDemo::m_Text = label;
    SdkDemo::Btn_ShowRewardAd();
    SdkDemo::Btn_VungleRewardAd();
    SdkDemo::Btn_ShowBanner();
    SdkDemo::Btn_ShowInter();
    SdkDemo::Btn_GDTActionTrack(99);
    EXPECT_EQ(label->GetText(), "");
    // One trace remains, a log line saying that the interstitial is not ready, and it must not
    // count as an unexpected error.
    EXPECT_TRUE(run.H().Log().Contains("插页广告未准备好"));
    EXPECT_TRUE(run.H().Log().UnexpectedErrors().empty());
}

} // namespace
