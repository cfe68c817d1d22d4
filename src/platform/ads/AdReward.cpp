/*
 * Picks a ready backend for a rewarded video and asks it to play. The fixed language order and the
 * weighted draw both end in RewardVideoShow, which checks readiness again, calls the backend and
 * sends PlayAd. The class keeps no state: the caller owns the table and the LookCount, which the
 * weighted draw updates and the fixed order only reads.
 */
#include "platform/ads/AdReward.h"

#include "engine/core/Log.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/AdLanguage.h"
#include "platform/ads/AdNames.h"
#include "platform/ads/AdNotices.h"
#include "platform/ads/AdRandomCtr.h"
#include "platform/ads/AdWeightedChoice.h"

namespace {
bool BackendRewardReady(AdBase& ad) {
    return ad.IsRewardAdReady(ADTYPE::A_Auto);
}
} // namespace

ReadyAnswer AdReward::IsRewardAdReady(ADTYPE adtype, const AdTable& table) {
    return table.Readiness(adtype, BackendRewardReady);
}

AdBase* AdReward::GetFirstReadyAd(const AdTable& table) {
    return table.FirstReady(BackendRewardReady);
}

bool AdReward::RewardVideoShow(ADTYPE adtype, const AdTable& table) {
    AdBase* ad = nullptr;
    // A_Auto and A_Config take the first ready backend in table order; a named network is used
    // only if it is ready itself.
    if (IsAnyAdSource(adtype)) {
        ad = GetFirstReadyAd(table);
    } else if (IsRewardAdReady(adtype, table).ready) {
        ad = table.Find(adtype);
    }
    if (!ad) {
        return false;
    }
    ad->ShowRewardAd(adtype);
    AdNotices::Send(EventCenterName::PlayAd);
    // True means a ready backend was asked to show, not that the video has played.
    return true;
}

void AdReward::ShowRewardAd(LookCount& lookCount, ADTYPE adtype, const AdTable& table) {
    if (table.Empty()) {
        return;
    }
    if (adtype != ADTYPE::A_Auto && IsRewardAdReady(adtype, table).ready) {
        RewardVideoShow(adtype, table);
        return;
    }
    if (!IsRewardAdReady(ADTYPE::A_Auto, table).ready) {
        return;
    }
    AddAdTypeToListAndShow(lookCount, table, LanguageList());
}

void AdReward::AddAdTypeToListAndShow(const LookCount& lookCount, const AdTable& table,
                                      std::vector<ADTYPE> typeList) {
    // typeList is a copy, so the caller's order is untouched. Listed networks that are not
    // registered just fail the readiness check in RewardVideoShow.
    table.CompleteList(typeList);
    for (ADTYPE type : typeList) {
        if (type == lookCount.type && lookCount.count > 1) {
            continue;
        }
        if (RewardVideoShow(type, table)) {
            return;
        }
    }
    for (ADTYPE type : typeList) {
        if (RewardVideoShow(type, table)) {
            return;
        }
    }
}

void AdReward::ShowRewardAdConfig(LookCount& lookCount, const AdTable& table) {
    const bool chinese = IsDeviceSimplifiedChinese();
    engine::Log::Info(chinese ? ads::kLogRewardCn : ads::kLogRewardOther);
    WeightedChoiceRules rules;
    rules.configured = chinese ? AdRandomCtr::cn : AdRandomCtr::other;
    rules.cap = AdRandomCtr::oneAdPlayMaxCount;
    rules.lookTypeLabel = ads::kLogRewardLookType;
    rules.isReady = [&table](ADTYPE type) { return IsRewardAdReady(type, table).ready; };
    rules.exclude = [&table](ADTYPE type) { return GetRewardOkExclude(type, table); };
    auto [chosen, message] = ChooseWeighted(rules, lookCount);
    engine::Log::Info(message + std::string(ads::kLogRewardAbout) + AdTypeName(chosen));
    // chosen is A_Auto when no configured network is ready, or when the cap rules out the only
    // ready one; the call then takes the first ready backend in the table, which can be the capped
    // network again.
    RewardVideoShow(chosen, table);
}

ADTYPE AdReward::GetRewardOkExclude(ADTYPE adtype, const AdTable& table) {
    return RepickExcluding(
        adtype, [&table](ADTYPE type) { return IsRewardAdReady(type, table).ready; }, GetAdLoacWeight);
}

// Weights for the re-pick after the cap; the configured weights play no part in it.
int AdReward::GetAdLoacWeight(ADTYPE adtype) {
    switch (adtype) {
    case ADTYPE::A_TTAd:
    case ADTYPE::A_GDT:
        return 30;
    case ADTYPE::A_Admob:
        return 50;
    default:
        return 10;
    }
}

std::vector<ADTYPE> AdReward::LanguageList() {
    if (IsDeviceSimplifiedChinese()) {
        return {ADTYPE::A_TTAd, ADTYPE::A_GDT, ADTYPE::A_Admob, ADTYPE::A_EngineAd, ADTYPE::A_VungleAd};
    }
    return {ADTYPE::A_Admob, ADTYPE::A_FaceBook, ADTYPE::A_EngineAd, ADTYPE::A_MTGAD, ADTYPE::A_VungleAd};
}
