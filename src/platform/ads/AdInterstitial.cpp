/*
 * Picks the backend for the next interstitial and keeps shows apart in time. ShowInterstitialAd
 * tries the requested network and otherwise walks a list ordered by device language;
 * ShowInterstitialAdConfig first draws a network by weight and then enters that same path. Both
 * end in InterstitialShow, which stamps lastPlayTime. That stamp is static, so the gap holds
 * across all networks and callers.
 */
#include "platform/ads/AdInterstitial.h"

#include "engine/core/Log.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/AdLanguage.h"
#include "platform/ads/AdNames.h"
#include "platform/ads/AdNotices.h"
#include "platform/ads/AdRandomCtr.h"
#include "platform/ads/AdReward.h"
#include "platform/ads/AdWeightedChoice.h"
#include "sdk/Tools.h"

namespace {
bool BackendInterReady(AdBase& ad) {
    // Asks with A_Auto because the backend itself is already settled; either kind of ad makes it
    // ready.
    return ad.IsFullScreenVideoAdReady() || ad.IsInterAdReady(ADTYPE::A_Auto);
}
} // namespace

bool AdInterstitial::InsideGap() {
    // After a show at second 100, second 105 is still inside the gap and second 106 is outside.
    return Z_SDK::Tools::GetNowTimeStamp() - lastPlayTime < kGapSeconds;
}

ReadyAnswer AdInterstitial::IsInterAdReady(ADTYPE adtype, const AdTable& table) {
    // During the gap nothing counts as ready, so callers that poll readiness see false until it
    // ends.
    if (table.Empty() || InsideGap()) {
        return {};
    }
    return table.Readiness(adtype, BackendInterReady);
}

AdBase* AdInterstitial::GetFirstReadyAd(const AdTable& table) {
    return table.FirstReady(BackendInterReady);
}

// True means that a backend was picked and the gap started, not that an ad appeared.
// AddAdTypeToListAndShow stops on it.
bool AdInterstitial::InterstitialShow(ADTYPE adtype, const AdTable& table) {
    AdBase* ad = nullptr;
    if (IsAnyAdSource(adtype)) {
        ad = GetFirstReadyAd(table);
    } else if (IsInterAdReady(adtype, table).ready) {
        ad = table.Find(adtype);
    }
    // GetFirstReadyAd does not look at the gap, so it is tested here for that branch too.
    if (!ad || InsideGap()) {
        return false;
    }
    // Before the backend is asked, so the gap starts even when it then shows nothing.
    lastPlayTime = Z_SDK::Tools::GetNowTimeStamp();
    if (ad->IsFullScreenVideoAdReady()) {
        ad->ShowFullScreenVideoAd();
    } else if (ad->IsInterAdReady(ADTYPE::A_Auto)) {
        ad->ShowInterstitialAd(adtype);
    }
    AdNotices::Send(EventCenterName::PlayAd);
    return true;
}

void AdInterstitial::ShowInterstitialAd(ADTYPE adtype, const AdTable& table) {
    if (table.Empty()) {
        return;
    }
    // A named network that is not ready does not end the request; it falls through to the others.
    // Inside the gap both readiness checks fail and nothing is shown.
    if (adtype != ADTYPE::A_Auto && IsInterAdReady(adtype, table).ready) {
        InterstitialShow(adtype, table);
        return;
    }
    if (!IsInterAdReady(ADTYPE::A_Auto, table).ready) {
        return;
    }
    AddAdTypeToListAndShow(table, LanguageList());
}

void AdInterstitial::AddAdTypeToListAndShow(const AdTable& table, std::vector<ADTYPE> typeList) {
    // Works on this call's own copy of the list, as the parameter is taken by value.
    table.CompleteList(typeList);
    for (ADTYPE type : typeList) {
        // Returning on the first success keeps one request from starting two ads.
        if (InterstitialShow(type, table)) {
            return;
        }
    }
}

void AdInterstitial::ShowInterstitialAdConfig(LookCount& lookCount, const AdTable& table) {
    const bool chinese = IsDeviceSimplifiedChinese();
    engine::Log::Info(chinese ? ads::kLogInterCn : ads::kLogInterOther);
    WeightedChoiceRules rules;
    // The weights follow the device language, while the cap below is shared by both languages.
    rules.configured = chinese ? AdRandomCtr::cnInterstitialAd : AdRandomCtr::otherInterstitialAd;
    rules.cap = AdRandomCtr::oneAdPlayMaxCountInterstitialAd;
    rules.lookTypeLabel = ads::kLogInterLookType;
    rules.isReady = [&table](ADTYPE type) { return IsInterAdReady(type, table).ready; };
    rules.exclude = [&table](ADTYPE type) { return GetInterstitialOkExclude(type, table); };
    auto [chosen, message] = ChooseWeighted(rules, lookCount);
    engine::Log::Info(message + std::string(ads::kLogInterAbout) + AdTypeName(chosen));
    // The drawn network is only a preference: if it is not ready, the ordinary path still tries
    // the language list.
    ShowInterstitialAd(chosen, table);
}

ADTYPE AdInterstitial::GetInterstitialOkExclude(ADTYPE adtype, const AdTable& table) {
    return RepickExcluding(
        adtype, [&table](ADTYPE type) { return IsInterAdReady(type, table).ready; }, GetAdLoacWeight);
}

int AdInterstitial::GetAdLoacWeight(ADTYPE adtype) {
    // Interstitials have no weights of their own here and share those of the rewarded ads.
    return AdReward::GetAdLoacWeight(adtype);
}

std::vector<ADTYPE> AdInterstitial::LanguageList() {
    // Only A_TTAd changes place, first here and third in the other list; the remaining networks
    // keep their order.
    if (IsDeviceSimplifiedChinese()) {
        return {ADTYPE::A_TTAd, ADTYPE::A_Admob, ADTYPE::A_GDT, ADTYPE::A_EngineAd, ADTYPE::A_VungleAd};
    }
    return {ADTYPE::A_Admob, ADTYPE::A_GDT, ADTYPE::A_TTAd, ADTYPE::A_EngineAd, ADTYPE::A_VungleAd};
}
