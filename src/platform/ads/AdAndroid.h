#pragma once
#include "platform/ads/IAdInterface.h"

#include <string>
#include <string_view>

// A backend that drives a native Android ad class through a fixed set of static methods ("init",
// "isBannerReady", "showRewardVideo", ...), so a network whose native code follows that convention needs
// no backend of its own. It raises no notices itself: the native code reports through NativeCallBack.
// This build has no native side, so Init gives null, every query false and every command nothing.
class AdAndroid : public IAdInterface {
public:
    std::string javaClass;

    // Keeps the class name; off the device nothing more, and null.
    AdAndroid* Init(const std::string& jsonConfig, const std::string& androidJavaClass);

    void Init() override {}
    void RetryInitSdk() override;
    bool IsBannerReady(ADTYPE) override;
    void ShowBannerAd(ADTYPE) override;
    void HideBannerAd() override;
    bool IsCubeReady(ADTYPE) override;
    void ShowClueAd(ADTYPE) override;
    void HideClueAd() override;
    bool IsInterAdReady(ADTYPE) override;
    bool IsInterAd_WaitTimeReady(ADTYPE) override { return false; }
    void ShowInterstitialAd_WaitTime(ADTYPE) override {}
    void ShowInterstitialAd(ADTYPE) override;
    bool IsRewardAdReady(ADTYPE) override;
    void ShowRewardAd(ADTYPE) override;
    void ShowRewardAdConfig() override;
    void ShowRewardAd2() override;
    bool IsFullScreenVideoAdReady() override;
    void ShowFullScreenVideoAd() override;
    void ShowExpressFeedAd(ADTYPE) override;
    void HideExpressFeedAd() override;
    bool IsExpressFeedReady(ADTYPE) override;
    void OnExitGame() override;

    // The native class's static methods reached so far, by name (none off the device).
    [[nodiscard]] int NativeCalls() const { return m_nativeCalls; }

private:
    // The class's static method: false and no call without a bound native class.
    bool CallBool(std::string_view method);
    void Call(std::string_view method);

    bool m_bound = false; // the native class handle
    int m_nativeCalls = 0;
};
