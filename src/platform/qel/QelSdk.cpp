/*
 * Links the publisher's login and rewarded videos to the game's ad layer. RegisterPublisher makes
 * a QelSdk, whose Init creates the run's shared adapter, and the adapter then listens on
 * QelReceive and asks for the login. A video request sets m_videoPending and goes out through the
 * receiver; the result comes back later to RewardVideo, which clears the flag and sends the
 * notices. The login state is kept on the receiver, not in the adapter.
 */
#include "platform/qel/QelSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "platform/AdFrontNames.h"
#include "platform/ads/AdCtr.h"
#include "platform/ads/AdManager.h"
#include "platform/ads/AdNotices.h"
#include "sdk/Platform.h"
#include "sdk/Tools.h"

namespace names = adfront_names;

QelSdkAdapter* QelSdkAdapter::Create() {
    if (!Adapter) {
        // Stored before Init runs, so a call to Create made during Init gets this adapter, not a
        // second one.
        Adapter = std::make_unique<QelSdkAdapter>();
        Adapter->Init();
    }
    return Adapter.get();
}

void QelSdkAdapter::ResetRunState() {
    Adapter.reset();
}

QelSdkAdapter::~QelSdkAdapter() {
    // The last run's adapter may outlive its scene (it goes at the next run's start or at exit).
    if (!engine::Scene::HasCurrent()) {
        return;
    }
    // Current, not Instance: tearing down must not create a new receiver.
    if (QelReceive* receiver = QelReceive::Current()) {
        // The two listener bases sit at different addresses inside this object, so each slot needs
        // its own call with its own cast.
        receiver->ClearListener(static_cast<LoginListener*>(this));
        receiver->ClearListener(static_cast<ADListener*>(this));
    }
}

void QelSdkAdapter::Init() {
    if constexpr (Platform::IsEditor) {
        return;
    }
    QelReceive* receiver = QelReceive::Instance();
    // Set before Login, so the answers to it find their listener.
    receiver->SetLoginListener(this);
    // Listening for results from the start, not only after the login: a video the player watched
    // before the login finished still ends with its notices and its reward.
    receiver->SetADListener(this);
    receiver->Login();
}

void QelSdkAdapter::InitSDKSuccessful() {
    engine::Log::Info(names::kLogQelInitOk);
}

void QelSdkAdapter::InitSDKFail() {
    engine::Log::Info(names::kLogQelInitFail);
}

void QelSdkAdapter::LoginSuccess() {
    engine::Log::Info(names::kLogQelLoginOk);
    QelReceive* receiver = QelReceive::Instance();
    receiver->isLogin = true;
    // Init has set this already; setting it again restores the slot if it was cleared in between.
    receiver->SetADListener(this);
}

void QelSdkAdapter::LoginFail() {
    engine::Log::Info(names::kLogQelLoginFail);
    QelReceive::Instance()->isLogin = false;
}

void QelSdkAdapter::LoginOut() {
    engine::Log::Info(names::kLogQelLoginOut);
    AdNotices::Send(EventCenterName::LoginOut);
}

void QelSdkAdapter::onSwitchAccount() {
    engine::Log::Info(names::kLogQelSwitch);
    AdNotices::Send(EventCenterName::SwitchAccount);
}

void QelSdkAdapter::RewardVideo(const std::string& code) {
    if (!m_videoPending) {
        engine::Log::Warning(names::kLogUnaskedResult);
        return;
    }
    // Cleared before the notices go out. A listener that starts the next video from a notice sets
    // the flag again, and that must last. A second result for the same video is refused above.
    m_videoPending = false;
    if (code == names::kRewardGrantedCode) {
        // Code "1" sends RewardComplete, RewardClose, AdClose in that order; "0" sends only the
        // last two.
        AdNotices::Send(EventCenterName::RewardComplete);
        engine::Log::Info(names::kLogRewardVideoOk);
    } else {
        engine::Log::Info(names::kLogRewardVideoFail);
    }
    AdNotices::Send(EventCenterName::RewardClose);
    AdNotices::Send(EventCenterName::AdClose);
}

// The publisher has a single ready flag, so the ad type makes no difference.
bool QelSdkAdapter::IsRewardAdReady(ADTYPE) {
    return QelReceive::Instance()->GetVideoFlag();
}

void QelSdkAdapter::PlayVideo() {
    // Set before the request goes out, so no result can arrive while the flag is still false.
    m_videoPending = true;
    QelReceive::Instance()->ShowReward();
}

void QelSdkAdapter::ShowRewardAd(ADTYPE) {
    PlayVideo();
}
void QelSdkAdapter::ShowRewardAdConfig() {
    PlayVideo();
}
void QelSdkAdapter::ShowRewardAd2() {
    PlayVideo();
}

void QelSdkAdapter::OnExitGame() {
    engine::Log::Info(names::kLogOnExitGame);
    QelReceive* receiver = QelReceive::Instance();
    if (receiver->IsSupportExit()) {
        engine::Log::Info(names::kLogSupportExitIn);
        receiver->Exit();
        // Leaves here so that our own alert does not appear on top of the publisher's exit dialog.
        return;
    }
    Z_SDK::Tools::ShowNativeAlert(
        std::string(names::kExitTitle), std::string(names::kExitMessage), std::string(names::kExitQuit),
        std::string(names::kExitCancel), [] { engine::Application::Quit(); }, nullptr);
    engine::Log::Info(names::kLogSupportExitOut);
}

std::int64_t QelSdkAdapter::LocalTime() {
    // The division drops the part of a second: 1700000000999 ms gives 1700000000.
    return engine::WallClock::NowUtcMs() / 1000;
}

std::unique_ptr<QelSdk> QelSdk::Create(ADTYPE adType) {
    return CreateObj<QelSdk>(adType);
}

// In the editor the adapter's Init returns before it reaches the receiver, so the receiver is made
// here separately. QelSdkAdapter::Adapter owns the object m_IAd is set from, until ResetRunState.
void QelSdk::Init() {
    (void)QelReceive::Instance();
    m_IAd = QelSdkAdapter::Create();
}

void QelSdkRegister::OnBeforeSceneLoadRuntimeMethod() {
    if constexpr (!Platform::IsAndroid) {
        return;
    }
    // Must come first: the start-up makes the ad front that RegisterPublisher needs.
    if (StartSdk) {
        StartSdk();
    }
    RegisterPublisher();
}

void QelSdkRegister::RegisterPublisher() {
    engine::Log::Info(names::kLogQelRegister);
    // Creating it already sends the login request on a device, whether or not the registration
    // below succeeds.
    std::unique_ptr<QelSdk> ad = QelSdk::Create(ADTYPE::A_QRV);
    engine::Log::Info(names::kLogQelRegisterAd);
    AdManager* front = AdManager::Instance.Get();
    if (front && front->GetAdCtr()) {
        front->GetAdCtr()->RegisterAd(std::move(ad));
    } else {
        engine::Log::Warning("QelSdkRegister: no ad front yet, the publisher's ads are not registered");
    }
    // Set in both cases, so the flag does not show that the ads were registered.
    Platform::IsQrv = true;
}
