/*
 * Plays one clip at a time by moving a playhead, posing the object at the new time and then firing
 * the events that were passed. Awake registers with the AnimationSystem, which drives
 * StepAnimation from then on. Play only resets the playhead, so the first pose and events come
 * with the next step. m_firstFrame marks a play that has not stepped yet, which lets an event at
 * time 0 fire.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.Field("m_Clips", &Animation::m_clipRefs);
    t.Field("m_DefaultClip", &Animation::m_defaultClip);
    t.Field("m_PlayAutomatically", &Animation::m_playAutomatically);
    t.Field("m_Speed", &Animation::m_speed);
}

void Animation::Awake() {
    AnimationSystem::Get().Register(this, this);
    LoadClips();
}

void Animation::OnEnable() {
    if (m_playAutomatically) {
        Play();
    }
}

void Animation::LoadClips() {
    if (m_loaded) {
        return;
    }
    // Set before loading, so a reference that fails is not tried again on each Play.
    m_loaded = true;
    for (const auto& ref : m_clipRefs) {
        if (auto clip = AnimationClip::Load(ref)) {
            m_clips.push_back(std::move(clip));
        }
    }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (clip) {
        m_clips.push_back(std::move(clip));
    }
}

// The first match in list order wins; a clip named ui:open answers to both ui:open and open.
std::shared_ptr<AnimationClip> Animation::FindClip(const std::string& name) const {
    for (const auto& c : m_clips) {
        // Data names clips by their reference or by the name after "bundle:".
        std::string tail = c->name.substr(c->name.find(':') == std::string::npos ? 0 : c->name.find(':') + 1);
        if (c->name == name || tail == name) {
            return c;
        }
    }
    return nullptr;
}

// A default name that matches no clip falls back to the first clip. With no clips at all, the
// state stays as it was.
bool Animation::Play() {
    LoadClips();
    std::shared_ptr<AnimationClip> clip = m_defaultClip.empty() ? nullptr : FindClip(m_defaultClip);
    if (!clip && !m_clips.empty()) {
        clip = m_clips.front();
    }
    if (!clip) {
        return false;
    }
    m_current = clip;
    m_time = 0;
    m_playing = true;
    m_firstFrame = true;
    return true;
}

// Has no fallback: an unknown name logs a warning and leaves the current play running.
bool Animation::Play(const std::string& clipName) {
    LoadClips();
    auto clip = FindClip(clipName);
    if (!clip) {
        Log::Warning("animation on " + gameObject().Path() + " has no clip '" + clipName + "'");
        return false;
    }
    m_current = clip;
    m_time = 0;
    m_playing = true;
    m_firstFrame = true;
    return true;
}

void Animation::Stop() {
    m_playing = false;
    m_time = 0;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return m_playing && m_current && m_current == FindClip(clipName);
}

void Animation::SetTime(float seconds) {
    m_time = std::max(0.f, seconds);
    m_firstFrame = false;
    if (m_current) {
        float len = m_current->length;
        // Loop wraps the sampled time, so 2.5 s on a 2 s clip shows the pose at 0.5 s; other modes
        // hold the end.
        float t =
            m_current->wrap == WrapMode::Loop && len > 0 ? std::fmod(m_time, len) : std::min(m_time, len);
        m_current->Sample(gameObject(), t);
    }
}

void Animation::JumpToEnd(bool fireEvents) {
    // With no current clip the default one is started first, so its events at time 0 count as
    // well.
    if (!m_current && !Play()) {
        return;
    }
    auto clip = m_current;
    float from = m_time;
    bool first = m_firstFrame;
    m_time = clip->length;
    m_playing = false;
    m_firstFrame = false;
    clip->Sample(gameObject(), clip->length);
    if (fireEvents) {
        clip->FireEvents(gameObject(), from, clip->length, first);
    }
}

void Animation::StepAnimation(float dt) {
    if (!m_playing || !m_current) {
        return;
    }
    auto clip = m_current; // an event may switch clips
    const float len = clip->length;
    const float from = m_time;
    const bool first = m_firstFrame;
    m_firstFrame = false;
    float to = from + dt * m_speed;
    if (clip->wrap == WrapMode::Loop && len > 0) {
        if (to >= len) {
            // Finish this cycle's events, then start the next cycle at 0.
            clip->Sample(gameObject(), len);
            clip->FireEvents(gameObject(), from, len, first);
            // An end event may have stopped the play or switched clips; going on would overwrite
            // its time and pose.
            if (m_current != clip || !m_playing) {
                return;
            }
            // With a length of 1, a step from 0.9 to 1.2 fires the events in (0.9, 1], then wraps
            // to 0.2 and fires those from 0 to 0.2, both ends included.
            to = std::fmod(to - len, len);
            m_time = to;
            clip->Sample(gameObject(), to);
            clip->FireEvents(gameObject(), 0, to, true);
            return;
        }
        m_time = to;
        clip->Sample(gameObject(), to);
        clip->FireEvents(gameObject(), from, to, first);
        return;
    }
    const bool ends = to >= len;
    // The test of first lets a clip of zero length through once, so that its events still fire.
    if (from >= len && !first) {
        // Clamp: resting on the last frame; its events already ran.
        clip->Sample(gameObject(), len);
        return;
    }
    to = std::min(to, len);
    m_time = to;
    clip->Sample(gameObject(), to);
    if (ends && clip->wrap == WrapMode::Once) {
        m_playing = false; // before the events, so an end event may start the next play
    }
    clip->FireEvents(gameObject(), from, to, first);
}

} // namespace engine
