/*
 * Holds the application's switches, screen size, language and opened links in one static AppState
 * reached through S(). Most calls only store or return a value there. OpenURL can also reach the
 * desktop, and SystemLanguage falls back to the environment. Reset restores the state and clears
 * the neighbouring platform services with it.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Reachability.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine {
namespace {
struct AppState {
    bool headless = true;
    bool unitTest = false;
    int targetFps = -1;
    bool runInBackground = false;
    bool neverSleeps = false;
    bool quit = false;
    std::vector<std::string> urls;
    std::function<void(const std::string&)> opener;
    int vibrations = 0;
    std::string language;
    int width = 1136;
    int height = 640;
};
AppState& S() {
    static AppState s;
    return s;
}
} // namespace

bool Application::IsHeadless() {
    return S().headless;
}
void Application::SetHeadless(bool headless) {
    S().headless = headless;
}
bool Application::IsUnitTest() {
    return S().unitTest;
}
void Application::SetUnitTest(bool on) {
    S().unitTest = on;
}
void Application::SetTargetFrameRate(int fps) {
    S().targetFps = fps;
}
int Application::TargetFrameRate() {
    return S().targetFps;
}
void Application::SetRunInBackground(bool on) {
    S().runInBackground = on;
}
bool Application::RunInBackground() {
    return S().runInBackground;
}
void Application::SetScreenNeverSleeps(bool on) {
    S().neverSleeps = on;
}
bool Application::ScreenNeverSleeps() {
    return S().neverSleeps;
}

void Application::Quit() {
    Log::Info("Application quit requested");
    // Only raises a flag; the caller runs on, and CancelQuit can lower it again.
    S().quit = true;
}
void Application::CancelQuit() {
    S().quit = false;
}
bool Application::QuitRequested() {
    return S().quit;
}

void Application::OpenURL(const std::string& url) {
    // Recorded before the headless return, so OpenedURLs lists the link in both modes.
    S().urls.push_back(url);
    Log::Info("open url: " + url);
    if (S().headless) {
        return;
    }
    // A set opener replaces the SDL call; setting an empty function brings SDL back.
    if (S().opener) {
        S().opener(url);
    } else if (SDL_OpenURL(url.c_str()) != 0) { // the desktop's handler, started without a shell
        Log::Warning("open url failed: " + std::string(SDL_GetError()));
    }
}
const std::vector<std::string>& Application::OpenedURLs() {
    return S().urls;
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    S().opener = std::move(opener);
}

void Application::Vibrate() {
    S().vibrations++;
}
int Application::VibrationCount() {
    return S().vibrations;
}

// Matching is done in lower case. "zh_TW.UTF-8" gives "zh-Hant", "zh_CN.UTF-8" gives "zh-Hans" and
// "C" gives "en".
std::string Application::LanguageFromLocale(const std::string& locale) {
    std::string l = ToLowerAscii(locale);
    if (StartsWith(l, "zh")) {
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("mo") != std::string::npos || l.find("hant") != std::string::npos) {
            return "zh-Hant";
        }
        return "zh-Hans";
    }
    if (StartsWith(l, "ja")) {
        return "ja";
    }
    if (l.empty() || l == "c" || l == "posix") {
        return "en";
    }
    // Cuts at the first separator, dropping region and encoding: "pt_BR.UTF-8" becomes "pt", while
    // "fr" has none and stays whole.
    size_t cut = l.find_first_of("_.@-");
    return cut == std::string::npos ? l : l.substr(0, cut);
}

// A language that was set wins and is returned as given, without going through LanguageFromLocale;
// setting an empty one returns to the environment.
std::string Application::SystemLanguage() {
    if (!S().language.empty()) {
        return S().language;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, so the next one is tried. The order is
        // the usual one for locales, with LC_ALL overriding LANG.
        if (const char* v = std::getenv(var); v && *v) {
            return LanguageFromLocale(v);
        }
    }
    return "en";
}

void Application::SetSystemLanguage(std::string lang) {
    S().language = std::move(lang);
}

int Application::ScreenWidth() {
    return S().width;
}
int Application::ScreenHeight() {
    return S().height;
}
void Application::SetScreenSize(int width, int height) {
    S().width = width;
    S().height = height;
}

void Application::Reset() {
    // The opener is carried over, since the fresh AppState would drop it and later links would go
    // to SDL.
    auto opener = S().opener;
    // Headless is on again after this, and the screen is back at 1136 by 640.
    S() = AppState{};
    S().opener = opener;
    Reachability::Reset();
    Analytics::Clear();
    CrashReporter::Clear();
    LocalNotifications::Reset();
    CrashReporter::Clear();
}

} // namespace engine
