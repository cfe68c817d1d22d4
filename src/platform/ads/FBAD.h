#pragma once
#include "engine/core/Ref.h"
#include "platform/ads/AdNetworkAssets.h"
#include "platform/ads/AudienceNetwork.h"
#include "platform/ads/IAdInterface.h"

#include <memory>
#include <string>

// The Audience Network backend: keeps one rewarded video and one interstitial loaded, shows them on
// request and loads the next one after a fixed delay (longer after a failed load). A rewarded video pays
// only when the network reported it watched to the end before it closed. Reloads wait on the SDK's
// delayed calls and are dropped once this backend is gone.
class FBAD : public IAdInterface, public engine::Object {
public:
    FBAdAsset m_Config;
    std::string BannerCodeID;
    std::string CubeCodeID;
    std::string InterteristalCodeID;
    std::string RewardVideoCodeID;

    std::unique_ptr<AudienceNetwork::RewardedVideoAd> rewardedVideoAd;
    bool isLoaded = false;
    bool didClose = false;
    std::unique_ptr<AudienceNetwork::InterstitialAd> interstitialAd;
    bool isLoadedInter = false;
    bool didCloseInter = false;

    // Keeps the configuration (placement ids trimmed), starts the SDK and the first loads.
    FBAD* Init(const FBAdAsset& config);
    void LoadRewardedVideo();
    void LoadInterstitial();
    void ShowFbRewardedVideoAd();
    void ShowFbInterstitialAd();
    [[nodiscard]] bool IsFbRewardedVideoReady() const { return isLoaded; }
    [[nodiscard]] bool IsFbInterstitialAdReady() const { return isLoadedInter; }

    void Init() override {}
    void RetryInitSdk() override;
    bool IsBannerReady(ADTYPE) override { return false; }
    void ShowBannerAd(ADTYPE) override {}
    void HideBannerAd() override {}
    bool IsCubeReady(ADTYPE) override { return false; }
    void ShowClueAd(ADTYPE) override {}
    void HideClueAd() override {}
    bool IsInterAdReady(ADTYPE) override { return isLoadedInter; }
    bool IsInterAd_WaitTimeReady(ADTYPE) override { return false; }
    void ShowInterstitialAd_WaitTime(ADTYPE) override { ShowFbInterstitialAd(); }
    void ShowInterstitialAd(ADTYPE) override { ShowFbInterstitialAd(); }
    bool IsRewardAdReady(ADTYPE) override { return isLoaded; }
    void ShowRewardAd(ADTYPE) override { ShowFbRewardedVideoAd(); }
    void ShowRewardAdConfig() override { ShowFbRewardedVideoAd(); }
    void ShowRewardAd2() override { ShowFbRewardedVideoAd(); }
    bool IsFullScreenVideoAdReady() override { return false; }
    void ShowFullScreenVideoAd() override {}
    void ShowExpressFeedAd(ADTYPE) override {}
    void HideExpressFeedAd() override {}
    bool IsExpressFeedReady(ADTYPE) override { return false; }
    void OnExitGame() override {}

private:
    // Runs `load` after `seconds` of game time unless this backend is gone by then.
    void Later(float seconds, void (FBAD::*load)());
    void OnRewardedClosed();
    void OnInterstitialClosed();

    bool m_rewardWatched = false;
};
