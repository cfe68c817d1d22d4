#pragma once
#include <array>
#include <string_view>

// Fixed names of the root canvas, the windows and the logo: template names, routine names, effect names
// and log texts.
namespace UiNames {
// Templates.
inline constexpr std::string_view kPrefabBundle = "vk_prefabs";
inline constexpr std::string_view kUIRootTemplate = "UIRoot";
inline constexpr std::string_view kLogoTransitionPath = "StartRes/Prefabs/LogoTransition";

// Effects played by the root canvas and the windows.
inline constexpr std::string_view kTouchButton = "TouchButton";
inline constexpr std::string_view kWindowOpen = "WindowOpen";
inline constexpr std::string_view kWindowClose = "WindowClose";

// Delayed routine of the top tip.
inline constexpr std::string_view kHideTopTextRoutine = "HideTopText";

// The loading overlay: its parts and the tips it picks from.
inline constexpr std::string_view kLoadingBarChild = "ProgressBar";
inline constexpr std::string_view kLoadingTextChild = "Text";
inline constexpr std::array<std::string_view, 5> kLoadingTipIds = {"Tips1001", "Tips1002", "Tips1003",
                                                                   "Tips1004", "Tips1005"};

// Text ids.
inline constexpr std::string_view kGuideBreakTextId = "129";
inline constexpr std::string_view kChatBreakTextId = "130";
inline constexpr std::string_view kRightBottomTextId = "SYS1074";

// Log texts.
inline constexpr std::string_view kLogScreenWidth = "屏幕宽度:";
inline constexpr std::string_view kLogScreenHeight = "屏幕高度:";
inline constexpr std::string_view kLogScreenAspect = "屏幕宽高比:";
inline constexpr std::string_view kLogNoOpenWindow = "不存在已打开窗口：";
inline constexpr std::string_view kLogNoCloseWindow = "不存在可关闭窗口：";
inline constexpr std::string_view kLogAchievementTitle = "title";
inline constexpr std::string_view kLogAchievementContent = "content";
inline constexpr std::string_view kLogHideRightBottomText = "============HideRightBottomText===============";
inline constexpr std::string_view kLogChannel = "SDK_Init.channel ";
inline constexpr std::string_view kLogNoWindowTemplate = "window template missing, nothing opened: ";
inline constexpr std::string_view kLogNoWindowComponent =
    "window template carries no WindowBase, nothing opened: ";
inline constexpr std::string_view kLogNoUIRoot =
    "the root canvas is not there; the window is left unparented: ";
} // namespace UiNames
