/*
 * Translates the game's ad calls into events for NativeControl, and the control's close and fail
 * callbacks into ad notices. The component makes itself the control's interface in Awake and
 * withdraws in OnDestroy. For a video, PlayVideo stores a handler in m_pendingVideo and sends the
 * event; videoClose or videoFail later runs that handler through ReportVideo. The show methods do
 * not check readiness themselves.
 */
#include "platform/quick/QRVQuickAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "platform/AdFrontNames.h"
#include "platform/ads/AdNotices.h"

namespace names = adfront_names;
using Sorvane::ADResult;
using Sorvane::EventType;
using Sorvane::NativeControl;

void QRVQuickAdapter::Reflect(engine::TypeBuilder<QRVQuickAdapter>& t) {
    (void)t;
}

QRVQuickAdapter* QRVQuickAdapter::Create() {
    if (!Adapter) {
        engine::GameObject* obj = engine::GameObject::Create(std::string(names::kQRVQuickAdapterObject));
        obj->SetPersistent(true);
        // Registration with the control is left to Awake, so it also happens for a component added
        // some other way.
        Adapter = obj->AddComponent<QRVQuickAdapter>();
    }
    return Adapter.Get();
}

void QRVQuickAdapter::Awake() {
    NativeControl::Instance().SetInterface(this);
}

void QRVQuickAdapter::OnDestroy() {
    // Withdraws only its own registration, so an adapter that has since taken over keeps receiving
    // callbacks.
    if (NativeControl::Instance().Interface() == this) {
        NativeControl::Instance().SetInterface(nullptr);
    }
}

void QRVQuickAdapter::ShowBannerAd(ADTYPE) {
    NativeControl::Instance().SendEvent(EventType::ShowBanner, "");
}
void QRVQuickAdapter::HideBannerAd() {
    NativeControl::Instance().SendEvent(EventType::HideBanner, "");
}

// Interstitials, their wait-time form and full-screen videos share one ready flag and one event,
// so the control cannot tell them apart.
bool QRVQuickAdapter::IsInterAdReady(ADTYPE) {
    return NativeControl::Instance().getIntersFlag();
}
bool QRVQuickAdapter::IsInterAd_WaitTimeReady(ADTYPE) {
    return NativeControl::Instance().getIntersFlag();
}
bool QRVQuickAdapter::IsFullScreenVideoAdReady() {
    return NativeControl::Instance().getIntersFlag();
}
void QRVQuickAdapter::ShowInterstitialAd(ADTYPE) {
    NativeControl::Instance().SendEvent(EventType::Interstitial, "");
}
void QRVQuickAdapter::ShowInterstitialAd_WaitTime(ADTYPE) {
    NativeControl::Instance().SendEvent(EventType::Interstitial, "");
}
void QRVQuickAdapter::ShowFullScreenVideoAd() {
    NativeControl::Instance().SendEvent(EventType::Interstitial, "");
}

bool QRVQuickAdapter::IsRewardAdReady(ADTYPE) {
    return NativeControl::Instance().getVideoFlag();
}

void QRVQuickAdapter::PlayVideo() {
    // Stored before the event is sent, so an answer that arrives during SendEvent still finds its
    // handler. A new request replaces a handler that has not run, so at most one is pending.
    m_pendingVideo = [](ADResult result) {
        if (result == ADResult::Success) {
            AdNotices::Send(EventCenterName::RewardComplete);
        } else {
            engine::Log::Info(names::kLogVideoFailed);
        }
    };
    NativeControl::Instance().SendEvent(EventType::RewardedVideo, "");
}

void QRVQuickAdapter::ShowRewardAd(ADTYPE) {
    PlayVideo();
}
void QRVQuickAdapter::ShowRewardAdConfig() {
    PlayVideo();
}
void QRVQuickAdapter::ShowRewardAd2() {
    PlayVideo();
}

void QRVQuickAdapter::ReportVideo(ADResult result) {
    // Each video's handler runs once: a close after a failure, or a second close, grants nothing.
    if (auto handler = std::exchange(m_pendingVideo, nullptr)) {
        // m_pendingVideo is already empty here, so a listener that starts the next video from the
        // reward notice can store a new handler without losing it.
        handler(result);
    }
}

void QRVQuickAdapter::interstitialClose() {
    engine::Log::Info(names::kLogInterstitialClose);
    AdNotices::Send(EventCenterName::InterstitialClose);
}

void QRVQuickAdapter::videoClose() {
    // A close counts as a full view unless a failure came first. A normal close sends
    // RewardComplete, then RewardClose; with no handler pending, only RewardClose goes out.
    ReportVideo(ADResult::Success);
    AdNotices::Send(EventCenterName::RewardClose);
}

void QRVQuickAdapter::videoFail() {
    // Read before ReportVideo, which empties m_pendingVideo; read afterwards it would be false and
    // the closing notice would be lost. A failure with no video pending sends nothing.
    const bool playing = static_cast<bool>(m_pendingVideo);
    ReportVideo(ADResult::Fail);
    // A failed video closes too, so the game's close handling (the music, the window) runs.
    if (playing) {
        AdNotices::Send(EventCenterName::RewardClose);
    }
}
