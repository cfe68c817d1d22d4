// Z_SDK::Tools: channel, app identity and the calls that go to the native side.
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "platform/AndroidJavaClassMgr.h"
#include "sdk/SdkUtilNames.h"
#include "sdk/Tools.h"
#include "sdk/ZSDKSetting.h"

#include <array>
#include <mutex>

namespace Z_SDK {
namespace {

// A row is tested against lower-cased text, so a pattern with a capital letter would never match.
// The array size has to change with the rows: a size left too large adds a row with an empty
// pattern and whole = false, which matches every text and so replaces the C_Other fallback with
// the zero ChannelID.
struct ChannelRule {
    std::string_view text;
    bool whole; // the text must equal, not just contain, the pattern
    ChannelID channel;
};

// Plain substring tests, first match wins: ".mi" also catches any package part that starts with "mi".
constexpr std::array<ChannelRule, 21> kChannelRules{{
    {".nearme.gamecenter", false, ChannelID::C_OPPO},
    {".vivo", false, ChannelID::C_VIVO},
    {".huawei", false, ChannelID::C_HuaWei},
    {".mi", false, ChannelID::C_MI},
    {".tx", false, ChannelID::C_TX},
    {".uc", false, ChannelID::C_UC},
    {".mz", false, ChannelID::C_MZ},
    {".m4399", false, ChannelID::C_M4399},
    {".m3839", false, ChannelID::C_M3839},
    {".samsung", false, ChannelID::C_Samsung},
    {".baidu", false, ChannelID::C_Baidu},
    {".nubia", false, ChannelID::C_Nubia},
    {".qihoo", false, ChannelID::C_Qihoo360},
    {".yyh", false, ChannelID::C_YYH},
    {".ylh", false, ChannelID::C_YLH},
    {".aibei", false, ChannelID::C_TapTap},
    {".tt", false, ChannelID::C_TapTap},
    {".quick", false, ChannelID::C_TapTap},
    {"taptap", true, ChannelID::C_TapTap},
    {"&ios&", true, ChannelID::C_IOS},
    {"googleplay", true, ChannelID::C_GooglePlay},
}};

AndroidJavaClassMgr& Bridge() {
    return AndroidJavaClassMgr::Instance();
}

// The development flag, "1" or "0" once asked; the debug flag may ask for it from a worker.
std::mutex g_devLock;
std::optional<std::string> isDevStr;

} // namespace

// The chosen source is lower-cased and run down the rule table, and the first hit decides.
// "com.vivo.mi" contains both ".vivo" and ".mi" and gives C_VIVO, because that row comes earlier.
// The setting "GooglePlay" becomes "googleplay", holds none of the dotted patterns and reaches the
// whole-text row for C_GooglePlay.
ChannelID Tools::DetectChannel(std::string_view settingsChannelName, std::string_view packageName) {
    std::string_view source = packageName;
    if (settingsChannelName == kChannelGooglePlay || settingsChannelName == kChannelTapTap) {
        source = settingsChannelName;
    }
    const std::string text = engine::ToLowerAscii(source);
    for (const ChannelRule& rule : kChannelRules) {
        if (rule.whole ? text == rule.text : text.find(rule.text) != std::string::npos) {
            return rule.channel;
        }
    }
    return ChannelID::C_Other;
}

// C_None stands for "not worked out yet". DetectChannel never returns it, so detection runs once
// and the result stays until SetChannelID or ResetRunState changes it; setting C_None makes the
// next call detect again.
ChannelID Tools::GetChannelID() {
    if (channelID == ChannelID::C_None) {
        const std::string setting = ZSDKSetting::GetChannelName(false);
        // The package name is only asked for when the setting does not decide.
        const bool settingDecides = setting == kChannelGooglePlay || setting == kChannelTapTap;
        // The package name may be left empty here only because DetectChannel ignores it for the
        // same two setting names. Keep both conditions alike, or a setting accepted here but not
        // there would be matched against an empty text.
        channelID = DetectChannel(setting, settingDecides ? std::string() : Bridge().GetPackageName());
    }
    return channelID;
}

std::string Tools::GetChannelStr() {
    return ChannelIDName(GetChannelID());
}

void Tools::SetChannelID(ChannelID id) {
    channelID = id;
    engine::Log::Info(std::string(kSetChannelLog) + ChannelIDName(id) + std::string(kSetChannelIdLog) +
                      std::to_string(static_cast<int>(id)));
}

bool Tools::IsGooglePlayOrIOS() {
    ChannelID id = GetChannelID();
    return id == ChannelID::C_GooglePlay || id == ChannelID::C_IOS;
}

bool Tools::IsShowLuckyBtn() {
    ChannelID id = GetChannelID();
    return id != ChannelID::C_HuaWei && id != ChannelID::C_MI;
}

// The tags are compared whole, so a longer one such as "zh-Hant" gives false.
bool Tools::IsChinese() {
    const std::string lang = engine::Application::SystemLanguage();
    return lang == "zh" || lang == "zh-Hans";
}

// The optional tells "not asked yet" from "asked and got an empty text", so an empty answer is
// kept and not fetched again.
std::string Tools::GetAppVersion() {
    if (!AppVersion) {
        AppVersion = Bridge().GetAppVer();
    }
    return *AppVersion;
}

std::string Tools::GetAppVersionCode() {
    if (!AppVersionCode) {
        AppVersionCode = Bridge().GetAppVersionCode();
    }
    return *AppVersionCode;
}

std::string Tools::GetPlatformName() {
    const std::string running = engine::Application::PlatformName();
    for (std::string_view known : {"OSX", "Windows", "IOS", "Android", "WebGL"}) {
        if (running == known) {
            return running;
        }
    }
    return {};
}

bool Tools::IsDev() {
    // The lock covers the test and the fetch together, so threads asking for the first time at
    // once cause one native call. The mutex is not recursive: the bridge's IsDev must not lead
    // back here on the same thread.
    std::lock_guard lock(g_devLock);
    if (!isDevStr) {
        isDevStr = Bridge().IsDev() ? "1" : "0";
    }
    return *isDevStr == "1";
}

bool Tools::IsNotificationOpen() {
    return Bridge().IsMessageNotificationServiceOpen();
}

void Tools::OpenNotificationSetting() {
    Bridge().OpenNotification();
}

void Tools::ShowNativeAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sOneBtn,
                            const std::string& sTwoBtn, Action btnOneCall, Action btnTwoCall) {
    // The handler is in place before the alert is shown, so an answer that comes during ShowAlert
    // already finds it. Each action is tested first because calling an empty std::function throws;
    // any button text other than "1" or "2" does nothing.
    OnAlertCallBack = [one = std::move(btnOneCall), two = std::move(btnTwoCall)](const std::string& button) {
        if (button == "1" && one) {
            one();
        } else if (button == "2" && two) {
            two();
        }
    };
    Bridge().ShowAlert(sTitle, sMsg, sOneBtn, sTwoBtn);
}

void Tools::RequestPermissions(const std::string& permissions) {
    if (!permissions.empty()) {
        Bridge().RequestPermissions(permissions);
    }
}

std::string Tools::GetIdfa() {
    return Bridge().GetUUID();
}

void Tools::CopyToClipboard(const std::string& text) {
    Bridge().CopyTextToClipboard(text);
}

// A channel chosen through SetChannelID is forgotten too, so the next run detects its own. The
// inner block holds the lock just for the flag that workers may read.
void Tools::ResetRunState() {
    channelID = ChannelID::C_None;
    AppVersion.reset();
    AppVersionCode.reset();
    {
        std::lock_guard lock(g_devLock);
        isDevStr.reset();
    }
    IOSADFA.clear();
    OnAlertCallBack = nullptr;
}

} // namespace Z_SDK
