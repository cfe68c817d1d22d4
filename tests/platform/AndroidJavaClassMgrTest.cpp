/*
 * Checks how the Java bridge behaves off Android: calls go into a log, and a result comes from a
 * scripted answer, a neutral default or, for dialogs, a drawn panel that the test taps. Dialog
 * answers are not return values; they travel as native messages addressed to "Z_SDK" and are read
 * from NativeMessages::Delivered after a frame step. The script and the log belong to one engine
 * run, so tests that use the instance create a Harness first. The last two tests cover the
 * protocol text parser and the development-build switch, which reads a resource and makes no
 * native call.
 */
#include "platform/AndroidJavaClassMgr.h"

#include "engine/core/FileSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/NativeMessages.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(AndroidBridge, OffAndroidEveryCallGivesTheNeutralAnswerAndIsRecorded) {
    engine::testing::Harness h;
    auto& bridge = AndroidJavaClassMgr::Instance();
    struct Query {
        // The name expected in the call log is the native one, which can differ from the C++
        // method: GetPackageName2 is logged as "packageName".
        const char* method;
        std::function<std::string()> call;
    } queries[] = {
        {"getPackageName", [&] { return bridge.GetPackageName(); }},
        {"packageName", [&] { return bridge.GetPackageName2(); }},
        {"appVer", [&] { return bridge.GetAppVer(); }},
        {"versionCode", [&] { return bridge.GetAppVersionCode(); }},
        {"GetUUID", [&] { return bridge.GetUUID(); }},
        {"GetInternalPath", [&] { return bridge.GetInternalPath(); }},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.method);
        EXPECT_EQ(q.call(), "");
        EXPECT_EQ(bridge.Calls().back().method, q.method);
    }
    // The unscripted answer here is true, unlike the empty text that the string queries give.
    EXPECT_TRUE(bridge.IsMessageNotificationServiceOpen());
    bridge.ShowAlert("t", "m", "b1", "b2");
    bridge.ShowPrivacy("title", "content", "《用户协议》,《隐私政策》;u1,u2", "同意");
    bridge.ShowPrivacyWeb("https://example.invalid/privacy");
    bridge.OpenNotification();
    bridge.RequestPermissions("p");
    bridge.CopyTextToClipboard("c");
    bridge.ShowLoading();
    bridge.HideLoading();
    std::vector<std::string> methods;
    for (const auto& c : bridge.Calls()) {
        methods.push_back(c.method);
    }
    // Skips the six records left by the query loop. ShowLoading and HideLoading were called too
    // but are not in the expected names, so they must leave no record.
    EXPECT_EQ(
        std::vector<std::string>(methods.begin() + 6, methods.end()),
        (std::vector<std::string>{"IsNotificationOpen", "ShowAlert", "ShowPrivacyDialog", "ShowWeb",
                                  "OpenNotificationSetting", "requestPermissions", "CopyTextToClipboard"}));
    // Index 8 is the privacy dialog: the queries fill 0 to 5, the notification check is 6 and the
    // alert is 7.
    EXPECT_EQ(bridge.Calls()[8].args,
              (std::vector<std::string>{"title", "content", "《用户协议》,《隐私政策》;u1,u2", "同意"}));
    EXPECT_EQ(engine::NativeMessages::Pending(), 0u) << "nobody answers an unscripted dialog";
}

TEST(AndroidBridge, ScriptedAnswersStandInForTheNativeSide) {
    engine::testing::Harness h;
    auto& bridge = AndroidJavaClassMgr::Instance();
    bridge.Script("getPackageName", "com.tindrel.vellmark.huawei");
    bridge.Script("versionCode", "42");
    bridge.Script("IsNotificationOpen", "false");
    bridge.Script("ShowPrivacyDialog", "");
    EXPECT_EQ(bridge.GetPackageName(), "com.tindrel.vellmark.huawei");
    EXPECT_EQ(bridge.GetAppVersionCode(), "42");
    EXPECT_FALSE(bridge.IsMessageNotificationServiceOpen());
    bridge.ShowPrivacy("t", "c", "p", "b");
    // ShowPrivacy returns nothing; its scripted answer is a queued message, so a frame has to pass
    // before it is looked up as delivered.
    h.StepFrames(1);
    auto delivered = engine::NativeMessages::Delivered();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].object, "Z_SDK");
    EXPECT_EQ(delivered[0].method, "PrivacyCall");

    // Scripting the same method again replaces the earlier "42". The new text is not an integer,
    // so the caller gets an empty string and the log names the method.
    bridge.Script("versionCode", "4.2");
    EXPECT_EQ(bridge.GetAppVersionCode(), "") << "the native side answers an integer or nothing";
    EXPECT_TRUE(h.Log().Contains("versionCode"));

    h.Restart();
    EXPECT_EQ(AndroidJavaClassMgr::Instance().GetPackageName(), "") << "a new run forgets the script";
    // The one record is the GetPackageName call just above, which shows that the restart emptied
    // the call log as well as the script.
    EXPECT_EQ(AndroidJavaClassMgr::Instance().Calls().size(), 1u);
}

// A long run asks the bridge again and again; what it remembers stays bounded and keeps the latest.
TEST(AndroidBridge, TheCallLogKeepsOnlyTheLatestCalls) {
    engine::testing::Harness h;
    auto& bridge = AndroidJavaClassMgr::Instance();
    for (int i = 0; i < 20000; ++i) {
        bridge.CopyTextToClipboard("copy " + std::to_string(i));
    }
    (void)bridge.GetPackageName();
    ASSERT_EQ(bridge.Calls().size(), AndroidJavaClassMgr::kMaxRecordedCalls);
    EXPECT_EQ(bridge.Calls().back().method, "getPackageName");
    // 20000 copies and one package query make 20001 calls. With "copy 19001" as the oldest
    // survivor, copies 19001 to 19999 plus the query remain, which is 1000 records.
    EXPECT_EQ(bridge.Calls().front().args, std::vector<std::string>{"copy 19001"});
}

// Unscripted, the desktop draws the dialog; the player's answer reaches "Z_SDK" as the native side's would.
TEST(AndroidBridge, UnscriptedDialogsAreDrawnAndAnswerThroughTheSdkHost) {
    engine::testing::Harness h;
    auto& bridge = AndroidJavaClassMgr::Instance();
    bridge.ShowPrivacy("欢迎", "请阅读", "《用户协议》,《隐私政策》;https://a.invalid/u,https://a.invalid/p",
                       "接受");
    auto open = engine::NativeDialogs::Get().Open();
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].links.size(), 2u);
    EXPECT_EQ(open[0].links[1].text, "《隐私政策》");
    EXPECT_EQ(open[0].links[1].url, "https://a.invalid/p");
    // Tapping the drawn button takes the place of a scripted answer. The privacy dialog is
    // answered before the alert opens, which fixes the order of the two messages checked below.
    h.Tap("[NativePrivacy]/Panel/Button1");
    bridge.ShowAlert("t", "m", "b1", "b2");
    h.Tap("[NativeAlert]/Panel/Button1");
    h.StepFrames(1);
    auto delivered = engine::NativeMessages::Delivered();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].object + "." + delivered[0].method, "Z_SDK.PrivacyCall");
    // An alert answer carries the number of the tapped button as its message text, here "1" for
    // Button1.
    EXPECT_EQ(delivered[1].object + "." + delivered[1].method + "(" + delivered[1].message + ")",
              "Z_SDK.AlertCallBack(1)");

    bridge.ShowPrivacyWeb("https://a.invalid/terms");
    EXPECT_EQ(engine::Application::OpenedURLs().back(), "https://a.invalid/terms")
        << "the web view is the browser";
}

// The text before the semicolon lists link texts and the text after it lists addresses, both split
// at commas. The texts decide how many links there are; a text without an address still gives a
// link, with an empty url.
TEST(AndroidBridge, ProtocolTextPairsLinkTextsWithAddressesByPosition) {
    struct Case {
        const char* protocol;
        std::vector<std::pair<std::string, std::string>> links;
    } cases[] = {
        {"", {}},
        {"a,b;u1,u2", {{"a", "u1"}, {"b", "u2"}}},
        {"a,b;u1", {{"a", "u1"}, {"b", ""}}}, // an address missing: the link opens nothing
        {"a", {{"a", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.protocol);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& l : AndroidJavaClassMgr::ProtocolLinks(c.protocol)) {
            got.emplace_back(l.text, l.url);
        }
        EXPECT_EQ(got, c.links);
    }
}

// The whole resource text is compared, not its numeric value, so a trailing space or a leading
// zero already turns the development build off.
TEST(AndroidBridge, IsDevNeedsBuildSetToReadExactly500) {
    struct Case {
        const char* text; // nullptr: no resource
        bool dev;
    } cases[] = {{"500", true},   {"500 ", false}, {"5000", false},
                 {"0500", false}, {"", false},     {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        engine::testing::Harness h;
        // The resources folder is set through a static call, so each pass remembers the old path
        // and puts it back before its harness and data folder go away.
        const std::string previous = engine::Paths::ResourcesDir();
        engine::Paths::SetResourcesDir(h.DataDir() + "/resources");
        if (c.text) {
            engine::Files::WriteAllBytes(h.DataDir() + "/resources/BuildSet.txt", c.text);
        }
        EXPECT_EQ(AndroidJavaClassMgr::Instance().IsDev(), c.dev);
        EXPECT_TRUE(AndroidJavaClassMgr::Instance().Calls().empty()) << "no native call";
        engine::Paths::SetResourcesDir(previous);
    }
}

} // namespace
