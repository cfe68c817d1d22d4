/*
 * Answers requests meant for native Android code from a table of scripted replies, after logging
 * each request with its arguments. A text query returns its scripted reply or empty text. The two
 * dialogs either send their scripted reply to the SDK host object or hand their texts to the
 * engine's dialogs with that object as receiver. The log and the table live in one shared instance
 * until Reset, so a script must be set before the call it is to answer.
 */
#include "platform/AndroidJavaClassMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/NativeMessages.h"
#include "platform/PlatformNames.h"

namespace pn = platform_names;

AndroidJavaClassMgr& AndroidJavaClassMgr::Instance() {
    static AndroidJavaClassMgr instance;
    return instance;
}

void AndroidJavaClassMgr::InitAndroidClass() {}

// Makes room before appending, so the log never exceeds the limit: with 1000 entries held, the
// oldest goes and the new one becomes the 1000th. Erasing at the front shifts the other entries,
// so references into Calls() must not be held across a call that records.
void AndroidJavaClassMgr::Record(std::string_view method, std::vector<std::string> args) {
    // The bridge is asked all run long (network checks, notifications): only the latest calls are kept.
    if (m_calls.size() >= kMaxRecordedCalls) {
        m_calls.erase(m_calls.begin());
    }
    m_calls.push_back({std::string(method), std::move(args)});
}

// Null means that nothing was scripted, which callers can tell apart from a scripted empty text.
// The pointer leads into m_script, so it must not be used after Reset.
const std::string* AndroidJavaClassMgr::Scripted(std::string_view method) const {
    auto it = m_script.find(method);
    return it == m_script.end() ? nullptr : &it->second;
}

std::string AndroidJavaClassMgr::TextQuery(std::string_view method, std::vector<std::string> args) {
    Record(method, std::move(args));
    const std::string* answer = Scripted(method);
    return answer ? *answer : std::string();
}

std::string AndroidJavaClassMgr::GetPackageName() {
    return TextQuery(pn::kGetPackageName);
}
std::string AndroidJavaClassMgr::GetPackageName2() {
    return TextQuery(pn::kPackageName);
}
std::string AndroidJavaClassMgr::GetAppVer() {
    return TextQuery(pn::kAppVer);
}

std::string AndroidJavaClassMgr::GetAppVersionCode() {
    Record(pn::kVersionCode, {});
    const std::string* answer = Scripted(pn::kVersionCode);
    if (!answer) {
        return {};
    }
    // The native side hands back an integer; anything else is not a version code.
    auto code = engine::ParseInt(*answer);
    if (!code) {
        engine::Log::Warning("AndroidJavaClassMgr: versionCode '" + *answer +
                             "' is not an integer, using ''");
        return {};
    }
    // Printing the parsed number instead of the raw answer makes the result plain decimal text.
    return std::to_string(*code);
}

void AndroidJavaClassMgr::ShowAlert(const std::string& sTitle, const std::string& sMsg,
                                    const std::string& sOneBtn, const std::string& sTwoBtn) {
    Record(pn::kShowAlert, {sTitle, sMsg, sOneBtn, sTwoBtn});
    // A scripted answer, even an empty one, takes the place of the dialog, so the player is not
    // asked as well.
    if (const std::string* button = Scripted(pn::kShowAlert)) {
        engine::NativeMessages::Send(std::string(pn::kSdkHostObject), std::string(pn::kAlertCallBack),
                                     *button);
        return;
    }
    // Without a current engine nothing is drawn and no answer is sent from here, so callers must
    // not count on AlertCallBack arriving.
    if (engine::Engine::HasCurrent()) {
        engine::NativeDialogs::Get().ShowAlert(
            sTitle, sMsg, sOneBtn, sTwoBtn,
            {std::string(pn::kSdkHostObject), std::string(pn::kAlertCallBack)});
    }
}

void AndroidJavaClassMgr::ShowPrivacy(const std::string& sTitle, const std::string& sContent,
                                      const std::string& sProtocol, const std::string& sBtnText) {
    Record(pn::kShowPrivacyDialog, {sTitle, sContent, sProtocol, sBtnText});
    if (const std::string* consent = Scripted(pn::kShowPrivacyDialog)) {
        engine::NativeMessages::Send(std::string(pn::kSdkHostObject), std::string(pn::kPrivacyCall),
                                     *consent);
        return;
    }
    if (engine::Engine::HasCurrent()) {
        engine::NativeDialogs::Get().ShowPrivacy(
            sTitle, sContent, ProtocolLinks(sProtocol), sBtnText,
            {std::string(pn::kSdkHostObject), std::string(pn::kPrivacyCall)});
    }
}

// With "Terms,Privacy;u1" the names are Terms and Privacy and the only address is u1, which gives
// {Terms, u1} and {Privacy, ""}. The names set the length of the result, so surplus addresses are
// dropped.
std::vector<engine::NativeDialogs::Link> AndroidJavaClassMgr::ProtocolLinks(const std::string& sProtocol) {
    std::vector<engine::NativeDialogs::Link> links;
    if (sProtocol.empty()) {
        return links;
    }
    // Only the first semicolon separates; later ones stay in the address part. Without one, cut is
    // npos and substr takes the whole text as names.
    const size_t cut = sProtocol.find(';');
    const std::string texts = sProtocol.substr(0, cut);
    const std::string urls = cut == std::string::npos ? std::string() : sProtocol.substr(cut + 1);
    std::vector<std::string> addresses = engine::Split(urls, ',');
    std::vector<std::string> names = engine::Split(texts, ',');
    for (size_t i = 0; i < names.size(); ++i) {
        links.push_back({names[i], i < addresses.size() ? addresses[i] : std::string()});
    }
    return links;
}

void AndroidJavaClassMgr::ShowPrivacyWeb(const std::string& sUrl) {
    Record(pn::kShowWeb, {sUrl});
    // Runs whether or not an answer was scripted, and without the engine check the dialogs make.
    engine::NativeDialogs::ShowWeb(sUrl);
}

bool AndroidJavaClassMgr::IsMessageNotificationServiceOpen() {
    Record(pn::kIsNotificationOpen, {});
    const std::string* answer = Scripted(pn::kIsNotificationOpen);
    // Only the exact text "false" counts as closed; "False" or an empty answer still gives true.
    return !answer || *answer != "false";
}

void AndroidJavaClassMgr::OpenNotification() {
    Record(pn::kOpenNotificationSetting, {});
}

void AndroidJavaClassMgr::RequestPermissions(const std::string& permissions) {
    Record(pn::kRequestPermissions, {permissions});
}

std::string AndroidJavaClassMgr::GetUUID() {
    return TextQuery(pn::kGetUUID);
}
std::string AndroidJavaClassMgr::GetInternalPath() {
    return TextQuery(pn::kGetInternalPath);
}

void AndroidJavaClassMgr::CopyTextToClipboard(const std::string& str) {
    // The text goes only into the log, where it can be read back through Calls().
    Record(pn::kCopyTextToClipboard, {str});
}

bool AndroidJavaClassMgr::IsDev() {
    auto text = engine::Resources::LoadText(std::string(pn::kBuildSetResource));
    return text && *text == pn::kBuildSetDevValue;
}

// Counts retained records only, so the result cannot pass 1000, and a method's count can fall as
// its old calls drop out.
int AndroidJavaClassMgr::CallCount(std::string_view method) const {
    int n = 0;
    for (const auto& c : m_calls) {
        n += c.method == method ? 1 : 0;
    }
    return n;
}

void AndroidJavaClassMgr::Script(std::string method, std::string answer) {
    // A second script for the same method replaces the first, and reading an answer does not use
    // it up.
    m_script[std::move(method)] = std::move(answer);
}

void AndroidJavaClassMgr::Reset() {
    m_calls.clear();
    m_script.clear();
}
