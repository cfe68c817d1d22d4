#pragma once
#include "platform/ads/AdTable.h"

#include <vector>

// Chooses the backend that plays a rewarded video. A request names a network, A_Auto (the device
// language's fixed order, then every other registered network) or A_Config (a weighted draw from the
// ad configuration, capped in how often it may choose one network in a row).
class AdReward {
public:
    [[nodiscard]] static ReadyAnswer IsRewardAdReady(ADTYPE adtype, const AdTable& table);
    [[nodiscard]] static AdBase* GetFirstReadyAd(const AdTable& table);
    // Shows from exactly that source, without fallback; raises PlayAd when it asked a backend.
    static bool RewardVideoShow(ADTYPE adtype, const AdTable& table);
    static void ShowRewardAd(LookCount& lookCount, ADTYPE adtype, const AdTable& table);
    // Completes the order with the other registered networks; skips the network the weighted choice has
    // just chosen more than once, and tries again without skipping when nothing played.
    static void AddAdTypeToListAndShow(const LookCount& lookCount, const AdTable& table,
                                       std::vector<ADTYPE> typeList);
    static void ShowRewardAdConfig(LookCount& lookCount, const AdTable& table);
    // A weighted re-pick among the ready values other than `adtype`.
    [[nodiscard]] static ADTYPE GetRewardOkExclude(ADTYPE adtype, const AdTable& table);
    [[nodiscard]] static int GetAdLoacWeight(ADTYPE adtype);
    // The fixed order for the device's system language (not the game's language setting).
    [[nodiscard]] static std::vector<ADTYPE> LanguageList();
};
