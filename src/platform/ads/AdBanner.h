#pragma once
#include "platform/ads/AdTable.h"

#include <vector>

// Chooses the backend for the three on-screen ads: the bottom banner, the square mid-screen ("clue") ad
// and the feed ad. The fallback order is shuffled on every request, so any ready network may show; these
// shows raise no notice. Every backend call passes A_Auto.
//
// A_Config asks for "any source" here as on the other ad paths.
class AdBanner {
public:
    [[nodiscard]] static ReadyAnswer IsBannerReady(const AdTable& table, ADTYPE adtype);
    static bool BannerShow(ADTYPE adtype, const AdTable& table);
    static void ShowBannerAd(const AdTable& table, ADTYPE adtype);
    static void HideBannerAd(const AdTable& table);

    [[nodiscard]] static ReadyAnswer IsCubeBannerReady(const AdTable& table, ADTYPE adtype);
    static bool CubeBannerShow(ADTYPE adtype, const AdTable& table);
    static void ShowCubeBannerAd(const AdTable& table, ADTYPE adtype);
    static void HideCubeBannerAd(const AdTable& table);

    [[nodiscard]] static ReadyAnswer IsExpressFeedReady(const AdTable& table, ADTYPE adtype);
    static bool ExpressFeedShow(ADTYPE adtype, const AdTable& table);
    static void ShowExpressFeedAd(ADTYPE adtype, const AdTable& table);
    static void HideExpressFeedAd(const AdTable& table);

    // Appends, in table order, every registered type the list does not hold yet.
    static void AddAdTypeToList(const AdTable& table, std::vector<ADTYPE>& list);
    [[nodiscard]] static std::vector<ADTYPE> LanguageList();
};
