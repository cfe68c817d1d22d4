#include "platform/ads/AdReward.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

namespace {

using adtest::Kind;
using adtest::Net;

TEST(AdReward, ReadinessAnswerListsReadyBackendsInTableOrder) {
    engine::testing::Harness h;
    AdTable table =
        adtest::MakeTable({{ADTYPE::A_QRV}, {ADTYPE::A_GDT, false}, {ADTYPE::A_Admob}}, Kind::Rewarded);
    ReadyAnswer any = AdReward::IsRewardAdReady(ADTYPE::A_Auto, table);
    EXPECT_TRUE(any.ready);
    // The list has a trailing comma after the last name and follows the table, skipping A_GDT
    // because it is not ready.
    EXPECT_EQ(any.readyList, "A_QRV,A_Admob,");
    EXPECT_TRUE(AdReward::IsRewardAdReady(ADTYPE::A_Config, table).ready);
    EXPECT_FALSE(AdReward::IsRewardAdReady(ADTYPE::A_GDT, table).ready) << "registered, not ready";
    EXPECT_FALSE(AdReward::IsRewardAdReady(ADTYPE::A_TTAd, table).ready) << "not registered";
    // The list describes the whole table whatever type was asked for, so it is filled even when
    // the answer for that type is no.
    EXPECT_EQ(AdReward::IsRewardAdReady(ADTYPE::A_TTAd, table).readyList, "A_QRV,A_Admob,");
    AdTable empty;
    EXPECT_FALSE(AdReward::IsRewardAdReady(ADTYPE::A_Auto, empty).ready);
    EXPECT_EQ(AdReward::IsRewardAdReady(ADTYPE::A_Auto, empty).readyList, "");
}

struct RequestCase {
    const char* name;
    const char* language;
    std::vector<Net> nets; // table order
    ADTYPE request;
    // The counter as it stands before the request; it decides whether the last network is passed
    // over.
    LookCount look;
    const char* shown; // network that plays, or "" for none
};
// GoogleTest finds this by argument lookup and prints the case name in a failure message instead
// of the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

class AdRewardRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(AdRewardRequest, PlaysTheExpectedNetworkOnce) {
    const RequestCase& c = GetParam();
    engine::testing::Harness h(adtest::Options(c.language));
    adtest::NoticeLog notices;
    AdTable table = adtest::MakeTable(c.nets, Kind::Rewarded);
    // The parameter is const and ShowRewardAd takes a counter it could change, so a copy is passed
    // and compared with the original afterwards.
    LookCount look = c.look;
    AdReward::ShowRewardAd(look, c.request, table);
    std::vector<std::string> expected;
    std::vector<std::string> expectedNotices;
    // An empty name means that neither a show request nor a notice is expected.
    if (*c.shown) {
        expected.push_back(std::string(c.shown) + " show rewarded video");
        expectedNotices = {"PlayVideoName(" + std::string(c.shown) + ")", "PlayAd"};
    }
    EXPECT_EQ(adtest::Requests(), expected);
    EXPECT_EQ(notices.notices, expectedNotices);
    EXPECT_EQ(look.type, c.look.type) << "the fixed order only reads the counter";
    EXPECT_EQ(look.count, c.look.count);
}

const LookCount kFresh{};
// Two shows in a row are where the fixed order starts to pass over a network; the single show
// below is not enough.
const LookCount kAdmobTwice{ADTYPE::A_Admob, 2};
const LookCount kAdmobOnce{ADTYPE::A_Admob, 1};

// The cases fix these rules. A named source that is ready plays at once, and A_Config takes the
// first ready one in table order. Otherwise the list for the language decides, not the table: "en"
// plays A_Admob although A_QRV is registered first, and "zh-Hans" prefers A_TTAd, while "zh-Hant"
// uses the other list. A_QRV still plays when it is the one network there. After two A_Admob shows
// a first pass skips it, and a second pass allows it again if nothing else is ready.
INSTANTIATE_TEST_SUITE_P(
    Orders, AdRewardRequest,
    ::testing::Values(
        RequestCase{"PublisherAloneIsAppended", "en", {{ADTYPE::A_QRV}}, ADTYPE::A_Auto, kFresh, "A_QRV"},
        RequestCase{"OtherLanguageListComesFirst",
                    "en",
                    {{ADTYPE::A_QRV}, {ADTYPE::A_Admob}},
                    ADTYPE::A_Auto,
                    kFresh,
                    "A_Admob"},
        RequestCase{"OtherListOrder",
                    "en",
                    {{ADTYPE::A_VungleAd}, {ADTYPE::A_FaceBook}, {ADTYPE::A_GDT}},
                    ADTYPE::A_Auto,
                    kFresh,
                    "A_FaceBook"},
        RequestCase{"ChineseListOrder",
                    "zh-Hans",
                    {{ADTYPE::A_Admob}, {ADTYPE::A_GDT}, {ADTYPE::A_TTAd}},
                    ADTYPE::A_Auto,
                    kFresh,
                    "A_TTAd"},
        RequestCase{"ChineseSkipsMissingNetworks",
                    "zh-Hans",
                    {{ADTYPE::A_Admob}, {ADTYPE::A_GDT}},
                    ADTYPE::A_Auto,
                    kFresh,
                    "A_GDT"},
        RequestCase{"TraditionalChineseIsOther",
                    "zh-Hant",
                    {{ADTYPE::A_TTAd}, {ADTYPE::A_Admob}},
                    ADTYPE::A_Auto,
                    kFresh,
                    "A_Admob"},
        RequestCase{"NamedReadyNetworkPlaysDirectly",
                    "en",
                    {{ADTYPE::A_Admob}, {ADTYPE::A_QRV}},
                    ADTYPE::A_QRV,
                    kFresh,
                    "A_QRV"},
        RequestCase{
            "UnregisteredNetworkFallsToTheList", "en", {{ADTYPE::A_QRV}}, ADTYPE::A_Admob, kFresh, "A_QRV"},
        RequestCase{"NotReadyNetworkFallsToTheList",
                    "en",
                    {{ADTYPE::A_GDT, false}, {ADTYPE::A_QRV}},
                    ADTYPE::A_GDT,
                    kFresh,
                    "A_QRV"},
        RequestCase{"ConfigAsANamedSourcePlaysFirstReady",
                    "en",
                    {{ADTYPE::A_QRV, false}, {ADTYPE::A_GDT}, {ADTYPE::A_Admob}},
                    ADTYPE::A_Config,
                    kFresh,
                    "A_GDT"},
        RequestCase{"NothingReadyShowsNothing",
                    "en",
                    {{ADTYPE::A_QRV, false}, {ADTYPE::A_Admob, false}},
                    ADTYPE::A_Auto,
                    kFresh,
                    ""},
        RequestCase{"EmptyTableShowsNothing", "en", {}, ADTYPE::A_QRV, kFresh, ""},
        RequestCase{"RepeatSkipFirstPass",
                    "en",
                    {{ADTYPE::A_QRV}, {ADTYPE::A_Admob}},
                    ADTYPE::A_Auto,
                    kAdmobTwice,
                    "A_QRV"},
        RequestCase{"RepeatSkipSecondPass",
                    "en",
                    {{ADTYPE::A_Admob}, {ADTYPE::A_QRV, false}},
                    ADTYPE::A_Auto,
                    kAdmobTwice,
                    "A_Admob"},
        RequestCase{"NoSkipAfterOneChoice",
                    "en",
                    {{ADTYPE::A_QRV}, {ADTYPE::A_Admob}},
                    ADTYPE::A_Auto,
                    kAdmobOnce,
                    "A_Admob"}),
    [](const ::testing::TestParamInfo<RequestCase>& p) { return std::string(p.param.name); });

TEST(AdReward, OneSourceShowHasNoFallback) {
    engine::testing::Harness h;
    adtest::NoticeLog notices;
    AdTable table = adtest::MakeTable({{ADTYPE::A_QRV}}, Kind::Rewarded);
    // The refused request must not raise notices either: the list below holds just the pair from
    // the second call.
    EXPECT_FALSE(AdReward::RewardVideoShow(ADTYPE::A_Admob, table));
    EXPECT_TRUE(AdReward::RewardVideoShow(ADTYPE::A_Auto, table));
    EXPECT_EQ(notices.notices, (std::vector<std::string>{"PlayVideoName(A_QRV)", "PlayAd"}));
    EXPECT_EQ(notices.showsAtNotice.front(), 0u) << "PlayVideoName goes out before the backend is asked";
}

TEST(AdReward, RepickWeightsAndExclusion) {
    engine::testing::Harness h;
    const std::vector<std::pair<ADTYPE, int>> weights = {{ADTYPE::A_TTAd, 30}, {ADTYPE::A_Admob, 50},
                                                         {ADTYPE::A_GDT, 30},  {ADTYPE::A_QRV, 10},
                                                         {ADTYPE::A_Auto, 10}, {ADTYPE::A_Config, 10}};
    // The last three rows share the weight 10, so A_QRV, A_Auto and A_Config have equal chances in
    // a re-pick, well behind A_Admob with 50.
    for (auto [type, w] : weights) {
        EXPECT_EQ(AdReward::GetAdLoacWeight(type), w) << AdTypeName(type);
    }
    AdTable onlyTT = adtest::MakeTable({{ADTYPE::A_TTAd}}, Kind::Rewarded);
    // With TTAd excluded, only A_Auto and A_Config are left; both mean "any ready backend".
    for (int i = 0; i < 20; ++i) {
        // The result is drawn at random, so it is repeated to give a wrong candidate a chance to
        // appear. The excluded type itself must not come back even though its backend is the one
        // that is ready.
        ADTYPE t = AdReward::GetRewardOkExclude(ADTYPE::A_TTAd, onlyTT);
        EXPECT_TRUE(t == ADTYPE::A_Auto || t == ADTYPE::A_Config) << AdTypeName(t);
    }
    AdTable none = adtest::MakeTable({{ADTYPE::A_TTAd, false}}, Kind::Rewarded);
    // With no ready backend there is nothing to draw from, and A_Auto is the fixed answer.
    EXPECT_EQ(AdReward::GetRewardOkExclude(ADTYPE::A_TTAd, none), ADTYPE::A_Auto);
}

// The weighted path: a single configured network, cap 2. The publisher is first in the table, so the
// re-pick (A_Auto, A_Config or A_QRV, all of which play the first ready backend) plays it.
TEST(AdReward, WeightedChoiceIsCappedThenRepicked) {
    engine::testing::Harness h;
    // The inner 100 is the weight, followed by the position, the name and the type. With a single
    // entry the draw has one possible result, which makes the steps below predictable.
    AdRandomCtr::other = {ItemRandomObject{{100}, 0, "A_TTAd", ADTYPE::A_TTAd}};
    AdRandomCtr::oneAdPlayMaxCount = 2;
    AdTable table = adtest::MakeTable({{ADTYPE::A_QRV}, {ADTYPE::A_TTAd}}, Kind::Rewarded);
    LookCount look;
    // Network shown and counter afterwards for each draw. Draws 1 and 2 count A_TTAd to 1 and 2.
    // Draw 3 would make it 3, above the cap of 2, so another source is picked and the counter
    // returns to A_Auto and 0. Draw 4 therefore starts again at 1.
    const std::vector<std::pair<const char*, LookCount>> steps = {
        {"A_TTAd", {ADTYPE::A_TTAd, 1}},
        {"A_TTAd", {ADTYPE::A_TTAd, 2}},
        {"A_QRV", {ADTYPE::A_Auto, 0}},
        {"A_TTAd", {ADTYPE::A_TTAd, 1}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("draw " + std::to_string(i + 1));
        engine::AdNetworkStandIn::Get().ClearRequests();
        AdReward::ShowRewardAdConfig(look, table);
        EXPECT_EQ(adtest::Requests(),
                  std::vector<std::string>{std::string(steps[i].first) + " show rewarded video"});
        EXPECT_EQ(look.type, steps[i].second.type);
        EXPECT_EQ(look.count, steps[i].second.count);
    }
    EXPECT_TRUE(h.Log().Contains("======Other 随机======="));
    EXPECT_TRUE(h.Log().Contains("随机命中:A_TTAd  观看广告类型:A_TTAd 播放次数: 2   即将播放广告: A_TTAd"));
    // The capped draw logs the count 3 that went over the limit, before the reset, and names no ad
    // as about to play.
    EXPECT_TRUE(h.Log().Contains("随机命中:A_TTAd  观看广告类型:A_TTAd 播放次数: 3   即将播放广告: "));
}

TEST(AdReward, WeightedChoiceReadsTheDeviceLanguageList) {
    engine::testing::Harness h(adtest::Options("zh-Hans"));
    AdRandomCtr::cn = {ItemRandomObject{{100}, 0, "A_GDT", ADTYPE::A_GDT}};
    AdRandomCtr::other = {ItemRandomObject{{100}, 0, "A_Admob", ADTYPE::A_Admob}};
    // A_Admob comes first in the table and is the entry of the other list, so A_GDT can only come
    // from the cn list.
    AdTable table = adtest::MakeTable({{ADTYPE::A_Admob}, {ADTYPE::A_GDT}}, Kind::Rewarded);
    LookCount look;
    AdReward::ShowRewardAdConfig(look, table);
    EXPECT_EQ(adtest::Requests(), std::vector<std::string>{"A_GDT show rewarded video"});
    EXPECT_TRUE(h.Log().Contains("======CN 随机======="));
}

TEST(AdReward, WeightedChoiceWithoutReadyCandidatesPlaysFirstReady) {
    engine::testing::Harness h;
    AdRandomCtr::other = {ItemRandomObject{{100}, 0, "A_TTAd", ADTYPE::A_TTAd}};
    AdTable table =
        adtest::MakeTable({{ADTYPE::A_GDT, false}, {ADTYPE::A_QRV}, {ADTYPE::A_TTAd, false}}, Kind::Rewarded);
    LookCount look;
    AdReward::ShowRewardAdConfig(look, table);
    EXPECT_EQ(adtest::Requests(), std::vector<std::string>{"A_QRV show rewarded video"});
    EXPECT_TRUE(h.Log().Contains("   即将播放广告: A_Auto"));
    EXPECT_EQ(look.count, 0) << "no draw, no count";
}

} // namespace
