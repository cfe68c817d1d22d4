#pragma once
#include <string_view>

// Text ids and fixed strings of the in-scene controls and the hint window.
namespace WindowTexts {

inline constexpr std::string_view kSkip = "208";
inline constexpr std::string_view kReset = "213";
inline constexpr std::string_view kGamePlay = "211";
inline constexpr std::string_view kTip = "126";
inline constexpr std::string_view kFree = "205";
// "Buy ... for [consume] gold?"
inline constexpr std::string_view kFirstTipOffer = "105";
inline constexpr std::string_view kConsume = "[consume]";
// A chapter's title is the text of this number plus the mission number.
inline constexpr int kMissionNameBase = 150;
inline constexpr std::string_view kSkipPricePrefix = "x";
inline constexpr std::string_view kTipPricePrefix = "x ";
// The store's analytics entry for the hint window.
inline constexpr std::string_view kTipShopEntry = "提示界面入口";
inline constexpr std::string_view kTipsPanelPath = "bg/TipsPanel";
inline constexpr std::string_view kFirstBuyPanelPath = "bg/FirstBuyPanel";

inline constexpr float kTipsRestSeconds = 60.f;

} // namespace WindowTexts
