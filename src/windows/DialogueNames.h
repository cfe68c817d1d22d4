#pragma once
#include <string_view>

// Names the dialogue windows and the gauge share with data, the sound bank and the logs.
namespace DialogueNames {
inline constexpr std::string_view kNoParagraph = "=====没有对话ID=====:";
inline constexpr std::string_view kNoLine = "=====没有对话分类ID=====:";
inline constexpr std::string_view kNextParagraph = "下个对话";
inline constexpr std::string_view kBadPrice = "answer price is not a number, nothing bought: ";
inline constexpr std::string_view kBadGate = "answer gate value is not a number, the gate stays shut: ";
inline constexpr std::string_view kNoItemRow = "dialogue item list names an item without a bag row: ";

// Portraits: a child "Role" carries the skeleton.
inline constexpr std::string_view kRoleChild = "Role";
inline constexpr std::string_view kTalk = "Talk";
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kShock = "Shock";
inline constexpr float kIdleAfter = 2.0f;
// The one counterpart whose portrait never changes face.
inline constexpr std::string_view kFacelessRole = "Role07";
// The one paragraph the save gate never refuses.
inline constexpr std::string_view kAlwaysPlays = "D1_001";

// Answer slots.
inline constexpr int kSlots = 3;
inline constexpr std::string_view kBlinkImage = "bg/bgImage";
inline constexpr std::string_view kPriceText = "Text";
inline constexpr std::string_view kTake = "S_";
inline constexpr std::string_view kGive = "G_";
inline constexpr std::string_view kUnlockSuffix = "_Unlock";
inline constexpr std::string_view kEnds = "0";

// Sounds, music and texts.
inline constexpr std::string_view kTouchButton = "TouchButton";
inline constexpr std::string_view kChoice = "Choice1";
inline constexpr std::string_view kTalkMusic = "Talk";
inline constexpr std::string_view kWindowOpen = "WindowOpen";
inline constexpr std::string_view kWindowClose = "WindowClose";
inline constexpr std::string_view kNumber = "Number";
inline constexpr std::string_view kLockedAnswer = "C_009";
inline constexpr std::string_view kClueQuestion = "621";
inline constexpr std::string_view kStatQuestion = "622";
inline constexpr std::string_view kNumTag = "[num]";
inline constexpr std::string_view kNumberTag = "[number]";
inline constexpr std::string_view kStatsPrefix = "Stats_";

// The negotiation's score.
inline constexpr int kStartScore = 30;
inline constexpr int kMaxScore = 100;
} // namespace DialogueNames
