#pragma once
#include <string_view>

// Fixed names and log texts of the start-up.
namespace ShellNames {
inline constexpr std::string_view kGameManagerObject = "GameManager";
inline constexpr std::string_view kLogLogoInit = "logotran init";
inline constexpr std::string_view kLogPrivacyAccepted = "你同意了用户协议!";
inline constexpr std::string_view kLogAdTimeReset = "___广告时间重置___";

// The consent dialog.
inline constexpr std::string_view kPrivacyTitle = "欢迎使用我们的游戏";
inline constexpr std::string_view kPrivacyContent = "点击接受并继续,即表示您确认您已经查看并接受我们的";
inline constexpr std::string_view kPrivacyButton = "接受并继续";
inline constexpr std::string_view kTermsLabel = "《用户协议》";
inline constexpr std::string_view kPrivacyLabel = "《隐私政策》";
// Settings (engine preferences) naming the two pages, and the addresses used when they are unset.
inline constexpr std::string_view kTermsUrlSetting = "TermsOfServiceUrl";
inline constexpr std::string_view kPrivacyUrlSetting = "PrivacyPolicyUrl";
inline constexpr std::string_view kDefaultTermsUrl = "https://vellmark.example/terms.html";
inline constexpr std::string_view kDefaultPrivacyUrl = "https://vellmark.example/privacy.html";

// The five bundles, in the order they load.
inline constexpr std::string_view kAssetBundleNames[] = {"vk_gamedatas", "vk_textures", "vk_sounds",
                                                         "vk_others", "vk_prefabs"};
} // namespace ShellNames
