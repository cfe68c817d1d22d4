// The SDK's part of the real start-up, headless, on the built bundles and the shipped resources.
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "platform/AndroidJavaClassMgr.h"
#include "platform/ads/AdManager.h"
#include "platform/qel/QelSdk.h"
#include "sdk/GetServerTime.h"
#include "sdk/Platform.h"
#include "sdk/SdkHostFixture.h"
#include "sdk/TimeManager.h"
#include "sdk/ZSDK.h"
#include "shell/GameManager.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One start of the shipped game for a test. The caller's options are kept except for the assets
// directory, which is replaced by the built bundles, and the game itself is created later by the
// test, which leaves room to prepare preferences or the publisher's hook first.
struct Boot {
    explicit Boot(sdk_test::ShippedRun::Options o = {}) {
        o.assetsDir = VK_BUILD_ASSETS;
        run = std::make_unique<sdk_test::ShippedRun>(o);
    }
    ~Boot() {
        // IsPombel is static and outlives the run, so it is put back to true here for the next
        // test. The destructor's body runs before run is destroyed.
        GameManager::IsPombel = true;
    }
    engine::testing::Harness& H() { return run->H(); }
    // The conditions are ordered so that each makes the next one possible: the manager exists, it
    // has the window, and only then is the window asked whether it is open. It can therefore be
    // called after a start that stopped early and simply answers false.
    bool HubOpen() {
        return WindowManager::Exists() && WindowManager::Instance()->HasWindow(WindowName::Window_Clinic) &&
               WindowManager::Instance()->GetWindowBase(WindowName::Window_Clinic)->IsOpen;
    }
    std::unique_ptr<sdk_test::ShippedRun> run;
};

// Only the roots of the current scene are counted, so a second host object would show up as 2,
// where a plain search by name would just return one of them.
int RootsNamed(const std::string& name) {
    int n = 0;
    engine::Scene::Current().ForEachRoot([&](engine::GameObject& g) { n += g.Name() == name ? 1 : 0; });
    return n;
}

// Direct children only, in their order in the hierarchy. Names may repeat in the result, which
// lets Count find a child that was created twice.
std::vector<std::string> ChildNames(engine::GameObject* parent) {
    std::vector<std::string> out;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        out.push_back(parent->Child(i)->Name());
    }
    return out;
}

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// One way of starting the SDK. initCalls is the number of init log lines expected, not the number
// of times the work is done.
struct StartCase {
    const char* name;
    bool publisherFirst; // the publisher flavour's hook runs before the first scene, as on the device
    int initCalls;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class SdkBoot : public ::testing::TestWithParam<StartCase> {};

// Whatever the order of start, there must be one host with one ad manager and one timer list, and
// each start-up line must be logged once. The log lines are the evidence that a second init call
// did nothing more than announce itself.
TEST_P(SdkBoot, OneHostWithItsAdManagerAndTimerListAndTheStartUpLoggedOnce) {
    const StartCase& c = GetParam();
    Boot b;
    if (c.publisherFirst) {
        // Both hooks run before CreateGame. The SDK is then already up when the game starts it
        // again, and that second call gives the expected count of 2.
        QelSdkRegister::StartSdk();
        QelSdkRegister::RegisterPublisher();
    }
    GameManager::CreateGame();
    b.H().StepSeconds(5);
    ASSERT_TRUE(b.HubOpen()) << "start-up went all the way";
    EXPECT_EQ(Platform::IsQrv, c.publisherFirst);

    ASSERT_EQ(RootsNamed("Z_SDK"), 1);
    engine::GameObject* host = b.H().Find("Z_SDK");
    EXPECT_TRUE(host->Persistent());
    const auto children = ChildNames(host);
    EXPECT_EQ(Count(children, "AdManager"), 1);
    EXPECT_EQ(Count(children, "TimeManager"), 1);
    // Comparing the objects, and not only their names, shows that the static accessors lead to the
    // very children of this host and not to a copy elsewhere.
    EXPECT_EQ(AdManager::Instance->GetGameObject(), host->FindChild("AdManager"));
    EXPECT_EQ(Z_SDK::TimeManager::Instance()->GetGameObject(), host->FindChild("TimeManager"));
    ASSERT_NE(ZSDK::Existing(), nullptr);
    EXPECT_TRUE(ZSDK::Existing()->IsSdkInit);

    auto& log = b.H().Log();
    // With the game alone the line appears once. With the publisher first it appears twice, while
    // the counts below stay at 1 in both cases.
    EXPECT_EQ(log.Count("==ZSDK init"), c.initCalls) << "every call logs, only the first works";
    EXPECT_EQ(log.Count("==本地时间:== "), 1) << "the trusted clock starts once";
    EXPECT_EQ(log.Count("====当前使用了的宏:IsBugly;IsTalkingData"), 1);
    EXPECT_EQ(log.Count("====渠道: "), 1);
    EXPECT_EQ(log.Count("====版本:"), 1);
    EXPECT_EQ(AndroidJavaClassMgr::Instance().CallCount("GetUUID"), 1);
    EXPECT_GT(Z_SDK::GetServerTime::NTPServerTime, 0) << "now rests on the device clock until trusted";
}

// The same expectations run for both flavours, and only the publisher flag and the number of init
// calls differ.
INSTANTIATE_TEST_SUITE_P(Flavours, SdkBoot,
                         ::testing::Values(StartCase{"GameStartOnly", false, 1},
                                           StartCase{"PublisherStartFirst", true, 2}),
                         [](const ::testing::TestParamInfo<StartCase>& row) {
                             return std::string(row.param.name);
                         });

// The literals join into one string without any separator of their own, so each bar and comma in
// them is part of the expected text. It is compared whole with what PrivacyDialogs returns.
constexpr const char* kGameConsentDialog =
    "欢迎使用我们的游戏|点击接受并继续,即表示您确认您已经查看并接受我们的|"
    "《用户协议》,《隐私政策》;https://vellmark.example/terms.html,https://vellmark.example/privacy.html|"
    "接受并继续";

// What is set before the start, followed by what is expected one second after it: whether the
// dialog is shown, and whether the accepted line is already in the log without anybody answering.
struct ConsentCase {
    const char* name;
    const char* language;
    const char* settings; // nullptr keeps the shipped SDK settings
    bool acceptedBefore;
    bool dialog;
    bool acceptedLogAtOnce;
};

void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.name;
}

class SdkBootConsent : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(SdkBootConsent, TheGameAsksForConsentThroughTheSdkHost) {
    const ConsentCase& c = GetParam();
    Boot b({.language = c.language, .settings = c.settings});
    if (c.acceptedBefore) {
        // The stored consent is written after the run is set up but before the game is created,
        // because the start is what reads it.
        engine::Preferences::SetInt("GamePrivacyOk", 1);
    }
    GameManager::CreateGame();
    b.H().StepSeconds(1);
    EXPECT_EQ(sdk_test::PrivacyDialogs(),
              c.dialog ? std::vector<std::string>{kGameConsentDialog} : std::vector<std::string>{});
    EXPECT_EQ(b.H().Log().Count("你同意了用户协议!"), c.acceptedLogAtOnce ? 1 : 0);
    // Together with the first second this makes five, the same time the start-up test above allows
    // for the hub. Nobody has pressed anything in the dialog by then.
    b.H().StepSeconds(4);
    EXPECT_TRUE(b.HubOpen()) << "the hub opens whatever the player does with the dialog";
}

// The rows change one thing at a time from the Chinese device that is asked: the language, a
// consent given earlier, and the sales channel. Only the earlier consent also logs the accepted
// line.
INSTANTIATE_TEST_SUITE_P(
    Table, SdkBootConsent,
    ::testing::Values(ConsentCase{"ChineseDeviceIsAsked", "zh-Hans", nullptr, false, true, false},
                      ConsentCase{"EnglishDeviceIsNotAsked", "en", nullptr, false, false, false},
                      ConsentCase{"AcceptedBeforeAnswersAtOnce", "zh-Hans", nullptr, true, false, true},
                      ConsentCase{"GooglePlayNeverAsks", "zh-Hans", R"({"channelName": "GooglePlay"})", false,
                                  false, false}),
    [](const ::testing::TestParamInfo<ConsentCase>& row) { return std::string(row.param.name); });

TEST(SdkBootConsentFlow, AcceptingStoresConsentAndTheNextStartDoesNotAskAgain) {
    Boot b({.language = "zh-Hans"});
    GameManager::CreateGame();
    b.H().StepSeconds(1);
    ASSERT_EQ(sdk_test::PrivacyDialogs().size(), 1u);
    // The message goes to the host object by name, the way the native side reports that the player
    // accepted. One frame is then enough for the answer to be logged and stored.
    b.H().SendNative("Z_SDK", "PrivacyCall", "");
    b.H().StepFrames(1);
    EXPECT_EQ(b.H().Log().Count("你同意了用户协议!"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("GamePrivacyOk", 0), 1);

    // The restart keeps both the preferences and the log. The stored 1 is what suppresses the
    // dialog, and the count of accepted lines goes on from 1 to 2.
    b.run->Restart();
    GameManager::CreateGame();
    b.H().StepSeconds(1);
    EXPECT_TRUE(sdk_test::PrivacyDialogs().empty());
    EXPECT_EQ(b.H().Log().Count("你同意了用户协议!"), 2) << "answered at once from the stored consent";
}

} // namespace
