/*
 * Passes ad requests on to the backend behind m_IAd, with a null check before each call because an
 * adapter may run with no backend. OwnBackend sets that pointer together with the owning one.
 * ShowRewardAd, ShowInterstitialAd and ShowFullScreenVideoAd also send a notice first, so
 * listeners hear of a show before the backend acts on it.
 */
#include "platform/ads/AdBase.h"

#include "engine/core/Log.h"
#include "platform/ads/AdNames.h"
#include "platform/ads/AdNotices.h"

bool AdBase::IsBannerReady(ADTYPE adtype) {
    return m_IAd && m_IAd->IsBannerReady(adtype);
}
void AdBase::ShowBannerAd(ADTYPE adtype) {
    if (m_IAd) {
        m_IAd->ShowBannerAd(adtype);
    }
}
void AdBase::HideBannerAd() {
    if (m_IAd) {
        m_IAd->HideBannerAd();
    }
}
bool AdBase::IsCubeReady(ADTYPE adtype) {
    return m_IAd && m_IAd->IsCubeReady(adtype);
}
void AdBase::ShowClueAd(ADTYPE adtype) {
    if (m_IAd) {
        m_IAd->ShowClueAd(adtype);
    }
}
void AdBase::HideClueAd() {
    if (m_IAd) {
        m_IAd->HideClueAd();
    }
}
bool AdBase::IsInterAdReady(ADTYPE adtype) {
    return m_IAd && m_IAd->IsInterAdReady(adtype);
}
bool AdBase::IsInterAd_WaitTimeReady(ADTYPE adtype) {
    return m_IAd && m_IAd->IsInterAd_WaitTimeReady(adtype);
}
void AdBase::ShowInterstitialAd_WaitTime(ADTYPE adtype) {
    if (m_IAd) {
        m_IAd->ShowInterstitialAd_WaitTime(adtype);
    }
}
void AdBase::ShowInterstitialAd(ADTYPE adtype) {
    // The member adType names this adapter's network; the parameter adtype is the caller's request
    // and may be A_Auto.
    AdNotices::Send(EventCenterName::PlayInterstitialName, AdTypeName(adType));
    if (m_IAd) {
        m_IAd->ShowInterstitialAd(adtype);
    }
}
bool AdBase::IsRewardAdReady(ADTYPE adtype) {
    return m_IAd && m_IAd->IsRewardAdReady(adtype);
}
void AdBase::ShowRewardAd(ADTYPE adtype) {
    // AdManager::ShowRewarded compares its count of these notices before and after a show, so this
    // must go out synchronously, ahead of the backend call.
    AdNotices::Send(EventCenterName::PlayVideoName, AdTypeName(adType));
    if (m_IAd) {
        m_IAd->ShowRewardAd(adtype);
    }
}
void AdBase::ShowRewardAdConfig() {
    if (m_IAd) {
        m_IAd->ShowRewardAdConfig();
    }
}
void AdBase::ShowRewardAd2() {
    if (m_IAd) {
        m_IAd->ShowRewardAd2();
    }
}
bool AdBase::IsFullScreenVideoAdReady() {
    return m_IAd && m_IAd->IsFullScreenVideoAdReady();
}
void AdBase::ShowFullScreenVideoAd() {
    // Reported as an interstitial, so AdManager does not count it as a rewarded video.
    AdNotices::Send(EventCenterName::PlayInterstitialName, AdTypeName(adType));
    if (m_IAd) {
        m_IAd->ShowFullScreenVideoAd();
    }
}
bool AdBase::IsExpressFeedReady(ADTYPE adtype) {
    return m_IAd && m_IAd->IsExpressFeedReady(adtype);
}
void AdBase::ShowExpressFeedAd(ADTYPE adtype) {
    if (m_IAd) {
        m_IAd->ShowExpressFeedAd(adtype);
    }
}
void AdBase::HideExpressFeedAd() {
    if (m_IAd) {
        m_IAd->HideExpressFeedAd();
    }
}
void AdBase::OnExitGame() {
    if (m_IAd) {
        m_IAd->OnExitGame();
    }
}

void AdBase::OwnBackend(std::unique_ptr<IAdInterface> backend) {
    // Assigning destroys a backend owned earlier, so m_IAd must be refreshed at once or it would
    // dangle.
    m_ownedIAd = std::move(backend);
    m_IAd = m_ownedIAd.get();
}

bool AdBase::RefuseDuplicate(ADTYPE type, const AdTable& dic) {
    // CreateObj asks this before constructing anything, so a refused adapter's Init never runs.
    if (!dic.Contains(type)) {
        return false;
    }
    engine::Log::Warning(std::string(ads::kLogAlreadyCreated) + AdTypeName(type));
    return true;
}
