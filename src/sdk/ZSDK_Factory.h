#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the first-run consent dialog shows. Link texts and addresses travel to the native side as one
// text ("text1,text2;address1,address2"), so neither may hold "," or ";".
struct PrivacyData {
    std::string Title = "title";
    std::string Content = "content";
    // Link text to address, in the order the dialog shows them.
    std::vector<std::pair<std::string, std::string>> Protocols;
    std::string BtnText = "OK";
};

// The SDK's device-facing helpers: the consent dialog and its web view, the no-network alert of the
// host's periodic check, the device id file and the crash reporter's start. Main thread only.
class ZSDK_Factory {
public:
    using Action = std::function<void()>;

    // The no-network alert has been shown in this run.
    static inline bool alertIsShow = false;

    // Device language as a number: any Chinese (simplified or traditional) 1, Japanese 6, any other 2.
    // This numbering is the SDK's own, not the game's language ids.
    [[nodiscard]] static int GetNowLanguage();

    // Asks for the consent dialog: only on a Chinese device unless isAllLanguage, and only until the
    // player has accepted once (then onPrivacyCall runs at once). Null data shows the default dialog,
    // on a Chinese device only. Acceptance comes back as the host's PrivacyCall message.
    static void ShowPrivacy(const PrivacyData* privacyData, const Action& onPrivacyCall, bool isAllLanguage);
    // The dialog of null data: the maker's title, text and button, with the user agreement and then
    // the privacy policy.
    [[nodiscard]] static PrivacyData DefaultPrivacyData();
    // The links as the native dialog takes them; a link whose text or address holds "," or ";" would
    // split wrongly, so it is left out with a warning. No links give "".
    [[nodiscard]] static std::string ProtocolText(const PrivacyData& privacyData);
    static void ShowWebView(const std::string& url);

    // Refreshes the trusted clock's network flag; with the host's check switched on and no network it
    // shows the one-button alert (its button quits), at most once per run.
    static void CheckAndShowNetworkError();

    // Makes the device id file when it is missing or empty, then starts the crash reporter with the
    // Android id (the other two arguments are not used).
    static void InitBugly(const std::string& BuglyAppIDForAndroid, const std::string& BuglyAppIDForiOS,
                          bool isDebug);
    [[nodiscard]] static bool CheckSupportASTC() { return true; }

    // Forgets what belongs to one run (the alert shown); the engine calls it at start.
    static void ResetRunState();
};
