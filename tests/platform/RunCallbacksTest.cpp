// The platform and SDK callback slots belong to one engine run: after a restart the previous run's
// handlers are gone (with what they held), the real paths call none of them, and the start-up hooks
// are set again by the new run.
#include "AdFrontTestSupport.h"
#include "platform/analytics/AnalyzeInit.h"
#include "platform/qel/QelSdk.h"
#include "sdk/Tools.h"

#include <memory>

namespace {

TEST(RunCallbacks, APreviousRunsHandlersAreNeverCalledAfterARestart) {
    engine::testing::Harness h;
    EXPECT_TRUE(static_cast<bool>(AnalyzeInit::InitBugly)) << "set by the engine start";
    EXPECT_TRUE(static_cast<bool>(QelSdkRegister::StartSdk)) << "set by the engine start";

    fronttest::Trace trace;
    fronttest::StartFront(trace);
    // Each old handler holds a share of this token, so its release shows the handler was dropped.
    auto token = std::make_shared<int>(0);
    Z_SDK::Tools::ShowNativeAlert("t", "m", "1", "2", [&trace, token] { trace.Add("old alert"); });
    QelSdkRegister::StartSdk = [&trace, token] { trace.Add("old StartSdk"); };
    AnalyzeInit::InitBugly = [&trace, token](const std::string&, const std::string&, bool) {
        trace.Add("old InitBugly");
    };
    AdManager::OnAdClose = [&trace, token] { trace.Add("old OnAdClose"); };
    ASSERT_GT(token.use_count(), 1);

    // The same slots answer in their own run.
    Z_SDK::Tools::OnAlertCallBack("1");
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"old alert"}));
    trace.steps.clear();

    h.Restart();
    EXPECT_EQ(token.use_count(), 1) << "the previous run's handlers outlived it";
    EXPECT_FALSE(static_cast<bool>(Z_SDK::Tools::OnAlertCallBack));
    EXPECT_FALSE(static_cast<bool>(AdManager::OnAdClose));
    EXPECT_FALSE(static_cast<bool>(AdManager::OnRewardClose));
    EXPECT_TRUE(static_cast<bool>(AnalyzeInit::InitBugly)) << "the new run sets its own";
    EXPECT_TRUE(static_cast<bool>(QelSdkRegister::StartSdk)) << "the new run sets its own";

    // The real paths of the new run: an alert's answer and an ad's close reach no old handler.
    Z_SDK::Tools::OnAlertCallBack("1");
    if (!engine::GameObject::FindAny("Z_SDK")) {
        engine::GameObject::Create("Z_SDK")->SetPersistent(true);
    }
    AdManager::Create();
    AdManager::Instance->ShowInterstitialAd([&trace] { trace.Add("inter"); }, ADTYPE::A_Auto);
    h.SendNative("NativeCallBack", "InterstitialClose", "");
    h.StepFrames(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"inter"}));
}

// Without an engine there is no run to hold a handler: setting one is refused, and the slot is empty.
TEST(RunCallbacks, WithoutAnEngineASlotHoldsNothing) {
    bool ran = false;
    AdManager::OnAdClose = [&ran] { ran = true; };
    EXPECT_FALSE(static_cast<bool>(AdManager::OnAdClose));
    AdManager::OnAdClose();
    EXPECT_FALSE(ran);
}

} // namespace
