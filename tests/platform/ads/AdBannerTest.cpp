#include "platform/ads/AdBanner.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using adtest::Kind;
using adtest::Net;

// One on-screen kind as the mediation reaches it.
struct OnScreen {
    // Also becomes the test name suffix, so it has to stay unique and free of spaces and
    // punctuation, as GoogleTest requires.
    const char* name;
    Kind kind;
    std::function<ReadyAnswer(const AdTable&, ADTYPE)> ready;
    std::function<void(const AdTable&, ADTYPE)> request;
    std::function<void(const AdTable&)> hide;
    // Text that directly follows the network name in the log line. The banner's begins with a
    // space while the other two do not, so the spacing is part of the expected text.
    const char* logSuffix;
};
// GoogleTest finds this overload by argument lookup and prints the kind's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const OnScreen& k, std::ostream* os) {
    *os << k.name;
}

// ShowExpressFeedAd takes the ad type before the table, the reverse of the other two, so a lambda
// swaps the arguments to fit the common signature.
const OnScreen kKinds[] = {
    {"Banner", Kind::Banner, AdBanner::IsBannerReady, AdBanner::ShowBannerAd, AdBanner::HideBannerAd,
     " Banner"},
    {"Square", Kind::Square, AdBanner::IsCubeBannerReady, AdBanner::ShowCubeBannerAd,
     AdBanner::HideCubeBannerAd, "中间方形 Banner"},
    {"Feed", Kind::Feed, AdBanner::IsExpressFeedReady,
     [](const AdTable& t, ADTYPE a) { AdBanner::ShowExpressFeedAd(a, t); }, AdBanner::HideExpressFeedAd,
     "信息流广告"},
};

class AdBannerKinds : public ::testing::TestWithParam<OnScreen> {
protected:
    // Builds the record expected for a show, for example "A_QRV show banner" when the parameter is
    // the banner kind.
    std::string Shown(const char* network) const {
        return std::string(network) + " show " + engine::AdNetworkStandIn::KindName(GetParam().kind);
    }
};

TEST_P(AdBannerKinds, PublisherAloneShowsWhateverTheShuffleWithItsLogLine) {
    const OnScreen& k = GetParam();
    engine::testing::Harness h;
    adtest::NoticeLog notices;
    AdTable table = adtest::MakeTable({{ADTYPE::A_QRV}}, k.kind);
    for (int i = 0; i < 5; ++i) {
        k.request(table, ADTYPE::A_Auto);
    }
    EXPECT_EQ(adtest::Requests(), std::vector<std::string>(5, Shown("A_QRV")));
    EXPECT_EQ(h.Log().Count(std::string("======显示 A_QRV") + k.logSuffix), 5);
    EXPECT_TRUE(notices.notices.empty()) << "on-screen ads raise no notice";
}

TEST_P(AdBannerKinds, NamedRequestsAndTheirFallback) {
    const OnScreen& k = GetParam();
    engine::testing::Harness h;
    AdTable table = adtest::MakeTable({{ADTYPE::A_GDT, false}, {ADTYPE::A_QRV}, {ADTYPE::A_Admob}}, k.kind);
    // The ready list keeps table order, leaves out the unready A_GDT and ends each name with a
    // comma, including the last.
    EXPECT_EQ(k.ready(table, ADTYPE::A_Auto).readyList, "A_QRV,A_Admob,");
    EXPECT_FALSE(k.ready(table, ADTYPE::A_GDT).ready);
    k.request(table, ADTYPE::A_Admob);
    EXPECT_EQ(adtest::Requests(), std::vector<std::string>{Shown("A_Admob")})
        << "a ready named network shows";
    engine::AdNetworkStandIn::Get().ClearRequests();
    k.request(table, ADTYPE::A_GDT); // registered, not ready: the shuffled list
    ASSERT_EQ(adtest::Requests().size(), 1u);
    // Either ready network may be picked by the shuffle, so only the unready one is ruled out.
    EXPECT_NE(adtest::Requests()[0], Shown("A_GDT"));
    engine::AdNetworkStandIn::Get().ClearRequests();
    k.request(table, ADTYPE::A_Config); // any source, as on the other ad paths
    EXPECT_EQ(adtest::Requests().size(), 1u);
}

TEST_P(AdBannerKinds, EveryReadyNetworkGetsItsTurnOverTime) {
    const OnScreen& k = GetParam();
    engine::testing::Harness h;
    AdTable table = adtest::MakeTable({{ADTYPE::A_QRV}, {ADTYPE::A_Admob}}, k.kind);
    std::map<std::string, int> shown;
    for (int i = 0; i < 200; ++i) {
        engine::AdNetworkStandIn::Get().ClearRequests();
        k.request(table, ADTYPE::A_Auto);
        ASSERT_EQ(adtest::Requests().size(), 1u);
        shown[adtest::Requests()[0]]++;
    }
    // With an even, independent pick the standard deviation over 200 requests is about 7, so a
    // margin of 30 is more than four deviations and a chance failure is very unlikely.
    EXPECT_NEAR(shown[Shown("A_QRV")], 100, 30);
    EXPECT_NEAR(shown[Shown("A_Admob")], 100, 30);
}

TEST_P(AdBannerKinds, NothingReadyOrNoTableShowsNothing) {
    const OnScreen& k = GetParam();
    engine::testing::Harness h;
    AdTable none = adtest::MakeTable({{ADTYPE::A_QRV, false}, {ADTYPE::A_Admob, false}}, k.kind);
    k.request(none, ADTYPE::A_Auto);
    // Naming an unready network falls back to the shuffled list, which is empty here as well, so
    // the request ends without a show.
    k.request(none, ADTYPE::A_QRV);
    AdTable empty;
    k.request(empty, ADTYPE::A_Auto);
    EXPECT_FALSE(k.ready(empty, ADTYPE::A_Auto).ready);
    EXPECT_TRUE(adtest::Requests().empty());
}

TEST_P(AdBannerKinds, HideReachesEveryBackendReadyOrNot) {
    const OnScreen& k = GetParam();
    engine::testing::Harness h;
    AdTable table = adtest::MakeTable({{ADTYPE::A_QRV}, {ADTYPE::A_GDT, false}, {ADTYPE::A_Admob}}, k.kind);
    k.request(table, ADTYPE::A_QRV);
    // Drops the record of the show, so that the comparison below sees the hide calls alone.
    engine::AdNetworkStandIn::Get().ClearRequests();
    k.hide(table);
    const std::string hidden = std::string(" hide ") + engine::AdNetworkStandIn::KindName(k.kind);
    // A_GDT is not ready and A_Admob was never shown, yet both are told to hide, in the order they
    // were given to MakeTable.
    EXPECT_EQ(adtest::Requests(),
              (std::vector<std::string>{"A_QRV" + hidden, "A_GDT" + hidden, "A_Admob" + hidden}));
    EXPECT_FALSE(engine::AdNetworkStandIn::Get().IsOnScreen("A_QRV", k.kind));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdBannerKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<OnScreen>& p) {
                             return std::string(p.param.name);
                         });

// The inner block ends the Japanese run before the Chinese one starts, so the two harnesses never
// exist together.
TEST(AdBanner, LanguageListsCompletedInTableOrder) {
    {
        engine::testing::Harness other(adtest::Options("ja"));
        EXPECT_EQ(AdBanner::LanguageList(),
                  (std::vector<ADTYPE>{ADTYPE::A_Admob, ADTYPE::A_GDT, ADTYPE::A_TTAd, ADTYPE::A_MTGAD}));
    }
    engine::testing::Harness h(adtest::Options("zh-Hans"));
    EXPECT_EQ(AdBanner::LanguageList(),
              (std::vector<ADTYPE>{ADTYPE::A_TTAd, ADTYPE::A_GDT, ADTYPE::A_Admob, ADTYPE::A_MTGAD}));
    AdTable table = adtest::MakeTable({{ADTYPE::A_QRV}, {ADTYPE::A_GDT}, {ADTYPE::A_VungleAd}}, Kind::Banner);
    std::vector<ADTYPE> list = AdBanner::LanguageList();
    // A_GDT is in both the list and the table and must not appear twice; A_QRV and A_VungleAd are
    // missing from the list and go to its end, which keeps the language order in front.
    AdBanner::AddAdTypeToList(table, list);
    EXPECT_EQ(list, (std::vector<ADTYPE>{ADTYPE::A_TTAd, ADTYPE::A_GDT, ADTYPE::A_Admob, ADTYPE::A_MTGAD,
                                         ADTYPE::A_QRV, ADTYPE::A_VungleAd}));
}

} // namespace
