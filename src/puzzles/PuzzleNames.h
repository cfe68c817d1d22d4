#pragma once
#include "engine/core/Math.h"

#include <string_view>

// Fixed names of the puzzles: default sounds and dialogues, key suffixes and log texts, spelt as the
// game has always written them (scene data, saves and log watchers rely on them), and the tints the
// puzzle families share.
namespace PuzzleNames {

// Sounds.
inline constexpr std::string_view kTouchButton = "TouchButton";
inline constexpr std::string_view kUnlocking = "Unlocking";
inline constexpr std::string_view kError = "Error";

// The refusal dialogue of a press limit; the dialogue window replays it even when it was seen.
inline constexpr std::string_view kTouchFailChat = "D1_001";

// Saved after a lock's operation name when it was solved with a gold skip.
inline constexpr std::string_view kUseSkip = "UseSkip";

// Log texts.
inline constexpr std::string_view kNoItemToGet = "没有对应要获得的道具:";
inline constexpr std::string_view kNoOperationName =
    " has no operation name; it can never be saved as solved";
inline constexpr std::string_view kAmbiguousPresses =
    ": more than ten buttons; written one after the other, presses 1, 0 and press 10 read the same";
inline constexpr std::string_view kCommaInCompleteKey =
    " waits for one key but its opening key holds a ','; that key is never done, so it never opens: ";

// Tints of pressed, wrong and flashing parts. Alpha 1: callers that must keep an alpha copy it over.
inline constexpr engine::Color kTintWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color kTintGrey{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr engine::Color kTintRed{1.f, 0.f, 0.f, 1.f};
inline constexpr engine::Color kTintBlack{0.f, 0.f, 0.f, 1.f};

} // namespace PuzzleNames
