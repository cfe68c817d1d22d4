/*
 * Keeps the list of live voices with a clock for each, and drives the backend that sounds or
 * records them. A voice enters the list in StartVoice once the backend accepts it, and leaves
 * through StopVoice, which Pump also calls when a clip has run out, or when the backend is
 * replaced. Both sides name a voice by its id, so they must change together. Volumes are stored
 * without the master volume, which is multiplied in on the way to the backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

std::string_view AudioEventKindName(AudioEvent::Kind kind) {
    switch (kind) {
    case AudioEvent::Kind::Play:
        return "Play";
    case AudioEvent::Kind::OneShot:
        return "OneShot";
    case AudioEvent::Kind::Stop:
        return "Stop";
    case AudioEvent::Kind::Pause:
        return "Pause";
    case AudioEvent::Kind::Resume:
        return "Resume";
    }
    // Reached only by a value outside the enumerators above, such as a cast integer.
    return "?";
}

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(bool wantDevice) {
    const char* forced = std::getenv("VK_AUDIO");
    // VK_AUDIO=null picks the null backend without the warning; any other value has no effect.
    if (wantDevice && !(forced && std::string_view(forced) == "null")) {
        std::string why;
        if (auto mixer = OpenMixerBackend(why)) {
            return mixer;
        }
        Log::Warning("no audio device (" + why + "); sounds go to the null audio backend");
    }
    return std::make_unique<NullAudioBackend>();
}

AudioSystem::AudioSystem() : m_backend(OpenBackend(!Application::IsHeadless())) {
    // Without a current engine there is no hook, and the clocks move only when Pump is called
    // directly.
    if (Engine::HasCurrent()) {
        m_hook = Engine::Current().AddHook(Engine::Phase::Late, [this](float dt) { Pump(dt); });
    }
}

AudioSystem::~AudioSystem() {
    // The hook holds `this`, so it has to go before the object does.
    if (m_hook && Engine::HasCurrent()) {
        Engine::Current().RemoveHook(m_hook);
    }
    for (const Voice& v : m_voices) {
        m_backend->Stop(v.id);
    }
}

AudioSystem& AudioSystem::Get() {
    return Engine::Current().Service<AudioSystem>();
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    for (const Voice& v : m_voices) {
        m_backend->Stop(v.id);
    }
    m_voices.clear();
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

const std::vector<AudioEvent>& AudioSystem::Recorded() const {
    // Gives the returned reference something lasting to refer to when the backend is not the null
    // one.
    static const std::vector<AudioEvent> kNone;
    auto* null = dynamic_cast<const NullAudioBackend*>(m_backend.get());
    return null ? null->Events() : kNone;
}

void AudioSystem::ClearRecorded() {
    if (auto* null = dynamic_cast<NullAudioBackend*>(m_backend.get())) {
        null->Clear();
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    m_masterVolume = std::clamp(volume, 0.f, 1.f);
    for (const Voice& v : m_voices) {
        // Scaling the stored volume afresh avoids compounding: a voice at 0.5 is sent as 0.25
        // under master 0.5, and as 0.5 again under master 1.
        m_backend->SetVolume(v.id, v.volume * m_masterVolume);
    }
}

// The pointer holds only until m_voices next grows, shrinks or is cleared.
AudioSystem::Voice* AudioSystem::Find(std::uint64_t id) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
    return it == m_voices.end() ? nullptr : &*it;
}

const AudioSystem::Voice* AudioSystem::Find(std::uint64_t id) const {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
    return it == m_voices.end() ? nullptr : &*it;
}

std::uint64_t AudioSystem::StartVoice(std::shared_ptr<AudioClip> clip, float volume, float pitch, bool loop) {
    if (!clip) {
        return 0;
    }
    Voice v;
    v.id = m_nextVoice++;
    v.clip = std::move(clip);
    v.volume = std::clamp(volume, 0.f, 1.f);
    v.pitch = pitch;
    v.loop = loop;
    // A refused voice never enters the list; its id is used up all the same, and the caller gets
    // 0.
    if (!m_backend->Start(v.id, v.clip, v.volume * m_masterVolume, loop)) {
        return 0;
    }
    m_voices.push_back(std::move(v));
    return m_voices.back().id;
}

void AudioSystem::StopVoice(std::uint64_t voice) {
    auto it =
        std::find_if(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it != m_voices.end()) {
        m_backend->Stop(voice);
        m_voices.erase(it);
    }
}

void AudioSystem::PauseVoice(std::uint64_t voice) {
    if (Voice* v = Find(voice); v && !v->paused) {
        v->paused = true;
        m_backend->Pause(voice);
    }
}

void AudioSystem::ResumeVoice(std::uint64_t voice) {
    if (Voice* v = Find(voice); v && v->paused) {
        v->paused = false;
        m_backend->Resume(voice);
    }
}

void AudioSystem::SetVoiceVolume(std::uint64_t voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.f, 1.f);
        m_backend->SetVolume(voice, v->volume * m_masterVolume);
    }
}

void AudioSystem::SetVoicePitch(std::uint64_t voice, float pitch) {
    if (Voice* v = Find(voice)) {
        // Moves only the clock; the backend is not told.
        v->pitch = pitch;
    }
}

bool AudioSystem::IsVoicePlaying(std::uint64_t voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool AudioSystem::IsVoiceAlive(std::uint64_t voice) const {
    return Find(voice) != nullptr;
}

double AudioSystem::VoicePosition(std::uint64_t voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0;
}

void AudioSystem::Record(AudioEvent event) {
    m_backend->Record(event);
}

void AudioSystem::Pump(float unscaledDt) {
    std::vector<std::uint64_t> ended;
    for (Voice& v : m_voices) {
        if (v.paused) {
            continue;
        }
        v.position += static_cast<double>(unscaledDt) * std::max(0.f, v.pitch);
        const double length = v.clip->Length();
        if (v.loop) {
            // Wraps the clock, so 9.5 s into a 4 s clip becomes 1.5. A length of 0 is left out
            // because fmod by 0 gives NaN.
            if (length > 0) {
                v.position = std::fmod(v.position, length);
            }
            continue;
        }
        // The device's word wins when there is one; otherwise the clip length decides.
        std::optional<bool> device = m_backend->DevicePlaying(v.id);
        if (device ? !*device : v.position >= length) {
            // StopVoice erases from m_voices, so the ids are gathered here and stopped after the
            // loop.
            ended.push_back(v.id);
        }
    }
    for (std::uint64_t id : ended) {
        StopVoice(id);
    }
    // Comes after the ended voices have let go of their clips, so a backend can free what it
    // cached for them in the same pass.
    m_backend->Pump();
}

} // namespace engine
