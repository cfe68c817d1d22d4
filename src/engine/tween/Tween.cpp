/*
 * Moves tweens through time and runs their callbacks. A root tween's Update turns elapsed time
 * into a position; GotoPosition splits the move into loops, and each loop is rendered either as
 * one eased value or, for a sequence, as moves of its children. Callbacks may restart, move or
 * kill the tween they come from, so each move takes a new number from `moves`, and callers stop
 * when that number or `active` has changed. The mode decides which callbacks a move may fire.
 * Handles at the end forward to the shared core and ignore calls when empty.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The default ease is copied at creation, so changing it later leaves existing tweens alone.
TweenCore::TweenCore() : ease(DefaultEase()) {}

// Length of all loops without the delay: 3 loops of 0.5 s give 1.5 s. Endless loops are infinite
// for a root tween but count as one loop inside a sequence, which needs a finite length.
float TweenCore::FullDuration() const {
    if (LoopDuration() <= 0) {
        return 0;
    }
    if (loops < 0) {
        return parent ? LoopDuration() : std::numeric_limits<float>::infinity();
    }
    return LoopDuration() * static_cast<float>(std::max(1, loops));
}

float TweenCore::SpanInParent() const {
    return std::max(0.f, delay) + FullDuration();
}

int TweenCore::CompletedLoops() const {
    float d = LoopDuration();
    if (d <= 0) {
        return complete ? 1 : 0;
    }
    // The small addition keeps a position that rounding left just under a loop boundary from
    // counting one loop too few.
    int k = static_cast<int>(std::floor(position / d + 1e-6f));
    return loops < 0 ? k : std::min(k, std::max(1, loops));
}

void TweenCore::Fire(const std::function<void()>& fn, const char* what) {
    // A killed tween fires nothing more; Kill therefore runs its own callback directly.
    if (!fn || !active) {
        return;
    }
    auto call = fn; // the callback may replace itself
    try {
        call();
    } catch (const std::exception& e) {
        // An exception stops here, so a failing callback cannot leave the move half done.
        Log::Error(std::string("tween ") + what + " callback failed: " + e.what());
    }
}

void TweenCore::RenderMapped(int loop, float from, float to, bool forward, TweenMode mode,
                             bool includeStart) {
    // Only incremental loops tell the renderer which loop it is in, so that it can add up the
    // change of earlier loops.
    const int index = loopType == LoopType::Incremental ? loop : 0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        float d = LoopDuration();
        // Odd yoyo loops run mirrored. With d = 1, moving from 0.2 to 0.5 in loop 1 renders 0.8 to
        // 0.5, backwards.
        Render(d - from, d - to, !forward, index, mode, false);
    } else {
        Render(from, to, forward, index, mode, includeStart);
    }
}

void TweenCore::LoopTransition(int enteredLoop, bool forward) {
    if (loopType == LoopType::Yoyo) {
        return; // a yoyo turns round where it stands
    }
    // Restart: the timeline jumps back to its start (or, backwards, to its end) without callbacks.
    float d = LoopDuration();
    const int index = loopType == LoopType::Incremental ? enteredLoop : 0;
    if (forward) {
        // For a sequence this silently puts its children back to their beginnings before the next
        // loop plays; otherwise they would stay at their end values.
        Render(d, 0, false, index, TweenMode::Silent, false);
    } else {
        Render(0, d, true, index, TweenMode::Silent, false);
    }
}

// Splits one move into a stretch per loop. With d = 1, going from 0.5 to 2.25 renders 0.5 to 1,
// then 0 to 1, then 0 to 0.25, and fires step complete twice. Backward moves fire no step
// complete. The loop duration must be above zero, which GotoPosition checks.
void TweenCore::RenderLoops(float from, float to, bool forward, TweenMode mode, bool includeStart) {
    const float d = LoopDuration();
    const int last = loops < 0 ? std::numeric_limits<int>::max() : std::max(1, loops) - 1;
    // A boundary belongs to two loops, and direction decides. With d = 1, position 2 is the end of
    // loop 1 going forward and the start of loop 2 going backward.
    auto loopOf = [&](float p) {
        int k = static_cast<int>(std::floor(p / d));
        float local = p - static_cast<float>(k) * d;
        // Arriving forward on a boundary finishes the loop it was in.
        if (forward && k > 0 && local <= 0) {
            --k;
            local = d;
        }
        if (k > last) {
            k = last;
            local = d;
        }
        return std::pair<int, float>{std::max(0, k), std::clamp(local, 0.f, d)};
    };
    const unsigned move = moves;
    // Taken from the stored loop, not worked out from `from`, because a position on a boundary
    // does not say which loop was rendered last.
    int ka = m_loop;
    float la = std::clamp(from - static_cast<float>(ka) * d, 0.f, d);
    auto [kb, lb] = loopOf(to);
    if (forward) {
        if (kb - ka > 2) {
            // A long jump: skip the loops nobody can see.
            ka = kb - 1;
            la = 0;
            LoopTransition(ka, true);
        }
        for (int k = ka; k <= kb; ++k) {
            float a = k == ka ? la : 0.f;
            float b = k == kb ? lb : d;
            if (k > ka) {
                LoopTransition(k, true);
            }
            m_loop = k;
            RenderMapped(k, a, b, true, mode, k == ka ? includeStart : true);
            // A callback inside the render killed or moved the tween, so the rest of this stretch
            // is out of date.
            if (!active || moves != move) {
                return;
            }
            // With a equal to d, the loop's end was already reported by the move that arrived
            // there.
            if (a < d && b >= d && mode != TweenMode::Silent) {
                Fire(onStepComplete, "step complete");
            }
        }
    } else {
        if (ka - kb > 2) {
            ka = kb + 1;
            la = d;
            LoopTransition(ka, false);
        }
        for (int k = ka; k >= kb; --k) {
            float a = k == ka ? la : d;
            float b = k == kb ? lb : 0.f;
            if (k < ka) {
                LoopTransition(k, false);
            }
            m_loop = k;
            RenderMapped(k, a, b, false, mode, false);
            if (!active || moves != move) {
                return;
            }
        }
    }
}

// Every change of position ends up here. The new position is stored before rendering, so callbacks
// already see it, and taking a new move number tells any outer move still running that it has been
// overtaken. A dead target ends the tween without callbacks.
void TweenCore::GotoPosition(float target, TweenMode mode, bool forward, bool includeStart) {
    if (!active) {
        return;
    }
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    const float full = FullDuration();
    target = std::clamp(target, 0.f, full);
    const float from = position;
    position = target;
    const unsigned move = ++moves;
    if (LoopDuration() <= 0) {
        m_loop = 0;
        Render(0, 0, forward, 0, mode, includeStart);
    } else {
        RenderLoops(from, target, forward, mode, includeStart);
    }
    if (moves != move) {
        return; // a callback moved the tween elsewhere (a restart): its state stands
    }
    // Set only by a backward arrival at 0. The next forward move then counts the start itself as
    // entered, so a sequence callback placed at 0 can fire again.
    atStart = !forward && position <= 0;
}

// Moves a child of a sequence. `t` counts from the child's place in the sequence and includes its
// delay: with a delay of 0.2, t = 0.5 is position 0.3. Completion is tracked here because Update
// skips children.
void TweenCore::GotoFromParent(float t, TweenMode mode, bool forward, bool includeStart) {
    if (!active) {
        return;
    }
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    float p = t - std::max(0.f, delay);
    if (p < 0) {
        if (!started) {
            return; // still waiting for its delay: start values are not read yet
        }
        p = 0;
    }
    if (!started && !forward) {
        return; // never reached, nothing to undo
    }
    const bool wasComplete = complete;
    // The number GotoPosition will take if nothing else moves the tween; any other value
    // afterwards means a callback did.
    const unsigned move = moves + 1;
    GotoPosition(p, mode, forward, includeStart);
    if (!active || moves != move) {
        return;
    }
    const float full = FullDuration();
    if (forward && p >= full) {
        complete = true;
        // Fires once per completion: the flag stays set until a move ends short of the full
        // length.
        if (!wasComplete && mode != TweenMode::Silent) {
            Fire(onComplete, "complete");
        }
    } else if (p < full) {
        complete = false;
    }
    if (mode == TweenMode::Update) {
        Fire(onUpdate, "update");
    }
}

// Advances a root tween by one time step. Children return at once, since their sequence moves them
// and they would otherwise advance twice.
void TweenCore::Update(float dt) {
    if (!active || !playing || parent) {
        return;
    }
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    if (!playNotified) {
        playNotified = true;
        Fire(onPlay, "play");
    }
    const float full = FullDuration();
    if (!backwards && complete && position >= full) {
        playing = false; // replaying a finished tween needs Restart
        return;
    }
    if (!backwards && delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) {
            return;
        }
        // Time left over after the delay goes into the movement. With a delay of 0.5, 0.45 already
        // waited and dt = 0.1, the tween moves by 0.05 in this same step.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (backwards && position <= 0 && !atStart) {
        // Arrived by a jump: settle at the start once.
        GotoPosition(0, TweenMode::Update, false, false);
    }
    if (backwards && position <= 0) {
        playing = false;
        return;
    }
    // Read before the move, because GotoPosition overwrites atStart.
    const bool includeStart = !backwards && atStart;
    const unsigned move = moves + 1;
    GotoPosition(backwards ? position - dt : position + dt, TweenMode::Update, !backwards, includeStart);
    if (!active || moves != move) {
        return; // restarted or moved from inside one of its own callbacks
    }
    if (backwards) {
        complete = false;
    }
    Fire(onUpdate, "update");
    if (!active || moves != move) {
        return;
    }
    // Endless tweens never get here. GotoPosition clamps to the full length, so the last step
    // lands exactly on it.
    if (!backwards && loops >= 0 && position >= full) {
        playing = false;
        complete = true;
        Fire(onComplete, "complete");
        if (active && autoKill && moves == move) {
            Kill(false); // not when OnComplete restarted it
        }
    } else if (backwards && position <= 0) {
        playing = false;
        Fire(onRewind, "rewind");
    }
}

void TweenCore::Play() {
    if (!active || playing || parent) {
        return;
    }
    playing = true;
    // Keeps the next Update from firing the play callback a second time.
    playNotified = true;
    Fire(onPlay, "play");
}

void TweenCore::Pause() {
    if (!active || !playing || parent) {
        return;
    }
    playing = false;
    Fire(onPause, "pause");
}

void TweenCore::SetBackwards(bool back) {
    if (active && !parent) {
        backwards = back;
    }
}

void TweenCore::Rewind(bool fireRewind) {
    if (!active || parent) {
        return;
    }
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    if (started || position > 0) {
        // Silent, so going back runs no step, update or sequence callbacks. A tween that never
        // rendered has nothing to undo and is not started by this.
        GotoPosition(0, TweenMode::Silent, false, false);
    }
    ++moves; // also when nothing had to be drawn: a move in progress must not overwrite this one
    playing = false;
    complete = false;
    delayElapsed = 0;
    atStart = true;
    if (fireRewind) {
        Fire(onRewind, "rewind");
    }
}

void TweenCore::Restart(bool includeDelay) {
    if (!active || parent) {
        return;
    }
    const bool was = playing;
    Rewind(false);
    // Rewind ends the tween when its target has died.
    if (!active) {
        return;
    }
    if (!includeDelay) {
        // Marks the delay as already waited, so movement begins with the next Update.
        delayElapsed = delay;
    }
    backwards = false;
    playing = true;
    playNotified = true;
    if (!was) {
        Fire(onPlay, "play");
    }
}

// Jumps to the end and fires step complete and complete, but no update or sequence callbacks,
// which need Update mode. Endless tweens have no end and are left as they are.
void TweenCore::Complete() {
    if (!active || parent || loops < 0) {
        return;
    }
    const bool wasComplete = complete;
    delayElapsed = delay;
    const unsigned move = moves + 1;
    GotoPosition(FullDuration(), TweenMode::Goto, true, atStart);
    if (!active || moves != move) {
        return;
    }
    playing = false;
    complete = true;
    if (!wasComplete) {
        Fire(onComplete, "complete");
    }
    if (active && autoKill && moves == move) {
        Kill(false);
    }
}

void TweenCore::GotoEnd() {
    if (!active || parent) {
        return;
    }
    // An endless tween stops at the end of its current loop: in loop 2 with 0.5 s loops that is
    // 1.5. Unlike Complete, this fires nothing and does not auto-kill.
    float end = loops < 0 ? static_cast<float>(m_loop + 1) * LoopDuration() : FullDuration();
    delayElapsed = delay;
    const unsigned move = moves + 1;
    GotoPosition(end, TweenMode::Silent, true, atStart);
    if (!active || moves != move) {
        return;
    }
    playing = false;
    complete = loops >= 0;
}

void TweenCore::Goto(float time, bool andPlay) {
    if (!active || parent) {
        return;
    }
    // A jump to the current position counts as forward.
    const bool forward = time >= position;
    delayElapsed = delay;
    const unsigned move = moves + 1;
    GotoPosition(time, TweenMode::Goto, forward, forward && atStart);
    if (!active || moves != move) {
        return;
    }
    // Worked out afresh for the new position; landing on the end this way does not fire complete.
    complete = loops >= 0 && position >= FullDuration();
    if (andPlay) {
        Play();
    } else {
        playing = false;
    }
}

void TweenCore::Kill(bool completeFirst) {
    if (!active || parent) {
        return;
    }
    if (completeFirst) {
        Complete();
        // Complete has already killed an auto-kill tween, and its kill callback must not run
        // twice.
        if (!active) {
            return;
        }
    }
    active = false;
    playing = false;
    // Moved out after `active` is cleared, so a Kill from inside the callback returns at once, and
    // whatever the callback captured is freed when this call ends.
    auto onKilled = std::move(onKill);
    onKill = nullptr;
    if (onKilled) {
        try {
            onKilled();
        } catch (const std::exception& e) {
            Log::Error(std::string("tween kill callback failed: ") + e.what());
        }
    }
}

void TweenCore::KillSilently() {
    active = false;
    playing = false;
}

// Only the end of the stretch matters to a single value.
void TweenerCore::Render(float, float to, bool forward, int loopIndex, TweenMode, bool) {
    if (!started) {
        started = true;
        if (startup) {
            // Runs once, at the first render, so start values are read when movement begins rather
            // than when the tween is created.
            startup(*this);
        }
    }
    const float d = LoopDuration();
    // A tween without duration has no progress to ease: forward gives its end value, backward its
    // start value.
    const float e = d > 0 ? Evaluate(ease, to / d, easeParams) : (forward ? 1.f : 0.f);
    if (apply) {
        apply(*this, e, loopIndex);
    }
}

SequenceCore::SequenceCore() {
    // Rendering a sequence does not read its ease; each child applies its own.
    ease = Ease::Linear;
}

// The length grows only if the item ends later than everything so far: 0.2 s inserted at 0.5 into
// a 1 s sequence leaves it at 1 s. The child's span is measured now, so its delay and loops belong
// before this call.
void SequenceCore::Add(Item item) {
    float span = item.tween ? item.tween->SpanInParent() : 0.f;
    m_length = std::max(m_length, item.start + span);
    m_lastStart = item.start;
    duration = m_length;
    if (!m_items.empty() && item.start < m_items.back().start) {
        m_sorted = false;
    }
    m_items.push_back(std::move(item));
}

void SequenceCore::AddInterval(float seconds) {
    // A Join after an interval starts where the gap begins, not where it ends.
    m_lastStart = m_length;
    m_length += seconds;
    duration = m_length;
}

void SequenceCore::ShiftAll(float by) {
    for (auto& it : m_items) {
        it.start += by;
    }
    m_length += by;
    m_lastStart += by;
    duration = m_length;
}

// With 1 s of content, prepending 0.5 s moves everything to start at 0.5 and makes the length 1.5.
// A following Join runs beside the new item.
void SequenceCore::Prepend(Item item) {
    float span = item.tween ? item.tween->SpanInParent() : 0.f;
    ShiftAll(span);
    item.start = 0;
    m_items.insert(m_items.begin(), std::move(item));
    m_length = std::max(m_length, span);
    duration = m_length;
    m_lastStart = 0;
}

void SequenceCore::Sort() {
    if (!m_sorted) {
        // Stable, so items with equal starts keep their stored order.
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
        m_sorted = true;
    }
}

// Each child is given its own absolute time, not a step, so errors do not add up. Forward goes
// through items in start order and backward in reverse, undoing later ones first, so the earliest
// start value stands when two children change the same thing.
void SequenceCore::Render(float from, float to, bool forward, int, TweenMode mode, bool includeStart) {
    started = true;
    Sort();
    const unsigned move = moves;
    if (forward) {
        for (size_t i = 0; i < m_items.size() && active && moves == move; ++i) {
            // Copy what we need: a callback may add to or kill this sequence.
            const float s = m_items[i].start;
            if (s > to) {
                break;
            }
            // A start belongs to the move that arrives at it: a callback at 0.5 fires on 0 to 0.5
            // and not again on 0.5 to 1. includeStart makes the exception for the very beginning.
            const bool entered = s > from || (includeStart && s >= from);
            if (!m_items[i].tween) {
                if (mode == TweenMode::Update && entered) {
                    auto cb = m_items[i].callback;
                    Fire(cb, "sequence");
                }
                continue;
            }
            std::shared_ptr<TweenCore> child = m_items[i].tween;
            const float span = child->SpanInParent();
            if (s + span < from || (s + span == from && !entered)) {
                continue; // finished before this stretch
            }
            // The clamp to the span brings a child to its exact end when the move passes beyond
            // it.
            child->GotoFromParent(std::clamp(to - s, 0.f, span), mode, true, entered);
        }
    } else {
        for (size_t n = m_items.size(); n > 0 && active && moves == move; --n) {
            const size_t i = n - 1;
            if (i >= m_items.size()) {
                continue;
            }
            const float s = m_items[i].start;
            if (!m_items[i].tween) {
                // The mirror of the forward rule: the point arrived at counts, the point left does
                // not.
                if (mode == TweenMode::Update && s >= to && s < from) {
                    auto cb = m_items[i].callback;
                    Fire(cb, "sequence");
                }
                continue;
            }
            std::shared_ptr<TweenCore> child = m_items[i].tween;
            const float span = child->SpanInParent();
            // A child without length has nothing before `from`, so one sitting exactly there needs
            // the second test to be undone.
            const bool reached = s < from || (span <= 0 && s == from && s > to);
            if (!reached || s + span < to) {
                continue;
            }
            child->GotoFromParent(std::clamp(to - s, 0.f, span), mode, false, false);
        }
    }
}

// ---- Handles -----------------------------------------------------------------------------------------

bool Tween::IsActive() const {
    auto* c = Core();
    return c && c->active;
}
bool Tween::IsPlaying() const {
    auto* c = Core();
    return c && c->active && c->playing;
}
bool Tween::IsComplete() const {
    auto* c = Core();
    return c && c->complete;
}
bool Tween::IsBackwards() const {
    auto* c = Core();
    return c && c->backwards;
}
float Tween::Duration(bool includeLoops) const {
    auto* c = Core();
    if (!c) {
        return 0;
    }
    return includeLoops ? c->FullDuration() : c->LoopDuration();
}
float Tween::Elapsed(bool includeLoops) const {
    auto* c = Core();
    if (!c) {
        return 0;
    }
    if (includeLoops || c->LoopDuration() <= 0) {
        return c->position;
    }
    float d = c->LoopDuration();
    float local = c->position - static_cast<float>(c->CompletedLoops()) * d;
    // On a boundary the loop reads as full, not empty: with 0.5 s loops, position 1.5 gives 0.5,
    // while 0.7 gives 0.2.
    return local <= 0 && c->position > 0 ? d : local;
}
float Tween::ElapsedPercentage(bool includeLoops) const {
    float d = Duration(includeLoops);
    // Zero or endless length gives no usable ratio, so only completion counts.
    if (d <= 0 || std::isinf(d)) {
        return IsComplete() ? 1.f : 0.f;
    }
    return std::clamp(Elapsed(includeLoops) / d, 0.f, 1.f);
}
int Tween::CompletedLoops() const {
    auto* c = Core();
    return c ? c->CompletedLoops() : 0;
}
const void* Tween::Target() const {
    auto* c = Core();
    return c ? c->targetId : nullptr;
}

Tween& Tween::SetEase(Ease ease, EaseParams params) {
    if (auto* c = Core()) {
        // Unset is settled now, to the default of this moment.
        c->ease = ease == Ease::Unset ? DefaultEase() : ease;
        c->easeParams = params;
    }
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = Core()) {
        // Any negative count means endless and is stored as -1; zero reads as one loop.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* c = Core()) {
        c->delay = std::max(0.f, seconds);
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (auto* c = Core()) {
        c->relative = relative;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* c = Core()) {
        c->unscaled = unscaled;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* c = Core()) {
        c->autoKill = autoKill;
    }
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (auto* c = Core()) {
        c->targetId = target;
        c->watchesTarget = target != nullptr;
        // Only a weak reference is kept, so the tween does not keep its target alive.
        c->targetLife = target ? target->LifeToken() : std::weak_ptr<void>();
    }
    return *this;
}
Tween& Tween::SetTarget(const void* id) {
    if (auto* c = Core()) {
        c->targetId = id;
        // A bare id has no lifetime to watch, so any earlier target's token is dropped.
        c->watchesTarget = false;
        c->targetLife.reset();
    }
    return *this;
}
Tween& Tween::SetTarget(const std::shared_ptr<void>& asset) {
    if (auto* c = Core()) {
        c->targetId = asset.get();
        c->watchesTarget = asset != nullptr;
        c->targetLife = asset;
    }
    return *this;
}
Tween& Tween::From() {
    // Ignored once started, because the start values have been read by then.
    if (auto* c = Core(); c && !c->started) {
        c->isFrom = true;
    }
    return *this;
}

#define VK_TWEEN_CALLBACK(Name, member)                                                                      \
    Tween& Tween::Name(std::function<void()> fn) {                                                           \
        if (auto* c = Core()) {                                                                              \
            c->member = std::move(fn);                                                                       \
        }                                                                                                    \
        return *this;                                                                                        \
    }
VK_TWEEN_CALLBACK(OnComplete, onComplete)
VK_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
VK_TWEEN_CALLBACK(OnUpdate, onUpdate)
VK_TWEEN_CALLBACK(OnPlay, onPlay)
VK_TWEEN_CALLBACK(OnPause, onPause)
VK_TWEEN_CALLBACK(OnRewind, onRewind)
VK_TWEEN_CALLBACK(OnKill, onKill)
#undef VK_TWEEN_CALLBACK

// Handles keep the core alive across the call: a callback inside may kill it.
void Tween::Play() {
    if (auto c = Shared()) {
        c->Play();
    }
}
void Tween::Pause() {
    if (auto c = Shared()) {
        c->Pause();
    }
}
void Tween::TogglePause() {
    if (auto c = Shared()) {
        c->playing ? c->Pause() : c->Play();
    }
}
void Tween::PlayForward() {
    if (auto c = Shared()) {
        c->SetBackwards(false);
        c->Play();
    }
}
void Tween::PlayBackwards() {
    if (auto c = Shared()) {
        // The direction is set first, so the play callback sees it. If the tween is already
        // playing, only the direction changes.
        c->SetBackwards(true);
        c->Play();
    }
}
void Tween::Restart(bool includeDelay) {
    if (auto c = Shared()) {
        c->Restart(includeDelay);
    }
}
void Tween::Rewind() {
    if (auto c = Shared()) {
        c->Rewind(true);
    }
}
void Tween::Complete() {
    if (auto c = Shared()) {
        c->Complete();
    }
}
void Tween::GotoEnd() {
    if (auto c = Shared()) {
        c->GotoEnd();
    }
}
void Tween::Goto(float time, bool andPlay) {
    if (auto c = Shared()) {
        c->Goto(time, andPlay);
    }
}
void Tween::Kill(bool complete) {
    if (auto c = Shared()) {
        c->Kill(complete);
    }
}

// ---- Sequences ---------------------------------------------------------------------------------------

SequenceCore* Sequence::Seq() const {
    // Unchecked: valid only while the handle holds a SequenceCore, as NewSequence makes it.
    return static_cast<SequenceCore*>(Core());
}

// Takes a tween over as a child. It must be fresh and belong to no other sequence, and the
// sequence itself must not have rendered yet. An empty handle is refused without a warning.
bool Sequence::Adopt(const Tween& t, const char* what) {
    SequenceCore* seq = Seq();
    auto child = t.Shared();
    if (!seq || !child) {
        return false;
    }
    if (child.get() == seq || child->parent || child->started || !child->active) {
        Log::Warning(std::string("sequence ") + what +
                     ": the tween is already started, nested or killed; skipped");
        return false;
    }
    if (seq->started) {
        Log::Warning(std::string("sequence ") + what + ": the sequence already started; skipped");
        return false;
    }
    child->parent = seq;
    child->playing = false;
    return true;
}

Sequence& Sequence::Append(const Tween& t) {
    if (Adopt(t, "append")) {
        // Starts at the current end, after any interval.
        Seq()->Add({Seq()->Length(), t.Shared(), nullptr});
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (Adopt(t, "join")) {
        // Starts together with the item added last: after appending 1 s and then 2 s, a joined
        // tween starts at 1.
        Seq()->Add({Seq()->LastStart(), t.Shared(), nullptr});
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (Adopt(t, "insert")) {
        Seq()->Add({std::max(0.f, at), t.Shared(), nullptr});
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    if (Adopt(t, "prepend")) {
        Seq()->Prepend({0, t.Shared(), nullptr});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A started sequence ignores this without the warning that adding a tween gives.
    if (auto* s = Seq(); s && !s->started) {
        s->AddInterval(std::max(0.f, seconds));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq(); s && !s->started) {
        s->ShiftAll(std::max(0.f, seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq(); s && !s->started) {
        // Takes no time itself but becomes the last start, so a following Join begins at this
        // point.
        s->Add({s->Length(), nullptr, std::move(fn)});
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = Seq(); s && !s->started) {
        s->Add({std::max(0.f, at), nullptr, std::move(fn)});
    }
    return *this;
}

Sequence NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Register(core);
    return Sequence(core);
}

} // namespace engine
