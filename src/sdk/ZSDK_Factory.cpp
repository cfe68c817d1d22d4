/*
 * Connects SDK features to the device: picks a language number, decides whether the consent dialog
 * is due and packs its links into one text, raises a no-network alert, and prepares a device id
 * before the crash reporter starts. The consent path goes from the device language through a
 * stored flag to the Java bridge. The alert path first refreshes a shared network flag, then
 * consults the host, and a static flag holds back further alerts until the run state is reset.
 */
#include "sdk/ZSDK_Factory.h"

#include "engine/core/Preferences.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Reachability.h"
#include "platform/AndroidJavaClassMgr.h"
#include "platform/analytics/AnalyzeInit.h"
#include "sdk/FileUtil.h"
#include "sdk/GetServerTime.h"
#include "sdk/Log.h"
#include "sdk/SdkHostNames.h"
#include "sdk/Tools.h"
#include "sdk/ZSDK.h"

namespace {

// A stray ',' would shift the pairing of texts and addresses, and a stray ';' would move the
// border between the two lists.
bool FitsProtocolText(const std::string& s) {
    return s.find_first_of(",;") == std::string::npos;
}

// The separator goes before each part but the first, so {"a", "b"} gives "a,b" and an empty list
// gives "".
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        out += (i ? "," : "") + parts[i];
    }
    return out;
}

struct AlertTexts {
    std::string_view title;
    std::string_view message;
    std::string_view button;
};

AlertTexts NetworkErrorTexts() {
    switch (ZSDK_Factory::GetNowLanguage()) {
    case 1:
        return {Z_SDK::kNetErrorTitleZh, Z_SDK::kNetErrorMessageZh, Z_SDK::kNetErrorButtonZh};
    case 6:
        return {Z_SDK::kNetErrorTitleJa, Z_SDK::kNetErrorMessageJa, Z_SDK::kNetErrorButtonJa};
    default:
        return {Z_SDK::kNetErrorTitleEn, Z_SDK::kNetErrorMessageEn, Z_SDK::kNetErrorButtonEn};
    }
}

} // namespace

int ZSDK_Factory::GetNowLanguage() {
    const std::string lang = engine::Application::SystemLanguage();
    if (engine::StartsWith(lang, "zh")) {
        return 1;
    }
    if (engine::StartsWith(lang, "ja")) {
        return 6;
    }
    return 2;
}

PrivacyData ZSDK_Factory::DefaultPrivacyData() {
    PrivacyData data;
    data.Title = Z_SDK::kPrivacyDefaultTitle;
    data.Content = Z_SDK::kPrivacyDefaultContent;
    data.BtnText = Z_SDK::kPrivacyDefaultButton;
    data.Protocols = {{std::string(Z_SDK::kUserAgreementText), std::string(Z_SDK::kUserAgreementUrl)},
                      {std::string(Z_SDK::kPrivacyPolicyText), std::string(Z_SDK::kPrivacyPolicyUrl)}};
    return data;
}

// Keeps the two lists in step by pushing a text and its address together or not at all. The links
// {"A", "u1"}, {"B,x", "u2"} and {"C", "u3"} come out as "A,C;u1,u3".
std::string ZSDK_Factory::ProtocolText(const PrivacyData& privacyData) {
    std::vector<std::string> texts;
    std::vector<std::string> urls;
    for (const auto& [text, url] : privacyData.Protocols) {
        if (!FitsProtocolText(text) || !FitsProtocolText(url)) {
            engine::Log::Warning("ZSDK_Factory: consent link '" + text + "' -> '" + url +
                                 "' holds ',' or ';' and is left out of the dialog");
            continue;
        }
        texts.push_back(text);
        urls.push_back(url);
    }
    // Without this exit an empty list would come out as a lone ";".
    if (texts.empty()) {
        return {};
    }
    return Join(texts) + ";" + Join(urls);
}

void ZSDK_Factory::ShowPrivacy(const PrivacyData* privacyData, const Action& onPrivacyCall,
                               bool isAllLanguage) {
    // On this exit nothing is shown and onPrivacyCall does not run.
    if (!Z_SDK::Tools::IsChinese() && !isAllLanguage) {
        return;
    }
    if (engine::Preferences::GetInt(std::string(Z_SDK::kGamePrivacyOk), 0) == 1) {
        Log::w(Z_SDK::kPrivacyShownBefore);
        if (onPrivacyCall) {
            onPrivacyCall();
        }
        return;
    }
    if (!privacyData) {
        // The default dialog is Chinese; it is only ever offered on a Chinese device.
        const PrivacyData fallback = DefaultPrivacyData();
        // Passing false makes the nested call apply the language test again, so null data on a
        // non-Chinese device ends without a dialog even when the caller set isAllLanguage. The
        // nested call gets a non-null pointer, so the recursion stops after one level.
        ShowPrivacy(&fallback, onPrivacyCall, false);
        return;
    }
    // onPrivacyCall is not handed on here; it serves the already-accepted exit above.
    AndroidJavaClassMgr::Instance().ShowPrivacy(privacyData->Title, privacyData->Content,
                                                ProtocolText(*privacyData), privacyData->BtnText);
}

void ZSDK_Factory::ShowWebView(const std::string& url) {
    AndroidJavaClassMgr::Instance().ShowPrivacyWeb(url);
}

void ZSDK_Factory::CheckAndShowNetworkError() {
    // Refreshed before any exit, so the flag is current even when there is no host or its check is
    // off.
    Z_SDK::GetServerTime::HaveNetWork = engine::Reachability::AnyNetwork();
    const ZSDK* host = ZSDK::Existing();
    if (!host || !host->StartNetWorkCheck || Z_SDK::GetServerTime::HaveNetWork) {
        return;
    }
    if (alertIsShow) {
        return;
    }
    // Set before the alert goes up, so later checks stop at the test above while it is open.
    alertIsShow = true;
    const AlertTexts t = NetworkErrorTexts();
    Z_SDK::Tools::ShowNativeAlert(std::string(t.title), std::string(t.message), std::string(t.button), "",
                                  [] { engine::Application::Quit(); });
}

void ZSDK_Factory::InitBugly(const std::string& BuglyAppIDForAndroid, const std::string& BuglyAppIDForiOS,
                             bool isDebug) {
    (void)BuglyAppIDForiOS;
    (void)isDebug;
    const std::string file(Z_SDK::kDeviceFile);
    // An id already on the device is kept, so it stays the same from one start to the next.
    if (Z_SDK::FileUtil::ReadFile(file).empty()) {
        // Written whole or not at all, so a crash mid-write cannot leave a torn id behind.
        Z_SDK::FileUtil::WriteFile(file, Z_SDK::Tools::RandomString(Z_SDK::kDeviceIdLength, true));
    }
    BuglyAgent2::InitWithAppId(BuglyAppIDForAndroid);
    Log::i(std::string(Z_SDK::kBuglyInitLog) + BuglyAppIDForAndroid);
}

void ZSDK_Factory::ResetRunState() {
    alertIsShow = false;
}
