#pragma once
#include "platform/ads/AdTable.h"
#include "platform/ads/IAdInterface.h"

#include <memory>

class AdBase;

// The ad mediation controller: owns the table of registered backends and answers the backend interface
// over all of them, so the ad front talks to one object whatever backends exist. Readiness queries and
// show requests go to the selection logic; the controller only logs what is ready. Main thread only.
class AdCtr : public IAdInterface {
public:
    // Repeat counters of the weighted rewarded and interstitial choices.
    LookCount lookCount;
    LookCount lookInterstitialCount;
    AdTable m_AdDic;

    // Fills the table: every network's creator in a fixed order, the attribution trackers' checks, and
    // off the device the desktop publisher; then logs the registered networks.
    void Init() override;
    // A backend made outside the controller. A type already in the table keeps its first backend.
    void RegisterAd(std::unique_ptr<AdBase> ad);
    // Ticks every backend, in table order; once per frame.
    void Update();
    void ShowInterstitialAdConfig();
    // The rewarded readiness flag without the log line.
    [[nodiscard]] bool IsRewardAdOk2(ADTYPE adtype);

    void RetryInitSdk() override {}
    bool IsBannerReady(ADTYPE adtype) override;
    void ShowBannerAd(ADTYPE adtype) override;
    void HideBannerAd() override;
    bool IsCubeReady(ADTYPE adtype) override;
    void ShowClueAd(ADTYPE adtype) override;
    void HideClueAd() override;
    bool IsInterAdReady(ADTYPE adtype) override;
    bool IsInterAd_WaitTimeReady(ADTYPE) override { return false; }
    void ShowInterstitialAd_WaitTime(ADTYPE) override {}
    void ShowInterstitialAd(ADTYPE adtype) override;
    bool IsRewardAdReady(ADTYPE adtype) override;
    void ShowRewardAd(ADTYPE adtype) override;
    void ShowRewardAdConfig() override;
    void ShowRewardAd2() override;
    bool IsFullScreenVideoAdReady() override { return false; }
    void ShowFullScreenVideoAd() override {}
    void ShowExpressFeedAd(ADTYPE adtype) override;
    void HideExpressFeedAd() override;
    bool IsExpressFeedReady(ADTYPE adtype) override;
    void OnExitGame() override;
};
