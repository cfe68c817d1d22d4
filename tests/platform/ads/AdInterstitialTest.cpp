/*
 * Exercises the static AdInterstitial functions against tables built for each test. A request
 * first has to pass the gap since lastPlayTime, then a network is chosen by name, by language
 * order or by weight, and the notices go out before the backend shows its ad. lastPlayTime and the
 * weighted lists in AdRandomCtr are static state, so tests set them directly to reach a given
 * situation. Tests that depend on the gap start the clock before they read or write lastPlayTime.
 */
#include "platform/ads/AdInterstitial.h"

#include "AdTestSupport.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "sdk/GetServerTime.h"
#include "sdk/Tools.h"

#include <gtest/gtest.h>

namespace {

using adtest::Kind;
using adtest::Net;

// The trusted clock as the SDK start-up leaves it: based on the device clock at start.
void StartTrustedClock() {
    // The two assignments belong together: a time, and the engine's real-time reading at that same
    // moment. Setting only one would shift the computed time.
    Z_SDK::GetServerTime::NTPServerTime = Z_SDK::GetServerTime::LocalTime();
    Z_SDK::GetServerTime::BaseRealTime = engine::Time::RealTimeSinceStartup();
}

// A table whose backends have an interstitial ready (and, when asked, a full-screen video too).
AdTable InterTable(const std::vector<Net>& nets, bool fullScreen = false) {
    AdTable t = adtest::MakeTable(nets, Kind::Interstitial);
    if (fullScreen) {
        for (const auto& n : nets) {
            // The video takes n.ready as well, so a network declared not ready stays so for both
            // kinds.
            engine::AdNetworkStandIn::Get().SetReady(AdTypeName(n.type), Kind::FullScreenVideo, n.ready);
        }
    }
    return t;
}

struct GapCase {
    std::int64_t secondsSinceLast;
    bool allowed;
};

TEST(AdInterstitial, SixSecondGapOnTheTrustedClock) {
    engine::testing::Harness h;
    StartTrustedClock();
    AdTable table = InterTable({{ADTYPE::A_Admob}});
    const std::vector<GapCase> cases = {{0, false}, {1, false}, {5, false},
                                        {6, true},  {7, true},  {600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsSinceLast) + " s after the last show");
        // Backdating the last show replaces waiting. The edge lies between 5 and 6: a difference
        // of 5 is refused and exactly 6 is allowed.
        AdInterstitial::lastPlayTime = Z_SDK::Tools::GetNowTimeStamp() - c.secondsSinceLast;
        EXPECT_EQ(AdInterstitial::IsInterAdReady(ADTYPE::A_Auto, table).ready, c.allowed);
        EXPECT_EQ(AdInterstitial::IsInterAdReady(ADTYPE::A_Admob, table).ready, c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(AdInterstitial::IsInterAdReady(ADTYPE::A_Auto, table).readyList, "")
                << "inside the gap no backend is asked";
        }
    }
}

TEST(AdInterstitial, RequestsFiveSecondsApartAreRefusedSixApartAllowed) {
    engine::testing::Harness h;
    StartTrustedClock();
    adtest::NoticeLog notices;
    AdTable table = InterTable({{ADTYPE::A_Admob}});
    AdInterstitial::ShowInterstitialAd(ADTYPE::A_Auto, table);
    EXPECT_EQ(adtest::Requests(), std::vector<std::string>{"A_Admob show interstitial"});
    EXPECT_EQ(notices.notices, (std::vector<std::string>{"PlayInterstitialName(A_Admob)", "PlayAd"}));

    // Moving the device clock does not open the gap: the trusted clock measures it.
    engine::WallClock::Pin(engine::WallClock::NowUtcMs() + 3600 * 1000);
    h.StepSeconds(5);
    AdInterstitial::ShowInterstitialAd(ADTYPE::A_Auto, table);
    AdInterstitial::ShowInterstitialAd(ADTYPE::A_Admob, table);
    EXPECT_EQ(adtest::Requests().size(), 1u) << "5 trusted seconds later";
    // The total is now 5 + 1.05 = 6.05 s, slightly past the edge, so rounding in the frame steps
    // cannot leave it short of six.
    h.StepSeconds(1.05);
    AdInterstitial::ShowInterstitialAd(ADTYPE::A_Auto, table);
    EXPECT_EQ(adtest::Requests().size(), 2u) << "6 trusted seconds later";
}

// Ready when the mediation looks, no longer when it asks again right before the show.
class FadingAd : public AdBase {
public:
    // The first call makes asked 1 and answers true; the second makes it 2 and answers false. The
    // count therefore depends on how often the show path asks.
    bool IsInterAdReady(ADTYPE) override { return ++asked == 1; }
    int asked = 0;
};

TEST(AdInterstitial, TheGapStartsEvenWhenTheBackendShowsNothing) {
    engine::testing::Harness h;
    StartTrustedClock();
    adtest::NoticeLog notices;
    AdTable table;
    AdBase::CreateObj<FadingAd>(ADTYPE::A_QRV, table);
    // The return value is true although no ad appeared, so it cannot be read as proof of a show.
    // The gap starts as well, and the next request has to wait.
    EXPECT_TRUE(AdInterstitial::InterstitialShow(ADTYPE::A_Auto, table));
    EXPECT_EQ(AdInterstitial::lastPlayTime, Z_SDK::Tools::GetNowTimeStamp());
    EXPECT_EQ(notices.notices, std::vector<std::string>{"PlayAd"}) << "asked, though nothing was shown";
}

TEST(AdInterstitial, FullScreenVideoPlaysFirst) {
    engine::testing::Harness h;
    StartTrustedClock();
    adtest::NoticeLog notices;
    // Both kinds are ready for the same network, so the single recorded request shows that the
    // video is preferred and that the interstitial is not played after it.
    AdTable table = InterTable({{ADTYPE::A_TTAd}}, true);
    AdInterstitial::ShowInterstitialAd(ADTYPE::A_TTAd, table);
    EXPECT_EQ(adtest::Requests(), std::vector<std::string>{"A_TTAd show full-screen video"});
    EXPECT_EQ(notices.notices, (std::vector<std::string>{"PlayInterstitialName(A_TTAd)", "PlayAd"}));
    EXPECT_EQ(notices.showsAtNotice.front(), 0u) << "the notice goes out before the backend is asked";
}

TEST(AdInterstitial, FullScreenVideoAloneCountsAsReady) {
    engine::testing::Harness h;
    StartTrustedClock();
    // Only the video is made ready here, so a readiness check that looked at interstitials alone
    // would answer false.
    AdTable table = adtest::MakeTable({{ADTYPE::A_GDT}}, Kind::FullScreenVideo);
    EXPECT_TRUE(AdInterstitial::IsInterAdReady(ADTYPE::A_Auto, table).ready);
    EXPECT_EQ(AdInterstitial::GetFirstReadyAd(table), table.Find(ADTYPE::A_GDT));
}

struct OrderCase {
    const char* name;
    const char* language;
    std::vector<Net> nets;
    ADTYPE request;
    // An empty string means that no request may reach a backend.
    const char* shown;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class AdInterstitialOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AdInterstitialOrder, ShowsTheExpectedNetwork) {
    const OrderCase& c = GetParam();
    engine::testing::Harness h(adtest::Options(c.language));
    StartTrustedClock();
    AdTable table = InterTable(c.nets);
    AdInterstitial::ShowInterstitialAd(c.request, table);
    std::vector<std::string> expected;
    if (*c.shown) {
        expected.push_back(std::string(c.shown) + " show interstitial");
    }
    EXPECT_EQ(adtest::Requests(), expected);
}

// In ChineseOrder A_GDT comes first in the table and is ready, yet A_Admob plays, so the language
// order outranks the table; A_TTAd is passed over as not ready. In ConfigPlaysFirstReady both
// networks are ready and the one put in first plays. PublisherAppended shows that A_QRV can still
// be reached by an any-source request.
INSTANTIATE_TEST_SUITE_P(
    Orders, AdInterstitialOrder,
    ::testing::Values(
        OrderCase{"ChineseOrder",
                  "zh-Hans",
                  {{ADTYPE::A_GDT}, {ADTYPE::A_Admob}, {ADTYPE::A_TTAd, false}},
                  ADTYPE::A_Auto,
                  "A_Admob"},
        OrderCase{"OtherOrder", "en", {{ADTYPE::A_TTAd}, {ADTYPE::A_GDT}}, ADTYPE::A_Auto, "A_GDT"},
        OrderCase{"PublisherAppended", "en", {{ADTYPE::A_QRV}}, ADTYPE::A_Auto, "A_QRV"},
        OrderCase{"NamedNotReadyFallsBack",
                  "en",
                  {{ADTYPE::A_Admob, false}, {ADTYPE::A_QRV}},
                  ADTYPE::A_Admob,
                  "A_QRV"},
        OrderCase{
            "ConfigPlaysFirstReady", "en", {{ADTYPE::A_QRV}, {ADTYPE::A_Admob}}, ADTYPE::A_Config, "A_QRV"},
        OrderCase{"NothingReady", "en", {{ADTYPE::A_QRV, false}}, ADTYPE::A_Auto, ""}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.name); });

TEST(AdInterstitial, WeightedRequestInsideTheGapShowsNothing) {
    engine::testing::Harness h;
    StartTrustedClock();
    // A single entry with weight 100 leaves the weighted choice nothing else to pick, which keeps
    // the test deterministic.
    AdRandomCtr::otherInterstitialAd = {ItemRandomObject{{100}, 0, "A_Admob", ADTYPE::A_Admob}};
    AdTable table = InterTable({{ADTYPE::A_Admob}});
    // Two seconds are less than the six required, so the gap is still closed when the weighted
    // request arrives.
    AdInterstitial::lastPlayTime = Z_SDK::Tools::GetNowTimeStamp() - 2;
    LookCount look;
    AdInterstitial::ShowInterstitialAdConfig(look, table);
    EXPECT_TRUE(h.Log().Contains("======插页 Other 随机======="));
    EXPECT_TRUE(h.Log().Contains("   即将播放插页广告: A_Auto"));
    EXPECT_TRUE(adtest::Requests().empty());
    // The repeat count stays at 0 because a refused request is not a play and must not use up the
    // network's cap.
    EXPECT_EQ(look.count, 0);
}

// Cap 1: the second weighted choice of the same network is replaced by the re-pick, which here can only
// name "any source" (A_Auto or A_Config) and so ends in the ordinary request path.
TEST(AdInterstitial, WeightedRequestCapsRepeatsAndEndsInTheRequestPath) {
    engine::testing::Harness h(adtest::Options("zh-Hans"));
    StartTrustedClock();
    AdRandomCtr::cnInterstitialAd = {ItemRandomObject{{100}, 0, "A_TTAd", ADTYPE::A_TTAd}};
    AdRandomCtr::oneAdPlayMaxCountInterstitialAd = 1;
    AdTable table = InterTable({{ADTYPE::A_TTAd}});
    LookCount look;
    AdInterstitial::ShowInterstitialAdConfig(look, table);
    EXPECT_EQ(look.type, ADTYPE::A_TTAd);
    EXPECT_EQ(look.count, 1);
    // The first show has just started the gap. Setting the time to 0 opens it again; otherwise the
    // second request would be refused before its effect could be seen.
    AdInterstitial::lastPlayTime = 0;
    AdInterstitial::ShowInterstitialAdConfig(look, table);
    EXPECT_EQ(look.type, ADTYPE::A_Auto);
    // The second pick would bring the count to 2, above the cap of 1, so the re-pick replaces the
    // type and the count starts again from 0.
    EXPECT_EQ(look.count, 0);
    // A_TTAd plays both times: the re-pick asks for any source, and this is the only network in
    // the table.
    EXPECT_EQ(adtest::Requests(), std::vector<std::string>(2, "A_TTAd show interstitial"));
    // The fragment stops at "A_" because the re-pick may name either A_Auto or A_Config.
    EXPECT_TRUE(h.Log().Contains("随机命中:A_TTAd  插页广告类型:A_TTAd 播放次数: 2   即将播放插页广告: A_"));
    EXPECT_EQ(AdInterstitial::GetInterstitialOkExclude(ADTYPE::A_TTAd, table), ADTYPE::A_Auto)
        << "inside the gap nothing is ready";
}

} // namespace
