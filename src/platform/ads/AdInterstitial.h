#pragma once
#include "platform/ads/AdTable.h"

#include <cstdint>
#include <vector>

// Chooses the backend that shows an interstitial. Like the rewarded choice, except that a backend with a
// full-screen video counts as ready and plays it first, no interstitial follows the previous one within
// 6 s of trusted time, and the weighted request ends in the ordinary request path.
class AdInterstitial {
public:
    static constexpr std::int64_t kGapSeconds = 6;
    // Trusted Unix seconds of the last show issued; 0 at start, so the first request is never blocked.
    static inline std::int64_t lastPlayTime = 0;

    [[nodiscard]] static ReadyAnswer IsInterAdReady(ADTYPE adtype, const AdTable& table);
    [[nodiscard]] static AdBase* GetFirstReadyAd(const AdTable& table);
    static bool InterstitialShow(ADTYPE adtype, const AdTable& table);
    static void ShowInterstitialAd(ADTYPE adtype, const AdTable& table);
    static void AddAdTypeToListAndShow(const AdTable& table, std::vector<ADTYPE> typeList);
    static void ShowInterstitialAdConfig(LookCount& lookCount, const AdTable& table);
    [[nodiscard]] static ADTYPE GetInterstitialOkExclude(ADTYPE adtype, const AdTable& table);
    [[nodiscard]] static int GetAdLoacWeight(ADTYPE adtype);
    [[nodiscard]] static std::vector<ADTYPE> LanguageList();

private:
    [[nodiscard]] static bool InsideGap();
};
