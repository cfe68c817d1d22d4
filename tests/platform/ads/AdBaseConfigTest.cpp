/*
 * Checks how AdBase::GetConfig turns a channel's JSON asset into a typed record. The SDK settings
 * name the channel, the channel picks the folder under ZSDK, and the record comes back together
 * with a text meant for logs in which credentials are masked. Credentials left blank in the asset
 * are filled from Preferences. When no record can be given, the caller gets an empty optional and
 * the player a native alert, which the tests read back from the bridge's call log. The last test
 * reads the real asset files instead of a temporary folder.
 */
#include "engine/core/FileSystem.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "platform/AndroidJavaClassMgr.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/AdNetworkAssets.h"
#include "support/TempResources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A resources folder of its own: the SDK settings naming a channel, plus the files a case writes.
class ConfigResources : public testsupport::TempResources {
public:
    // An empty channel is allowed and gives settings that name none, which one of the failure
    // cases relies on.
    explicit ConfigResources(const std::string& channel) {
        Write("ZSDK/ZSDKSetting.json", R"({"channelName": ")" + channel + R"("})");
    }
};

// Joins the arguments of each recorded alert as "[title][message][button one][button two]"; an
// alert with a single button therefore ends in "[]".
std::vector<std::string> Alerts() {
    std::vector<std::string> out;
    for (const auto& c : AndroidJavaClassMgr::Instance().Calls()) {
        if (c.method == "ShowAlert") {
            std::string line;
            for (const auto& a : c.args) {
                line += "[" + a + "]";
            }
            out.push_back(line);
        }
    }
    return out;
}

// Leaves out isCheckUmeng on purpose of the default check: a field absent from the JSON must keep
// the value its record starts with.
const char* kTanv = R"({"UserId": "u1", "AdAppId": "app-7", "AppKey": "k-secret-1", "HaveRecommendAd": true,
                        "GameName": "Vellmark"})";

TEST(AdBaseConfig, LoadsTheChannelAssetAndMasksItsCredentials) {
    ConfigResources res("XQV");
    res.Write("ZSDK/XQV/TanvADAsset.json", kTanv);
    engine::testing::Harness h(res.Options());
    std::string json;
    auto tanv = AdBase::GetConfig<TanvADAsset>("TanvADAsset", json);
    ASSERT_TRUE(tanv.has_value());
    EXPECT_EQ(tanv->AdAppId, "app-7");
    EXPECT_EQ(tanv->AppKey, "k-secret-1") << "the caller gets the real key";
    EXPECT_TRUE(tanv->HaveRecommendAd);
    EXPECT_TRUE(tanv->isCheckUmeng) << "absent: its default";
    EXPECT_EQ(json.find("k-secret-1"), std::string::npos) << "the text for logs never carries the key";
    EXPECT_NE(json.find("app-7"), std::string::npos);
    EXPECT_TRUE(Alerts().empty());
}

TEST(AdBaseConfig, CredentialsAndTestDevicesComeFromSettings) {
    ConfigResources res("XQV");
    // The key is present but blank, so a value found in the loaded record can only have come from
    // the settings.
    res.Write("ZSDK/XQV/TanvADAsset.json", R"({"AdAppId": "app-7", "AppKey": ""})");
    res.Write("ZSDK/XQV/FBAdAsset.json", R"({"RewardVideoCodeID": "rv-1"})");
    engine::testing::Harness h(res.Options());
    // The settings key is the asset name, a dot and the field name. It has to be set before
    // GetConfig runs, since the merge happens during that call.
    engine::Preferences::SetString("TanvADAsset.AppKey", "k-from-settings");
    engine::Preferences::SetString("FBAdAsset.TestDeviceID", "dev-a,dev-b");
    std::string tanvJson;
    auto tanv = AdBase::GetConfig<TanvADAsset>("TanvADAsset", tanvJson);
    ASSERT_TRUE(tanv.has_value());
    EXPECT_EQ(tanv->AppKey, "k-from-settings");
    EXPECT_EQ(tanvJson.find("k-from-settings"), std::string::npos);
    std::string fbJson;
    auto fb = AdBase::GetConfig<FBAdAsset>("FBAdAsset", fbJson);
    ASSERT_TRUE(fb.has_value());
    // A list field is stored in settings as one text and split at the commas.
    EXPECT_EQ(fb->TestDeviceID, (std::vector<std::string>{"dev-a", "dev-b"}));
    EXPECT_EQ(fbJson.find("dev-a"), std::string::npos) << "test-device ids are not shown either";
    EXPECT_NE(fbJson.find("rv-1"), std::string::npos);
    EXPECT_FALSE(h.Log().Contains("k-from-settings"));
}

// One way for loading to fail. The alert field holds only the message; the test adds the title and
// buttons around it.
struct FailureCase {
    const char* name;
    const char* channel;
    bool writeAsset;
    const char* alert;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class AdBaseConfigFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AdBaseConfigFailure, AlertsOnceAndGivesNothing) {
    const FailureCase& c = GetParam();
    ConfigResources res(c.channel);
    // The asset is written where the channel points and also directly under ZSDK, so these cases
    // can fail only because of the channel name and not because a file is absent.
    if (c.writeAsset) {
        res.Write(std::string("ZSDK/") + c.channel + "/TanvADAsset.json", kTanv);
        res.Write("ZSDK/TanvADAsset.json", kTanv); // where an empty channel would point
    }
    engine::testing::Harness h(res.Options());
    // Starts with old text to show that a failed load overwrites the output with "{}" instead of
    // leaving it as it was.
    std::string json = "stale";
    EXPECT_FALSE(AdBase::GetConfig<TanvADAsset>("TanvADAsset", json).has_value());
    EXPECT_EQ(json, "{}");
    EXPECT_EQ(Alerts(), std::vector<std::string>{std::string("[警告][") + c.alert + "][确定][]"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdBaseConfigFailure,
    ::testing::Values(
        FailureCase{"NoChannel", "", true, "未发现TanvADAsset配置 对应的渠道名称"},
        FailureCase{"IosChannel", "IOS", true, "渠道选择错误,当前为安卓渠道,但是你选择的是IOS渠道配置"},
        FailureCase{"MissingAsset", "XQV", false, "没找到广告配置文件: Resources/ZSDK/XQV/TanvADAsset"}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST(AdBaseConfig, BrokenAssetIsLoggedAndTreatedAsMissing) {
    ConfigResources res("XQV");
    // Valid JSON, but an array at the top level where a record needs an object. The file exists,
    // yet the caller sees the same result as for a missing one, and only the log tells the reason.
    res.Write("ZSDK/XQV/QRVAsset.json", "[\"not\", \"a record\"]");
    engine::testing::Harness h(res.Options());
    std::string json;
    EXPECT_FALSE(AdBase::GetConfig<QRVAsset>("QRVAsset", json).has_value());
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_TRUE(h.Log().Contains("not a JSON object"));
}

TEST(AdBaseConfig, CheckIdAlertsOnlyForAnEmptyEntry) {
    engine::testing::Harness h;
    AdBase::CheckID(ADTYPE::A_TTAd, {"a", "b"});
    AdBase::CheckID(ADTYPE::A_TTAd, {});
    EXPECT_TRUE(Alerts().empty());
    // Two blank entries still give a single alert, while the empty list above gives none: the
    // check looks for a blank among the ids, not for a lack of ids.
    AdBase::CheckID(ADTYPE::A_TTAd, {"a", "", ""});
    EXPECT_EQ(Alerts(), std::vector<std::string>{"[警告][未配置 A_TTAd 相关ID][确定][]"});
}

// Every shipped network asset reads cleanly into its record, and none carries a credential.
TEST(AdBaseConfig, ShippedAssetsOfTheBuildChannelLoad) {
    engine::testing::HarnessOptions o;
    o.resourcesDir = std::string(VK_SOURCE_ASSETS_DIR) + "/resources";
    const std::string channel = "XQV";
    engine::testing::Harness h(o);
    // The record argument only carries the type, from which the codec and the list of secret
    // fields are chosen. A failed ASSERT leaves just this lambda, so the remaining assets are
    // still checked.
    auto check = [&](auto record, const char* name) {
        auto json = engine::Resources::LoadJson("ZSDK/" + channel + "/" + name);
        ASSERT_TRUE(json.has_value()) << name;
        engine::ReadContext ctx;
        ctx.source = name;
        EXPECT_TRUE(engine::Codec<decltype(record)>::Read(*json, record, ctx)) << name;
        for (const auto& field : decltype(record)::SecretFields()) {
            auto it = json->find(field);
            // A secret field passes when it is absent, an empty container or an empty string;
            // other values fail the test.
            EXPECT_TRUE(it == json->end() || it->empty() || *it == "")
                << name << "." << field << " ships a credential";
        }
    };
    check(OppoAsset{}, "OppoAsset");
    check(VivoAsset{}, "VivoAsset");
    check(GDTAdAsset{}, "GDTAdAsset");
    check(M4399Asset{}, "M4399Asset");
    check(TTAdAsset{}, "TTAdAsset");
    check(AdmobAsset{}, "AdmobAsset");
    check(EngineAdsAsset{}, "EngineAdsAsset");
    check(VungleAdAsset{}, "VungleAdAsset");
    check(QRVAsset{}, "QRVAsset");
    check(FBAdAsset{}, "FBAdAsset");
    check(MTGAdAsset{}, "MTGAdAsset");
    check(TanvADAsset{}, "TanvADAsset");
    // Covers all the reads above at once, so an asset that loads but logs a warning on the way
    // also fails.
    EXPECT_TRUE(h.Log().Lines(engine::LogLevel::Warning).empty());
}

} // namespace
