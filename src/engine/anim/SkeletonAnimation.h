#pragma once
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

// Skeleton data in our JSON format (docs/animation.md): skins, named animations with durations and events,
// and a picture per skin that stands in for the drawn figure.
class SkeletonData final : public Asset {
public:
    [[nodiscard]] AssetKind Kind() const override { return AssetKind::Skeleton; }
    struct Event {
        float time = 0;
        std::string name;
        MethodArg arg;
    };
    struct AnimationInfo {
        float duration = 0;
        std::vector<Event> events;
    };
    std::vector<std::string> skins;
    std::map<std::string, AnimationInfo> animations;
    std::map<std::string, std::string> pictures; // skin -> sprite reference

    static std::shared_ptr<SkeletonData> FromJson(const Json& j, const std::string& dataName);
    static std::shared_ptr<SkeletonData> Load(const std::string& ref);
};

// One animation set on a track. Callbacks may be set right after SetAnimation/AddAnimation: start fires at
// the next animation step. Complete fires at the end of each loop; End when the entry is replaced or cleared.
struct TrackEntry {
    std::string animation;
    float duration = 0;
    bool loop = false;
    float delay = 0;     // seconds of the previous entry's time before this one starts (queued entries)
    float trackTime = 0; // seconds played
    bool started = false;
    bool ended = false;
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const SkeletonData::Event&)> onEvent;
};

// A skeletal-style player for UI figures: skins, two tracks with set/queue, per-entry callbacks and a tint.
// It draws a static picture per skin through an Image on the same object (or the renderer's placeholder);
// its timing and callbacks are exact.
class SkeletonAnimation : public Component, public AnimationDriven {
public:
    static constexpr int kTracks = 2;
    static void Reflect(TypeBuilder<SkeletonAnimation>& t);

    void SetData(std::shared_ptr<SkeletonData> data);
    [[nodiscard]] bool HasSkeleton() const { return m_data != nullptr; }
    [[nodiscard]] bool HasAnimation(const std::string& name) const;
    [[nodiscard]] float AnimationDuration(const std::string& name) const;

    // False (and a log line) for an unknown skin.
    bool SetSkin(const std::string& skin);
    [[nodiscard]] const std::string& Skin() const { return m_skin; }

    // Replaces the track's animation (the old entry and anything queued end). Null for an unknown animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry: delay > 0 is seconds after that entry starts, delay <= 0 is added to its
    // duration (0: right at its end).
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    [[nodiscard]] std::shared_ptr<TrackEntry> Current(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    // Back to the setup pose: slot colours and attachments as the data gives them.
    void SetSlotsToSetupPose();
    [[nodiscard]] int SetupPoseResets() const { return m_setupResets; }

    [[nodiscard]] Color Tint() const { return m_color; }
    void SetTint(Color c);
    [[nodiscard]] float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float s) { m_timeScale = s; }

    // Every event of every track, after the entry's own callback.
    std::function<void(TrackEntry&, const SkeletonData::Event&)> onEvent;

    void StepAnimation(float dt) override;

protected:
    void Awake() override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> MakeEntry(const std::string& name, bool loop, const char* op);
    void End(std::shared_ptr<TrackEntry> e);
    void StepTrack(int track, float dt);
    void ShowPicture();

    std::string m_dataRef;
    std::string m_initialSkin;
    std::string m_initialAnimation;
    bool m_loop = true;
    float m_timeScale = 1;
    Color m_color = Color::White();
    std::shared_ptr<SkeletonData> m_data;
    std::string m_skin;
    Track m_tracks[kTracks];
    int m_setupResets = 0;
};

} // namespace engine
