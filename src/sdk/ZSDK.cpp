/*
 * Creates the SDK host on demand, runs its start-up sequence and passes answers from the native
 * side back to the callers waiting for them. Instance finds or makes the root object, and Init
 * then brings up the frame rate, clock, analytics, ads and timers and registers for the ad
 * notices. Requests for consent or unzipping leave a callback in a slot, which a native message or
 * the local job later empties and runs. Awake starts the periodic network check, and Update
 * watches the back key.
 */
#include "sdk/ZSDK.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Reachability.h"
#include "platform/ads/AdManager.h"
#include "platform/analytics/AnalyzeInit.h"
#include "sdk/EventCenter.h"
#include "sdk/GetServerTime.h"
#include "sdk/Log.h"
#include "sdk/Loom.h"
#include "sdk/Platform.h"
#include "sdk/SdkHostNames.h"
#include "sdk/SdkNames.h"
#include "sdk/TimeManager.h"
#include "sdk/Tools.h"
#include "sdk/ZSDKSetting.h"
#include "sdk/ZipHelper.h"

#include <memory>
#include <utility>

namespace {

// The root "Z_SDK" when something (the timer list's singleton path) made it before the host.
engine::GameObject* ExistingHostRoot() {
    engine::GameObject* found = nullptr;
    engine::Scene::Current().ForEachRoot([&](engine::GameObject& root) {
        // A root that already carries a ZSDK is passed over, so it is not given a second host
        // component. The first match is kept and later roots with the same name are ignored.
        if (!found && root.Name() == SdkNames::kSdkRoot && !root.GetComponent<ZSDK>()) {
            found = &root;
        }
    });
    return found;
}

} // namespace

// s_made is kept apart from m_Instance to tell "never made" from "made and since destroyed". In
// the second case the host is not made again during the run, and callers get null. Without an
// engine or scene the flag stays false, so a later call can still make the host.
ZSDK* ZSDK::Instance() {
    if (!s_made) {
        if (!engine::Engine::HasCurrent() || !engine::Scene::HasCurrent()) {
            Log::w(Z_SDK::kZSDKNoScene);
            return nullptr;
        }
        engine::GameObject* host = ExistingHostRoot();
        if (!host) {
            host = engine::GameObject::Create(std::string(SdkNames::kSdkRoot));
        }
        // Set on an adopted root as well as on a new one, since whoever made that root may not
        // have marked it persistent.
        host->SetPersistent(true);
        m_Instance = host->AddComponent<ZSDK>();
        s_made = true;
    }
    if (!m_Instance) {
        Log::w(Z_SDK::kZSDKIsNull);
        return nullptr;
    }
    return m_Instance.Get();
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, and it needs the
// exact stored type. A std::string or const char* "abc" gives "abc", an int 42 gives "?", and a
// null const char* gives "", as building a std::string from null is undefined.
std::string ZSDK::NoticeText(const std::any& arg) {
    if (const auto* s = std::any_cast<std::string>(&arg)) {
        return *s;
    }
    if (const auto* v = std::any_cast<std::string_view>(&arg)) {
        return std::string(*v);
    }
    if (const auto* c = std::any_cast<const char*>(&arg)) {
        return *c ? std::string(*c) : std::string();
    }
    return arg.has_value() ? std::string("?") : std::string();
}

ZSDK* ZSDK::Existing() {
    return m_Instance.Get();
}

std::string ZSDK::ChannelName() {
    return ZSDKSetting::GetChannelName(false);
}

// The log line comes before the test, so repeated calls show up in the log without doing the work
// again.
void ZSDK::Init() {
    Log::i(Z_SDK::kZSDKInitLog);
    if (IsSdkInit) {
        return;
    }
    engine::Application::SetTargetFrameRate(Z_SDK::kTargetFrameRate);
    Z_SDK::Loom::Initialize();
    engine::Application::SetScreenNeverSleeps(true);
    Z_SDK::GetServerTime::HaveNetWork = engine::Reachability::AnyNetwork();
    GetServerTime();
    Log::i(std::string(Z_SDK::kDefineSymbolsLog) + ZSDKSetting::GetDefineSymbols());
    AnalyzeInit::Init();
    AdManager::Create();
    (void)Z_SDK::TimeManager::Instance();
    // The first of these calls works out the channel and Tools keeps it, so the id logged next
    // belongs to the same detection. The version calls below fill their kept values in the same
    // way.
    Log::i(std::string(Z_SDK::kChannelLog) + Z_SDK::Tools::GetChannelStr() +
           std::string(Z_SDK::kChannelIdLog) +
           std::to_string(static_cast<int>(Z_SDK::Tools::GetChannelID())));
    Log::i(std::string(Z_SDK::kVersionLog) + Z_SDK::Tools::GetAppVersion() + "_" +
           Z_SDK::Tools::GetAppVersionCode());
    (void)Z_SDK::Tools::GetIdfa();
    EventCenter::AddEvent(this, EventCenterName::PlayVideoName, EventAction::Bind(this, &ZSDK::OnPlayVideo));
    EventCenter::AddEvent(this, EventCenterName::PlayInterstitialName,
                          EventAction::Bind(this, &ZSDK::OnPlayInterstitial));
    // Set last, so the flag means that the whole sequence has run, the event registration
    // included.
    IsSdkInit = true;
}

void ZSDK::GetServerTime() {
    if (Z_SDK::GetServerTime::NTPServerTime <= 0) {
        Z_SDK::GetServerTime::DataStandardTime();
    }
}

void ZSDK::ExitGame() {
    if (AdManager* ads = AdManager::Instance.Get()) {
        ads->ExitGame();
        return;
    }
    Log::w(Z_SDK::kNoAdManagerForExit);
}

void ZSDK::ShowPrivacy(const PrivacyData* data, Action onPrivacyCall, bool isAllLanguage) {
    // The slot is filled before the factory is called, because the factory may run the lambda
    // during that very call. A consent callback still waiting from an earlier request is replaced
    // and will not run.
    OnPrivacyCall = std::move(onPrivacyCall);
    // The factory runs the kept callback when consent was given before, so a later PrivacyCall finds
    // it spent and does not run it a second time.
    ZSDK_Factory::ShowPrivacy(
        data, [this] { RunPrivacyCallOnce(); }, isAllLanguage);
}

void ZSDK::ShowPrivacyWeb(const std::string& url) {
    ZSDK_Factory::ShowWebView(url);
}

void ZSDK::ShowWeb(const std::string& url) {
    ShowPrivacyWeb(url);
}

void ZSDK::UnZip(const std::string& path, const std::string& destination, std::function<void(bool)> action) {
    // Each job answers its own request; the kept slot (for the native answer) shares the request, so
    // whichever answers first is the only answer. Going through the slot alone would hand one job's
    // result to the request made after it, and leave the earlier request unanswered.
    auto request = std::make_shared<std::function<void(bool)>>(std::move(action));
    // The request is emptied before its callback runs, so a second answer, even one raised from
    // inside the callback, finds nothing to call.
    auto answerOnce = [request](bool ok) {
        if (std::function<void(bool)> call = std::exchange(*request, nullptr)) {
            call(ok);
        }
    };
    OnUnZipCallBack = answerOnce;
    // The job may finish after the host is gone. The Ref then tests false and the answer is
    // dropped, so the caller's callback is not run.
    engine::Ref<ZSDK> self(this);
    Z_SDK::ZipHelper::AsyncUnZip(path, destination, [self, answerOnce](bool ok) {
        if (self) {
            answerOnce(ok);
        }
    });
}

void ZSDK::InitBugly(const std::string& androidAppId, const std::string& iosAppId, bool isDebug) {
    (void)iosAppId;
    (void)isDebug;
    ZSDK_Factory::InitBugly(androidAppId, std::string(), false);
}

void ZSDK::AlertCallBack(const std::string& button) {
    if (Z_SDK::Tools::OnAlertCallBack) {
        Z_SDK::Tools::OnAlertCallBack(button);
    }
}

// The callback runs before the preference is written, so it can't rely on this consent being
// stored yet. The preference is written even when no callback is waiting.
void ZSDK::PrivacyCall(const std::string& ignored) {
    (void)ignored;
    Log::i(Z_SDK::kPrivacyAgreedLog);
    RunPrivacyCallOnce();
    engine::Preferences::SetInt(std::string(Z_SDK::kGamePrivacyOk), 1);
}

void ZSDK::IdafCallBack(const std::string& id) {
    // The advertising id is personal data: release builds keep it but never write it to the log.
    Log::i(std::string(Z_SDK::kIdfaLog) + (Platform::IsDebug() ? id : std::string(Z_SDK::kIdfaHidden)));
    Z_SDK::Tools::IOSADFA = id;
}

void ZSDK::UnZipCallBack(const std::string& result) {
    RunUnZipCallBackOnce(result == Z_SDK::kUnZipSuccess);
}

// The slot is emptied before the call, so a callback that calls ShowPrivacy again can leave a new
// callback there without it being wiped afterwards. The explicit null is needed because a
// moved-from std::function has no defined content.
void ZSDK::RunPrivacyCallOnce() {
    Action call = std::move(OnPrivacyCall);
    OnPrivacyCall = nullptr;
    if (call) {
        call();
    }
}

// Works like RunPrivacyCallOnce. When the local job has answered first, the slot still holds
// UnZip's wrapper, but its shared request is already empty and the native answer has no effect.
void ZSDK::RunUnZipCallBackOnce(bool ok) {
    std::function<void(bool)> call = std::move(OnUnZipCallBack);
    OnUnZipCallBack = nullptr;
    if (call) {
        call(ok);
    }
}

void ZSDK::Awake() {
    StartRoutine(NetworkCheck());
}

// The wait comes first, so the first check happens one full interval after Awake, and the loop has
// no end of its own.
engine::Routine ZSDK::NetworkCheck() {
    for (;;) {
        co_await engine::WaitSeconds{Z_SDK::kNetworkCheckSeconds};
        ZSDK_Factory::CheckAndShowNetworkError();
    }
}

void ZSDK::Update() {
    if (engine::Input::EscapeReleasedThisFrame()) {
        ExitGame();
    }
}

void ZSDK::OnPlayVideo(const std::any& arg) {
    Log::i(std::string(Z_SDK::kPlayVideoLog) + NoticeText(arg) + std::string(Z_SDK::kAdLogEnd));
}

void ZSDK::OnPlayInterstitial(const std::any& arg) {
    Log::i(std::string(Z_SDK::kPlayInterstitialLog) + NoticeText(arg) + std::string(Z_SDK::kAdLogEnd));
}

// Both must be cleared together: with s_made left true, Instance would return null for the whole
// next run.
void ZSDK::ResetRunState() {
    m_Instance.Reset();
    s_made = false;
}

// The registered texts are separate from the C++ names, so renaming a method does not change the
// name it is registered under. PrivacyCall takes a string it ignores, which gives it the same
// signature as the other message methods.
void ZSDK::Reflect(engine::TypeBuilder<ZSDK>& t) {
    t.Field("StartNetWorkCheck", &ZSDK::StartNetWorkCheck);
    t.Method("AlertCallBack", &ZSDK::AlertCallBack);
    t.Method("PrivacyCall", &ZSDK::PrivacyCall);
    t.Method("IdafCallBack", &ZSDK::IdafCallBack);
    t.Method("UnZipCallBack", &ZSDK::UnZipCallBack);
}
