#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// Addresses of the game's outbound links: the game's page and the maker's page for each way the game is
// distributed, the microblog and the recommended app. Each is a setting (engine preferences, see
// HttpLinkNames) with a built-in default, so a build can name its own pages without a code change and
// tests can point them anywhere.
struct AppLinks {
    std::string m_TapTapGame;      // the game's page on the publisher flavour's portal
    std::string m_TapTapDeveloper; // the maker's page there
    std::string m_AppStoreGame;    // store-app link form
    std::string m_AppStoreDeveloper;
    std::string m_GooglePlayGame;
    std::string m_GooglePlayDeveloper;
    std::string m_Microblog;
    std::string m_RecommendApp; // the download page of the app the office recommends

    // The built-in addresses.
    [[nodiscard]] static AppLinks Defaults();
    // The addresses as the settings give them now; an unset setting gives its default, one set empty
    // stays empty (that link then opens nothing).
    [[nodiscard]] static AppLinks Current();
};

// The rating page of the game and the maker's page of other games, chosen by flavour: the publisher
// flavour first, then iOS, else the Android store build.
class AppConst : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AppConst>& t);

    // Whether the developer windows and taps may be used: with --dev-tools or in a development build
    // (Z_SDK::Platform::IsDebug). A shipped build without the flag never opens them.
    [[nodiscard]] static bool DevToolsAllowed();
    static void SetDevToolsFlag(bool on);

    [[nodiscard]] static std::string LikeUrl();
    [[nodiscard]] static std::string MoreGameUrl();
    [[nodiscard]] static std::string RecommendUrl() { return AppLinks::Current().m_RecommendApp; }

    // Open them with the engine's link opener; an empty address is logged and opens nothing.
    void OpenLikeUrl() { Open(LikeUrl()); }
    void OpenMoreGameUrl() { Open(MoreGameUrl()); }
    static void Open(const std::string& url);
};
