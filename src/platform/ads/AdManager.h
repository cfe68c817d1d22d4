#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunSlot.h"
#include "platform/ads/ADTYPE.h"

#include <any>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class AdCtr;
namespace engine {
template <typename T>
class TypeBuilder;
}

// The game's one entry to ads, on the object "AdManager" under the SDK host. It forwards the windows'
// requests to the mediation controller and is where ad outcomes come back: its bus listeners only queue
// the work, and the per-frame step runs it on the main thread, in the order the notices came.
//
// A rewarded request ends with one call of its callback: true when the reward came, false when the video
// closed without one. The callback is cleared once it has run, and a reward notice counts only while a
// video asked for by this front is playing, so a stray or repeated notice grants nothing.
//
//   AdManager::Instance->ShowRewardAd([](bool ok) { if (ok) GiveGold(); }, ADTYPE::A_Auto);
class AdManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static inline engine::Ref<AdManager> Instance;
    // Run when a rewarded video closes; nothing in the game sets it. Both belong to the engine run.
    static inline engine::RunSlot<void()> OnRewardClose;
    // Run after a rewarded video or an interstitial closes; the sound manager resumes the music with it.
    static inline engine::RunSlot<void()> OnAdClose;

    bool isInterstitialWaitTimeOK = false;
    std::function<void(bool)> OnAdRewarded;
    Action OnAdInterstitialClose;
    // Seconds of game time between two wait-time interstitials, and what is left of the current wait.
    float waitTime = 5;
    float interstitialAdWaitTime = 180;

    AdManager();
    ~AdManager() override;

    // Makes the front under "Z_SDK"; without the host it logs and makes nothing.
    static void Create();
    void Init();
    [[nodiscard]] AdCtr* GetAdCtr() const { return m_AdCtr.get(); }

    void RetryInitSdk();
    void SetInterstitialAdWaitTime(float t);
    void ResetInterstitialAdWaitTime();
    [[nodiscard]] bool IsBannerReady();
    void ShowBannerAd();
    void HideBannerAd();
    [[nodiscard]] bool IsCubeReady();
    void ShowClueAd();
    void HideClueAd();
    [[nodiscard]] bool IsInterAdOk(ADTYPE adtype);
    [[nodiscard]] bool IsInterAd_WaitTimeOk();
    void ShowInterstitialAd_WaitTime(Action closeCallBack);
    void ShowInterstitialAd(Action closeCallBack, ADTYPE adtype);
    void ShowInterstitialAd(ADTYPE adtype);
    [[nodiscard]] bool IsRewardAdOk(ADTYPE adtype);
    void ShowRewardAd(std::function<void(bool)> action, ADTYPE adtype);
    void ShowRewardAdConfig(std::function<void(bool)> action);
    // Another video for the callback already stored (if it has not run yet).
    void ShowRewardAd2();
    void ShowFullScreenVideoAd();
    [[nodiscard]] bool IsFullScreenVideoAdReady();
    void ShowExpressFeedAd(ADTYPE adtype);
    void HideExpressFeedAd();
    [[nodiscard]] bool IsExpressFeedReady(ADTYPE adtype);
    [[nodiscard]] bool CanShowPause() const { return true; }
    void ExitGame();
    void AdLog(const std::string& str);

    // Bus listeners; callable from any thread, they only log and queue. The argument is ignored.
    void OnRewardComplete(const std::any& obj);
    void OnAdRewardClose(const std::any& obj);
    void OnInterstitialClose(const std::any& obj);
    void AdClose();

    // Actions waiting for the next per-frame step.
    [[nodiscard]] size_t QueuedActions() const;

    static void Reflect(engine::TypeBuilder<AdManager>& t);

protected:
    void Update() override;

private:
    void Enqueue(Action action);
    void DrainQueue();
    void CountDownWaitTime(float dt);
    // Runs a rewarded show and notes whether it asked a backend to play.
    void ShowRewarded(const std::function<void(AdCtr&)>& show);
    void OnPlayVideo(const std::any& obj);

    void GrantReward();
    // Ends the video that was the latest one asked for when its close notice came.
    void CloseReward(int videosAskedAtNotice);

    std::unique_ptr<AdCtr> m_AdCtr;
    mutable std::mutex m_queueLock;
    std::deque<Action> callbackQueue;
    // PlayVideoName notices seen; a show request that raised none asked no backend to play.
    std::atomic<int> m_videosAsked{0};
    // A video this front asked for is playing; main thread only.
    bool m_rewardVideoPlaying = false;
};
