#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The application facade: platform identity, frame-rate wish, quitting, links, language and the small
// device switches. Off the device these are recorded so tests can read them.
class Application {
public:
    [[nodiscard]] static std::string PlatformName() { return "Linux"; }
    [[nodiscard]] static bool IsPlaying() { return true; }
    [[nodiscard]] static bool IsEditor() { return false; }
    [[nodiscard]] static bool IsHeadless();
    static void SetHeadless(bool headless);
    // Set by test executables.
    [[nodiscard]] static bool IsUnitTest();
    static void SetUnitTest(bool on);

    static void SetTargetFrameRate(int fps);
    [[nodiscard]] static int TargetFrameRate();
    static void SetRunInBackground(bool on);
    [[nodiscard]] static bool RunInBackground();
    static void SetScreenNeverSleeps(bool on);
    [[nodiscard]] static bool ScreenNeverSleeps();

    // Ends the loop at the end of the frame.
    static void Quit();
    [[nodiscard]] static bool QuitRequested();
    // Takes a quit request back (a random-input run keeps playing after the game asked to quit).
    static void CancelQuit();

    // Opens a link in the desktop's browser (no shell involved); headless it is only recorded.
    static void OpenURL(const std::string& url);
    [[nodiscard]] static const std::vector<std::string>& OpenedURLs();
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    static void Vibrate();
    [[nodiscard]] static int VibrationCount();

    // "zh-Hans", "zh-Hant", "ja", "en", ... from --lang, else from LANG/LC_ALL/LC_MESSAGES.
    [[nodiscard]] static std::string SystemLanguage();
    static void SetSystemLanguage(std::string lang);
    [[nodiscard]] static std::string LanguageFromLocale(const std::string& locale);

    // Screen size in pixels (window size, or the headless surface).
    [[nodiscard]] static int ScreenWidth();
    [[nodiscard]] static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // Back to the defaults (between tests).
    static void Reset();
};

} // namespace engine
