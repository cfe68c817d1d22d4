/*
 * Connects the game's ad calls to the AdCtr and brings the results back as callbacks. Shows run at
 * once, but reward and close notices arrive through EventCenter and are only queued; Update later
 * runs them in order. A rewarded request stores its callback, ShowRewarded notes whether a video
 * was really asked for, and then either GrantReward answers true or CloseReward answers false.
 * Update also counts down the wait that gates the timed interstitials. Create must run first, as
 * it makes the instance and calls Init.
 */
#include "platform/ads/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "platform/AdFrontNames.h"
#include "platform/ads/AdCtr.h"
#include "platform/ads/AdRandomCtr.h"
#include "platform/ads/NativeCallBack.h"
#include "sdk/EventCenter.h"
#include "sdk/Log.h"

#include <exception>
#include <utility>

namespace names = adfront_names;

void AdManager::Reflect(engine::TypeBuilder<AdManager>& t) {
    t.Field("waitTime", &AdManager::waitTime);
    t.Field("interstitialAdWaitTime", &AdManager::interstitialAdWaitTime);
}

// Defaulted in this file, where AdCtr is a complete type, which the unique_ptr needs to destroy
// it.
AdManager::AdManager() = default;

AdManager::~AdManager() {
    // The handlers are bound to this object, so they must be gone before its memory is.
    EventCenter::RemoveEvent(this);
}

void AdManager::Create() {
    if (Instance) {
        engine::Log::Warning(names::kLogSecondAdManager);
        return;
    }
    // The host object must already exist. Without it no manager is made and Instance stays unset.
    engine::GameObject* host = engine::GameObject::FindAny(names::kSdkHostObject);
    if (!host) {
        engine::Log::Warning(names::kLogNewAdManagerError);
        return;
    }
    engine::GameObject* obj = engine::GameObject::Create(std::string(names::kAdManagerObject), host);
    Instance = obj->AddComponent<AdManager>();
    Instance->Init();
}

void AdManager::Init() {
    isInterstitialWaitTimeOK = false;
    NativeCallBack::Create();
    AdRandomCtr::InitRandomConfig();
    m_AdCtr = std::make_unique<AdCtr>();
    m_AdCtr->Init();
    // Subscribed after the controller's Init, so notices raised while the networks start do not
    // reach these handlers.
    EventCenter::AddEvent(this, EventCenterName::RewardComplete,
                          EventAction::Bind(this, &AdManager::OnRewardComplete));
    EventCenter::AddEvent(this, EventCenterName::RewardClose,
                          EventAction::Bind(this, &AdManager::OnAdRewardClose));
    EventCenter::AddEvent(this, EventCenterName::InterstitialClose,
                          EventAction::Bind(this, &AdManager::OnInterstitialClose));
    EventCenter::AddEvent(this, EventCenterName::PlayVideoName,
                          EventAction::Bind(this, &AdManager::OnPlayVideo));
}

void AdManager::RetryInitSdk() {
    if (m_AdCtr) {
        m_AdCtr->RetryInitSdk();
    }
}

void AdManager::SetInterstitialAdWaitTime(float t) {
    // waitTime is the full length used for each refill, and interstitialAdWaitTime is what is left
    // of the current wait. A wait that has already run out stays so, because the flag is not
    // touched.
    waitTime = t;
    interstitialAdWaitTime = t;
}

void AdManager::ResetInterstitialAdWaitTime() {
    interstitialAdWaitTime = waitTime;
}

bool AdManager::IsBannerReady() {
    return m_AdCtr && m_AdCtr->IsBannerReady(ADTYPE::A_Auto);
}
void AdManager::ShowBannerAd() {
    engine::Log::Info(names::kLogShowBanner);
    if (m_AdCtr) {
        m_AdCtr->ShowBannerAd(ADTYPE::A_Auto);
    }
}
void AdManager::HideBannerAd() {
    engine::Log::Info(names::kLogHideBanner);
    if (m_AdCtr) {
        m_AdCtr->HideBannerAd();
    }
}

bool AdManager::IsCubeReady() {
    return m_AdCtr && m_AdCtr->IsCubeReady(ADTYPE::A_Auto);
}
void AdManager::ShowClueAd() {
    engine::Log::Info(names::kLogShowClue);
    if (m_AdCtr) {
        m_AdCtr->ShowClueAd(ADTYPE::A_Auto);
    }
}
void AdManager::HideClueAd() {
    engine::Log::Info(names::kLogHideClue);
    if (m_AdCtr) {
        m_AdCtr->HideClueAd();
    }
}

bool AdManager::IsInterAdOk(ADTYPE adtype) {
    return m_AdCtr && m_AdCtr->IsInterAdReady(adtype);
}

bool AdManager::IsInterAd_WaitTimeOk() {
    // Two conditions must hold: the wait has run out and some backend is ready. Before that the
    // controller is not even asked.
    if (isInterstitialWaitTimeOK) {
        return m_AdCtr && m_AdCtr->IsInterAdReady(ADTYPE::A_Auto);
    }
    Log::i(std::string(names::kLogInterWaitLeft) + " " + Log::ToText(interstitialAdWaitTime));
    return false;
}

void AdManager::ShowInterstitialAd_WaitTime(Action closeCallBack) {
    // A request that comes too early is dropped whole: its callback is neither stored nor called.
    if (!isInterstitialWaitTimeOK) {
        Log::i(std::string(names::kLogInterWaitLeft) + Log::ToText(interstitialAdWaitTime));
        return;
    }
    OnAdInterstitialClose = std::move(closeCallBack);
    // The wait is used up by the request, whether or not an ad then appears. The time left needs
    // no reset, because CountDownWaitTime refilled it when it set the flag.
    isInterstitialWaitTimeOK = false;
    if (m_AdCtr) {
        m_AdCtr->ShowInterstitialAd(ADTYPE::A_Auto);
    }
}

void AdManager::ShowInterstitialAd(Action closeCallBack, ADTYPE adtype) {
    OnAdInterstitialClose = std::move(closeCallBack);
    if (m_AdCtr) {
        m_AdCtr->ShowInterstitialAd(adtype);
    }
}

void AdManager::ShowInterstitialAd(ADTYPE adtype) {
    // Passing null also clears the callback of an earlier interstitial, so it will not run when
    // this one closes.
    ShowInterstitialAd(nullptr, adtype);
}

bool AdManager::IsRewardAdOk(ADTYPE adtype) {
    return m_AdCtr && m_AdCtr->IsRewardAdReady(adtype);
}

void AdManager::ShowRewardAd(std::function<void(bool)> action, ADTYPE adtype) {
    // There is one slot, so a new request replaces a callback that is still unanswered.
    OnAdRewarded = std::move(action);
    ShowRewarded([adtype](AdCtr& ctr) { ctr.ShowRewardAd(adtype); });
}

void AdManager::ShowRewardAdConfig(std::function<void(bool)> action) {
    OnAdRewarded = std::move(action);
    ShowRewarded([](AdCtr& ctr) { ctr.ShowRewardAdConfig(); });
}

void AdManager::ShowRewardAd2() {
    // Leaves OnAdRewarded as it is, so a callback stored earlier receives this video's result.
    ShowRewarded([](AdCtr& ctr) { ctr.ShowRewardAd(ADTYPE::A_Auto); });
}

void AdManager::ShowRewarded(const std::function<void(AdCtr&)>& show) {
    if (!m_AdCtr) {
        return;
    }
    // A backend about to play raises PlayVideoName on this thread before the show returns.
    const int before = m_videosAsked.load();
    show(*m_AdCtr);
    // With a count of 3 before and 4 after, a video is on its way. An unchanged count means no
    // backend went ahead, and the flag keeps its value so that a video already running is not
    // forgotten.
    if (m_videosAsked.load() != before) {
        m_rewardVideoPlaying = true;
    }
}

void AdManager::OnPlayVideo(const std::any&) {
    // Only counts; ShowRewarded and CloseReward draw their conclusions by comparing two readings.
    ++m_videosAsked;
}

void AdManager::ShowFullScreenVideoAd() {
    if (m_AdCtr) {
        m_AdCtr->ShowFullScreenVideoAd();
    }
}
bool AdManager::IsFullScreenVideoAdReady() {
    return m_AdCtr && m_AdCtr->IsFullScreenVideoAdReady();
}

void AdManager::ShowExpressFeedAd(ADTYPE adtype) {
    if (m_AdCtr) {
        m_AdCtr->ShowExpressFeedAd(adtype);
    }
}
void AdManager::HideExpressFeedAd() {
    if (m_AdCtr) {
        m_AdCtr->HideExpressFeedAd();
    }
}
bool AdManager::IsExpressFeedReady(ADTYPE adtype) {
    return m_AdCtr && m_AdCtr->IsExpressFeedReady(adtype);
}

void AdManager::ExitGame() {
    if (m_AdCtr) {
        m_AdCtr->OnExitGame();
    }
}

void AdManager::AdLog(const std::string& str) {
    engine::Log::Info(str);
}

void AdManager::OnRewardComplete(const std::any&) {
    // Queued so that the caller's callback runs from Update, whatever thread raised the notice.
    Enqueue([this] { GrantReward(); });
}

void AdManager::OnAdRewardClose(const std::any&) {
    engine::Log::Info(names::kLogRewardClosed);
    // Which video this close ends: a callback run before it may already have asked for the next one.
    const int videosAsked = m_videosAsked.load();
    Enqueue([this, videosAsked] { CloseReward(videosAsked); });
}

namespace {

// A caller's callback that fails must not keep the close hooks after it from running (the music would
// stay off for the rest of the run).
template <typename F>
void RunCallerCallback(F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("AdManager: an ad callback failed: ") + e.what());
    }
}

} // namespace

void AdManager::OnInterstitialClose(const std::any&) {
    engine::Log::Info(names::kLogInterClosed);
    Enqueue([this] {
        if (OnAdInterstitialClose) {
            RunCallerCallback(OnAdInterstitialClose);
        }
        // Runs after the request's own callback, and RunCallerCallback makes sure it is reached
        // even if that one throws a std::exception.
        AdClose();
    });
}

void AdManager::GrantReward() {
    // Taken before the call: the callback may start the next request, which stores a new one.
    std::function<void(bool)> callback;
    // A reward counts only while a video from ShowRewarded is running; otherwise it is logged and
    // the stored callback stays untouched. The flag is left set for CloseReward, which will find
    // the slot empty and so not answer false after this true.
    if (m_rewardVideoPlaying) {
        callback = std::exchange(OnAdRewarded, nullptr);
    } else {
        engine::Log::Warning(names::kLogUnaskedReward);
    }
    engine::Log::Info(std::string(names::kLogRewardGranted) +
                      std::string(callback ? names::kLogHasCallback : names::kLogNoCallback));
    if (callback) {
        // Needs no guard of its own: nothing follows it here, and DrainQueue catches what it
        // throws.
        callback(true);
    }
}

void AdManager::CloseReward(int videosAskedAtNotice) {
    std::function<void(bool)> callback;
    // A video asked for after this close was raised is still to come: its request keeps its callback.
    const bool newerVideo = m_videosAsked.load() != videosAskedAtNotice;
    // Say the close was raised at count 1, and the reward callback that ran before it asked for
    // another video, making the count 2. The numbers differ, so the second video keeps its
    // callback and its flag, while the close hooks below still run for the first.
    if (m_rewardVideoPlaying && !newerVideo) {
        callback = std::exchange(OnAdRewarded, nullptr);
        m_rewardVideoPlaying = false;
    }
    if (callback) {
        // A callback still stored at this point was never granted its reward, so false means
        // closed without one.
        RunCallerCallback([&callback] { callback(false); });
    }
    if (OnRewardClose) {
        RunCallerCallback(OnRewardClose.Get());
    }
    AdClose();
}

void AdManager::AdClose() {
    if (OnAdClose) {
        OnAdClose();
    }
}

void AdManager::Enqueue(Action action) {
    // Notices may come from another thread than Update, so each access to the queue takes this
    // lock.
    std::lock_guard lock(m_queueLock);
    callbackQueue.push_back(std::move(action));
}

size_t AdManager::QueuedActions() const {
    std::lock_guard lock(m_queueLock);
    return callbackQueue.size();
}

void AdManager::DrainQueue() {
    // Runs until the queue is empty, so an action added by another action still runs in this
    // frame. First in, first out keeps a reward ahead of the close raised after it.
    for (;;) {
        Action action;
        {
            std::lock_guard lock(m_queueLock);
            if (callbackQueue.empty()) {
                return;
            }
            action = std::move(callbackQueue.front());
            // The lock ends with this block, before the action runs, because the action may lead
            // back to Enqueue, which takes the same lock.
            callbackQueue.pop_front();
        }
        // A caller's callback that fails must not take the rest of the queue, or the frame, with it.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AdManager: an ad callback failed: ") + e.what());
        }
    }
}

void AdManager::CountDownWaitTime(float dt) {
    // The count stands still once the wait is over, until ShowInterstitialAd_WaitTime clears the
    // flag.
    if (isInterstitialWaitTimeOK) {
        return;
    }
    if (interstitialAdWaitTime > 0) {
        // With 1 second left and frames of 0.4, the values are 0.6, 0.2 and -0.2; the third frame
        // sets the flag. The overshoot is not carried into the next wait.
        interstitialAdWaitTime -= dt;
    }
    // A wait that ends exactly on a frame, or a wait of nothing, has run out too; left at zero it would
    // never count again.
    if (interstitialAdWaitTime <= 0) {
        isInterstitialWaitTimeOK = true;
        interstitialAdWaitTime = waitTime;
    }
}

void AdManager::Update() {
    // The countdown comes first, so callbacks run by the queue already see this frame's wait
    // state. Notices that the backends raise in their own Update come after the drain and wait for
    // the next frame.
    CountDownWaitTime(engine::Time::DeltaTime());
    DrainQueue();
    if (m_AdCtr) {
        m_AdCtr->Update();
    }
}
