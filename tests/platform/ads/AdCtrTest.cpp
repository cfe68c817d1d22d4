/*
 * Drives AdCtr as a whole: start-up registration, readiness queries, show requests and the choice
 * between weighted and plain rewarded requests. Apart from the start-up test and the empty one,
 * the tests skip Init and assign m_AdDic directly, so they decide which networks exist and what
 * each has ready. Results are read from the harness log and from the requests recorded by the ad
 * backends.
 */
#include "platform/ads/AdCtr.h"

#include "../AdFrontTestSupport.h"
#include "AdTestSupport.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/StandInAdBackend.h"
#include "platform/qel/QelSdk.h"

#include <gtest/gtest.h>

namespace {

using adtest::Kind;

TEST(AdCtr, StartUpRegistersOnlyThePublisherOnThisDesktop) {
    engine::testing::Harness h;
    AdCtr ctr;
    ctr.Init();
    ASSERT_EQ(ctr.m_AdDic.Size(), 1u) << "every network creator adds nothing";
    AdBase* first = ctr.m_AdDic.Find(ADTYPE::A_QRV);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(h.Log().Contains("===使用了的广告:A_QRV  "));
    EXPECT_TRUE(fronttest::Alerts().empty()) << "no stray tracker settings";

    // A second backend for a type already in the table must not replace the first. Comparing
    // pointers proves it, since the size would be 1 after a replacement too.
    ctr.RegisterAd(QelSdk::Create(ADTYPE::A_QRV));
    EXPECT_EQ(ctr.m_AdDic.Size(), 1u);
    EXPECT_EQ(ctr.m_AdDic.Find(ADTYPE::A_QRV), first) << "the first backend stays";
    EXPECT_TRUE(h.Log().Contains("==  已经创建过了:A_QRV"));
    // A null backend is ignored, so a creator with nothing to offer can pass its result straight
    // in.
    ctr.RegisterAd(nullptr);
    EXPECT_EQ(ctr.m_AdDic.Size(), 1u);
}

TEST(AdCtr, AnEmptyTableAnswersFalseQuietlyAndShowsNothing) {
    engine::testing::Harness h;
    AdCtr ctr; // nothing registered
    EXPECT_FALSE(ctr.IsBannerReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ctr.IsCubeReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ctr.IsInterAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ctr.IsRewardAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ctr.IsExpressFeedReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ctr.IsFullScreenVideoAdReady());
    EXPECT_FALSE(ctr.IsInterAd_WaitTimeReady(ADTYPE::A_Auto));
    adtest::NoticeLog notices;
    ctr.ShowBannerAd(ADTYPE::A_Auto);
    ctr.ShowClueAd(ADTYPE::A_Auto);
    ctr.ShowExpressFeedAd(ADTYPE::A_Auto);
    ctr.ShowInterstitialAd(ADTYPE::A_Auto);
    ctr.ShowRewardAd(ADTYPE::A_Auto);
    ctr.ShowRewardAd2();
    ctr.Update();
    ctr.OnExitGame();
    // With no backend there must be neither a notice nor a request, so listeners are not told of
    // an ad that cannot play.
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_TRUE(adtest::Requests().empty());
    EXPECT_FALSE(h.Log().Contains("准备好了"));
}

struct ReadyCase {
    const char* name;
    Kind kind;
    // A pointer to member lets one loop run all five queries, which share the same signature.
    bool (AdCtr::*query)(ADTYPE);
    const char* label;
    bool loggedWhenNotReady; // the on-screen kinds log only a ready answer
};

// Only A_QRV is ready, for the kind under test; the request names A_Admob, then any source.
TEST(AdCtr, ReadinessLogsTheReadyList) {
    const std::vector<ReadyCase> cases = {
        {"banner", Kind::Banner, &AdCtr::IsBannerReady, "======准备好了的Banner广告======:", false},
        {"square", Kind::Square, &AdCtr::IsCubeReady, "======准备好了的 中间方形 Banner广告======:", false},
        {"feed", Kind::Feed, &AdCtr::IsExpressFeedReady, "======准备好了的 信息流广告======:", false},
        {"interstitial", Kind::Interstitial, &AdCtr::IsInterAdReady, "======准备好了的插页广告======:", true},
        {"rewarded", Kind::Rewarded, &AdCtr::IsRewardAdReady, "======准备好了的激励广告======:", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        fronttest::StartTrustedClock(); // the interstitial gap is measured on it
        AdCtr ctr;
        // The table is assigned directly, so A_QRV is the sole entry and only c.kind is made ready
        // for it.
        ctr.m_AdDic = adtest::MakeTable({{ADTYPE::A_QRV}}, c.kind);
        const std::string line = std::string(c.label) + "A_QRV,";
        // A_Admob is not in the table, so the answer is false although A_QRV is ready. The
        // interstitial and rewarded queries still log the list of what is ready, here "A_QRV,".
        EXPECT_FALSE((ctr.*c.query)(ADTYPE::A_Admob));
        EXPECT_EQ(h.Log().Contains(line), c.loggedWhenNotReady);
        // Those two kinds have just logged the very line checked below, so without clearing the
        // log the second check would pass on old text.
        h.Log().Clear();
        EXPECT_TRUE((ctr.*c.query)(ADTYPE::A_Auto));
        EXPECT_TRUE(h.Log().Contains(line));
    }
}

TEST(AdCtr, WeightedRequestsOnlyForAConfig) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so a new case must reach
        // the controller through its parameter.
        void (*show)(AdCtr&);
        bool weighted;
    };
    const std::vector<Case> cases = {
        {"A_Config", [](AdCtr& c) { c.ShowRewardAd(ADTYPE::A_Config); }, true},
        {"ShowRewardAdConfig", [](AdCtr& c) { c.ShowRewardAdConfig(); }, true},
        {"A_Auto", [](AdCtr& c) { c.ShowRewardAd(ADTYPE::A_Auto); }, false},
        {"ShowRewardAd2", [](AdCtr& c) { c.ShowRewardAd2(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The language picks the weighted list, and "en" leads to the one logged as Other, which
        // the check below looks for.
        engine::testing::Harness h(adtest::Options("en"));
        AdCtr ctr;
        ctr.m_AdDic = adtest::MakeTable({{ADTYPE::A_QRV}}, Kind::Rewarded);
        c.show(ctr);
        EXPECT_EQ(h.Log().Contains("======Other 随机======="), c.weighted);
        EXPECT_EQ(adtest::Requests(), std::vector<std::string>{"A_QRV show rewarded video"})
            << "either way the one ready network plays";
    }
}

} // namespace
