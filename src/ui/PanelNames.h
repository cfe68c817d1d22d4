#pragma once
#include <string_view>

// Fixed names and log texts of the scene panels, pop-ups and their managers.
namespace PanelNames {
inline constexpr std::string_view kMainPanel = "MainPanel";
inline constexpr std::string_view kCloneSuffix = "(Clone)";
inline constexpr std::string_view kChapterPrefabBundle = "vk_prefabchapter";

// Top tips (text ids).
inline constexpr std::string_view kTipAllDone = "535";
inline constexpr std::string_view kTipWrongOrientation = "217";

// Sound effects.
inline constexpr std::string_view kTouchButton = "TouchButton";
inline constexpr std::string_view kIndoorStep = "IndoorStep";
inline constexpr std::string_view kOutdoorStep = "OutdoorStep";
inline constexpr std::string_view kSnowStep = "SnowStep";
inline constexpr std::string_view kUpstairs = "Upstairs";

// Save keys formed from a panel's key, and the tutorial's keys.
inline constexpr std::string_view kOpenPrefix = "Open";
inline constexpr std::string_view kHandstandSuffix = "_Handstand";
inline constexpr std::string_view kScrollSuffix = "x";
inline constexpr std::string_view kDoneValue = "1";
inline constexpr std::string_view kTutorialBoxPop = "C0手术室_柜子";
inline constexpr std::string_view kTutorialBoxKey = "MoveVKMCORoomBox";
inline constexpr std::string_view kTutorialBoxChat = "D0_025";
inline constexpr std::string_view kTutorialLockPop = "C0手术室_密码盒";
inline constexpr std::string_view kTutorialLockKey = "VKM_C0_ORPassdLock";
inline constexpr std::string_view kTutorialLockChat = "D0_026";

// Log texts.
inline constexpr std::string_view kNoPanelToOpen = "没找到需要打开的Panel";
inline constexpr std::string_view kSamePopName = "有相同名称的PopBase: ";
inline constexpr std::string_view kNoPopToClose = "========没有可关闭的pop了===========";
} // namespace PanelNames
