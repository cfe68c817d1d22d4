#pragma once
#include "engine/platform/AdNetworkStandIn.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/IAdInterface.h"

#include <string>

// A backend whose network is the desktop stand-in: readiness, shows and hides go to the stand-in under
// this backend's network name, and the stand-in reports through the "NativeCallBack" handlers as a
// network's native code would. This is how ads play on this desktop build.
class StandInAdBackend : public IAdInterface {
public:
    explicit StandInAdBackend(ADTYPE network);

    // Tells the stand-in where this network's results go.
    void Init() override;
    void RetryInitSdk() override {}
    bool IsBannerReady(ADTYPE adtype) override;
    void ShowBannerAd(ADTYPE adtype) override;
    void HideBannerAd() override;
    bool IsCubeReady(ADTYPE adtype) override;
    void ShowClueAd(ADTYPE adtype) override;
    void HideClueAd() override;
    bool IsInterAdReady(ADTYPE adtype) override;
    // The waiting rule is the ad front's, not the network's.
    bool IsInterAd_WaitTimeReady(ADTYPE adtype) override;
    void ShowInterstitialAd_WaitTime(ADTYPE adtype) override;
    void ShowInterstitialAd(ADTYPE adtype) override;
    bool IsRewardAdReady(ADTYPE adtype) override;
    void ShowRewardAd(ADTYPE adtype) override;
    void ShowRewardAdConfig() override;
    void ShowRewardAd2() override;
    bool IsFullScreenVideoAdReady() override;
    void ShowFullScreenVideoAd() override;
    void ShowExpressFeedAd(ADTYPE adtype) override;
    void HideExpressFeedAd() override;
    bool IsExpressFeedReady(ADTYPE adtype) override;
    void OnExitGame() override {}

private:
    using Kind = engine::AdNetworkStandIn::Kind;
    [[nodiscard]] bool Ready(Kind kind) const;
    void Show(Kind kind);
    void Hide(Kind kind);

    std::string m_network;
};

// The adapter of a network served by the desktop stand-in.
class StandInAd : public AdBase {
public:
    void Init() override;
};
