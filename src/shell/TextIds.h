#pragma once
#include <array>
#include <string_view>

// Interface text ids that code shows (LanguageManager::GetText). Every id here must have a row in the
// shipped interface text table; a content test reads every quoted literal in this file and checks it, so keep
// only text ids here.
namespace TextIds {

// Opening refusals of panels and pop-ups.
inline constexpr std::string_view kAllPreconditionsDone = "535";
inline constexpr std::string_view kWrongOrientation = "217";

// Root canvas: the break button's labels and the pulsing text in the right-bottom corner.
inline constexpr std::string_view kBreakGuide = "129";
inline constexpr std::string_view kBreakChat = "130";
inline constexpr std::string_view kRightBottomText = "SYS1074";
// Top notice, once at start-up: saves or settings cannot be written this run.
inline constexpr std::string_view kProgressNotKept = "SYS1075";

// Loading overlay: one tip at random.
inline constexpr std::array<std::string_view, 5> kLoadingTips = {"Tips1001", "Tips1002", "Tips1003",
                                                                 "Tips1004", "Tips1005"};

// Confirm dialog presets: not enough gold, buying a clue (ContentNames::kNumberPlaceholder is the price),
// leaving the tutorial.
inline constexpr std::string_view kGoldNotEnough = "111";
inline constexpr std::string_view kGetGold = "206";
inline constexpr std::string_view kBuyClue = "630";
inline constexpr std::string_view kGuideBreakConfirm = "131";
inline constexpr std::string_view kYes = "202";
inline constexpr std::string_view kNo = "203";

} // namespace TextIds
