#pragma once
#include <string_view>

// Fixed names of the bag slots, the bag-pop stack and the dialogue parts.
namespace StoryPartNames {
// Bag slot looks.
inline constexpr float kTriggerSelectedX = -20.f;
inline constexpr float kTriggerRestX = 0.f;
inline constexpr float kTriggerMoveSeconds = 0.2f;
inline constexpr float kCursorShownX = 0.f;
inline constexpr float kCursorParkedX = 110.f;
inline constexpr float kCursorMoveSeconds = 0.2f;
inline constexpr float kCursorBlinkSeconds = 0.5f;
inline constexpr int kCursorBlinks = 3;

// Bag-pop stack timings.
inline constexpr float kBagPopZoomScale = 1.5f;
inline constexpr float kBagPopZoomSeconds = 0.3f;
inline constexpr float kMoveSceneBlackIn = 0.7f;
inline constexpr float kMoveSceneBlackOut = 0.3f;
inline constexpr float kCloseBlackIn = 0.3f;
inline constexpr float kCloseBlackOut = 0.3f;
inline constexpr float kSceneReturnSeconds = 0.7f;

// Speaker portraits.
inline constexpr float kRoleTintSeconds = 0.5f;
inline constexpr float kNamePlateSeconds = 0.25f;
inline constexpr float kNamePlatePadding = 40.f;

// Answer rows: the animator's flags.
inline constexpr std::string_view kIsLocked = "IsLocked";
inline constexpr std::string_view kIsUnlocking = "IsUnlocking";

// Log texts.
inline constexpr std::string_view kUnknownBagPop = "no bag pop to destroy under the name ";
} // namespace StoryPartNames
