/*
 * Tests how the SDK works out its channel, build flags and language, and how it passes requests to
 * the native side. Inputs are resource files written into a run, engine options, and answers
 * scripted on the AndroidJavaClassMgr bridge, which also records calls for the checks. Several
 * answers are worked out once per run and kept, so their inputs have to be in place before the
 * first query, and cases that need a fresh answer start a new run or restart the current one.
 */
#include "sdk/Platform.h"

#include "engine/platform/NativeMessages.h"
#include "platform/AndroidJavaClassMgr.h"
#include "sdk/Log.h"
#include "sdk/SdkUtilFixture.h"
#include "sdk/Tools.h"
#include "sdk/ZSDK_Factory.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Z_SDK::Tools;

struct ChannelCase {
    const char* setting;
    const char* package;
    ChannelID expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure output, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << '"' << c.setting << "\" / \"" << c.package << '"';
}

class ChannelDetection : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelDetection, FirstMatchingRuleWins) {
    const ChannelCase& c = GetParam();
    EXPECT_EQ(Tools::DetectChannel(c.setting, c.package), c.expected) << c.setting << " / " << c.package;
}

// The setting is compared as written, while the package text is lower-cased first: googleplay as a
// setting gives C_Other, but GooglePlay as the package text matches. Package rules are tried in
// order and the first match wins, so com.x.huawei.mi is C_HuaWei although it also contains .mi.
INSTANTIATE_TEST_SUITE_P(
    Table, ChannelDetection,
    ::testing::Values(
        ChannelCase{"GooglePlay", "com.x.huawei", ChannelID::C_GooglePlay}, // the setting decides
        ChannelCase{"TapTap", "com.x.vivo", ChannelID::C_TapTap},
        ChannelCase{"googleplay", "", ChannelID::C_Other}, // the setting is compared exactly
        ChannelCase{"", "com.tindrel.vellmark.nearme.gamecenter", ChannelID::C_OPPO},
        ChannelCase{"", "com.tindrel.vellmark.vivo", ChannelID::C_VIVO},
        ChannelCase{"", "com.x.huawei.mi", ChannelID::C_HuaWei}, // rule 3 before rule 4
        ChannelCase{"", "com.x.minigame", ChannelID::C_MI},      // ".mi" is a plain substring
        ChannelCase{"", "com.X.MI", ChannelID::C_MI},            // lower-cased first
        ChannelCase{"", "com.x.m4399", ChannelID::C_M4399},      // before ".m3839"
        ChannelCase{"", "com.x.m3839", ChannelID::C_M3839},
        ChannelCase{"", "com.x.samsung", ChannelID::C_Samsung},
        ChannelCase{"", "com.x.baidu", ChannelID::C_Baidu},
        ChannelCase{"", "com.x.nubia", ChannelID::C_Nubia},
        ChannelCase{"", "com.x.qihoo", ChannelID::C_Qihoo360}, ChannelCase{"", "com.x.yyh", ChannelID::C_YYH},
        ChannelCase{"", "com.x.ylh", ChannelID::C_YLH}, ChannelCase{"", "com.x.aibei", ChannelID::C_TapTap},
        ChannelCase{"", "com.x.tt", ChannelID::C_TapTap}, ChannelCase{"", "com.x.quick", ChannelID::C_TapTap},
        ChannelCase{"", "com.x.tx", ChannelID::C_TX}, ChannelCase{"", "com.x.uc", ChannelID::C_UC},
        ChannelCase{"", "com.x.mz", ChannelID::C_MZ}, ChannelCase{"", "TapTap", ChannelID::C_TapTap},
        ChannelCase{"", "&IOS&", ChannelID::C_IOS}, ChannelCase{"", "GooglePlay", ChannelID::C_GooglePlay},
        ChannelCase{"", "com.google.play", ChannelID::C_Other}, // "googleplay" must be the whole text
        ChannelCase{"", "", ChannelID::C_Other}),
    [](const ::testing::TestParamInfo<ChannelCase>& p) {
        return vktest::ParamName({*p.param.setting ? p.param.setting : "unset", p.param.package});
    });

TEST(Channel, ComesFromTheSettingsResourceOrThePackageNameOncePerRun) {
    sdk_test::RunWithResources run;
    auto& bridge = AndroidJavaClassMgr::Instance();
    run.WriteResource("ZSDK/ZSDKSetting", R"({"channelName": "GooglePlay", "defineSymbols": "A;B"})");
    bridge.Script("getPackageName", "com.x.huawei");
    EXPECT_EQ(Tools::GetChannelID(), ChannelID::C_GooglePlay);
    EXPECT_EQ(Tools::GetChannelStr(), "C_GooglePlay");
    EXPECT_TRUE(Platform::IsGooglePlay());
    EXPECT_TRUE(Tools::IsGooglePlayOrIOS());
    EXPECT_EQ(bridge.CallCount("getPackageName"), 0) << "the setting decided without the package name";

    // No settings: the package name decides, and the answer holds for the run.
    run.WriteResource("ZSDK/ZSDKSetting", R"({"defineSymbols": "A"})");
    // Drops the channel kept from the first half, so the rewritten resource is read and, with no
    // channelName in it, the package name is asked for.
    run.Restart();
    AndroidJavaClassMgr::Instance().Script("getPackageName", "com.x.huawei");
    EXPECT_EQ(Tools::GetChannelID(), ChannelID::C_HuaWei);
    EXPECT_FALSE(Tools::IsShowLuckyBtn());
    // The new script would give C_VIVO if it were read; the kept answer and the call count of 1
    // show that it is not.
    AndroidJavaClassMgr::Instance().Script("getPackageName", "com.x.vivo");
    EXPECT_EQ(Tools::GetChannelID(), ChannelID::C_HuaWei);
    EXPECT_EQ(AndroidJavaClassMgr::Instance().CallCount("getPackageName"), 1);

    // Only SetChannelID changes it.
    engine::LogRecorder log;
    Tools::SetChannelID(ChannelID::C_MI);
    EXPECT_EQ(Tools::GetChannelID(), ChannelID::C_MI);
    EXPECT_TRUE(log.Contains("-------Set渠道: C_MI -----渠道ID:4"));
}

TEST(Channel, BrokenOrMissingSettingsGiveEmptySettingsAndAWarning) {
    for (const char* text : {"{\"channelName\": ", ""}) {
        SCOPED_TRACE(text);
        sdk_test::RunWithResources run;
        // Only non-empty text is written, so the second pass covers a resource that was never
        // written, while the first is JSON cut off after the key.
        if (*text) {
            run.WriteResource("ZSDK/ZSDKSetting", text);
        }
        EXPECT_EQ(Tools::GetChannelID(), ChannelID::C_Other) << "no setting and no package name off Android";
        EXPECT_TRUE(run.H().Log().Contains("配置文件错误!"));
        EXPECT_TRUE(run.H().Log().Contains("ZSDK/ZSDKSetting"));
    }
}

TEST(Platform, IsDebugReadsBuildSetAsAnIntegerOncePerRun) {
    // The table pins a numeric comparison with 500, not a textual one: surrounding white space and
    // leading zeros do not matter, 500.9 loses its fraction, and 5000 does not match by its
    // prefix.
    struct Case {
        const char* buildSet; // nullptr: no resource
        bool debug;
    } cases[] = {{"500", true}, {"0500", true},  {" 500\n", true},  {"500.9", true}, {"501", false},
                 {"", false},   {"5000", false}, {"50.0.0", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buildSet ? c.buildSet : "(none)");
        sdk_test::RunWithResources run;
        if (c.buildSet) {
            run.WriteResource("BuildSet", c.buildSet);
        }
        EXPECT_EQ(Platform::IsDebug(), c.debug);
        if (c.buildSet) {
            // Worked out once: changing the resource mid-run changes nothing.
            run.WriteResource("BuildSet", c.debug ? "0" : "500");
            EXPECT_EQ(Platform::IsDebug(), c.debug);
        }
    }
}

TEST(Platform, TheDebugFlagSwitchesTheSdkWarningsOn) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        sdk_test::RunWithResources run;
        run.WriteResource("BuildSet", debug ? "500" : "1");
        Log::w("a development warning");
        Log::i("an info line");
        EXPECT_EQ(run.H().Log().Contains("a development warning"), debug);
        EXPECT_TRUE(run.H().Log().Contains("an info line"));
    }
}

TEST(Platform, FixedFlagsOfThisBuild) {
    sdk_test::RunWithResources run;
    EXPECT_FALSE(Platform::IsEditor);
    EXPECT_FALSE(Platform::IsRuntimeAndroid());
    EXPECT_TRUE(Platform::IsBugly);
    EXPECT_TRUE(Platform::IsTalkingData);
    EXPECT_FALSE(Platform::IsQrv);
    EXPECT_EQ(Tools::GetPlatformName(), "") << "Linux is none of the named platforms";
}

TEST(Platform, DeviceLanguage) {
    // zh-Hant is where the two answers part: IsChinese says no, yet the SDK language is 1 as for
    // zh. fr gets 2, the same as en.
    struct Case {
        const char* lang;
        bool chinese;
        int sdkLanguage;
    } cases[] = {{"zh-Hans", true, 1}, {"zh", true, 1},  {"zh-Hant", false, 1},
                 {"ja", false, 6},     {"en", false, 2}, {"fr", false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        engine::testing::HarnessOptions options;
        options.language = c.lang;
        engine::testing::Harness h(options);
        EXPECT_EQ(Tools::IsChinese(), c.chinese);
        EXPECT_EQ(ZSDK_Factory::GetNowLanguage(), c.sdkLanguage);
    }
}

TEST(NativeForwards, GiveNeutralAnswersAndReachTheBridge) {
    sdk_test::RunWithResources run;
    auto& bridge = AndroidJavaClassMgr::Instance();
    EXPECT_EQ(Tools::GetAppVersion(), "");
    EXPECT_EQ(Tools::GetAppVersionCode(), "");
    EXPECT_EQ(Tools::GetIdfa(), "");
    EXPECT_TRUE(Tools::IsNotificationOpen());
    Tools::OpenNotificationSetting();
    Tools::RequestPermissions("");
    Tools::RequestPermissions("android.permission.CAMERA");
    Tools::CopyToClipboard("邀请码 42");
    // The script comes after the first query, so the empty version below shows that even an empty
    // answer is kept and not asked for again.
    bridge.Script("appVer", "1.2.3");
    EXPECT_EQ(Tools::GetAppVersion(), "") << "fetched once and kept";
    EXPECT_EQ(bridge.CallCount("appVer"), 1);
    EXPECT_EQ(bridge.CallCount("OpenNotificationSetting"), 1);
    ASSERT_EQ(bridge.CallCount("requestPermissions"), 1) << "an empty permission text is not passed on";
    ASSERT_EQ(bridge.CallCount("CopyTextToClipboard"), 1);
    // The clipboard call is still the last one recorded, because the second GetAppVersion was
    // served from the kept value.
    EXPECT_EQ(bridge.Calls().back().args, std::vector<std::string>{"邀请码 42"});
}

TEST(NativeAlert, TheLatestHandlerTakesTheButtonAnswer) {
    sdk_test::RunWithResources run;
    auto& bridge = AndroidJavaClassMgr::Instance();
    std::vector<std::string> pressed;
    // This handler must never fire: the second alert replaces it before any answer arrives.
    Tools::ShowNativeAlert("旧", "old", "A", "B", [&] { pressed.push_back("old 1"); });
    Tools::ShowNativeAlert(
        "提示", "确认退出游戏?", "退出", "取消", [&] { pressed.push_back("1"); },
        [&] { pressed.push_back("2"); });
    ASSERT_EQ(bridge.CallCount("ShowAlert"), 2);
    EXPECT_EQ(bridge.Calls().back().args,
              (std::vector<std::string>{"提示", "确认退出游戏?", "退出", "取消"}));
    // Answers are button numbers as text. 1 and 2 reach their handlers, while 3 and the empty text
    // are ignored, so pressed ends with two entries.
    for (const char* answer : {"1", "2", "3", ""}) {
        Tools::OnAlertCallBack(answer);
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"1", "2"}));

    // A one-button alert without actions ignores every answer.
    Tools::ShowNativeAlert("警告", "x", "确定", "");
    Tools::OnAlertCallBack("1");
    Tools::OnAlertCallBack("2");
    EXPECT_EQ(pressed.size(), 2u);

    // A scripted native side answers through the SDK host's message.
    bridge.Script("ShowAlert", "2");
    // With a scripted answer, the reply is not delivered inside this call. It waits as a native
    // message and goes out on the next frame, addressed to AlertCallBack on the Z_SDK object.
    Tools::ShowNativeAlert("t", "m", "a", "b");
    ASSERT_EQ(engine::NativeMessages::Pending(), 1u);
    run.H().StepFrames(1);
    auto delivered = engine::NativeMessages::Delivered();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].object, "Z_SDK");
    EXPECT_EQ(delivered[0].method, "AlertCallBack");
    EXPECT_EQ(delivered[0].message, "2");
}

} // namespace
