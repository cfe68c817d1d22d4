/*
 * Keeps the strings and the winning score that the chapter code shares in one place.
 * MissionManager appends a chapter number to the bundle prefixes and a scene name to the
 * missing-scene text, while MissionBase takes its tips, sounds, wrench keys and score limit from
 * here. Being inline constexpr, the values can be included in many source files without duplicate
 * definitions.
 */
#pragma once
#include <string_view>

// Fixed names, keys and log texts of the chapters and their operations.
namespace MissionNames {
inline constexpr std::string_view kPrefabChapterPrefix = "vk_prefabchapter";
inline constexpr std::string_view kTexturesChapterPrefix = "vk_textureschapter";
inline constexpr std::string_view kCloneSuffix = "(Clone)";

// Save keys.
inline constexpr std::string_view kDoneValue = "1";
inline constexpr std::string_view kResetValue = "0";
inline constexpr std::string_view kDragXSuffix = "X";
inline constexpr std::string_view kDragYSuffix = "Y";
// OnClickOne checks both wrench keys, and one of them done is enough.
inline constexpr std::string_view kWrench1Key = "UseVKM_5JXLW_Wrench1";
inline constexpr std::string_view kWrench2Key = "UseVKM_5XXDM_Wrench";

// Top tips (text ids).
inline constexpr std::string_view kTipWrongItem = "603";
inline constexpr std::string_view kTipWrongOrientation = "217";
inline constexpr std::string_view kTipL3Found = "3_205";
// Chosen by ShowL3Tips when no live tip item has the value 1.
inline constexpr std::string_view kTipL3NotFound = "3_215";
inline constexpr std::string_view kTipWrench = "5_311";

// Effects.
inline constexpr std::string_view kTouchButton = "TouchButton";
inline constexpr std::string_view kWoodGear = "WoodGear";

// The winning score of a negotiation.
inline constexpr int kWinningScore = 80;

// Log texts.
inline constexpr std::string_view kLogNoScene = "============当前关卡中没有对应的场景================:";
inline constexpr std::string_view kLogAlreadyDone = "已经完成了:";
inline constexpr std::string_view kLogNoItemToGet = "没有对应要获得的道具:";
inline constexpr std::string_view kLogNoItemToDelete = "没有对应要删除的道具:";
inline constexpr std::string_view kLogTransferFailed = "获得||删除道具失败! 当前操作不保存!";
} // namespace MissionNames
