/*
 * Runs the SDK host inside a simulated app start and checks what start-up builds, how native
 * messages reach their callbacks, and what the back key does. ShippedRun supplies the harness, and
 * the scripted Java bridge records the calls that go out. Answers come back through SendNative,
 * addressed to the object named "Z_SDK", so the host must have been created before a message is
 * sent. The tests step at least one frame before they look at the effect of a message.
 */
#include "sdk/ZSDK.h"

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "platform/AndroidJavaClassMgr.h"
#include "platform/ads/AdManager.h"
#include "platform/qel/QelSdk.h"
#include "sdk/EventCenter.h"
#include "sdk/GetServerTime.h"
#include "sdk/Loom.h"
#include "sdk/Platform.h"
#include "sdk/SdkHostFixture.h"
#include "sdk/TimeManager.h"
#include "sdk/Tools.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <optional>

namespace {

// Counts all the matches instead of stopping at the first, so that a second host with the same
// name is noticed.
int RootsNamed(const std::string& name) {
    int n = 0;
    engine::Scene::Current().ForEachRoot([&](engine::GameObject& g) { n += g.Name() == name ? 1 : 0; });
    return n;
}

// Looks at direct children only and needs a parent that is not null.
int ChildrenNamed(engine::GameObject* parent, const std::string& name) {
    int n = 0;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        n += parent->Child(i)->Name() == name ? 1 : 0;
    }
    return n;
}

// The publisher flavour's start as its hook runs it on the device, before the first scene.
void PublisherStart() {
    // StartSdk runs before RegisterPublisher, and both run before the game's own Init.
    QelSdkRegister::StartSdk();
    QelSdkRegister::RegisterPublisher();
}

// Two start-ups meet here, the publisher's and the game's, and the second must add nothing. Counts
// of exactly one below show that a step was neither skipped nor repeated.
TEST(SdkStartUp, PublisherStartThenGameStartGiveOneHostOneAdManagerOneTimerListAndOneClock) {
    sdk_test::ShippedRun run;
    auto& h = run.H();
    auto& bridge = AndroidJavaClassMgr::Instance();
    // Scripted before the start because the start-up log joins both answers: "1.0.3" and "103"
    // become "1.0.3_103".
    bridge.Script("appVer", "1.0.3");
    bridge.Script("versionCode", "103");

    PublisherStart();
    EXPECT_TRUE(Platform::IsQrv);
    ZSDK::Instance()->Init(); // the game's start-up comes second
    h.StepFrames(2);

    // An ASSERT, because the lines below use the host found by this name.
    ASSERT_EQ(RootsNamed("Z_SDK"), 1);
    engine::GameObject* host = h.Find("Z_SDK");
    EXPECT_TRUE(host->Persistent());
    EXPECT_EQ(ChildrenNamed(host, "AdManager"), 1);
    EXPECT_EQ(ChildrenNamed(host, "TimeManager"), 1);
    // The singletons must be the very objects under the host; the name counts alone would not show
    // that.
    EXPECT_EQ(AdManager::Instance->GetGameObject(), host->FindChild("AdManager"));
    EXPECT_EQ(Z_SDK::TimeManager::Instance()->GetGameObject(), host->FindChild("TimeManager"));

    auto& log = h.Log();
    EXPECT_EQ(log.Count("==ZSDK init"), 2) << "every call logs, only the first works";
    EXPECT_EQ(log.Count("==本地时间:== "), 1) << "the trusted clock started once";
    EXPECT_EQ(log.Count("====当前使用了的宏:IsBugly;IsTalkingData"), 1);
    EXPECT_EQ(log.Count("====渠道: C_Other --渠道ID:90"), 1);
    EXPECT_EQ(log.Count("====版本:1.0.3_103"), 1);
    EXPECT_EQ(bridge.CallCount("GetUUID"), 1) << "the device id is asked for once";
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::ScreenNeverSleeps());
    EXPECT_TRUE(Z_SDK::Loom::IsInitialized());
    EXPECT_TRUE(ZSDK::Instance()->IsSdkInit);

    // The two log listeners exist once.
    EventCenter::SendEvent(EventCenterName::PlayVideoName, std::string("A_QRV"));
    // A listener added again by the second Init would write each of these lines twice.
    EventCenter::SendEvent(EventCenterName::PlayInterstitialName, std::string("A_Admob"));
    EXPECT_EQ(log.Count("ZSDK====播放激励 A_QRV 广告"), 1);
    EXPECT_EQ(log.Count("ZSDK====播放插页 A_Admob 广告"), 1);
    EXPECT_TRUE(log.UnexpectedErrors().empty());
}

TEST(SdkStartUp, AClockThatAlreadyHasABaseIsNotRestarted) {
    sdk_test::ShippedRun run;
    // A base set before Init is what keeps the clock from starting. The start-up test above, which
    // sets none, expects the start line once.
    Z_SDK::GetServerTime::NTPServerTime = 1767225600;
    ZSDK::Instance()->Init();
    EXPECT_FALSE(run.H().Log().Contains("==本地时间:== "));
    EXPECT_EQ(Z_SDK::GetServerTime::NTPServerTime, 1767225600);
}

// TimeManager needs a "Z_SDK" root and makes one when asked first. The host must then attach to
// that root, because native messages are addressed by name and a second root would make the target
// ambiguous.
TEST(SdkStartUp, TheHostTakesOverARootThatTheTimerListMadeFirst) {
    sdk_test::ShippedRun run;
    Z_SDK::TimeManager* timers = Z_SDK::TimeManager::Instance();
    ASSERT_NE(timers, nullptr);
    ZSDK* host = ZSDK::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(RootsNamed("Z_SDK"), 1);
    EXPECT_EQ(timers->GetGameObject()->Parent(), host->GetGameObject());
    EXPECT_EQ(ZSDK::Instance(), host) << "one host for the run";
}

TEST(SdkStartUp, AGoneHostIsReportedNotRemade) {
    sdk_test::ShippedRun run({.buildSet = "500"});
    ZSDK* host = ZSDK::Instance();
    // Once the host has been destroyed, Instance returns null and logs it, and no new root
    // appears. Code that may run after that point has to check the pointer.
    engine::GameObject::DestroyImmediate(host->GetGameObject());
    EXPECT_EQ(ZSDK::Instance(), nullptr);
    EXPECT_TRUE(run.H().Log().Contains(" ZSDK is NUll"));
    EXPECT_EQ(RootsNamed("Z_SDK"), 0);
}

TEST(SdkHostMessages, PrivacyCallStoresConsentAndRunsTheKeptCallbackOnce) {
    sdk_test::ShippedRun run({.language = "zh-Hans"});
    auto& h = run.H();
    int calls = 0;
    // Null data asks for the default dialog, and the callback is kept until the native side
    // reports the answer.
    ZSDK::Instance()->ShowPrivacy(
        nullptr, [&] { ++calls; }, false);
    ASSERT_EQ(AndroidJavaClassMgr::Instance().CallCount("ShowPrivacyDialog"), 1);
    h.SendNative("Z_SDK", "PrivacyCall", "");
    h.StepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.Log().Contains("=====同意了隐私协议========"));
    EXPECT_EQ(engine::Preferences::GetInt("GamePrivacyOk", 0), 1);
    // Neither the message text nor a repeat matters: the kept callback was used up by the first
    // answer.
    h.SendNative("Z_SDK", "PrivacyCall", "again");
    h.StepFrames(1);
    EXPECT_EQ(calls, 1) << "a repeated answer does not run the callback twice";

    // Before any request: no callback, and the consent is stored all the same.
    run.Restart();
    // The first half stored the consent, and the check below would pass on that old value if the
    // preferences were not cleared. The host is created next so that the message has a receiver.
    engine::Preferences::DeleteAll();
    (void)ZSDK::Instance();
    run.H().SendNative("Z_SDK", "PrivacyCall", "");
    run.H().StepFrames(1);
    EXPECT_EQ(engine::Preferences::GetInt("GamePrivacyOk", 0), 1);
}

// Only the exact text "1" counts as success; a leading space or the word "true" is a failure.
// Failures are still passed to the callback, as false.
TEST(SdkHostMessages, UnZipCallBackReportsSuccessOnlyForTheTextOne) {
    sdk_test::ShippedRun run;
    auto& h = run.H();
    ZSDK* host = ZSDK::Instance();
    struct Case {
        const char* message;
        bool ok;
    } cases[] = {{"1", true}, {"0", false}, {"true", false}, {"", false}, {" 1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Starts empty so that a callback that never ran differs from one that reported false.
        std::optional<bool> got;
        host->OnUnZipCallBack = [&](bool ok) { got = ok; };
        h.SendNative("Z_SDK", "UnZipCallBack", c.message);
        h.StepFrames(1);
        EXPECT_EQ(got, c.ok);
    }
    int calls = 0;
    host->OnUnZipCallBack = [&](bool) { ++calls; };
    // Both messages are sent before a frame runs, so the first has to use up the callback before
    // the second is handled.
    h.SendNative("Z_SDK", "UnZipCallBack", "1");
    h.SendNative("Z_SDK", "UnZipCallBack", "1");
    h.StepFrames(1);
    EXPECT_EQ(calls, 1) << "one request, one answer";
}

// Two sources can answer an unzip request: the zip helper and the native message. The helper
// answers false first here, and the later "1" must find no callback left, or the caller would hear
// both failure and success.
TEST(SdkHostMessages, AnUnZipRequestIsAnsweredOnceEvenIfTheNativeSideAnswersToo) {
    sdk_test::ShippedRun run;
    auto& h = run.H();
    std::vector<bool> answers;
    ZSDK::Instance()->UnZip(h.DataDir() + "/missing.zip", h.DataDir() + "/out",
                            [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(vktest::StepUntil(h, [&] { return !answers.empty(); })) << "the zip helper answers";
    h.SendNative("Z_SDK", "UnZipCallBack", "1");
    h.StepFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST(SdkHostMessages, OverlappingUnZipRequestsEachGetTheirOwnAnswer) {
    sdk_test::ShippedRun run;
    auto& h = run.H();
    const std::string good = h.DataDir() + "/good.zip";
    {
        int error = 0;
        zip_t* z = zip_open(good.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        static const char kText[] = "hello";
        // The last argument leaves the buffer with the caller, so it must stay alive until
        // zip_close reads it, which the static array does. The size leaves out the closing zero
        // byte, so the entry holds five bytes.
        zip_source_t* src = zip_source_buffer(z, kText, sizeof(kText) - 1, 0);
        ASSERT_GE(zip_file_add(z, "a.txt", src, ZIP_FL_ENC_UTF_8), 0);
        // The archive is written to disk at this call, so it has to succeed before UnZip is given
        // the path.
        ASSERT_EQ(zip_close(z), 0);
    }
    std::vector<bool> first;
    std::vector<bool> second;
    ZSDK* host = ZSDK::Instance();
    // Both requests start before any frame runs. If they shared one kept callback, the second
    // would replace the first, and one caller would get the other's result or none.
    host->UnZip(good, h.DataDir() + "/out1", [&](bool ok) { first.push_back(ok); });
    host->UnZip(h.DataDir() + "/missing.zip", h.DataDir() + "/out2", [&](bool ok) { second.push_back(ok); });
    ASSERT_TRUE(vktest::StepUntil(h, [&] { return !first.empty() && !second.empty(); }))
        << "each request is answered";
    // Leaves time for a surplus answer to arrive; the comparisons below are with one-element lists
    // and would show it.
    vktest::StepFramesSlowly(h, 10);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{false}) << "the failed job is not reported as the good one";
    EXPECT_TRUE(engine::Files::IsFile(h.DataDir() + "/out1/a.txt"));

    // The native answer finds the latest request answered already.
    h.SendNative("Z_SDK", "UnZipCallBack", "1");
    h.StepFrames(1);
    EXPECT_EQ(second, std::vector<bool>{false});
}

// Ids "1" and "2" choose the buttons, and other texts do nothing. Unlike the privacy and unzip
// callbacks, these stay in place after use: "2" still works after "1", and the tap below runs the
// second one again.
TEST(SdkHostMessages, AlertCallBackPicksTheButtonOfTheLatestAlert) {
    sdk_test::ShippedRun run;
    auto& h = run.H();
    (void)ZSDK::Instance();
    std::vector<std::string> pressed;
    Z_SDK::Tools::ShowNativeAlert(
        "提示", "确认退出游戏?", "退出", "取消", [&] { pressed.push_back("1"); },
        [&] { pressed.push_back("2"); });
    for (const char* id : {"1", "2", "3", ""}) {
        h.SendNative("Z_SDK", "AlertCallBack", id);
    }
    h.StepFrames(1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"1", "2"}));

    // The drawn alert answers the same way.
    h.Tap("[NativeAlert]/Panel/Button2");
    h.StepFrames(1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"1", "2", "2"}));
}

// The value is stored in Tools::IOSADFA with either setting, and the label line is written in
// both. Only the row with build set "500" may show the id itself in the log.
TEST(SdkHostMessages, TheAdvertisingIdIsKeptButLoggedOnlyInDevelopmentBuilds) {
    struct Case {
        const char* buildSet;
        bool logged;
    } cases[] = {{"0", false}, {"500", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buildSet);
        sdk_test::ShippedRun run({.buildSet = c.buildSet});
        (void)ZSDK::Instance();
        run.H().SendNative("Z_SDK", "IdafCallBack", "6D92078A-8246-4BA4-AE5B-76104861E7DC");
        run.H().StepFrames(1);
        EXPECT_EQ(Z_SDK::Tools::IOSADFA, "6D92078A-8246-4BA4-AE5B-76104861E7DC");
        EXPECT_TRUE(run.H().Log().Contains("==IOS IDFA:"));
        EXPECT_EQ(run.H().Log().Contains("6D92078A-8246-4BA4-AE5B-76104861E7DC"), c.logged);
    }
}

TEST(SdkBackKey, TheBackKeyOpensTheExitFlowAndDoesNothingWithoutAnAdManager) {
    sdk_test::ShippedRun run;
    auto& h = run.H();
    auto& bridge = AndroidJavaClassMgr::Instance();
    (void)ZSDK::Instance();
    // Instance creates the host but not the ad manager, so the key has nothing to pass the exit
    // request to.
    h.PressEscape();
    EXPECT_EQ(bridge.CallCount("ShowAlert"), 0) << "no ad manager yet: nothing to exit through";
    EXPECT_FALSE(engine::Application::QuitRequested());

    ZSDK::Instance()->Init();
    // The check compares with the count taken after Init, so that alerts shown during start-up
    // would not be mistaken for this one.
    const int before = bridge.CallCount("ShowAlert");
    h.PressEscape();
    ASSERT_EQ(bridge.CallCount("ShowAlert"), before + 1);
    // Reads the most recent bridge call, so this must come before anything else uses the bridge.
    // The last two texts are the buttons, and the first of them quits.
    EXPECT_EQ(bridge.Calls().back().args,
              (std::vector<std::string>{"提示", "确认退出游戏?", "退出", "取消"}));
    h.Tap("[NativeAlert]/Panel/Button1");
    h.StepFrames(1);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

} // namespace
