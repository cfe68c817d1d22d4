/*
 * Loads the weighted ad lists from the asset configuration, from a JSON text and from a server
 * address, then checks the lists and numbers held by AdRandomCtr. That state is shared between
 * loads, so a second load in one test shows which values are replaced, which return to a default
 * and which survive. The server route finishes over several frames, so its test has to step the
 * harness before reading the result.
 */
#include "engine/testing/Harness.h"
#include "platform/ads/AdRandomCtr.h"
#include "support/LoopbackHttpServer.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

namespace {

std::string Names(const std::vector<ItemRandomObject>& list) {
    std::string out;
    for (const auto& o : list) {
        out += o.name + "=" + std::to_string(o.Weight) + " ";
    }
    return out;
}

engine::testing::HarnessOptions ShippedResources() {
    engine::testing::HarnessOptions o;
    o.resourcesDir = std::string(VK_SOURCE_ASSETS_DIR) + "/resources";
    return o;
}

TEST(AdRandomCtrLoad, ShippedConfigurationLoadsCleanly) {
    engine::testing::Harness h(ShippedResources());
    AdRandomCtr::InitRandomConfig();
    EXPECT_TRUE(h.Log().Contains("=======使用广告默认配置!"));
    EXPECT_FALSE(AdRandomCtr::cn.empty());
    EXPECT_FALSE(AdRandomCtr::other.empty());
    EXPECT_FALSE(AdRandomCtr::otherInterstitialAd.empty());
    // The missing-name message is one way a typo in the shipped file would show up; the check
    // covers warnings as well as the lists being filled.
    EXPECT_TRUE(h.Log().Lines(engine::LogLevel::Warning).empty());
}

TEST(AdRandomCtrLoad, ServerTextReplacesTheListsAndKeepsUnsetNumbers) {
    engine::testing::Harness h;
    AdRandomCtr::InitRandomConfig(R"({
        "cn": {"key": ["A_TTAd", "A_GDT"], "value": [1, 1]},
        "other": {"key": ["A_Admob", "A_Nowhere", "A_QRV"], "value": [2, 5, 3]},
        "oneAdPlayMaxCount": 4,
        "InterstitialAdTime": 999,
        "InterstitialAd": {"cn": {"key": ["A_TTAd"], "value": [7]}, "other": {"key": [], "value": []},
                           "oneAdPlayMaxCount": 3, "InterstitialAdTime": 300}
    })");
    EXPECT_TRUE(h.Log().Contains("=======使用广告服务器配置!"));
    // Each weight is the configured value times 100, so 1 and 1 become 100 and 100.
    EXPECT_EQ(Names(AdRandomCtr::cn), "A_TTAd=100 A_GDT=100 ");
    // A dropped name takes its own value with it: the 5 of A_Nowhere disappears and A_QRV still
    // gets 3, hence 300.
    EXPECT_EQ(Names(AdRandomCtr::other), "A_Admob=200 A_QRV=300 ") << "an unknown name is dropped";
    EXPECT_TRUE(h.Log().Contains("A_Nowhere"));
    EXPECT_EQ(AdRandomCtr::oneAdPlayMaxCount, 4);
    EXPECT_EQ(Names(AdRandomCtr::cnInterstitialAd), "A_TTAd=700 ");
    EXPECT_EQ(AdRandomCtr::oneAdPlayMaxCountInterstitialAd, 3);
    EXPECT_EQ(AdRandomCtr::InterstitialAdWaitTime, 300) << "only the nested time counts";
    // A_QRV is at index 1 of the loaded list but third in the text, so its item stays 2 and the
    // numbering has a gap where the unknown name was.
    EXPECT_EQ(AdRandomCtr::other[1].item, 2) << "the position in the file";

    // A later text without "InterstitialAd": its lists empty, its numbers as loaded before.
    AdRandomCtr::InitRandomConfig(
        R"({"cn": {"key": [], "value": []}, "other": {"key": ["A_GDT"], "value": [1]},
                                      "InterstitialAdTime": 50})");
    // The two caps behave differently on a text that leaves them out: this one goes from 4 back to
    // 2, while the interstitial one stays at 3. The top-level time of 50 is ignored just as 999
    // was.
    EXPECT_EQ(AdRandomCtr::oneAdPlayMaxCount, 2) << "absent: 2";
    EXPECT_TRUE(AdRandomCtr::cnInterstitialAd.empty());
    EXPECT_EQ(AdRandomCtr::oneAdPlayMaxCountInterstitialAd, 3);
    EXPECT_EQ(AdRandomCtr::InterstitialAdWaitTime, 300);
}

TEST(AdRandomCtrLoad, BrokenTextOrMissingAssetKeepsWhatWasLoaded) {
    engine::testing::HarnessOptions o;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/tests/fixtures/no-such-resources";
    engine::testing::Harness h(o);
    AdRandomCtr::InitRandomConfig();
    EXPECT_TRUE(h.Log().Contains("\"adsdkconfig\" is missing"));
    EXPECT_TRUE(AdRandomCtr::other.empty());
    EXPECT_EQ(AdRandomCtr::oneAdPlayMaxCount, 2);

    // Loads something recognizable first, so that the broken text after it has a list it could
    // damage.
    AdRandomCtr::InitRandomConfig(
        R"({"cn": {"key": [], "value": []}, "other": {"key": ["A_GDT"], "value": [1]}})");
    AdRandomCtr::InitRandomConfig("{\"cn\": ");
    EXPECT_TRUE(h.Log().Contains("not a JSON object"));
    EXPECT_EQ(Names(AdRandomCtr::other), "A_GDT=100 ");
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST(AdRandomCtrLoad, ConfigurationFromAServer) {
    engine::testing::Harness h;
    vktest::LoopbackHttpServer server;
    server.Route("/ads", vktest::HttpAnswer::Ok(R"({"cn": {"key": ["A_GDT"], "value": [2]},
                                                    "other": {"key": ["A_Admob"], "value": [3]}})"));
    AdRandomCtr::InitRandomConfigUrl(server.BaseUrl() + "/ads");
    // The request is answered while frames run, so the list is polled; a plain check right after
    // the call could come too early.
    ASSERT_TRUE(vktest::StepUntil(h, [] { return !AdRandomCtr::other.empty(); }));
    EXPECT_EQ(Names(AdRandomCtr::other), "A_Admob=300 ");
    EXPECT_TRUE(h.Log().Contains("SeverConfig:"));

    AdRandomCtr::InitRandomConfigUrl(server.BaseUrl() + "/missing"); // a 404 changes nothing
    // There is no change to wait for after a 404, so the test gives the answer 60 slow frames to
    // arrive before it looks at the list again.
    vktest::StepFramesSlowly(h, 60);
    EXPECT_EQ(Names(AdRandomCtr::other), "A_Admob=300 ");
}

} // namespace
