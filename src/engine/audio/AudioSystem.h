#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

// The engine's audio: voices (one clip playing on behalf of a source) with their own clocks, and the backend
// they sound on. In the window that is SDL2_mixer; headless, in tests, or when no device opens (one log
// line) it is the null backend, which records every source call. A Late-phase hook advances the voices
// by unscaled time times their pitch and ends those whose clip has run out.
class AudioSystem final : public EngineService {
public:
    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // The current engine's audio system.
    [[nodiscard]] static AudioSystem& Get();
    // The device backend when `wantDevice`, falling back to the null backend with one log line.
    [[nodiscard]] static std::unique_ptr<AudioBackend> OpenBackend(bool wantDevice);

    [[nodiscard]] std::string_view BackendName() const { return m_backend->Name(); }
    // Replaces the backend (tests); every voice ends.
    void UseBackend(std::unique_ptr<AudioBackend> backend);

    // What the null backend recorded, oldest first; empty with a device backend.
    [[nodiscard]] const std::vector<AudioEvent>& Recorded() const;
    void ClearRecorded();

    // The listener's master volume, 0..1.
    [[nodiscard]] float MasterVolume() const { return m_masterVolume; }
    void SetMasterVolume(float volume);

    // Voices, for audio sources. Ids are never reused; 0 is no voice.
    std::uint64_t StartVoice(std::shared_ptr<AudioClip> clip, float volume, float pitch, bool loop);
    void StopVoice(std::uint64_t voice);
    void PauseVoice(std::uint64_t voice);
    void ResumeVoice(std::uint64_t voice);
    void SetVoiceVolume(std::uint64_t voice, float volume);
    void SetVoicePitch(std::uint64_t voice, float pitch);
    // Started, not ended, not paused.
    [[nodiscard]] bool IsVoicePlaying(std::uint64_t voice) const;
    // Started and not ended (paused counts).
    [[nodiscard]] bool IsVoiceAlive(std::uint64_t voice) const;
    // Seconds into the clip.
    [[nodiscard]] double VoicePosition(std::uint64_t voice) const;
    [[nodiscard]] size_t VoiceCount() const { return m_voices.size(); }

    void Record(AudioEvent event);
    // Advances the voices by `unscaledDt` seconds; the Late hook calls it every frame.
    void Pump(float unscaledDt);

private:
    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };
    Voice* Find(std::uint64_t id);
    [[nodiscard]] const Voice* Find(std::uint64_t id) const;

    std::unique_ptr<AudioBackend> m_backend;
    std::vector<Voice> m_voices;
    std::uint64_t m_nextVoice = 1;
    float m_masterVolume = 1;
    int m_hook = 0;
};

} // namespace engine
