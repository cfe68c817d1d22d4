#pragma once
#include "engine/core/RunSlot.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/IAdInterface.h"
#include "platform/qel/QelReceive.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The channel publisher's backend: logs the player in through the publisher's SDK and plays its
// rewarded videos. A result counts only for a video this backend asked for, and every such video ends
// with RewardClose and AdClose (after RewardComplete when the code is "1"), whether or not the login
// has finished by then.
class QelSdkAdapter : public IAdInterface, public LoginListener, public ADListener {
public:
    // The one adapter of this run.
    static inline std::unique_ptr<QelSdkAdapter> Adapter;
    // The adapter, made and initialised on first use.
    static QelSdkAdapter* Create();
    // Forgets this run's adapter (a new run).
    static void ResetRunState();

    ~QelSdkAdapter() override;

    // Registers with the receiver and asks the publisher to log the player in.
    void Init() override;

    void InitSDKSuccessful() override;
    void InitSDKFail() override;
    void LoginSuccess() override;
    void LoginFail() override;
    void LoginOut() override;
    void onSwitchAccount() override;
    void RewardVideo(const std::string& code) override;

    void RetryInitSdk() override {}
    bool IsBannerReady(ADTYPE) override { return false; }
    void ShowBannerAd(ADTYPE) override {}
    void HideBannerAd() override {}
    bool IsCubeReady(ADTYPE) override { return false; }
    void ShowClueAd(ADTYPE) override {}
    void HideClueAd() override {}
    bool IsInterAdReady(ADTYPE) override { return false; }
    bool IsInterAd_WaitTimeReady(ADTYPE) override { return false; }
    void ShowInterstitialAd_WaitTime(ADTYPE) override {}
    void ShowInterstitialAd(ADTYPE) override {}
    // Asks the publisher each time.
    bool IsRewardAdReady(ADTYPE adtype) override;
    void ShowRewardAd(ADTYPE adtype) override;
    void ShowRewardAdConfig() override;
    void ShowRewardAd2() override;
    bool IsFullScreenVideoAdReady() override { return false; }
    void ShowFullScreenVideoAd() override {}
    void ShowExpressFeedAd(ADTYPE) override {}
    void HideExpressFeedAd() override {}
    bool IsExpressFeedReady(ADTYPE) override { return false; }
    // The publisher's exit dialog when it has one, else our own confirm alert.
    void OnExitGame() override;

    void LoadReward() {}
    // Now in UTC, whole seconds since 1970.
    [[nodiscard]] static std::int64_t LocalTime();

    [[nodiscard]] bool IsVideoPending() const { return m_videoPending; }

private:
    void PlayVideo();

    bool m_videoPending = false;
};

// The publisher's adapter in the mediation's table, type A_QRV.
class QelSdk : public AdBase {
public:
    // A new adapter with its type set and Init run; not registered yet.
    [[nodiscard]] static std::unique_ptr<QelSdk> Create(ADTYPE adType);
    void Init() override;
};

// The publisher flavour's start, run before the first scene on the device.
class QelSdkRegister {
public:
    // The SDK's one-time start-up (the SDK host's Init), which makes the ad front; the SDK layer sets it at
    // every engine start.
    static inline engine::RunSlot<void()> StartSdk;

    // On the device: the SDK start-up, then RegisterPublisher. Elsewhere nothing.
    static void OnBeforeSceneLoadRuntimeMethod();
    // Makes the publisher's adapter, registers it with the ad front's controller and sets the publisher
    // flavour flag. Without an ad front the adapter is not registered (logged).
    static void RegisterPublisher();
};
