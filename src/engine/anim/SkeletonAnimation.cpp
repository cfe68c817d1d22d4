/*
 * Keeps the timing of skeleton animations without computing a pose: durations and events come from
 * JSON, while the visible figure is a picture and a tint written to an Image component. Each track
 * has a current entry and a queue; SetAnimation replaces both and AddAnimation appends.
 * StepAnimation advances the tracks in index order, and StepTrack reports starts, events,
 * completions and ends through callbacks. Callbacks may change the tracks or destroy the
 * component, so tracks are updated before entries are ended, and the step checks whether its entry
 * is still current.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Returns data even for bad input. An animation without a duration is kept with a warning, while
// malformed events are skipped silently.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& j, const std::string& dataName) {
    auto d = std::make_shared<SkeletonData>();
    d->name = dataName;
    if (!j.is_object()) {
        Log::Warning("skeleton '" + dataName + "' is not a JSON object; empty skeleton used");
        return d;
    }
    if (j.contains("skins") && j["skins"].is_array()) {
        for (const Json& s : j["skins"]) {
            if (s.is_string()) {
                d->skins.push_back(s.get<std::string>());
            }
        }
    }
    // SetData selects "default" without looking it up, so that skin has to be in the list.
    if (std::find(d->skins.begin(), d->skins.end(), "default") == d->skins.end()) {
        d->skins.insert(d->skins.begin(), "default");
    }
    if (j.contains("animations") && j["animations"].is_object()) {
        for (auto it = j["animations"].begin(); it != j["animations"].end(); ++it) {
            AnimationInfo info;
            const Json& a = it.value();
            double dur = 0;
            if (!a.is_object() || !a.contains("duration") || !ReadNumber(a["duration"], dur)) {
                Log::Warning("skeleton '" + dataName + "': animation '" + it.key() +
                             "' has no duration; 0 used");
            }
            info.duration = std::max(0.f, static_cast<float>(dur));
            if (a.is_object() && a.contains("events") && a["events"].is_array()) {
                for (const Json& ej : a["events"]) {
                    double t = 0;
                    if (!ej.is_object() || !ej.contains("name") || !ej["name"].is_string() ||
                        !ej.contains("time") || !ReadNumber(ej["time"], t)) {
                        continue;
                    }
                    Event e;
                    // StepTrack doesn't look past the duration, so an event at 1.2 in an animation
                    // of length 1 is moved to 1 and fires at the end.
                    e.time = std::clamp(static_cast<float>(t), 0.f, info.duration);
                    e.name = ej["name"].get<std::string>();
                    // An event carries one argument; if several are given, int comes before float
                    // and float before string.
                    if (ej.contains("int") && ej["int"].is_number()) {
                        e.arg = ej["int"].get<int>();
                    } else if (ej.contains("float") && ej["float"].is_number()) {
                        e.arg = ej["float"].get<float>();
                    } else if (ej.contains("string") && ej["string"].is_string()) {
                        e.arg = ej["string"].get<std::string>();
                    }
                    info.events.push_back(std::move(e));
                }
                // StepTrack fires events in list order, so they must be sorted by time. The stable
                // sort keeps the file's order for events at the same time.
                std::stable_sort(info.events.begin(), info.events.end(),
                                 [](const Event& x, const Event& y) { return x.time < y.time; });
            }
            d->animations[it.key()] = std::move(info);
        }
    }
    if (j.contains("pictures") && j["pictures"].is_object()) {
        for (auto it = j["pictures"].begin(); it != j["pictures"].end(); ++it) {
            if (it.value().is_string()) {
                d->pictures[it.key()] = it.value().get<std::string>();
            }
        }
    }
    return d;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& ref) {
    auto d = LoadParsedAsset<SkeletonData>(ref, AssetKind::Skeleton, &SkeletonData::FromJson);
    if (!d) {
        Log::Warning("skeleton '" + ref + "' not found");
    }
    return d;
}

void SkeletonAnimation::Reflect(TypeBuilder<SkeletonAnimation>& t) {
    t.Field("m_SkeletonData", &SkeletonAnimation::m_dataRef);
    t.Field("m_InitialSkin", &SkeletonAnimation::m_initialSkin);
    t.Field("m_AnimationName", &SkeletonAnimation::m_initialAnimation);
    t.Field("m_Loop", &SkeletonAnimation::m_loop);
    t.Field("m_TimeScale", &SkeletonAnimation::m_timeScale);
    t.Field("m_Color", &SkeletonAnimation::m_color);
}

void SkeletonAnimation::Awake() {
    AnimationSystem::Get().Register(this, this);
    // Data set before Awake takes precedence over the reference.
    if (!m_data && !m_dataRef.empty()) {
        SetData(SkeletonData::Load(m_dataRef));
    }
}

// The new data is stored first because SetSkin and SetAnimation look names up in it. Clearing the
// tracks ends their entries, so their onEnd handlers run during this call. With null data the
// Image keeps its last picture.
void SkeletonAnimation::SetData(std::shared_ptr<SkeletonData> data) {
    m_data = std::move(data);
    ClearTracks();
    m_skin = "default";
    if (!m_data) {
        return;
    }
    if (!m_initialSkin.empty()) {
        SetSkin(m_initialSkin);
    }
    // Needed when no initial skin is given or it is unknown, since SetSkin then hasn't drawn the
    // default one.
    ShowPicture();
    if (!m_initialAnimation.empty()) {
        SetAnimation(0, m_initialAnimation, m_loop);
    }
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
    return m_data && m_data->animations.count(name) > 0;
}

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
    if (!m_data) {
        return 0;
    }
    auto it = m_data->animations.find(name);
    return it == m_data->animations.end() ? 0.f : it->second.duration;
}

// The skin must be in the skins list, but it needs no picture: without one, ShowPicture leaves the
// former sprite in place and updates only the tint.
bool SkeletonAnimation::SetSkin(const std::string& skin) {
    if (!m_data || std::find(m_data->skins.begin(), m_data->skins.end(), skin) == m_data->skins.end()) {
        Log::Warning("skeleton on " + gameObject().Path() + " has no skin '" + skin + "'");
        return false;
    }
    m_skin = skin;
    ShowPicture();
    return true;
}

void SkeletonAnimation::SetTint(Color c) {
    m_color = c;
    ShowPicture();
}

// The figure's stand-in: the skin's picture and the tint on an Image of this object, by field name.
void SkeletonAnimation::ShowPicture() {
    // Only the first Image component found is written; the return at the end of the loop body
    // stops the search.
    for (const auto& c : gameObject().Components()) {
        const TypeInfo* type = TypeRegistry::Instance().TypeOf(c.get());
        if (!type || !type->IsA("Image")) {
            continue;
        }
        ReadContext ctx;
        ctx.source = "skeleton";
        ctx.objectPath = gameObject().Path();
        // The field is found by name, so this code needs no Image header. FindField also returns
        // the type that owns the field, and the component pointer is upcast to that type before
        // the write.
        if (auto [owner, f] = type->FindField("m_Color"); f) {
            f->read(owner->upcast(c.get()), Codec<Color>::Write(m_color), ctx);
        }
        auto pic = m_data ? m_data->pictures.find(m_skin) : decltype(m_data->pictures.end()){};
        if (m_data && pic != m_data->pictures.end()) {
            if (auto [owner, f] = type->FindField("m_Sprite"); f) {
                f->read(owner->upcast(c.get()), Json(pic->second), ctx);
            }
        }
        return;
    }
}

// Callers ask for the entry before they touch the track, so an unknown name leaves the running
// animation as it was.
std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(const std::string& name, bool loop, const char* op) {
    if (!HasAnimation(name)) {
        Log::Warning(std::string("skeleton on ") + gameObject().Path() + ": " + op +
                     " of unknown animation '" + name + "'");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animation = name;
    e->duration = AnimationDuration(name);
    e->loop = loop;
    return e;
}

// The flag is set before the callback, so a handler that leads back here can't make the same entry
// end twice. Taking the pointer by value keeps the entry alive during the callback.
void SkeletonAnimation::End(std::shared_ptr<TrackEntry> e) {
    if (e && !e->ended) {
        e->ended = true;
        if (e->onEnd) {
            e->onEnd(*e);
        }
    }
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0 || track >= kTracks) {
        Log::Warning("skeleton on " + gameObject().Path() + ": track " + std::to_string(track) +
                     " does not exist");
        return nullptr;
    }
    auto e = MakeEntry(name, loop, "SetAnimation");
    if (!e) {
        return nullptr;
    }
    Track& t = m_tracks[track];
    // The old entries move into locals and the new one is installed before any onEnd runs. A
    // handler thus sees the new entry as current, and what it queues isn't wiped afterwards.
    // Queued entries get onEnd too, even though they never started.
    auto old = t.current;
    auto queued = std::move(t.queue);
    t.queue.clear();
    t.current = e;
    End(old);
    for (auto& q : queued) {
        End(q);
    }
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                                            float delay) {
    if (track < 0 || track >= kTracks) {
        Log::Warning("skeleton on " + gameObject().Path() + ": track " + std::to_string(track) +
                     " does not exist");
        return nullptr;
    }
    auto e = MakeEntry(name, loop, "AddAnimation");
    if (!e) {
        return nullptr;
    }
    Track& t = m_tracks[track];
    // The delay counts from the entry that will play just before this one: the last queued, or
    // else the current one.
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        e->delay = std::max(0.f, delay);
        t.current = e; // an empty track: starts after the delay
        // A negative time serves as the countdown; StepTrack does nothing visible until it reaches
        // 0.
        e->trackTime = -e->delay;
        return e;
    }
    // A positive delay is measured from the start of the previous entry. Zero or less counts back
    // from its end: a duration of 2 with a delay of -0.5 gives 1.5. After a looping entry, 0 means
    // after one cycle.
    e->delay = delay > 0 ? delay : std::max(0.f, last->duration + delay);
    t.queue.push_back(e);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::Current(int track) const {
    return track >= 0 && track < kTracks ? m_tracks[track].current : nullptr;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || track >= kTracks) {
        return;
    }
    Track& t = m_tracks[track];
    // The track is emptied before the callbacks, so an animation that an onEnd handler starts here
    // survives.
    auto old = std::move(t.current);
    auto queued = std::move(t.queue);
    t.current.reset();
    t.queue.clear();
    End(old);
    for (auto& q : queued) {
        End(q);
    }
}

void SkeletonAnimation::ClearTracks() {
    for (int i = 0; i < kTracks; ++i) {
        ClearTrack(i);
    }
}

// There is no pose to restore, so the call is counted and the picture written again.
void SkeletonAnimation::SetSlotsToSetupPose() {
    ++m_setupResets;
    ShowPicture();
}

void SkeletonAnimation::StepTrack(int track, float dt) {
    Ref<SkeletonAnimation> self(this);
    Track& t = m_tracks[track];
    // This copy keeps the entry alive when a callback replaces it, and lets the checks below
    // compare it with the track's current entry.
    auto e = t.current;
    if (!e) {
        return;
    }
    const float from = e->trackTime;
    e->trackTime += dt;
    if (e->trackTime < 0) {
        return; // still waiting for its delay
    }
    if (!e->started) {
        e->started = true;
        if (e->onStart) {
            e->onStart(*e);
        }
        // onStart may have destroyed the component or changed the track; this entry then has
        // nothing more to report.
        if (!self || t.current != e) {
            return;
        }
    }
    const auto& info = m_data->animations[e->animation];
    const float d = info.duration;
    // Events and completions of every cycle crossed in this step.
    auto fireRange = [&](float a, float b, bool includeA) {
        // The range excludes a unless includeA is set and includes b, so an event on the border of
        // two steps fires once. A false result tells the caller to stop, because a handler has
        // replaced the entry or destroyed the component.
        for (const auto& ev : info.events) {
            if ((ev.time > a || (includeA && ev.time >= a)) && ev.time <= b) {
                if (e->onEvent) {
                    e->onEvent(*e, ev);
                }
                if (onEvent && self) {
                    onEvent(*e, ev);
                }
                if (!self || t.current != e) {
                    return false;
                }
            }
        }
        return true;
    };
    const float now = e->trackTime;
    // When a delay runs out within the step, from is negative; playback itself begins at 0.
    const float start = std::max(0.f, from);
    // Handled apart because the loop branch divides by d. The events, all clamped to 0, and the
    // completion are reported when the entry begins, even if it loops.
    if (d <= 0) {
        if (from < 0 || from == 0) {
            if (!fireRange(0, 0, true)) {
                return;
            }
            if (e->onComplete) {
                e->onComplete(*e);
            }
        }
    } else if (e->loop) {
        // With d of 2 and a step from 1.5 to 4.5, cycles 0 to 2 are visited: they fire 1.5 to 2, 0
        // to 2 and 0 to 0.5, and the first two complete.
        int cycleA = static_cast<int>(start / d);
        int cycleB = static_cast<int>(now / d);
        // At most three cycles are reported per step, so a very long step skips the events of the
        // rest, though trackTime still advances in full.
        for (int c = cycleA; c <= cycleB && c - cycleA < 3; ++c) {
            float a = c == cycleA ? start - static_cast<float>(c) * d : 0.f;
            float b = std::min(d, now - static_cast<float>(c) * d);
            // Landing exactly on a cycle's end also visits the next cycle with the range 0 to 0,
            // which fires its events at time 0. The following step then excludes them.
            if (!fireRange(a, b, from <= 0 || c > cycleA)) {
                return;
            }
            if (b >= d && (a < d)) {
                if (e->onComplete) {
                    e->onComplete(*e);
                }
                if (!self || t.current != e) {
                    return;
                }
            }
        }
    } else if (start < d || from <= 0) {
        // Once the start has reached d this branch is skipped, so completion is reported once: a
        // step from 1.9 to 2.1 with d of 2 completes, the next one doesn't.
        if (!fireRange(start, std::min(now, d), from <= 0)) {
            return;
        }
        if (now >= d && e->onComplete) {
            e->onComplete(*e);
            if (!self || t.current != e) {
                return;
            }
        }
    }
    // The next queued entry takes over once this one has played for its delay.
    if (!t.queue.empty() && e->trackTime >= t.queue.front()->delay) {
        auto next = t.queue.front();
        t.queue.pop_front();
        // Time past the delay goes to the next entry: at 2.3 with a delay of 2, it begins with
        // 0.3. The recursive call can run through several short entries in one step.
        float carry = e->trackTime - next->delay;
        t.current = next;
        End(e);
        // The onEnd handler may have set another animation, in which case the leftover time isn't
        // applied.
        if (self && t.current == next) {
            next->trackTime = 0;
            StepTrack(track, carry);
        }
    }
}

void SkeletonAnimation::StepAnimation(float dt) {
    if (!m_data) {
        return;
    }
    Ref<SkeletonAnimation> self(this);
    // A callback on one track can destroy the component, so self is tested before each further
    // track.
    for (int i = 0; i < kTracks && self; ++i) {
        StepTrack(i, dt * m_timeScale);
    }
}

} // namespace engine
