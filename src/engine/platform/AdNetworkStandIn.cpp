/*
 * Plays ads without a network. Show logs each request: banner-like kinds only set a flag that Hide
 * clears, while video kinds count down in m_playing or, at zero frames, go straight to Finish. The
 * engine's Late phase calls Tick, which ends the ads that have run out, sends their replies and
 * then matches the overlay objects to what still plays. One non-recursive mutex guards the
 * settings and lists, so a method that locks must not be called with the lock held. Messages are
 * sent and UI objects built after it is released.
 */
#include "engine/platform/AdNetworkStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr int kWindowOverlayFrames = 120; // two seconds at 60 fps

// Splits the kinds in two: these play for a while and end with a report, the rest stay up until
// Hide and report nothing.
bool IsOverlay(AdNetworkStandIn::Kind kind) {
    return kind == AdNetworkStandIn::Kind::Rewarded || kind == AdNetworkStandIn::Kind::Interstitial ||
           kind == AdNetworkStandIn::Kind::FullScreenVideo;
}
} // namespace

AdNetworkStandIn::AdNetworkStandIn() : m_engine(&Engine::Current()) {
    // The hook holds a bare this, so it must not outlive the object; the destructor removes it
    // from the same engine, which m_engine remembers.
    m_hook = m_engine->AddHook(Engine::Phase::Late, [this](float) { Tick(); });
}

AdNetworkStandIn::~AdNetworkStandIn() {
    m_engine->RemoveHook(m_hook);
}

AdNetworkStandIn& AdNetworkStandIn::Get() {
    return Engine::Current().Service<AdNetworkStandIn>();
}

const char* AdNetworkStandIn::KindName(Kind kind) {
    switch (kind) {
    case Kind::Rewarded:
        return "rewarded video";
    case Kind::Interstitial:
        return "interstitial";
    case Kind::FullScreenVideo:
        return "full-screen video";
    case Kind::Banner:
        return "banner";
    case Kind::Square:
        return "square";
    case Kind::Feed:
        return "feed";
    }
    return "?";
}

void AdNetworkStandIn::SetReplies(const std::string& network, Replies replies) {
    std::lock_guard lock(m_mutex);
    m_replies[network] = std::move(replies);
}

// The caller must hold m_mutex, since this takes no lock and returns a reference into m_replies
// that SetReplies may overwrite. The network's own entry wins, then the default entry, then a
// static empty set, so the result can be used without a check.
const AdNetworkStandIn::Replies& AdNetworkStandIn::RepliesFor(const std::string& network) const {
    static const Replies none;
    auto it = m_replies.find(network);
    if (it == m_replies.end()) {
        it = m_replies.find("");
    }
    return it == m_replies.end() ? none : it->second;
}

void AdNetworkStandIn::SetReady(const std::string& network, Kind kind, bool ready) {
    std::lock_guard lock(m_mutex);
    m_ready[{network, kind}] = ready;
}

bool AdNetworkStandIn::IsReady(const std::string& network, Kind kind) const {
    std::lock_guard lock(m_mutex);
    auto it = m_ready.find({network, kind});
    if (it == m_ready.end()) {
        it = m_ready.find({"", kind});
    }
    // With neither an own nor a default entry the answer is true. If the default for Banner is
    // false and one network's Banner is true, only that network has a ready banner, while Rewarded
    // is still ready for all.
    return it == m_ready.end() || it->second;
}

void AdNetworkStandIn::SetOverlayFrames(int frames) {
    std::lock_guard lock(m_mutex);
    // A negative count becomes 0, which makes Show report at once.
    m_overlayFrames = frames < 0 ? 0 : frames;
}

int AdNetworkStandIn::OverlayFrames() const {
    std::lock_guard lock(m_mutex);
    // Tests whether a count was set, not its value, so an explicit 0 also holds in the window.
    if (m_overlayFrames) {
        return *m_overlayFrames;
    }
    return Application::IsHeadless() ? 0 : kWindowOverlayFrames;
}

void AdNetworkStandIn::QueueResult(Result result) {
    std::lock_guard lock(m_mutex);
    m_results.push_back(result);
}

void AdNetworkStandIn::Show(const std::string& network, Kind kind) {
    // Read before the lock below, because OverlayFrames takes the same mutex and would deadlock
    // inside it.
    int frames = OverlayFrames();
    Playing play{network, kind, frames};
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({network, kind, true, m_engine->FramesStepped()});
        if (!IsOverlay(kind)) {
            m_onScreen[{network, kind}] = true;
            return;
        }
        if (frames > 0) {
            m_playing.push_back(play);
        }
    }
    // Only video kinds get here, as the others returned above. Finish locks for itself, so it runs
    // after the block has released the mutex.
    if (frames == 0) {
        Finish(play);
    }
}

void AdNetworkStandIn::Hide(const std::string& network, Kind kind) {
    std::lock_guard lock(m_mutex);
    m_requests.push_back({network, kind, false, m_engine->FramesStepped()});
    // Only the flag is cleared; an overlay in m_playing runs out its frames regardless.
    m_onScreen[{network, kind}] = false;
}

bool AdNetworkStandIn::IsOnScreen(const std::string& network, Kind kind) const {
    std::lock_guard lock(m_mutex);
    auto it = m_onScreen.find({network, kind});
    return it != m_onScreen.end() && it->second;
}

std::vector<AdNetworkStandIn::Playing> AdNetworkStandIn::Overlays() const {
    std::lock_guard lock(m_mutex);
    return m_playing;
}

std::vector<AdNetworkStandIn::Request> AdNetworkStandIn::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void AdNetworkStandIn::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

// Ended ads are gathered under the lock and finished after it, because Finish locks again.
void AdNetworkStandIn::Tick() {
    std::vector<Playing> done;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_playing.begin(); it != m_playing.end();) {
            // Counts down before the test, so an ad with 1 frame left ends in this tick and one
            // with 120 ends in the 120th.
            if (--it->framesLeft <= 0) {
                done.push_back(*it);
                // erase returns the next entry, so the iterator must not be advanced again here.
                it = m_playing.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& play : done) {
        Finish(play);
    }
    // Comes after the expired entries are gone, so the overlay falls in the same tick as the last
    // report.
    SyncOverlay();
}

void AdNetworkStandIn::SyncOverlay() {
    std::string label;
    {
        std::lock_guard lock(m_mutex);
        // Ads playing at the same time share one overlay, which names the oldest.
        if (!m_playing.empty()) {
            label = "AD  " + m_playing.front().network + "  " + KindName(m_playing.front().kind);
        }
    }
    // A label for a playing ad starts with "AD", so an empty one means nothing is playing.
    if (label.empty()) {
        if (m_overlay) {
            GameObject::Destroy(m_overlay.Get());
            m_overlay.Reset();
        }
        return;
    }
    if (!m_overlay) {
        GameObject* root = GameObject::Create(kOverlayObject, nullptr, true);
        root->SetPersistent(true);
        auto* canvas = root->AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(32000); // above every game canvas
        root->AddComponent<CanvasScaler>();
        root->AddComponent<GraphicRaycaster>(); // without it the shade would not stop a single tap
        canvas->FitToScreen(Application::ScreenWidth(), Application::ScreenHeight());
        GameObject* shade = GameObject::Create("Shade", root, true);
        shade->rectTransform()->SetAnchors({0, 0}, {1, 1});
        shade->rectTransform()->SetSizeDelta({0, 0});
        auto* image = shade->AddComponent<Image>();
        image->SetColor({0, 0, 0, 0.85f});
        image->SetRaycastTarget(true); // the game under the ad takes no taps
        GameObject* text = GameObject::Create("Label", root, true);
        text->rectTransform()->SetAnchors({0, 0}, {1, 1});
        text->rectTransform()->SetSizeDelta({0, 0});
        auto* t = text->AddComponent<Text>();
        t->SetFontSize(40);
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetColor({1, 1, 1, 1});
        t->SetRaycastTarget(false);
        m_overlay = root;
    }
    // Set on each pass, since the oldest ad may have ended while another still holds the overlay
    // up.
    if (GameObject* label0 = m_overlay->Find("Label")) {
        if (auto* t = label0->GetComponent<Text>()) {
            t->SetText(label);
        }
    }
}

void AdNetworkStandIn::Finish(const Playing& play) {
    // Takes a copy, because the reference from RepliesFor is good only under the lock and the
    // messages go out after it.
    std::vector<NativeMessage> out;
    {
        std::lock_guard lock(m_mutex);
        const Replies& r = RepliesFor(play.network);
        if (play.kind == Kind::Rewarded) {
            // Queued results are used up by rewarded videos alone, whatever the network. With one
            // Closed queued, the first video sends rewardClosedEarly and the second rewardEarned.
            Result result = Result::Rewarded;
            if (!m_results.empty()) {
                result = m_results.front();
                m_results.erase(m_results.begin());
            }
            out = result == Result::Rewarded ? r.rewardEarned : r.rewardClosedEarly;
        } else {
            out = r.interstitialClosed;
        }
    }
    if (out.empty()) {
        Log::Warning(std::string("ad stand-in: no replies set for ") + KindName(play.kind) + " of '" +
                     play.network + "', the ad ends unreported");
    }
    for (auto& m : out) {
        NativeMessages::Send(m.object, m.method, m.message);
    }
}

} // namespace engine
