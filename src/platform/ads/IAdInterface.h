#pragma once
#include "platform/ads/ADTYPE.h"

// What every ad backend offers, and what the mediation controller offers over all of them.
// Readiness queries must have no side effect: the mediation asks them several times per request.
// Show requests return at once; the outcome arrives later as notices on the SDK event bus.
// The ADTYPE argument names the wanted source (A_Auto: any); a backend must not depend on it.
class IAdInterface {
public:
    virtual ~IAdInterface() = default;

    virtual void Init() = 0;
    virtual void RetryInitSdk() = 0;
    virtual bool IsBannerReady(ADTYPE adtype) = 0;
    virtual void ShowBannerAd(ADTYPE adtype) = 0;
    virtual void HideBannerAd() = 0;
    virtual bool IsCubeReady(ADTYPE adtype) = 0;
    virtual void ShowClueAd(ADTYPE adtype) = 0;
    virtual void HideClueAd() = 0;
    virtual bool IsInterAdReady(ADTYPE adtype) = 0;
    virtual bool IsInterAd_WaitTimeReady(ADTYPE adtype) = 0;
    virtual void ShowInterstitialAd_WaitTime(ADTYPE adtype) = 0;
    // Its close is reported with InterstitialClose.
    virtual void ShowInterstitialAd(ADTYPE adtype) = 0;
    virtual bool IsRewardAdReady(ADTYPE adtype) = 0;
    // RewardComplete when the reward is earned, then RewardClose in every case.
    virtual void ShowRewardAd(ADTYPE adtype) = 0;
    virtual void ShowRewardAdConfig() = 0;
    virtual void ShowRewardAd2() = 0;
    // A full-screen video shown in place of an interstitial.
    virtual bool IsFullScreenVideoAdReady() = 0;
    virtual void ShowFullScreenVideoAd() = 0;
    virtual void ShowExpressFeedAd(ADTYPE adtype) = 0;
    virtual void HideExpressFeedAd() = 0;
    virtual bool IsExpressFeedReady(ADTYPE adtype) = 0;
    // The player pressed back; a backend with an exit dialog of its own shows it.
    virtual void OnExitGame() = 0;
};
