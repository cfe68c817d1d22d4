/*
 * Works out which outbound address belongs to the game's rating page and to the maker's other
 * games, and opens it. The link settings are read from preferences on each request, with built-in
 * addresses as fallbacks, so a changed setting takes effect at the next call. The flavour then
 * selects one field, and Open hands it to the platform. Apart from this, a process-wide flag and
 * the debug state decide whether developer tools are allowed.
 */
#include "shell/AppConst.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "sdk/Platform.h"
#include "shell/HttpLinkNames.h"

#include <atomic>
#include <string_view>

AppLinks AppLinks::Defaults() {
    AppLinks l;
    l.m_TapTapGame = std::string(HttpLinkNames::kDefaultTapTapGame);
    l.m_TapTapDeveloper = std::string(HttpLinkNames::kDefaultTapTapDeveloper);
    l.m_AppStoreGame = std::string(HttpLinkNames::kDefaultAppStoreGame);
    l.m_AppStoreDeveloper = std::string(HttpLinkNames::kDefaultAppStoreDeveloper);
    l.m_GooglePlayGame = std::string(HttpLinkNames::kDefaultGooglePlayGame);
    l.m_GooglePlayDeveloper = std::string(HttpLinkNames::kDefaultGooglePlayDeveloper);
    l.m_Microblog = std::string(HttpLinkNames::kDefaultMicroblog);
    l.m_RecommendApp = std::string(HttpLinkNames::kDefaultRecommendApp);
    return l;
}

AppLinks AppLinks::Current() {
    const AppLinks d = Defaults();
    auto setting = [](std::string_view key, const std::string& fallback) {
        return engine::Preferences::GetString(std::string(key), fallback);
    };
    AppLinks l;
    l.m_TapTapGame = setting(HttpLinkNames::kTapTapGameSetting, d.m_TapTapGame);
    l.m_TapTapDeveloper = setting(HttpLinkNames::kTapTapDeveloperSetting, d.m_TapTapDeveloper);
    l.m_AppStoreGame = setting(HttpLinkNames::kAppStoreGameSetting, d.m_AppStoreGame);
    l.m_AppStoreDeveloper = setting(HttpLinkNames::kAppStoreDeveloperSetting, d.m_AppStoreDeveloper);
    l.m_GooglePlayGame = setting(HttpLinkNames::kGooglePlayGameSetting, d.m_GooglePlayGame);
    l.m_GooglePlayDeveloper = setting(HttpLinkNames::kGooglePlayDeveloperSetting, d.m_GooglePlayDeveloper);
    l.m_Microblog = setting(HttpLinkNames::kMicroblogSetting, d.m_Microblog);
    l.m_RecommendApp = setting(HttpLinkNames::kRecommendAppSetting, d.m_RecommendApp);
    return l;
}

void AppConst::Reflect(engine::TypeBuilder<AppConst>& t) {
    t.Method("OpenLikeUrl", &AppConst::OpenLikeUrl);
    t.Method("OpenMoreGameUrl", &AppConst::OpenMoreGameUrl);
}

namespace {
// Atomic, so it can be set and read from different threads without a lock.
std::atomic<bool> g_devToolsFlag{false};
} // namespace

bool AppConst::DevToolsAllowed() {
    return g_devToolsFlag || Platform::IsDebug();
}

void AppConst::SetDevToolsFlag(bool on) {
    g_devToolsFlag = on;
}

std::string AppConst::LikeUrl() {
    const AppLinks l = AppLinks::Current();
    // Tested before iOS, so a build that is both gets the TapTap page.
    if (Platform::IsQrv) {
        return l.m_TapTapGame;
    }
    // A compile-time choice: on iOS this return is always taken once the test above has failed,
    // and other builds drop the branch.
    if constexpr (Platform::IsiOS) {
        return l.m_AppStoreGame;
    }
    return l.m_GooglePlayGame;
}

std::string AppConst::MoreGameUrl() {
    const AppLinks l = AppLinks::Current();
    // Uses the same order as LikeUrl; if only one of them changed, the two links could lead to
    // different stores.
    if (Platform::IsQrv) {
        return l.m_TapTapDeveloper;
    }
    if constexpr (Platform::IsiOS) {
        return l.m_AppStoreDeveloper;
    }
    return l.m_GooglePlayDeveloper;
}

void AppConst::Open(const std::string& url) {
    // A setting that is deliberately empty passes through Current unchanged and ends here.
    if (url.empty()) {
        engine::Log::Warning("AppConst: no address is set for this link; nothing opened");
        return;
    }
    engine::Application::OpenURL(url);
}
