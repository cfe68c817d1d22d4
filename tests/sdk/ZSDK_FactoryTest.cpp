/*
 * Checks the dialogs and the device id that the SDK produces: when privacy consent is asked for,
 * which alert a lost network gives, and how the id file is written. A ShippedRun is set up with
 * the language and settings of the case, then ZSDK or ZSDK_Factory is called directly. Results are
 * read from the bridge calls, the drawn dialogs, the log and the data folder. Restart ends one run
 * and begins another with the stored data kept, which is how the tests show what lasts between
 * starts.
 */
#include "sdk/ZSDK_Factory.h"

#include "engine/core/Preferences.h"
#include "engine/platform/Application.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Reachability.h"
#include "platform/AndroidJavaClassMgr.h"
#include "sdk/GetServerTime.h"
#include "sdk/SdkHostFixture.h"
#include "sdk/ZSDK.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

namespace {

// The shipped default links, as the build's configuration spells them.
constexpr const char* kDefaultProtocol =
    "《用户协议》,《隐私政策》;https://www.tindrel.com/vellmark/user-agreement.html,"
    "https://www.tindrel.com/vellmark/privacy-policy.html";

// Caller-supplied dialog data, with texts that differ from the default ones, so a test can tell
// which of the two was shown.
PrivacyData TwoLinks() {
    PrivacyData d;
    d.Title = "隐私";
    d.Content = "请阅读";
    d.BtnText = "同意";
    d.Protocols = {{"条款", "https://a.invalid/terms"}, {"隐私", "https://a.invalid/privacy"}};
    return d;
}

// One combination of device, stored consent and caller arguments with the outcome expected from
// it.
struct PrivacyCase {
    const char* name;
    const char* language;
    // Passed to ShowPrivacy; when false, only devices in Simplified Chinese are asked.
    bool isAllLanguage;
    bool acceptedBefore;
    bool nullData;
    const char* settings; // the build's SDK settings; nullptr keeps the shipped ones
    const char* dialog;   // "title|content|protocol|button", or nullptr for no dialog
    // Counts callbacks made inside ShowPrivacy itself. A dialog on screen has not been answered
    // yet, so those rows hold 0.
    int callbacksAtOnce;
};

// Lets GoogleTest print the row's name in place of the struct's bytes.
void PrintTo(const PrivacyCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the table below through ShowPrivacy.
class PrivacyConsent : public ::testing::TestWithParam<PrivacyCase> {};

TEST_P(PrivacyConsent, DialogAndCallbackFollowLanguageConsentAndData) {
    const PrivacyCase& c = GetParam();
    sdk_test::ShippedRun run({.language = c.language, .buildSet = "500", .settings = c.settings});
    if (c.acceptedBefore) {
        // Stored before the call, as an earlier start would have left it.
        engine::Preferences::SetInt("GamePrivacyOk", 1);
    }
    int calls = 0;
    const PrivacyData data = TwoLinks();
    ZSDK::Instance()->ShowPrivacy(
        c.nullData ? nullptr : &data, [&] { ++calls; }, c.isAllLanguage);
    EXPECT_EQ(calls, c.callbacksAtOnce);
    if (c.dialog) {
        EXPECT_EQ(sdk_test::PrivacyDialogs(), std::vector<std::string>{c.dialog});
        // The request goes over the bridge and the dialog is also drawn, so both places are
        // checked.
        EXPECT_EQ(engine::NativeDialogs::Get().Open().size(), 1u) << "the desktop draws the dialog";
    } else {
        EXPECT_TRUE(sdk_test::PrivacyDialogs().empty());
    }
    // This line is expected only when stored consent gives the answer. On an English device
    // without isAllLanguage the call ends before that point, so stored consent leaves neither a
    // log line nor a callback.
    EXPECT_EQ(run.H().Log().Contains("Privacy 显示过了"), c.acceptedBefore && c.callbacksAtOnce == 1);
}

// The rows fix the order of the decisions. Language comes first: English with stored consent but
// without all languages gives 0 callbacks. Stored consent comes next: Japanese with all languages
// and null data gives 1 callback, so consent is looked at before the data. Last comes null data,
// which shows nothing outside Simplified Chinese.
INSTANTIATE_TEST_SUITE_P(
    Table, PrivacyConsent,
    ::testing::Values(
        PrivacyCase{"EnglishDeviceAsksNothing", "en", false, false, false, nullptr, nullptr, 0},
        PrivacyCase{"EnglishDeviceAllLanguages", "en", true, false, false, nullptr,
                    "隐私|请阅读|条款,隐私;https://a.invalid/terms,https://a.invalid/privacy|同意", 0},
        // The default dialog is Chinese and is never offered elsewhere, whatever the caller asked.
        PrivacyCase{"EnglishDeviceAllLanguagesNullData", "en", true, false, true, nullptr, nullptr, 0},
        PrivacyCase{"SimplifiedChinese", "zh-Hans", false, false, false, nullptr,
                    "隐私|请阅读|条款,隐私;https://a.invalid/terms,https://a.invalid/privacy|同意", 0},
        PrivacyCase{"PlainChinese", "zh", false, false, false, nullptr,
                    "隐私|请阅读|条款,隐私;https://a.invalid/terms,https://a.invalid/privacy|同意", 0},
        PrivacyCase{"TraditionalChineseIsNotAskedBySimplifiedRules", "zh-Hant", false, false, false, nullptr,
                    nullptr, 0},
        PrivacyCase{"AcceptedBeforeCallsBackAtOnce", "zh-Hans", false, true, false, nullptr, nullptr, 1},
        PrivacyCase{"AcceptedBeforeOnAnyLanguageWithAllLanguages", "ja", true, true, true, nullptr, nullptr,
                    1},
        PrivacyCase{"AcceptedBeforeButEnglishDeviceAsksNothing", "en", false, true, false, nullptr, nullptr,
                    0},
        // The SDK asks on every flavour; skipping the dialog on Google Play is the game's start-up rule.
        PrivacyCase{"GooglePlayFlavourStillAskedWhenTheCallerAsks", "zh-Hans", false, false, false,
                    R"({"channelName": "GooglePlay"})",
                    "隐私|请阅读|条款,隐私;https://a.invalid/terms,https://a.invalid/privacy|同意", 0}),
    [](const ::testing::TestParamInfo<PrivacyCase>& row) { return std::string(row.param.name); });

// Passes an empty callback as well, so showing the dialog must not depend on having one.
TEST(PrivacyConsentDefault, NullDataShowsTheMakersTitleTextButtonAndBothLinksInOrder) {
    sdk_test::ShippedRun run({.language = "zh-Hans"});
    ZSDK::Instance()->ShowPrivacy(nullptr, {}, false);
    EXPECT_EQ(sdk_test::PrivacyDialogs(),
              std::vector<std::string>{std::string("欢迎使用我们的游戏|"
                                                   "点击接受并继续,即表示您确认您已经查看并接受我们的|") +
                                       kDefaultProtocol + "|接受并继续"});
}

// The receiver gets one string, split by commas and a semicolon, and pairs texts with addresses by
// position. The text "t,1" would give three texts for two addresses, so the link is dropped whole,
// text and address together.
TEST(PrivacyConsentText, LinksJoinTextsThenAddressesAndUnfitLinksAreLeftOut) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> links;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{{"t1", "a1"}}, "t1;a1"},
        {{{"t1", "a1"}, {"t2", "a2"}}, "t1,t2;a1,a2"},
        {{{"t,1", "a1"}, {"t2", "a2"}}, "t2;a2"}, // a comma would shift every later link
        {{{"t1", "a;1"}, {"t2", "a2"}}, "t2;a2"}, // so would a semicolon
        {{{"t1", "a;1"}}, ""},
    };
    engine::testing::Harness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PrivacyData d;
        d.Protocols = c.links;
        EXPECT_EQ(ZSDK_Factory::ProtocolText(d), c.text);
    }
    // One link is dropped in each of the last three rows, and each is logged.
    EXPECT_EQ(h.Log().Count("left out of the dialog"), 3);
}

TEST(PrivacyConsentFlow, AcceptingTheDrawnDialogStoresConsentAndCallsBackOnce) {
    sdk_test::ShippedRun run({.language = "zh-Hans"});
    auto& h = run.H();
    int calls = 0;
    ZSDK::Instance()->ShowPrivacy(
        nullptr, [&] { ++calls; }, false);
    // The second link must open the second address, which shows that the pairing by position
    // survives as far as the drawn dialog.
    h.Tap("[NativePrivacy]/Panel/Link2");
    EXPECT_EQ(engine::Application::OpenedURLs(),
              std::vector<std::string>{"https://www.tindrel.com/vellmark/privacy-policy.html"});
    EXPECT_EQ(calls, 0) << "reading the policy is not consent";
    h.Tap("[NativePrivacy]/Panel/Button1");
    h.StepFrames(1);
    EXPECT_EQ(calls, 1);
    // Parsed without exceptions: broken text gives a value that is not an object, and the ASSERT
    // below then prints the file. Reading the file rather than the preferences shows that the
    // consent was really saved.
    const auto prefs = nlohmann::json::parse(run.ReadDataFile("prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << run.ReadDataFile("prefs.json");
    EXPECT_EQ(prefs.value("GamePrivacyOk", 0), 1) << "consent is on disk at once";

    // The next start asks again, and the SDK answers at once from the stored consent.
    run.Restart();
    ZSDK::Instance()->ShowPrivacy(
        nullptr, [&] { ++calls; }, false);
    // One call from the accepted dialog in the first run and one made at once in this run.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(sdk_test::PrivacyDialogs().empty());
    // A late native answer must find no callback kept, because the stored consent has already
    // answered this request.
    run.H().SendNative("Z_SDK", "PrivacyCall", "");
    run.H().StepFrames(1);
    EXPECT_EQ(calls, 2) << "a callback already answered from the stored consent does not run again";
}

// The alert texts expected for one device language.
struct AlertCase {
    const char* language;
    const char* title;
    const char* message;
    const char* button;
};

void PrintTo(const AlertCase& c, std::ostream* os) {
    *os << c.language;
}

// Repeats the offline check for each language listed below.
class NetworkAlert : public ::testing::TestWithParam<AlertCase> {};

TEST_P(NetworkAlert, OfflineForTenSecondsGivesOneAlertInTheDeviceLanguage) {
    const AlertCase& c = GetParam();
    sdk_test::ShippedRun run({.language = c.language});
    auto& h = run.H();
    auto& bridge = AndroidJavaClassMgr::Instance();
    // Both steps are needed: the switch allows the alert, and the forced state makes the device
    // look offline.
    ZSDK::Instance()->StartNetWorkCheck = true;
    engine::Reachability::SetForced(false);
    h.StepSeconds(2.9);
    EXPECT_EQ(bridge.CallCount("ShowAlert"), 0) << "the first check comes 3 s after the host appears";
    // Brings the total to 10 s. Further checks fall after the first one at 3 s, but the alert must
    // still have been shown only once.
    h.StepSeconds(7.1);
    ASSERT_EQ(bridge.CallCount("ShowAlert"), 1);
    // The empty last text means that there is no second button.
    EXPECT_EQ(bridge.Calls().back().args, (std::vector<std::string>{c.title, c.message, c.button, ""}));
    EXPECT_FALSE(engine::Application::QuitRequested());
    h.Tap("[NativeAlert]/Panel/Button1");
    h.StepFrames(1);
    EXPECT_TRUE(engine::Application::QuitRequested()) << "the alert's one button quits";
}

// Traditional Chinese gets the same text as Simplified here, although the privacy rules treat the
// two differently. French stands for a language without a text of its own and gets the English
// one.
INSTANTIATE_TEST_SUITE_P(
    Languages, NetworkAlert,
    ::testing::Values(
        AlertCase{"zh-Hans", "网络错误",
                  "请打开网络后重启游戏，独立游戏不易，广告是我们唯一的收入来源，还请支持与理解，谢谢！",
                  "退出游戏"},
        AlertCase{"zh-Hant", "网络错误",
                  "请打开网络后重启游戏，独立游戏不易，广告是我们唯一的收入来源，还请支持与理解，谢谢！",
                  "退出游戏"},
        AlertCase{
            "ja", "ネットワークエラー",
            "ネットを開けってゲームを再開してください、ゲームの開発をサポートしてありがとうございます。",
            "クローズ"},
        AlertCase{
            "en", "Network error",
            "Please enable network and try again, indie game development is not easy, please understand and "
            "support us!",
            "Exit"},
        AlertCase{
            "fr", "Network error",
            "Please enable network and try again, indie game development is not easy, please understand and "
            "support us!",
            "Exit"}),
    [](const ::testing::TestParamInfo<AlertCase>& p) { return vktest::ParamName({p.param.language}); });

TEST(NetworkCheck, ShowsAtMostOneAlertPerRunAndAlwaysRefreshesTheNetworkFlag) {
    sdk_test::ShippedRun run;
    auto& h = run.H();
    auto& bridge = AndroidJavaClassMgr::Instance();
    ZSDK* host = ZSDK::Instance();

    // Switched off (the default): never an alert, but the flag follows the device.
    engine::Reachability::SetForced(false);
    // Set to the opposite of the device's state, so the change to false can only come from the
    // check.
    Z_SDK::GetServerTime::HaveNetWork = true;
    // The extra 0.1 s puts each later reading just after a multiple of 3 s: the 3 s step below
    // ends at 6.1 s, and the alert is expected by 18.1 s.
    h.StepSeconds(3.1);
    EXPECT_FALSE(Z_SDK::GetServerTime::HaveNetWork);
    engine::Reachability::SetForced(true);
    h.StepSeconds(3);
    EXPECT_TRUE(Z_SDK::GetServerTime::HaveNetWork);
    engine::Reachability::SetForced(false);
    h.StepSeconds(9);
    EXPECT_EQ(bridge.CallCount("ShowAlert"), 0);

    host->StartNetWorkCheck = true;
    // The network is already down when the switch is turned on, and the next check is enough to
    // show the alert.
    h.StepSeconds(3);
    EXPECT_EQ(bridge.CallCount("ShowAlert"), 1);
    engine::Reachability::SetForced(true);
    h.StepSeconds(6);
    engine::Reachability::SetForced(false);
    // Long enough for several more checks while offline, so a missing second alert is no matter of
    // timing.
    h.StepSeconds(12);
    EXPECT_EQ(bridge.CallCount("ShowAlert"), 1) << "a later loss of the network shows nothing";

    run.Restart();
    ZSDK::Instance()->StartNetWorkCheck = true;
    engine::Reachability::SetForced(false);
    run.H().StepSeconds(3.1);
    // The count is 1 and not 2, so the bridge's record begins again with the new run; the bridge
    // is fetched anew for the same reason.
    EXPECT_EQ(AndroidJavaClassMgr::Instance().CallCount("ShowAlert"), 1) << "a new run may warn again";
}

TEST(DeviceId, TenLowerCaseLettersWrittenOnceAndKeptAcrossStarts) {
    sdk_test::ShippedRun run;
    // Two app ids are passed, and the log and the reporter must both show the Android one.
    ZSDK_Factory::InitBugly("android-app", "ios-app", true);
    const std::string id = run.ReadDataFile("device");
    ASSERT_EQ(id.size(), 10u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; })) << id;
    EXPECT_TRUE(run.H().Log().Contains("=== Bugly Init appID:android-app"));
    EXPECT_EQ(engine::CrashReporter::Starts(), std::vector<std::string>{"android-app"});

    run.Restart();
    // The id file from the first run has to be read back, not replaced, for the device to keep its
    // identity.
    ZSDK_Factory::InitBugly("android-app", "", false);
    EXPECT_EQ(run.ReadDataFile("device"), id);

    // An empty file counts as missing; the new id replaces it whole, leaving no temporary file.
    engine::Files::WriteAllBytes(run.H().DataDir() + "/device", "");
    ZSDK_Factory::InitBugly("android-app", "", false);
    EXPECT_EQ(run.ReadDataFile("device").size(), 10u);
    for (const auto& f : engine::Files::ListFiles(run.H().DataDir())) {
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
    }
}

// The folder named "device" blocks the rename, which makes the write fail at its last step.
// Failing to store an id must not stop the crash reporter, and the temporary file has to be
// removed on this path too.
TEST(DeviceId, AWriteThatCannotLandLeavesNoHalfFileAndTheReporterStartsRegardless) {
    sdk_test::ShippedRun run({.buildSet = "500"});
    // A folder where the file should be: the new id cannot be renamed into place.
    ASSERT_TRUE(engine::Files::CreateDirectories(run.H().DataDir() + "/device/keep"));
    ZSDK_Factory::InitBugly("android-app", "", false);
    // The inner folder was created so that this check can tell an untouched folder from one that
    // was deleted and made again.
    EXPECT_TRUE(engine::Files::IsDirectory(run.H().DataDir() + "/device/keep")) << "nothing was overwritten";
    EXPECT_EQ(engine::CrashReporter::Starts(), std::vector<std::string>{"android-app"});
    EXPECT_TRUE(run.H().Log().Contains("=== Bugly Init appID:android-app"));
    EXPECT_TRUE(run.H().Log().Contains("device")) << "the failed write is logged";
    for (const auto& f : engine::Files::ListFiles(run.H().DataDir())) {
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
    }
}

} // namespace
