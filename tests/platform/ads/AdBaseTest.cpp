#include "platform/ads/AdBase.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using adtest::Kind;

class CountingAd : public AdBase {
public:
    // Shared by all instances and kept for the life of the process, so the test sets it to zero
    // before counting.
    static inline int inits = 0;
    void Init() override { ++inits; }
};

TEST(AdBase, FactoriesSetTheTypeBeforeInitAndRefuseASecondEntry) {
    engine::testing::Harness h;
    CountingAd::inits = 0;
    // This overload returns the adapter to the caller and registers it nowhere; the one taking a
    // table stores it there and returns a plain pointer to the entry.
    auto loose = AdBase::CreateObj<CountingAd>(ADTYPE::A_GDT);
    EXPECT_EQ(loose->adType, ADTYPE::A_GDT);
    EXPECT_EQ(CountingAd::inits, 1);

    AdTable table;
    CountingAd* first = AdBase::CreateObj<CountingAd>(ADTYPE::A_QRV, table);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(table.Find(ADTYPE::A_QRV), first);
    EXPECT_EQ(AdBase::CreateObj<CountingAd>(ADTYPE::A_QRV, table), nullptr);
    EXPECT_EQ(table.Find(ADTYPE::A_QRV), first) << "the first entry stays";
    EXPECT_EQ(table.Size(), 1u);
    // One Init from the loose adapter and one from the first table entry make 2; a third would
    // mean the duplicate had been built before it was refused.
    EXPECT_EQ(CountingAd::inits, 2) << "the refused adapter is never made";
    EXPECT_TRUE(h.Log().Contains("== 已经创建过了:A_QRV"));
}

TEST(AdBase, WithoutABackendQueriesAreFalseAndShowNoticesStillGoOut) {
    engine::testing::Harness h;
    adtest::NoticeLog notices;
    AdBase ad;
    ad.adType = ADTYPE::A_QRV;
    EXPECT_FALSE(ad.IsBannerReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsCubeReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsInterAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsInterAd_WaitTimeReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsRewardAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsFullScreenVideoAdReady());
    EXPECT_FALSE(ad.IsExpressFeedReady(ADTYPE::A_Auto));
    ad.ShowRewardAd(ADTYPE::A_Auto);
    ad.ShowRewardAdConfig();
    ad.ShowRewardAd2();
    ad.ShowInterstitialAd(ADTYPE::A_Config);
    ad.ShowInterstitialAd_WaitTime(ADTYPE::A_Auto);
    ad.ShowFullScreenVideoAd();
    ad.ShowBannerAd(ADTYPE::A_Auto);
    ad.ShowClueAd(ADTYPE::A_Auto);
    ad.ShowExpressFeedAd(ADTYPE::A_Auto);
    ad.HideBannerAd();
    ad.OnExitGame();
    // Of the show calls above, only ShowRewardAd, ShowInterstitialAd and ShowFullScreenVideoAd
    // send a notice, and the full-screen video uses the interstitial one. The interstitial request
    // named A_Config, but the notice carries the adapter's own adType.
    EXPECT_EQ(notices.notices,
              (std::vector<std::string>{"PlayVideoName(A_QRV)", "PlayInterstitialName(A_QRV)",
                                        "PlayInterstitialName(A_QRV)"}))
        << "the adapter's own network name, whatever the request named";
}

// Each operation of the adapter reaches its backend: here the stand-in network, whose request record
// shows what arrived.
TEST(AdBase, ForwardsEveryOperationToItsBackend) {
    engine::testing::Harness h;
    adtest::NoticeLog notices;
    // Only the feed is made ready, yet each show below is expected to reach the backend: the
    // adapter forwards without asking for readiness, so that check belongs to its callers.
    AdTable table = adtest::MakeTable({{ADTYPE::A_Admob}}, Kind::Feed);
    AdBase& ad = *table.Find(ADTYPE::A_Admob);
    struct Row {
        const char* name;
        std::function<void()> call;
        const char* request; // what the stand-in saw
        const char* notice;  // "" when the operation sends none
    };
    // Several operations end in the same backend request and differ only in the notice.
    // ShowInterstitialAd and its WaitTime form both show an interstitial, but the second stays
    // silent, as do ShowRewardAdConfig and ShowRewardAd2 beside ShowRewardAd.
    const std::vector<Row> rows = {
        {"ShowBannerAd", [&] { ad.ShowBannerAd(ADTYPE::A_Auto); }, "A_Admob show banner", ""},
        {"HideBannerAd", [&] { ad.HideBannerAd(); }, "A_Admob hide banner", ""},
        {"ShowClueAd", [&] { ad.ShowClueAd(ADTYPE::A_Auto); }, "A_Admob show square", ""},
        {"HideClueAd", [&] { ad.HideClueAd(); }, "A_Admob hide square", ""},
        {"ShowExpressFeedAd", [&] { ad.ShowExpressFeedAd(ADTYPE::A_Auto); }, "A_Admob show feed", ""},
        {"HideExpressFeedAd", [&] { ad.HideExpressFeedAd(); }, "A_Admob hide feed", ""},
        {"ShowInterstitialAd", [&] { ad.ShowInterstitialAd(ADTYPE::A_Auto); }, "A_Admob show interstitial",
         "PlayInterstitialName(A_Admob)"},
        {"ShowInterstitialAd_WaitTime", [&] { ad.ShowInterstitialAd_WaitTime(ADTYPE::A_Auto); },
         "A_Admob show interstitial", ""},
        {"ShowFullScreenVideoAd", [&] { ad.ShowFullScreenVideoAd(); }, "A_Admob show full-screen video",
         "PlayInterstitialName(A_Admob)"},
        {"ShowRewardAd", [&] { ad.ShowRewardAd(ADTYPE::A_Config); }, "A_Admob show rewarded video",
         "PlayVideoName(A_Admob)"},
        {"ShowRewardAdConfig", [&] { ad.ShowRewardAdConfig(); }, "A_Admob show rewarded video", ""},
        {"ShowRewardAd2", [&] { ad.ShowRewardAd2(); }, "A_Admob show rewarded video", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both records are emptied before the call, so an extra request or notice from this row
        // fails the comparison and cannot be mistaken for one from an earlier row.
        engine::AdNetworkStandIn::Get().ClearRequests();
        notices.notices.clear();
        row.call();
        EXPECT_EQ(adtest::Requests(), std::vector<std::string>{row.request});
        // An empty notice in the row stands for an empty list, not for a list holding one empty
        // text.
        EXPECT_EQ(notices.notices,
                  *row.notice ? std::vector<std::string>{row.notice} : std::vector<std::string>{});
    }
    // Readiness is forwarded per kind: the table was built with the feed ready, so the banner and
    // rewarded queries on the same adapter stay false.
    EXPECT_TRUE(ad.IsExpressFeedReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsBannerReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsRewardAdReady(ADTYPE::A_Auto));
}

} // namespace
