/*
 * Answers ad requests for all registered networks at once. Init and RegisterAd fill m_AdDic, and
 * the readiness queries and shows here hand that table to AdBanner, AdInterstitial or AdReward,
 * which work out the backend. Update and OnExitGame skip the selection and reach every entry
 * directly. The two look counts live here and are lent to the selection, so the weighted choices
 * remember earlier picks between calls.
 */
#include "platform/ads/AdCtr.h"

#include "engine/core/Log.h"
#include "platform/AdFrontNames.h"
#include "platform/ads/AdBanner.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/ads/AdReward.h"
#include "platform/ads/DormantAds.h"
#include "platform/analytics/AnalyticsFacades.h"
#include "platform/qel/QelSdk.h"
#include "sdk/Log.h"
#include "sdk/Platform.h"

namespace names = adfront_names;

namespace {
// The ready list is logged only when it names something.
bool LoggedReady(const ReadyAnswer& answer, std::string_view label) {
    // Logging depends on the list alone; the ready flag is returned as it came.
    if (!answer.readyList.empty()) {
        engine::Log::Info(std::string(label) + answer.readyList);
    }
    return answer.ready;
}

// On-screen kinds log only when the flag is set.
bool LoggedOnScreenReady(const ReadyAnswer& answer, std::string_view label) {
    return answer.ready && LoggedReady(answer, label);
}
} // namespace

void AdCtr::Init() {
    // Starting from zero counters and an empty table lets a repeated Init register the networks
    // again without meeting its own earlier entries.
    lookCount = {};
    lookInterstitialCount = {};
    m_AdDic = AdTable();

    Google_AdmobAdMgr::Create(ADTYPE::A_Admob, m_AdDic);
    TTAdsMgr::Create(ADTYPE::A_TTAd, m_AdDic);
    EngineAdsMgr::Create(ADTYPE::A_EngineAd, m_AdDic);
    VungleAdMgr::Create(ADTYPE::A_VungleAd, m_AdDic);
    TanvADManager::Create(ADTYPE::A_TanvAD, m_AdDic);
    MintegralAdMgr::Create(ADTYPE::A_MTGAD, m_AdDic);
    FBAdsMgr::Create(ADTYPE::A_FaceBook, m_AdDic);
    VIVOAdsMgr::Create(ADTYPE::A_VIVO, m_AdDic);
    M4399Ads::Create(ADTYPE::A_M4399, m_AdDic);
    QRVQuickAdMgr::Create(ADTYPE::A_QRV, m_AdDic);
    // Shares A_QRV with the creator before it. The table holds one backend per type and keeps the
    // first, so the order of these calls decides if both register.
    PellorinMgr::Create(ADTYPE::A_QRV, m_AdDic);

    // The publisher's start hook registers its backend on the device only. Off it, the desktop stand-in
    // plays the publisher's part, so the game's rewarded videos take the same road here.
    if constexpr (!Platform::IsAndroid) {
        engine::Log::Info(names::kLogDesktopPublisher);
        // RegisterAd refuses this one, with a warning, if a creator above has already taken A_QRV.
        RegisterAd(QelSdk::Create(ADTYPE::A_QRV));
    }

    GDTActionTrackAdapter::Init();
    BDTrackAdapter::Init();

    std::string used(names::kLogUsedAds);
    // Built after all registrations of Init, so the line also names the desktop publisher when it
    // was added.
    for (const auto& entry : m_AdDic) {
        used += AdTypeName(entry.type) + "  ";
    }
    Log::i(used);
}

void AdCtr::RegisterAd(std::unique_ptr<AdBase> ad) {
    // Null is ignored without a log line, so a creator's result can be passed straight in.
    if (!ad) {
        return;
    }
    // Read before the move: argument evaluation has no fixed order, and the warning below needs
    // the type after ad has been given away.
    const ADTYPE type = ad->adType;
    if (!m_AdDic.Add(type, std::move(ad))) {
        engine::Log::Warning(std::string(names::kLogAlreadyRegistered) + AdTypeName(type));
    }
}

void AdCtr::Update() {
    for (const auto& entry : m_AdDic) {
        entry.ad->Update();
    }
}

bool AdCtr::IsBannerReady(ADTYPE adtype) {
    return LoggedOnScreenReady(AdBanner::IsBannerReady(m_AdDic, adtype), names::kLogReadyBanner);
}
void AdCtr::ShowBannerAd(ADTYPE adtype) {
    // A request with no banner ready ends here. The check goes through this class's own method, so
    // it also logs the ready list.
    if (IsBannerReady(adtype)) {
        AdBanner::ShowBannerAd(m_AdDic, adtype);
    }
}
void AdCtr::HideBannerAd() {
    AdBanner::HideBannerAd(m_AdDic);
}

bool AdCtr::IsCubeReady(ADTYPE adtype) {
    return LoggedOnScreenReady(AdBanner::IsCubeBannerReady(m_AdDic, adtype), names::kLogReadyCube);
}
void AdCtr::ShowClueAd(ADTYPE adtype) {
    // Unlike the banner, no readiness check is made here; the request goes straight to AdBanner.
    AdBanner::ShowCubeBannerAd(m_AdDic, adtype);
}
void AdCtr::HideClueAd() {
    AdBanner::HideCubeBannerAd(m_AdDic);
}

bool AdCtr::IsInterAdReady(ADTYPE adtype) {
    return LoggedReady(AdInterstitial::IsInterAdReady(adtype, m_AdDic), names::kLogReadyInter);
}
void AdCtr::ShowInterstitialAd(ADTYPE adtype) {
    // A_Config asks for the weighted choice instead of naming a network. That path ends in
    // AdInterstitial::ShowInterstitialAd and not in this method, so it does not come back here.
    if (adtype == ADTYPE::A_Config) {
        ShowInterstitialAdConfig();
        return;
    }
    AdInterstitial::ShowInterstitialAd(adtype, m_AdDic);
}
void AdCtr::ShowInterstitialAdConfig() {
    AdInterstitial::ShowInterstitialAdConfig(lookInterstitialCount, m_AdDic);
}

bool AdCtr::IsRewardAdReady(ADTYPE adtype) {
    return LoggedReady(AdReward::IsRewardAdReady(adtype, m_AdDic), names::kLogReadyReward);
}
bool AdCtr::IsRewardAdOk2(ADTYPE adtype) {
    return AdReward::IsRewardAdReady(adtype, m_AdDic).ready;
}
void AdCtr::ShowRewardAd(ADTYPE adtype) {
    if (adtype == ADTYPE::A_Config) {
        // Uses lookCount, while interstitials use lookInterstitialCount, so repeats of one kind do
        // not count against the other.
        AdReward::ShowRewardAdConfig(lookCount, m_AdDic);
        return;
    }
    AdReward::ShowRewardAd(lookCount, adtype, m_AdDic);
}
void AdCtr::ShowRewardAdConfig() {
    AdReward::ShowRewardAdConfig(lookCount, m_AdDic);
}
void AdCtr::ShowRewardAd2() {
    // Takes the ordinary request path with A_Auto, not the weighted one, but still passes the
    // rewarded counter.
    AdReward::ShowRewardAd(lookCount, ADTYPE::A_Auto, m_AdDic);
}

void AdCtr::ShowExpressFeedAd(ADTYPE adtype) {
    AdBanner::ShowExpressFeedAd(adtype, m_AdDic);
}
void AdCtr::HideExpressFeedAd() {
    AdBanner::HideExpressFeedAd(m_AdDic);
}
bool AdCtr::IsExpressFeedReady(ADTYPE adtype) {
    return LoggedOnScreenReady(AdBanner::IsExpressFeedReady(m_AdDic, adtype), names::kLogReadyFeed);
}

void AdCtr::OnExitGame() {
    for (const auto& entry : m_AdDic) {
        entry.ad->OnExitGame();
    }
}
