#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// How far a jump through the timeline reports: every callback, only completion callbacks of the steps
// (what Complete does), or nothing (rewinds, GotoEnd).
enum class TweenMode { Update, Goto, Silent };

class SequenceCore;

// The shared state of one tween or sequence. Owned by the TweenManager while it is top-level and by its
// sequence once nested; handles (Tween) only watch it, so a killed tween reads inactive instead of dangling.
class TweenCore {
public:
    TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings; change them before the tween starts.
    float duration = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    Ease ease = Ease::Unset;
    EaseParams easeParams;
    bool relative = false;
    bool isFrom = false;
    bool unscaled = false;
    bool autoKill = true;

    // Lookup identity and, when it is an engine object or a shared asset, its liveness.
    const void* targetId = nullptr;
    std::weak_ptr<void> targetLife;
    bool watchesTarget = false;

    std::function<void()> onComplete, onStepComplete, onUpdate, onPlay, onPause, onRewind, onKill;

    // State.
    bool active = true;
    bool playing = true;
    bool backwards = false;
    bool complete = false;
    bool started = false; // start values captured
    bool atStart = true;  // a forward move from here includes time 0 (callbacks placed at 0 fire)
    bool playNotified = false;
    float position = 0; // time along all loops, delay excluded
    float delayElapsed = 0;
    SequenceCore* parent = nullptr;
    // Counts the moves through the timeline. A callback may restart, rewind or move its own tween while
    // that tween is rendering; the outer move then sees the count changed and leaves the new state alone.
    unsigned moves = 0;

    [[nodiscard]] bool TargetAlive() const { return !watchesTarget || !targetLife.expired(); }
    [[nodiscard]] float LoopDuration() const { return duration > 0 ? duration : 0.f; }
    // Every loop; infinite for endless loops. Inside a sequence an endless tween counts once.
    [[nodiscard]] float FullDuration() const;
    [[nodiscard]] float SpanInParent() const;
    [[nodiscard]] int CompletedLoops() const;

    // Frame advance of a top-level tween by its own clock's delta.
    void Update(float dt);
    // Moves to a time along all loops, rendering on the way.
    void GotoPosition(float target, TweenMode mode, bool forward, bool includeStart);
    // A sequence moves its child to time t of the child's span (delay included).
    void GotoFromParent(float t, TweenMode mode, bool forward, bool includeStart);

    // Control, shared by handles and by lookups through the manager.
    void Play();
    void Pause();
    void SetBackwards(bool back);
    void Restart(bool includeDelay = true);
    void Rewind(bool fireRewind = true);
    void Complete();
    void GotoEnd();
    void Goto(float time, bool andPlay);
    void Kill(bool complete);
    // A destroyed target: no callback may run any more.
    void KillSilently();

protected:
    // Draws one stretch of a single loop, both times in [0, LoopDuration()].
    virtual void Render(float from, float to, bool forward, int loopIndex, TweenMode mode,
                        bool includeStart) = 0;
    virtual bool IsSequence() const { return false; }
    void Fire(const std::function<void()>& fn, const char* what);

private:
    void RenderLoops(float from, float to, bool forward, TweenMode mode, bool includeStart);
    void LoopTransition(int enteredLoop, bool forward);
    void RenderMapped(int loop, float from, float to, bool forward, TweenMode mode, bool includeStart);
    int m_loop = 0; // the loop last rendered
};

// A tween over one value: captures its start values the first time it renders.
class TweenerCore : public TweenCore {
public:
    // Reads the current value(s) and works out start and change (relative, from).
    std::function<void(TweenerCore& self)> startup;
    // Applies eased progress e (usually 0..1; back and elastic overshoot) for a loop index.
    std::function<void(TweenerCore& self, float e, int loopIndex)> apply;

protected:
    void Render(float from, float to, bool forward, int loopIndex, TweenMode mode,
                bool includeStart) override;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        std::function<void()> callback;
    };
    SequenceCore();
    void Add(Item item);
    void Prepend(Item item);
    // Empty time at the end; a following Join starts with it.
    void AddInterval(float seconds);
    [[nodiscard]] float Length() const { return m_length; }
    [[nodiscard]] float LastStart() const { return m_lastStart; }
    void ShiftAll(float by);

protected:
    void Render(float from, float to, bool forward, int loopIndex, TweenMode mode,
                bool includeStart) override;
    bool IsSequence() const override { return true; }

private:
    void Sort();
    std::vector<Item> m_items;
    float m_length = 0;
    float m_lastStart = 0;
    bool m_sorted = true;
};

// A handle to a tween. Copies name the same tween; once the tween is killed every call does nothing and
// queries read false/0. Options return the handle so they chain: `LocalMoveX(t, 10,
// 1).SetEase(Ease::OutBack)`.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : m_core(core) {}

    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] bool IsBackwards() const;
    // One loop, or all loops (infinite for endless ones).
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    // Time played in the current loop, or along all loops.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const;
    [[nodiscard]] float ElapsedPercentage(bool includeLoops = true) const;
    [[nodiscard]] int CompletedLoops() const;
    [[nodiscard]] const void* Target() const;

    Tween& SetEase(Ease ease, EaseParams params = {});
    Tween& SetEase(Ease ease, float overshoot) { return SetEase(ease, EaseParams{overshoot, 0}); }
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled real time (keeps moving while the game time is scaled or stopped).
    Tween& SetUnscaled(bool unscaled = true);
    // Off: the tween stays alive after completion, so it can be replayed, rewound or played backwards.
    Tween& SetAutoKill(bool autoKill);
    // Lookup identity; an engine object's or a shared asset's death also kills the tween, silently.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* id);
    Tween& SetTarget(const std::shared_ptr<void>& asset);
    // Plays from the given end value to the value found at start.
    Tween& From();

    Tween& OnComplete(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnPlay(std::function<void()> fn);
    Tween& OnPause(std::function<void()> fn);
    Tween& OnRewind(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    // Back to the start at once, paused, with no callbacks but OnRewind.
    void Rewind();
    // Jumps to the end; the steps' completion callbacks and OnComplete run. Endless tweens ignore it.
    void Complete();
    // Jumps to the end with no callbacks at all; the tween stays alive.
    void GotoEnd();
    // Jumps to a time along all loops.
    void Goto(float time, bool andPlay = false);
    void Kill(bool complete = false);

    [[nodiscard]] TweenCore* Core() const { return m_core.lock().get(); }
    [[nodiscard]] std::shared_ptr<TweenCore> Shared() const { return m_core.lock(); }
    bool operator==(const Tween& o) const { return Core() == o.Core(); }

protected:
    std::weak_ptr<TweenCore> m_core;
};

// A timeline of tweens and callbacks. Steps are placed when added; its length is the latest end of any step.
// A tween put into a sequence belongs to it: control it through the sequence.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core) {}

    Sequence& Append(const Tween& t);
    // Starts together with the step added last (at its start).
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    // Moves every step later and puts t at time 0.
    Sequence& Prepend(const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    [[nodiscard]] SequenceCore* Seq() const;
    bool Adopt(const Tween& t, const char* what);
};

// A new empty sequence, registered and playing (add `.Pause()` to build it paused).
[[nodiscard]] Sequence NewSequence();

} // namespace engine
