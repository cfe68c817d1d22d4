/*
 * Runs the Audience Network backend: it loads a rewarded video and an interstitial, shows them on
 * request and loads the next one after a close. Init stores the configuration, starts the SDK and
 * begins both loads; from then on the ad handlers drive the cycle. A load handler sets the ready
 * flag, the show method clears it, and the close handler disposes the ad, sends the notices and
 * schedules a new load through Later, as a failed load does too. The handlers capture the FBAD
 * object, so it must stay at the same address while its ads exist.
 */
#include "platform/ads/FBAD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "platform/AdFrontNames.h"
#include "platform/ads/AdNotices.h"
#include "sdk/DelayCallAction.h"
#include "sdk/Platform.h"

namespace names = adfront_names;

namespace {
// The configuration for the log, without the fields that must not be shown.
std::string ConfigForLog(const FBAdAsset& config) {
    engine::Json j = engine::Codec<FBAdAsset>::Write(config);
    for (const auto& field : FBAdAsset::SecretFields()) {
        j.erase(field);
    }
    // Text that is not valid UTF-8 is replaced instead of making dump throw, so a damaged
    // configuration value cannot stop Init through its log line.
    return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// The developer's test devices: the same setting the ad layer fills FBAdAsset's list from
// (comma-separated), never the shipped asset.
std::vector<std::string> TestDevices() {
    std::vector<std::string> out;
    for (auto& id :
         engine::Split(engine::Preferences::GetString(std::string(names::kFbTestDevicesSetting)), ',')) {
        // Skips the gaps: "a,,b" gives two devices, and an empty setting gives none.
        if (!id.empty()) {
            out.emplace_back(id);
        }
    }
    return out;
}

engine::GameObject* SdkHost() {
    return engine::GameObject::FindAny(names::kSdkHostObject);
}
} // namespace

FBAD* FBAD::Init(const FBAdAsset& config) {
    m_Config = config;
    // An id of blanks becomes empty here, which the loaders treat as no id and skip the load.
    BannerCodeID = std::string(engine::Trim(config.BannerCodeID));
    CubeCodeID = std::string(engine::Trim(config.CubeCodeID));
    InterteristalCodeID = std::string(engine::Trim(config.InterteristalCodeID));
    RewardVideoCodeID = std::string(engine::Trim(config.RewardVideoCodeID));
    engine::Log::Info(std::string(names::kLogFbConfig) + ConfigForLog(config));
    // In the editor the ids are set and logged, but the SDK is not started and nothing loads.
    if constexpr (Platform::IsEditor) {
        return this;
    }
    AudienceNetwork::AudienceNetworkAds::Initialize();
    for (const auto& id : TestDevices()) {
        AudienceNetwork::AdSettings::AddTestDevice(id);
    }
    LoadRewardedVideo();
    LoadInterstitial();
    return this;
}

void FBAD::RetryInitSdk() {
    engine::Log::Warning(names::kLogFbRetrySdk);
}

// Runs one of the load methods after a delay, which lets the ad handler that asked for it return
// first. Without a DelayCallAction instance nothing is scheduled.
void FBAD::Later(float seconds, void (FBAD::*load)()) {
    auto* delay = Z_SDK::DelayCallAction::Instance();
    if (!delay) {
        return;
    }
    delay->DelayStart(seconds, engine::Delegate<>::Owned(this, nullptr, [this, load] { (this->*load)(); }));
}

void FBAD::LoadRewardedVideo() {
    if (RewardVideoCodeID.empty()) {
        engine::Log::Info(names::kLogFbRewardNoId);
        return;
    }
    engine::Log::Info(std::string(names::kLogFbRewardLoading) + RewardVideoCodeID);
    // Replacing the pointer destroys the previous ad with its handlers, so this method must not be
    // called directly from one of them.
    rewardedVideoAd = std::make_unique<AudienceNetwork::RewardedVideoAd>(RewardVideoCodeID);
    rewardedVideoAd->Register(SdkHost());
    // Cleared for each new ad, so a video watched earlier cannot pay for the next one.
    m_rewardWatched = false;
    auto& ad = *rewardedVideoAd;
    ad.RewardedVideoAdDidLoad = [this] {
        engine::Log::Info(names::kLogFbRewardLoaded);
        isLoaded = true;
        didClose = false;
    };
    ad.RewardedVideoAdDidFailWithError = [this](const std::string& error) {
        engine::Log::Info(std::string(names::kLogFbRewardLoadFailed) + error);
        Later(names::kFbRewardRetrySeconds, &FBAD::LoadRewardedVideo);
    };
    ad.RewardedVideoAdDidFail = [] { engine::Log::Info(names::kLogFbRewardValidateFailed); };
    // Only noted here; the reward notice is sent when the ad closes.
    ad.RewardedVideoAdComplete = [this] { m_rewardWatched = true; };
    ad.RewardedVideoAdDidClose = [this] { OnRewardedClosed(); };
    ad.RewardedVideoAdActivityDestroyed = [this] {
        if (!didClose) {
            engine::Log::Info(names::kLogFbDestroyed1);
            engine::Log::Info(names::kLogFbDestroyed2);
        }
    };
    ad.LoadAd();
}

void FBAD::OnRewardedClosed() {
    // Closing early pays nothing; the close still goes out so the game resumes.
    if (m_rewardWatched) {
        engine::Log::Info(names::kLogFbRewardGranted);
        AdNotices::Send(EventCenterName::RewardComplete);
    }
    didClose = true;
    if (rewardedVideoAd) {
        // The object itself stays until the next load replaces it, since its close handler is
        // still running.
        rewardedVideoAd->Dispose();
    }
    AdNotices::Send(EventCenterName::RewardClose);
    Later(names::kFbRewardReloadSeconds, &FBAD::LoadRewardedVideo);
}

void FBAD::LoadInterstitial() {
    if (InterteristalCodeID.empty()) {
        engine::Log::Info(names::kLogFbInterNoId);
        return;
    }
    engine::Log::Info(std::string(names::kLogFbInterLoading) + InterteristalCodeID);
    interstitialAd = std::make_unique<AudienceNetwork::InterstitialAd>(InterteristalCodeID);
    interstitialAd->Register(SdkHost());
    auto& ad = *interstitialAd;
    ad.InterstitialAdDidLoad = [this] {
        engine::Log::Info(names::kLogFbInterLoaded);
        isLoadedInter = true;
        didCloseInter = false;
    };
    ad.InterstitialAdDidFailWithError = [this](const std::string& error) {
        engine::Log::Info(std::string(names::kLogFbInterLoadFailed) + error);
        Later(names::kFbInterRetrySeconds, &FBAD::LoadInterstitial);
    };
    ad.InterstitialAdDidClose = [this] { OnInterstitialClosed(); };
    ad.LoadAd();
}

void FBAD::OnInterstitialClosed() {
    didCloseInter = true;
    if (interstitialAd) {
        interstitialAd->Dispose();
    }
    AdNotices::Send(EventCenterName::InterstitialClose);
    Later(names::kFbInterReloadSeconds, &FBAD::LoadInterstitial);
}

void FBAD::ShowFbRewardedVideoAd() {
    if (!isLoaded || !rewardedVideoAd) {
        engine::Log::Info(names::kLogFbRewardNotReady);
        return;
    }
    rewardedVideoAd->Show();
    // One load allows one show: the flag stays down until the next ad reports that it has loaded.
    isLoaded = false;
}

void FBAD::ShowFbInterstitialAd() {
    if (!isLoadedInter || !interstitialAd) {
        engine::Log::Info(names::kLogFbInterNotReady);
        return;
    }
    interstitialAd->Show();
    // Separate from isLoaded, so showing an interstitial leaves a loaded rewarded video available.
    isLoadedInter = false;
}
