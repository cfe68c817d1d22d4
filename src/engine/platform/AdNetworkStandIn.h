#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/NativeMessages.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The ad networks' native side on this desktop build. Backends ask it for readiness, shows and hides
// by network name; it records every show and hide, answers readiness from settings that tests (and the
// developer) set, and "plays" a video or interstitial as a short overlay. When the overlay ends it reports
// through native messages, exactly as a network's native code would: the messages it sends are the ones
// the game registered for that network, so the engine knows no game names.
//
// While a video or interstitial plays, a full-screen overlay (object "[AdNetworkStandIn]": a shade that
// swallows taps and a label naming the network) sits above every canvas. Headless the overlay lasts
// 0 frames by default (the report is queued at once and delivered at the next frame); in the window it
// lasts two seconds. The overlay goes up at the end of the frame of the request. One instance per engine;
// callable from any thread.
class AdNetworkStandIn final : public EngineService {
public:
    enum class Kind { Rewarded, Interstitial, FullScreenVideo, Banner, Square, Feed };
    // How a rewarded video ends.
    enum class Result { Rewarded, Closed };

    // What a network's native code sends back, in order, for each outcome.
    struct Replies {
        std::vector<NativeMessage> rewardEarned;
        std::vector<NativeMessage> rewardClosedEarly;
        std::vector<NativeMessage> interstitialClosed;
    };

    struct Request {
        std::string network;
        Kind kind;
        bool show; // false: hide
        std::int64_t frame;
    };

    struct Playing {
        std::string network;
        Kind kind;
        int framesLeft;
    };

    AdNetworkStandIn();
    ~AdNetworkStandIn() override;

    // The current engine's instance.
    [[nodiscard]] static AdNetworkStandIn& Get();

    // Replies of one network; an empty network name sets the default for every network.
    void SetReplies(const std::string& network, Replies replies);
    // Readiness of one network's kind; an empty network name sets the default. Everything starts ready.
    void SetReady(const std::string& network, Kind kind, bool ready);
    [[nodiscard]] bool IsReady(const std::string& network, Kind kind) const;

    // Frames an overlay lasts; 0 reports at once.
    void SetOverlayFrames(int frames);
    [[nodiscard]] int OverlayFrames() const;
    // The outcome of the next rewarded videos, in order; once used up, videos are watched to the end.
    void QueueResult(Result result);

    // Plays a video or interstitial, or puts a banner, square or feed ad on screen.
    void Show(const std::string& network, Kind kind);
    void Hide(const std::string& network, Kind kind);

    // A banner, square or feed ad of that network on screen.
    [[nodiscard]] bool IsOnScreen(const std::string& network, Kind kind) const;
    // Overlays still playing, oldest first.
    [[nodiscard]] std::vector<Playing> Overlays() const;
    [[nodiscard]] std::vector<Request> Requests() const;
    void ClearRequests();

    [[nodiscard]] static const char* KindName(Kind kind);
    static constexpr const char* kOverlayObject = "[AdNetworkStandIn]";

private:
    // Puts up or takes down the overlay objects to match what is playing; main thread only.
    void SyncOverlay();
    void Tick();
    void Finish(const Playing& play);
    [[nodiscard]] const Replies& RepliesFor(const std::string& network) const;

    mutable std::mutex m_mutex;
    Engine* m_engine = nullptr;
    int m_hook = 0;
    std::map<std::string, Replies> m_replies;
    std::map<std::pair<std::string, Kind>, bool> m_ready;
    std::map<std::pair<std::string, Kind>, bool> m_onScreen;
    std::optional<int> m_overlayFrames;
    std::vector<Result> m_results;
    std::vector<Playing> m_playing;
    std::vector<Request> m_requests;
    Ref<GameObject> m_overlay;
};

} // namespace engine
