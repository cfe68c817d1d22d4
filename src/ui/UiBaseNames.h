#pragma once
#include <string_view>

// Fixed names of the interactive-object base, the UI helpers, the delayed-call manager and the
// notification hub: object names, bundle names and log texts, spelt as the game has always written them
// (log watchers and scene data rely on them).
namespace UiBaseNames {

// Objects.
inline constexpr std::string_view kGameManager = "GameManager";
inline constexpr std::string_view kCoroutineManager = "CoroutineManager";

// Bundles.
inline constexpr std::string_view kTexturesBundle = "vk_textures";

// GameBase: each line is followed by the name of the object that owns the helper.
inline constexpr std::string_view kHideImagesNull = "HideImages Image is NULL--->";
inline constexpr std::string_view kShowImagesNull = "ShowImages Image is NULL--->";
inline constexpr std::string_view kInVisiableImageNull = "InVisiable Image is NULL--->";
inline constexpr std::string_view kVisiableImageNull = "Visiable Image is NULL--->";
inline constexpr std::string_view kRayCastImagesNull = "RayCastImages Image is NULL--->";
inline constexpr std::string_view kRayCastImagesType = " --->Type :";
inline constexpr std::string_view kActiveObjectNull = "ActiveObject is NULL --->";
inline constexpr std::string_view kActiveObjectType = "  --->Type :";
inline constexpr std::string_view kHideTextsNull = "HideTexts Text is NULL--->";
inline constexpr std::string_view kShowTextsNull = "ShowTexts Text is NULL--->";
inline constexpr std::string_view kInVisiableTextNull = "InVisiable Text is NULL--->";
inline constexpr std::string_view kVisiableTextNull = "Visiable Text is NULL--->";
inline constexpr std::string_view kTrueText = "True";
inline constexpr std::string_view kFalseText = "False";

// Extension.
inline constexpr std::string_view kPasswordRightMark = "✓";

// Notification names, keyed by their text.
inline constexpr std::string_view kRefreshGlod = "RefreshGlod";
inline constexpr std::string_view kRefreshLanguage = "RefreshLanguage";
inline constexpr std::string_view kCombi = "Combi";
inline constexpr std::string_view kShowCrusor = "ShowCrusor";
inline constexpr std::string_view kShowImage = "ShowImage";

} // namespace UiBaseNames
