/*
 * Picks which registered network shows, or hides, a banner, cube or feed ad. The public methods
 * are thin wrappers that pass one of three constant operation sets to shared helpers, so a change
 * to a helper affects all three kinds. A show request tries the named source first, then falls
 * back to a shuffled list and stops at the first network that is ready. No state is kept here
 * between calls.
 */
#include "platform/ads/AdBanner.h"

#include "engine/core/Log.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/AdLanguage.h"
#include "platform/ads/AdNames.h"
#include "platform/ads/AdRandomCtr.h"

#include <string_view>

namespace {

// The backend operations of one kind, and the end of its show log line.
struct OnScreenKind {
    // Member pointers let one routine serve every kind; the three must belong to the same kind, or
    // readiness would be tested for one ad and another shown.
    bool (AdBase::*isReady)(ADTYPE);
    void (AdBase::*show)(ADTYPE);
    void (AdBase::*hide)();
    std::string_view logSuffix;
};

const OnScreenKind kBanner{&AdBase::IsBannerReady, &AdBase::ShowBannerAd, &AdBase::HideBannerAd,
                           ads::kLogBannerSuffix};
const OnScreenKind kCube{&AdBase::IsCubeReady, &AdBase::ShowClueAd, &AdBase::HideClueAd, ads::kLogCubeSuffix};
const OnScreenKind kFeed{&AdBase::IsExpressFeedReady, &AdBase::ShowExpressFeedAd, &AdBase::HideExpressFeedAd,
                         ads::kLogFeedSuffix};

// An empty table gives a default answer without asking any backend. Otherwise the table does the
// choosing, and the lambda only supplies the readiness test for this kind.
ReadyAnswer Ready(const OnScreenKind& kind, const AdTable& table, ADTYPE adtype) {
    if (table.Empty()) {
        return {};
    }
    return table.Readiness(adtype, [&kind](AdBase& ad) { return (ad.*kind.isReady)(ADTYPE::A_Auto); });
}

bool ShowOne(const OnScreenKind& kind, ADTYPE adtype, const AdTable& table) {
    AdBase* ad = table.Find(adtype);
    // Tests readiness again right before showing, and passes over a type for which the table finds
    // no backend. False tells Request to try the next one.
    if (!ad || !(ad->*kind.isReady)(ADTYPE::A_Auto)) {
        return false;
    }
    engine::Log::Info(std::string(ads::kLogShowPrefix) + AdTypeName(adtype) + std::string(kind.logSuffix));
    (ad->*kind.show)(ADTYPE::A_Auto);
    return true;
}

void Request(const OnScreenKind& kind, ADTYPE adtype, const AdTable& table) {
    if (table.Empty()) {
        return;
    }
    // A ready named source ends the request here, even if ShowOne then returns false. A_Auto and
    // A_Config skip this step, as they name no particular source.
    if (!IsAnyAdSource(adtype) && Ready(kind, table, adtype).ready) {
        ShowOne(kind, adtype, table);
        return;
    }
    // Reached as well when the named source is not ready: asking for A_GDT while only A_Admob is
    // ready goes on to show A_Admob.
    if (!Ready(kind, table, ADTYPE::A_Auto).ready) {
        return;
    }
    std::vector<ADTYPE> list = AdBanner::LanguageList();
    // Adds the registered types missing from the four preferred ones, so that a ready network
    // outside that list can still be tried.
    AdBanner::AddAdTypeToList(table, list);
    for (ADTYPE type : AdRandomCtr::Shuffle(list)) {
        if (ShowOne(kind, type, table)) {
            return;
        }
    }
}

// Hides on every entry because nothing here remembers which network showed the ad.
void HideAll(const OnScreenKind& kind, const AdTable& table) {
    for (const auto& entry : table) {
        (entry.ad.get()->*kind.hide)();
    }
}

} // namespace

ReadyAnswer AdBanner::IsBannerReady(const AdTable& table, ADTYPE adtype) {
    return Ready(kBanner, table, adtype);
}
bool AdBanner::BannerShow(ADTYPE adtype, const AdTable& table) {
    return ShowOne(kBanner, adtype, table);
}
void AdBanner::ShowBannerAd(const AdTable& table, ADTYPE adtype) {
    Request(kBanner, adtype, table);
}
void AdBanner::HideBannerAd(const AdTable& table) {
    HideAll(kBanner, table);
}

ReadyAnswer AdBanner::IsCubeBannerReady(const AdTable& table, ADTYPE adtype) {
    return Ready(kCube, table, adtype);
}
bool AdBanner::CubeBannerShow(ADTYPE adtype, const AdTable& table) {
    return ShowOne(kCube, adtype, table);
}
void AdBanner::ShowCubeBannerAd(const AdTable& table, ADTYPE adtype) {
    Request(kCube, adtype, table);
}
void AdBanner::HideCubeBannerAd(const AdTable& table) {
    HideAll(kCube, table);
}

ReadyAnswer AdBanner::IsExpressFeedReady(const AdTable& table, ADTYPE adtype) {
    return Ready(kFeed, table, adtype);
}
bool AdBanner::ExpressFeedShow(ADTYPE adtype, const AdTable& table) {
    return ShowOne(kFeed, adtype, table);
}
// Takes the source before the table, the reverse of the banner and cube requests.
void AdBanner::ShowExpressFeedAd(ADTYPE adtype, const AdTable& table) {
    Request(kFeed, adtype, table);
}
void AdBanner::HideExpressFeedAd(const AdTable& table) {
    HideAll(kFeed, table);
}

void AdBanner::AddAdTypeToList(const AdTable& table, std::vector<ADTYPE>& list) {
    table.CompleteList(list);
}

// Both lists hold the same four sources; only A_TTAd and A_Admob trade first and third place.
// Request shuffles the completed list, so this order is not the order in which networks are tried.
std::vector<ADTYPE> AdBanner::LanguageList() {
    if (IsDeviceSimplifiedChinese()) {
        return {ADTYPE::A_TTAd, ADTYPE::A_GDT, ADTYPE::A_Admob, ADTYPE::A_MTGAD};
    }
    return {ADTYPE::A_Admob, ADTYPE::A_GDT, ADTYPE::A_TTAd, ADTYPE::A_MTGAD};
}
