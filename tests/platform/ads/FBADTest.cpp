/*
 * Drives the Facebook ad backend through its life by calling the SDK's callbacks by hand. Init
 * starts loading each format that has a placement id, the load callback makes it ready, a show
 * uses it up, and a close or failure schedules a new load after a delay. Delays are tested by
 * stepping the harness clock and counting the "start loading" log lines, where the first line
 * comes from Init. The last test checks that AdAndroid does nothing off the device.
 */
#include "platform/ads/FBAD.h"

#include "AdTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "platform/ads/AdAndroid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

FBAdAsset Config(const std::string& reward, const std::string& inter) {
    FBAdAsset c;
    c.RewardVideoCodeID = reward;
    c.InterteristalCodeID = inter;
    // A device id that should appear neither in the log nor, when the preference is set, in the
    // SDK settings.
    c.TestDeviceID = {"dev-in-asset"};
    return c;
}

TEST(FBAD, RewardedVideoCycle) {
    engine::testing::Harness h;
    // The ad registers with the object of this name, which is checked through RegisteredWith
    // below, so it is created before Init.
    engine::GameObject::Create("Z_SDK");
    engine::Preferences::SetString("FBAdAsset.TestDeviceID", "d1,d2");
    FBAD fb;
    // The spaces around the id are trimmed before use, so the placement is "rv-1"; the empty
    // second id leaves the interstitial out.
    fb.Init(Config(" rv-1 ", ""));
    EXPECT_EQ(AudienceNetwork::AudienceNetworkAds::InitializeCount(), 1);
    // The stored preference is split at the comma and wins over the device list in the
    // configuration.
    EXPECT_EQ(AudienceNetwork::AdSettings::TestDevices(), (std::vector<std::string>{"d1", "d2"}));
    EXPECT_FALSE(h.Log().Contains("dev-in-asset")) << "the configuration is logged without its device ids";
    EXPECT_TRUE(h.Log().Contains("==Facebook==:"));
    ASSERT_TRUE(fb.rewardedVideoAd);
    EXPECT_EQ(fb.rewardedVideoAd->PlacementId(), "rv-1");
    EXPECT_EQ(fb.rewardedVideoAd->RegisteredWith(), "Z_SDK");
    EXPECT_EQ(fb.rewardedVideoAd->Loads(), 1);
    // Loading has begun but is not finished; readiness waits for the load callback.
    EXPECT_FALSE(fb.IsRewardAdReady(ADTYPE::A_Auto));

    fb.rewardedVideoAd->RewardedVideoAdDidLoad();
    EXPECT_TRUE(fb.IsRewardAdReady(ADTYPE::A_Auto));
    fb.ShowRewardAd(ADTYPE::A_Auto);
    // The first show has used up the loaded video, so this second request reaches the not-ready
    // message and the SDK sees one show.
    fb.ShowRewardAd2();
    EXPECT_EQ(fb.rewardedVideoAd->Shows(), 1);
    EXPECT_EQ(h.Log().Count("==Fb激励广告还未准备好!"), 1);

    adtest::NoticeLog notices;
    fb.rewardedVideoAd->RewardedVideoAdComplete();
    fb.rewardedVideoAd->RewardedVideoAdDidClose();
    EXPECT_EQ(notices.notices, (std::vector<std::string>{"RewardComplete", "RewardClose"}));
    EXPECT_TRUE(fb.rewardedVideoAd->IsDisposed());
    // Stops a second short of the 30 second delay; the next step brings the total to 30.5. The two
    // checks together bound the delay from both sides.
    h.StepSeconds(29);
    EXPECT_EQ(h.Log().Count("==Facebook 激励开始加载:rv-1"), 1);
    h.StepSeconds(1.5);
    EXPECT_EQ(h.Log().Count("==Facebook 激励开始加载:rv-1"), 2) << "a new video 30 s after the close";
    EXPECT_FALSE(fb.rewardedVideoAd->IsDisposed());
}

TEST(FBAD, ClosingAVideoEarlyPaysNothingButStillCloses) {
    engine::testing::Harness h;
    FBAD fb;
    fb.Init(Config("rv-1", ""));
    fb.rewardedVideoAd->RewardedVideoAdDidLoad();
    fb.ShowRewardAd(ADTYPE::A_Auto);
    adtest::NoticeLog notices;
    // The close arrives without a completion before it, so the listener hears of the close but no
    // reward is announced.
    fb.rewardedVideoAd->RewardedVideoAdDidClose();
    EXPECT_EQ(notices.notices, std::vector<std::string>{"RewardClose"});
}

TEST(FBAD, InterstitialCycleAndRetries) {
    engine::testing::Harness h;
    FBAD fb;
    fb.Init(Config("rv-1", "in-1"));
    fb.interstitialAd->InterstitialAdDidFailWithError("no fill");
    EXPECT_TRUE(h.Log().Contains("== Facebook 插页加载失败: no fill"));
    // Slightly more than 5 seconds, so the result does not hang on a frame landing exactly on the
    // deadline. The count of 2 is the load from Init plus the retry.
    h.StepSeconds(5.1);
    EXPECT_EQ(h.Log().Count("==Facebook 插页开始加载:in-1"), 2) << "retried 5 s after the failure";

    fb.interstitialAd->InterstitialAdDidLoad();
    EXPECT_TRUE(fb.IsInterAdReady(ADTYPE::A_Auto));
    fb.ShowInterstitialAd(ADTYPE::A_Auto);
    EXPECT_FALSE(fb.IsInterAdReady(ADTYPE::A_Auto));
    adtest::NoticeLog notices;
    fb.interstitialAd->InterstitialAdDidClose();
    EXPECT_EQ(notices.notices, std::vector<std::string>{"InterstitialClose"});
    h.StepSeconds(3.1);
    EXPECT_EQ(h.Log().Count("==Facebook 插页开始加载:in-1"), 3) << "a new one 3 s after the close";

    // The rewarded video has been loading since Init, so its count is still 1. The failure delay
    // of 60 seconds is twice the one after a close, and 59 plus 1.5 seconds steps across it.
    fb.rewardedVideoAd->RewardedVideoAdDidFailWithError("timeout");
    h.StepSeconds(59);
    EXPECT_EQ(h.Log().Count("==Facebook 激励开始加载:rv-1"), 1);
    h.StepSeconds(1.5);
    EXPECT_EQ(h.Log().Count("==Facebook 激励开始加载:rv-1"), 2) << "retried 60 s after the failure";
}

TEST(FBAD, WithoutPlacementIdsNothingLoads) {
    engine::testing::Harness h;
    FBAD fb;
    // An id made of spaces is trimmed to nothing and treated like a missing one, so no ad object
    // is created and the show request only logs.
    fb.Init(Config("  ", ""));
    EXPECT_FALSE(fb.rewardedVideoAd);
    EXPECT_FALSE(fb.interstitialAd);
    EXPECT_TRUE(h.Log().Contains("==Facebook 激励ID为空,跳过加载"));
    EXPECT_TRUE(h.Log().Contains("==Facebook 插页ID为空,跳过加载"));
    EXPECT_FALSE(fb.IsRewardAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(fb.IsInterAdReady(ADTYPE::A_Auto));
    fb.ShowInterstitialAd(ADTYPE::A_Auto);
    EXPECT_TRUE(h.Log().Contains("==Fb插页广告还未准备好!"));
}

// A reload scheduled by a backend that is gone by then must not run.
TEST(FBAD, AReloadAfterTheBackendIsGoneDoesNothing) {
    engine::testing::Harness h;
    auto fb = std::make_unique<FBAD>();
    fb->Init(Config("rv-1", "in-1"));
    fb->rewardedVideoAd->RewardedVideoAdDidLoad();
    fb->ShowRewardAd(ADTYPE::A_Auto);
    fb->rewardedVideoAd->RewardedVideoAdDidClose();
    fb->interstitialAd->InterstitialAdDidClose();
    // Both closes above have scheduled a reload. Destroying the backend now leaves them pending,
    // and a reload that still used it would touch freed memory.
    fb.reset();
    // Longer than the 30 second reload delay, so the rewarded reload has come due; the count of 1
    // is the load from Init.
    h.StepSeconds(31);
    EXPECT_EQ(h.Log().Count("==Facebook 激励开始加载:rv-1"), 1);
}

TEST(AdAndroid, OffTheDeviceItIsInertAndUnbound) {
    engine::testing::Harness h;
    AdAndroid ad;
    // Init returns null but still stores the class name it was given.
    EXPECT_EQ(ad.Init("{}", "com.example.Ads"), nullptr);
    EXPECT_EQ(ad.javaClass, "com.example.Ads");
    EXPECT_FALSE(ad.IsRewardAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsInterAdReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsBannerReady(ADTYPE::A_Auto));
    EXPECT_FALSE(ad.IsFullScreenVideoAdReady());
    adtest::NoticeLog notices;
    ad.ShowRewardAd(ADTYPE::A_Auto);
    // Neither show request gets as far as a native call, which the count of 0 below confirms.
    ad.ShowInterstitialAd_WaitTime(ADTYPE::A_Auto);
    EXPECT_EQ(ad.NativeCalls(), 0);
    EXPECT_TRUE(notices.notices.empty()) << "the native code reports through NativeCallBack, not this";
}

} // namespace
