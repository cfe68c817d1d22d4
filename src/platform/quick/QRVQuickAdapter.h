#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ads/IAdInterface.h"
#include "platform/quick/GameRoleInfo.h"
#include "platform/quick/QuickStandIns.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

// The second channel route's ad backend over the publisher's native ad control, on the persistent object
// "QRVQuickAdapter". A rewarded video ends with RewardClose whether it was watched or failed, with
// RewardComplete before it only when it was watched, and only for a video this backend asked for.
class QRVQuickAdapter : public engine::Component, public IAdInterface, public Sorvane::NativeInterface {
public:
    static inline engine::Ref<QRVQuickAdapter> Adapter;
    // Makes the object once; a second call gives the existing component.
    static QRVQuickAdapter* Create();

    GameRoleInfo m_GameRoleInfo;

    void Init() override {}
    void RetryInitSdk() override {}
    bool IsBannerReady(ADTYPE) override { return true; }
    void ShowBannerAd(ADTYPE adtype) override;
    void HideBannerAd() override;
    bool IsCubeReady(ADTYPE) override { return false; }
    void ShowClueAd(ADTYPE) override {}
    void HideClueAd() override {}
    bool IsInterAdReady(ADTYPE adtype) override;
    bool IsInterAd_WaitTimeReady(ADTYPE adtype) override;
    void ShowInterstitialAd_WaitTime(ADTYPE adtype) override;
    void ShowInterstitialAd(ADTYPE adtype) override;
    bool IsRewardAdReady(ADTYPE adtype) override;
    void ShowRewardAd(ADTYPE adtype) override;
    void ShowRewardAdConfig() override;
    void ShowRewardAd2() override;
    bool IsFullScreenVideoAdReady() override;
    void ShowFullScreenVideoAd() override;
    void ShowExpressFeedAd(ADTYPE) override {}
    void HideExpressFeedAd() override {}
    bool IsExpressFeedReady(ADTYPE) override { return false; }
    void OnExitGame() override {}

    void interstitialClose() override;
    void videoClose() override;
    void videoFail() override;

    static void Reflect(engine::TypeBuilder<QRVQuickAdapter>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayVideo();
    void ReportVideo(Sorvane::ADResult result);

    VideoResultHandler m_pendingVideo;
};
