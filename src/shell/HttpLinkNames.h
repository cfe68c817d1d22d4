#pragma once
#include <string_view>

// Fixed names of the game's own HTTP requests and outbound links: the service object and the log texts,
// spelt as the game has always written them.
namespace HttpLinkNames {

inline constexpr std::string_view kHttpRequestManager = "HttpRequestManager";
inline constexpr std::string_view kDateHeader = "Date";

inline constexpr std::string_view kOverTime = "OverTime!";
inline constexpr std::string_view kRequestFailed = "Request Server Failled : ";
inline constexpr std::string_view kRequestFailedUrl = " url:";
inline constexpr std::string_view kRequestServerTime = "----RequestServerTime-----:";

// Settings (engine preferences) holding the six link addresses, and the addresses used when one is
// unset. A build or a test sets its own pages there.
inline constexpr std::string_view kTapTapGameSetting = "TapTapGameUrl";
inline constexpr std::string_view kTapTapDeveloperSetting = "TapTapDeveloperUrl";
inline constexpr std::string_view kAppStoreGameSetting = "AppStoreGameUrl";
inline constexpr std::string_view kAppStoreDeveloperSetting = "AppStoreDeveloperUrl";
inline constexpr std::string_view kGooglePlayGameSetting = "GooglePlayGameUrl";
inline constexpr std::string_view kGooglePlayDeveloperSetting = "GooglePlayDeveloperUrl";
inline constexpr std::string_view kMicroblogSetting = "MicroblogUrl";
inline constexpr std::string_view kRecommendAppSetting = "RecommendAppUrl";

inline constexpr std::string_view kDefaultTapTapGame = "https://www.taptap.cn/app/vellmark";
inline constexpr std::string_view kDefaultTapTapDeveloper = "https://www.taptap.cn/developer/vellmark";
inline constexpr std::string_view kDefaultAppStoreGame = "itms-apps://itunes.apple.com/app/vellmark";
inline constexpr std::string_view kDefaultAppStoreDeveloper = "https://apps.apple.com/developer/vellmark";
inline constexpr std::string_view kDefaultGooglePlayGame =
    "https://play.google.com/store/apps/details?id=com.vellmark.game";
inline constexpr std::string_view kDefaultGooglePlayDeveloper =
    "https://play.google.com/store/apps/dev?id=vellmark";
inline constexpr std::string_view kDefaultMicroblog = "https://weibo.com/vellmark";
inline constexpr std::string_view kDefaultRecommendApp = "https://vellmark.example/recommend.html";

} // namespace HttpLinkNames
