/*
 * Holds compile-time constants only: views over string literals and a few numbers, with no code
 * that runs. Being inline, they can be included from many sources and still be one object each.
 * The views own nothing, but the literals behind them last for the whole program.
 */
#pragma once
#include <string_view>

// Fixed names and texts of the SDK host, its start-up, the consent dialog, the network alert, the device
// id and the developer tools, spelt as the logs, the preferences and the native side expect them.
namespace Z_SDK {

// Host and start-up.
inline constexpr std::string_view kZSDKInitLog = "==ZSDK init";
// The leading space and the spelling "NUll" are part of the text, so a search of the logs has to
// use them as they stand.
inline constexpr std::string_view kZSDKIsNull = " ZSDK is NUll";
// Neighbouring literals join into one text; the space that ends the first line keeps "be" and
// "removed" apart.
inline constexpr std::string_view kZSDKNoScene =
    "ZSDK: the host object \"Z_SDK\" cannot be made while no scene runs; a ZSDK placed in a scene should be "
    "removed from it";
// The labels here read "macros currently in use", "channel", "channel ID" and "version".
inline constexpr std::string_view kDefineSymbolsLog = "====当前使用了的宏:";
inline constexpr std::string_view kChannelLog = "====渠道: ";
inline constexpr std::string_view kChannelIdLog = " --渠道ID:";
inline constexpr std::string_view kVersionLog = "====版本:";
// "Playing rewarded" and, below, "playing interstitial". Both end in a space and kAdLogEnd (" ad")
// begins with one, so a name placed between them stands clear on both sides.
inline constexpr std::string_view kPlayVideoLog = "ZSDK====播放激励 ";
inline constexpr std::string_view kPlayInterstitialLog = "ZSDK====播放插页 ";
inline constexpr std::string_view kAdLogEnd = " 广告";
inline constexpr std::string_view kNoAdManagerForExit =
    "ZSDK: the back key came before the ad manager exists; nothing to exit through";
inline constexpr int kTargetFrameRate = 60;
inline constexpr float kNetworkCheckSeconds = 3;

// Native messages.
inline constexpr std::string_view kPrivacyAgreedLog = "=====同意了隐私协议========";
inline constexpr std::string_view kIdfaLog = "==IOS IDFA:";
inline constexpr std::string_view kIdfaHidden = "(kept, not logged in release builds)";
// This is text, not a number: a comparison with it matches exactly "1", not "01" or "1 ".
inline constexpr std::string_view kUnZipSuccess = "1";

// Consent.
inline constexpr std::string_view kGamePrivacyOk = "GamePrivacyOk";
inline constexpr std::string_view kPrivacyShownBefore = "Privacy 显示过了";
inline constexpr std::string_view kPrivacyDefaultTitle = "欢迎使用我们的游戏";
// "By tapping accept and continue you confirm that you have read and accept our": the sentence is
// left open for the agreement names to follow. It quotes the wording of kPrivacyDefaultButton, so
// the two need to change together.
inline constexpr std::string_view kPrivacyDefaultContent =
    "点击接受并继续,即表示您确认您已经查看并接受我们的";
inline constexpr std::string_view kPrivacyDefaultButton = "接受并继续";
// "User Agreement" and, next, "Privacy Policy", with the title marks as part of the text. The size
// of a view counts bytes, not characters: in UTF-8 these six characters take 18.
inline constexpr std::string_view kUserAgreementText = "《用户协议》";
inline constexpr std::string_view kPrivacyPolicyText = "《隐私政策》";
// The maker's pages behind the default consent dialog's two links.
inline constexpr std::string_view kUserAgreementUrl = "https://www.tindrel.com/vellmark/user-agreement.html";
inline constexpr std::string_view kPrivacyPolicyUrl = "https://www.tindrel.com/vellmark/privacy-policy.html";

// Network alert, by device language.
inline constexpr std::string_view kNetErrorTitleZh = "网络错误";
// Asks the player to switch the network on and restart the game; the matching button reads "exit
// game". Each language has its own title, message and button, so a new one needs all three.
inline constexpr std::string_view kNetErrorMessageZh =
    "请打开网络后重启游戏，独立游戏不易，广告是我们唯一的收入来源，还请支持与理解，谢谢！";
inline constexpr std::string_view kNetErrorButtonZh = "退出游戏";
inline constexpr std::string_view kNetErrorTitleJa = "ネットワークエラー";
inline constexpr std::string_view kNetErrorMessageJa =
    "ネットを開けってゲームを再開してください、ゲームの開発をサポートしてありがとうございます。";
// Reads "close", where the Chinese and English buttons say "exit".
inline constexpr std::string_view kNetErrorButtonJa = "クローズ";
inline constexpr std::string_view kNetErrorTitleEn = "Network error";
inline constexpr std::string_view kNetErrorMessageEn =
    "Please enable network and try again, indie game development is not easy, please understand and support "
    "us!";
inline constexpr std::string_view kNetErrorButtonEn = "Exit";

// Device id and crash reporter.
inline constexpr std::string_view kDeviceFile = "device";
inline constexpr int kDeviceIdLength = 10;
inline constexpr std::string_view kBuglyInitLog = "=== Bugly Init appID:";

// Debug panel.
inline constexpr std::string_view kDebugPanelTemplate = "TindrelDebugPanel";
inline constexpr std::string_view kDebugPanelBtnGroup = "DebugPanel/BtnGroup";
inline constexpr std::string_view kDebugPanelBtnItem = "DebugPanel/BtnItem";
inline constexpr std::string_view kDebugPanelBtnClose = "DebugPanel/Btn_Close";
// Floats, so a ratio of the two keeps its fraction: 1136 / 640 is 1.775, where integers would give
// 1.
inline constexpr float kDesignWidth = 1136;
inline constexpr float kDesignHeight = 640;

// SDK test harness.
inline constexpr std::string_view kTestNotificationClickLog =
    "============OnNotificationClick======================:";
inline constexpr std::string_view kTestNotificationClickLabel = "这是点击通知的ID:";
inline constexpr std::string_view kTestRewardClosedLabel = "激励视频关闭了";
inline constexpr std::string_view kTestAppVersionCodeLog = "AppVersionCode:";
inline constexpr std::string_view kTestStartLog = "=========Test.Start()==============";
// The {0} is a placeholder to be filled before output; a plain print would show it literally. The
// text reads "playing {0} ad".
inline constexpr std::string_view kTestPlayVideoLog = "=========================播放 {0} 广告";
// "Hide the bottom ad"; the next texts say that the user agreement was accepted, that the
// interstitial is not ready and that a server-configured ad granted its reward.
inline constexpr std::string_view kTestHideBannerLabel = "隐藏底部广告";
inline constexpr std::string_view kTestPrivacyAgreedLog = "你同意了用户协议!";
inline constexpr std::string_view kTestInterNotReadyLog = "插页广告未准备好";
inline constexpr std::string_view kTestRewardGrantedLabel = "服务器配置广告->发放了奖励";
inline constexpr std::string_view kTestVungleLog = "-----ad----";
inline constexpr std::string_view kTestVungleRewardLog = "发放奖励物品";
inline constexpr std::string_view kTestNotificationOpenLabel = "通知打开了";
inline constexpr std::string_view kTestNotificationClosedLabel = "通知未打开";

} // namespace Z_SDK
