/*
 * Turns calls on a scene object's sound source into voices of the audio system. A source holds at
 * most one main voice, for its clip, and a list of one-shot voices, each with its own volume
 * scale; a voice id of 0 means none. Volume, mute, pitch and pause changes go to both. Each play,
 * pause, resume or stop that is carried out is also recorded as an event, while disabling or
 * destroying the source silences it without one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Null when no engine is current, so cleanup, setters and queries can still run then.
AudioSystem* Existing() {
    return Engine::HasCurrent() ? Engine::Current().FindService<AudioSystem>() : nullptr;
}
} // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::m_clip); // "bundle:asset"
    t.Field("loop", &AudioSource::m_loop);
    t.Field("volume", &AudioSource::m_volume);
    t.Field("mute", &AudioSource::m_mute);
    t.Field("pitch", &AudioSource::m_pitch);
    t.Field("playOnAwake", &AudioSource::m_playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
    t.Method("Stop", &AudioSource::Stop);
}

// A different clip ends the main voice and does not start by itself; one-shots play on. Setting
// the same clip again leaves the sound undisturbed.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) {
        return;
    }
    if (m_voice) {
        AudioSystem::Get().StopVoice(m_voice);
        m_voice = 0;
    }
    m_clip = std::move(clip);
}

// The product is clamped, not the scale: volume 0.5 with scale 3 gives 1. The listener's volume is
// not included.
float AudioSource::EffectiveVolume(float scale) const {
    return m_mute ? 0.f : std::clamp(m_volume * scale, 0.f, 1.f);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
    if (AudioSystem* a = Existing()) {
        a->SetVoiceVolume(m_voice, EffectiveVolume());
        // Each one-shot keeps the scale it was started with: volume 0.8 and scale 0.5 give 0.4.
        for (const OneShot& s : m_oneShots) {
            a->SetVoiceVolume(s.voice, EffectiveVolume(s.scale));
        }
    }
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    // Passes the volume through unchanged to send the new effective values to the voices; m_volume
    // survives muting, so unmuting brings it back.
    SetVolume(m_volume);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    if (AudioSystem* a = Existing()) {
        a->SetVoicePitch(m_voice, pitch);
        for (const OneShot& s : m_oneShots) {
            a->SetVoicePitch(s.voice, pitch);
        }
    }
}

void AudioSource::Record(AudioEvent::Kind kind, const std::shared_ptr<AudioClip>& clip, float scale) const {
    AudioEvent e;
    e.kind = kind;
    e.clip = clip ? clip->name : std::string();
    e.source = GetGameObject() ? GetGameObject()->Path() : std::string();
    e.gameTime = engine::Time::GameTime();
    e.frame = engine::Time::FrameCount();
    // Unlike the value handed to the voices, the event includes the listener's volume: 0.5 x 0.5 x
    // 0.8 records 0.2.
    e.volume = EffectiveVolume(scale) * AudioSystem::Get().MasterVolume();
    e.loop = kind == AudioEvent::Kind::Play && m_loop;
    AudioSystem::Get().Record(std::move(e));
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio source on " + GetGameObject()->Path() + " is disabled; Play is ignored");
        return;
    }
    AudioSystem& a = AudioSystem::Get();
    // Play restarts: the old main voice must end before its id is overwritten, or nothing here
    // could stop it any more.
    if (m_voice) {
        a.StopVoice(m_voice);
        m_voice = 0;
    }
    // Recorded before the voice starts, so the event exists even if no voice results.
    Record(AudioEvent::Kind::Play, m_clip);
    m_voice = a.StartVoice(m_clip, EffectiveVolume(), m_pitch, m_loop);
    // Play resumes the whole source, one-shots included.
    if (m_paused) {
        m_paused = false;
        for (const OneShot& s : m_oneShots) {
            a.ResumeVoice(s.voice);
        }
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on " + GetGameObject()->Path() + " has no clip; nothing plays");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio source on " + GetGameObject()->Path() + " is disabled; PlayOneShot is ignored");
        return;
    }
    // Drops finished one-shots first, so the list does not grow with every shot.
    Prune();
    Record(AudioEvent::Kind::OneShot, clip, volumeScale);
    if (std::uint64_t v = AudioSystem::Get().StartVoice(clip, EffectiveVolume(volumeScale), m_pitch, false)) {
        m_oneShots.push_back(OneShot{v, volumeScale});
    }
}

void AudioSource::Pause() {
    AudioSystem& a = AudioSystem::Get();
    Record(AudioEvent::Kind::Pause, m_clip);
    // Remembered so that a later Play knows to resume the one-shots.
    m_paused = true;
    a.PauseVoice(m_voice);
    for (const OneShot& s : m_oneShots) {
        a.PauseVoice(s.voice);
    }
}

void AudioSource::UnPause() {
    AudioSystem& a = AudioSystem::Get();
    Record(AudioEvent::Kind::Resume, m_clip);
    m_paused = false;
    a.ResumeVoice(m_voice);
    for (const OneShot& s : m_oneShots) {
        a.ResumeVoice(s.voice);
    }
}

void AudioSource::Stop() {
    Record(AudioEvent::Kind::Stop, m_clip);
    Silence();
}

// Shared by Stop and the teardown hooks. The ids are forgotten even without an audio system, so
// the source never refers to old voices afterwards.
void AudioSource::Silence() {
    m_paused = false;
    AudioSystem* a = Existing();
    if (a) {
        a->StopVoice(m_voice);
        for (const OneShot& s : m_oneShots) {
            a->StopVoice(s.voice);
        }
    }
    m_voice = 0;
    m_oneShots.clear();
}

// Const because IsPlaying calls it; without an audio system it empties the list.
void AudioSource::Prune() const {
    AudioSystem* a = Existing();
    std::erase_if(m_oneShots, [a](const OneShot& s) { return !a || !a->IsVoiceAlive(s.voice); });
}

bool AudioSource::IsPlaying() const {
    AudioSystem* a = Existing();
    if (!a) {
        return false;
    }
    Prune();
    if (a->IsVoicePlaying(m_voice)) {
        return true;
    }
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [a](const OneShot& s) { return a->IsVoicePlaying(s.voice); });
}

// Position of the main voice only; one-shots do not count.
double AudioSource::Time() const {
    AudioSystem* a = Existing();
    return a ? a->VoicePosition(m_voice) : 0;
}

void AudioSource::OnEnable() {
    // Applies at every OnEnable, so a source that is switched off and on again starts its clip
    // anew.
    if (m_playOnAwake && m_clip) {
        Play();
    }
}

// A source that goes away, or whose object is switched off, falls silent.
void AudioSource::OnDisable() {
    Silence();
}
void AudioSource::OnDestroy() {
    Silence();
}

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

// The volume lives in the audio system, not in a listener; without a system it reads as full.
float AudioListener::Volume() {
    AudioSystem* a = Existing();
    return a ? a->MasterVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().SetMasterVolume(volume);
}

} // namespace engine
