/*
 * Checks how a channel's JSON settings decide which reporting services start and which only alert
 * or log. Each settings test fills a Resources folder, names the channel and passes the options to
 * a Harness, then calls Init and reads the session, the crash reporter starts, the alerts and the
 * log. A record is kept once it has been found, so tests that need other settings make a new
 * Harness. The last test covers the event facade alone and needs no settings.
 */
#include "platform/analytics/AnalyzeInit.h"

#include "../AdFrontTestSupport.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CrashReporter.h"
#include "platform/analytics/AnalyticsFacades.h"
#include "platform/analytics/AnalyzeAsset.h"
#include "sdk/Tools.h"

#include <gtest/gtest.h>

namespace {

// The JSON paths and the expected log lines below spell this name out, so they must change
// together with it.
const char* kChannel = "XQV";

TEST(AnalyzeInit, StartsAnalyticsAndTheCrashReporterFromTheChannelSettings) {
    fronttest::Resources res;
    res.Channel(kChannel);
    res.Write("ZSDK/XQV/AnalyzeAsset.json", R"({"TalkingDataAppId": "td-1", "BuglyAppID": "bg-1"})");
    engine::testing::Harness h(res.Options());
    // The scripted version comes back below as the session's game server, which shows where Init
    // takes that value from.
    AndroidJavaClassMgr::Instance().Script("appVer", "1.4.2");
    Z_SDK::Tools::SetChannelID(ChannelID::C_Other);

    AnalyzeInit::Init();
    const engine::AnalyticsSession& s = engine::Analytics::Session();
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.appId, "td-1");
    EXPECT_EQ(s.channel, kChannel) << "C_Other reports the settings' channel name";
    EXPECT_EQ(s.accountId, engine::Analytics::DeviceId());
    EXPECT_EQ(s.accountType, "ANONYMOUS");
    EXPECT_EQ(s.gameServer, "1.4.2");
    EXPECT_TRUE(h.Log().Contains("=== TalkingData Init appID:td-1     Channel:XQV"));
    EXPECT_TRUE(h.Log().Contains("=== TalkingData SetGameServer: 1.4.2 "));
    EXPECT_EQ(engine::CrashReporter::Starts(), std::vector<std::string>{"bg-1"});
    EXPECT_TRUE(h.Log().Contains("==BuglyAgent2 InitWithAppId:bg-1"));
    EXPECT_TRUE(fronttest::Alerts().empty());

    BuglyAgent2::InitWithAppId("bg-1");
    // Neither the same ID again nor a different one adds a start, so the list still holds only
    // bg-1.
    BuglyAgent2::InitWithAppId("other");
    EXPECT_EQ(engine::CrashReporter::Starts().size(), 1u) << "the reporter starts once per run";
}

TEST(AnalyzeInit, ReportedChannel) {
    struct Case {
        ChannelID channel;
        const char* assetChannel;
        const char* reported;
    };
    // A channel name in the asset wins over everything. When it is empty the enum's name is
    // reported, except that C_None and C_Other fall back to the name in the SDK settings:
    // C_GooglePlay with "" gives "C_GooglePlay", while C_Other with "" gives XQV.
    const std::vector<Case> cases = {
        {ChannelID::C_None, "", kChannel},
        {ChannelID::C_Other, "", kChannel},
        {ChannelID::C_GooglePlay, "", "C_GooglePlay"},
        {ChannelID::C_None, "TD-CH", "TD-CH"},
        {ChannelID::C_GooglePlay, "TD-CH", "TD-CH"},
    };
    fronttest::Resources res;
    res.Channel(kChannel);
    engine::testing::Harness h(res.Options());
    for (const auto& c : cases) {
        SCOPED_TRACE(ChannelIDName(c.channel) + " / '" + c.assetChannel + "'");
        Z_SDK::Tools::SetChannelID(c.channel);
        EXPECT_EQ(TalkingDataInit::ReportedChannel(c.assetChannel), c.reported);
    }
}

struct StrayCase {
    const char* name;
    const char* analyze; // AnalyzeAsset, or null for none
    const char* beacon;  // BeaconAsset, or null for none
    std::vector<std::string> alerts;
};

// The services this build does not include alert once each when their settings are filled in.
TEST(AnalyzeInit, StraySettingsOfServicesNotBuiltInAlertOnce) {
    // Null writes no file at all, while "{}" writes a record with no keys; both must stay quiet.
    // Of the tracker keys, a channel name alone raises no alert but a secret key does.
    const std::vector<StrayCase> cases = {
        {"nothing", nullptr, nullptr, {}},
        {"empty settings", "{}", "{}", {}},
        {"second service key",
         R"({"UmengAppKey": "u"})",
         nullptr,
         {"[警告][你配置了友盟统计ID,但是你没有使用宏定义][确定][]"}},
        {"tracker channel only", R"({"GDTActionChannel": "c"})", nullptr, {}},
        {"tracker secret",
         R"({"GDTActionSecretKey": "s"})",
         nullptr,
         {"[警告][你配置 [广点通] 归因ID,但是你没有使用[宏定义]][确定][]"}},
        {"second tracker name",
         R"({"BDActionAppName": "n"})",
         nullptr,
         {"[警告][你配置 [数说] 归因[ID],但是你没有使用[宏定义]][确定][]"}},
        {"third service key",
         nullptr,
         R"({"AppKey": "k"})",
         {"[警告][你配置了[腾讯灯塔]ID,但是你没有使用宏定义][确定][]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fronttest::Resources res;
        res.Channel(kChannel);
        if (c.analyze) {
            res.Write("ZSDK/XQV/AnalyzeAsset.json", c.analyze);
        }
        if (c.beacon) {
            res.Write("ZSDK/XQV/BeaconAsset.json", c.beacon);
        }
        engine::testing::Harness h(res.Options());
        // All three starts run for every row, and the alert list is compared whole, so a setting
        // reported by two of them would show up as a second alert.
        AnalyzeInit::Init();
        GDTActionTrackAdapter::Init(); // as the ad controller's start does
        BDTrackAdapter::Init();
        EXPECT_EQ(fronttest::Alerts(), c.alerts);
        // No row holds a TalkingData or Bugly ID, so neither service may start whatever else is
        // filled in.
        EXPECT_EQ(engine::Analytics::Session().starts, 0);
        EXPECT_TRUE(engine::CrashReporter::Starts().empty());
    }
}

TEST(AnalyzeInit, WithoutSettingsOnlyDevelopmentBuildsWarn) {
    for (bool dev : {true, false}) {
        SCOPED_TRACE(dev ? "development build" : "release build");
        fronttest::Resources res;
        res.Channel(kChannel);
        if (dev) {
            res.DevBuild();
        }
        engine::testing::Harness h(res.Options());
        AnalyzeInit::Init();
        // Comparing with dev tests both directions: the line must be there in a development build
        // and must be absent in a release build.
        EXPECT_EQ(h.Log().Contains("渠道 [XQV] ===AnalyzeAsset 中未发现 TalkingData 未配置跳过加载"), dev);
        EXPECT_EQ(h.Log().Contains("渠道 [XQV] ===AnalyzeAsset 中未发现 [Bugly] ID 跳过加载"), dev);
        EXPECT_TRUE(fronttest::Alerts().empty());
        EXPECT_EQ(engine::Analytics::Session().starts, 0);
    }
}

TEST(AnalyzeAsset, AFoundRecordIsKeptAMissingOneIsLookedForAgain) {
    fronttest::Resources res;
    res.Channel(kChannel);
    engine::testing::Harness h(res.Options());
    // This first lookup finds no file, and the miss must not be remembered, or the record written
    // next would never be seen. After the hit the file is overwritten, yet "first" is still
    // returned.
    EXPECT_FALSE(AnalyzeAsset::GetConfig().has_value());
    res.Write("ZSDK/XQV/AnalyzeAsset.json", R"({"BuglyAppID": "first"})");
    ASSERT_TRUE(AnalyzeAsset::GetConfig().has_value());
    res.Write("ZSDK/XQV/AnalyzeAsset.json", R"({"BuglyAppID": "second"})");
    EXPECT_EQ(AnalyzeAsset::GetConfig()->BuglyAppID, "first");
}

TEST(AnalyzeAsset, NoChannelNameLoadsNothing) {
    fronttest::Resources res; // no SDK settings
    // The record lies directly under ZSDK, so a lookup that merely dropped the missing channel
    // name from the path would find it and fail the test.
    res.Write("ZSDK/AnalyzeAsset.json", R"({"BuglyAppID": "x"})");
    engine::testing::Harness h(res.Options());
    EXPECT_FALSE(AnalyzeAsset::GetConfig().has_value());
    EXPECT_TRUE(fronttest::Alerts().empty());
}

TEST(AnalyticsGA, EventsAreRecordedAndSentNowhere) {
    engine::testing::Harness h;
    AnalyticsGA::OnEvent("time_check", {{"trigger", "ntp"}});
    AnalyticsGA::SetLevel(3);
    AnalyticsGA::OnBegin("m1");
    // Only OnEvent adds to the list; SetLevel and OnBegin leave the count at one.
    ASSERT_EQ(engine::Analytics::Events().size(), 1u);
    EXPECT_EQ(engine::Analytics::Events()[0].name, "time_check");
    EXPECT_EQ(engine::Analytics::Events()[0].parameters.at("trigger"), "ntp");
}

} // namespace
