#pragma once
#include "engine/platform/NativeDialogs.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One call that reached the bridge: the native method name and the texts it would have been given
// (the activity, a native handle, is not listed).
struct AndroidCall {
    std::string method;
    std::vector<std::string> args;
};

// The gateway to the maker's native utility class on Android. This build never runs on Android, so
// every call gives the neutral answer the native side is replaced by (empty text; true for the
// notification test) and reaches nothing native. The alert and the consent dialog are drawn by the
// engine's dialog stand-in, which answers through "Z_SDK" as the native side would, and the web view is
// the desktop's browser. Each native call is recorded, and tests may script the answers: a query's text,
// the button the player presses in an alert, consent in the privacy dialog (a scripted dialog answers at
// once and is not drawn). Main thread only.
//   auto& bridge = AndroidJavaClassMgr::Instance();
//   bridge.Script("ShowAlert", "2");          // the alert answers "2" through "Z_SDK"/AlertCallBack
//   bridge.ShowAlert("提示", "确认退出游戏?", "退出", "取消");
class AndroidJavaClassMgr {
public:
    // Made on first use; making it runs InitAndroidClass.
    static AndroidJavaClassMgr& Instance();

    // On Android this binds the engine player's current activity; here there is none.
    void InitAndroidClass();
    [[nodiscard]] bool HasCurrentActivity() const { return false; }

    [[nodiscard]] std::string GetPackageName();
    [[nodiscard]] std::string GetPackageName2();
    [[nodiscard]] std::string GetAppVer();
    // The native integer as decimal text.
    [[nodiscard]] std::string GetAppVersionCode();
    // The native side answers with AlertCallBack ("1" or "2") to "Z_SDK".
    void ShowAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sOneBtn,
                   const std::string& sTwoBtn);
    // Consent comes back as PrivacyCall to "Z_SDK". The protocol text is "text1,text2;address1,address2".
    void ShowPrivacy(const std::string& sTitle, const std::string& sContent, const std::string& sProtocol,
                     const std::string& sBtnText);
    void ShowPrivacyWeb(const std::string& sUrl);
    [[nodiscard]] bool IsMessageNotificationServiceOpen();
    void OpenNotification();
    void RequestPermissions(const std::string& permissions);
    [[nodiscard]] std::string GetUUID();
    [[nodiscard]] std::string GetInternalPath();
    void CopyTextToClipboard(const std::string& str);
    void ShowLoading() {}
    void HideLoading() {}
    // Not a native call: true only when the built-in text "BuildSet" exists and reads exactly "500".
    [[nodiscard]] bool IsDev();

    // Test side: the latest calls, oldest first; earlier ones are dropped past this many.
    static constexpr size_t kMaxRecordedCalls = 1000;
    [[nodiscard]] const std::vector<AndroidCall>& Calls() const { return m_calls; }
    [[nodiscard]] int CallCount(std::string_view method) const;
    // The answer of a native method from now on: a query's result ("getPackageName", "appVer",
    // "versionCode" as an integer text, "IsNotificationOpen" as "true"/"false", "GetUUID", ...); for
    // "ShowAlert" the button id sent back as AlertCallBack; for "ShowPrivacyDialog" any text makes the
    // player accept (PrivacyCall).
    void Script(std::string method, std::string answer);
    // Forgets the recorded calls and the scripted answers (a new run).
    void Reset();

    // The links of a protocol text, paired by position; a text without an address gets "".
    [[nodiscard]] static std::vector<engine::NativeDialogs::Link> ProtocolLinks(const std::string& sProtocol);

private:
    AndroidJavaClassMgr() { InitAndroidClass(); }
    void Record(std::string_view method, std::vector<std::string> args);
    [[nodiscard]] const std::string* Scripted(std::string_view method) const;
    [[nodiscard]] std::string TextQuery(std::string_view method, std::vector<std::string> args = {});

    std::vector<AndroidCall> m_calls;
    std::map<std::string, std::string, std::less<>> m_script;
};
