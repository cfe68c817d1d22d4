#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

// One call on an audio source, as the null backend records it.
struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Pause, Resume };
    Kind kind = Kind::Play;
    std::string clip;   // clip name; empty when the source had none
    std::string source; // path of the source's object
    double gameTime = 0;
    std::int64_t frame = 0;
    float volume = 1; // effective: source volume x one-shot scale x listener, 0 when muted
    bool loop = false;
};
[[nodiscard]] std::string_view AudioEventKindName(AudioEvent::Kind kind);

// Where voices sound. The audio system keeps the voices' clocks; a backend only starts and stops them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual std::string_view Name() const = 0;
    // False when the voice cannot sound (it then ends at once).
    virtual bool Start(std::uint64_t voice, const std::shared_ptr<AudioClip>& clip, float volume,
                       bool loop) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
    virtual void Pause(std::uint64_t voice) = 0;
    virtual void Resume(std::uint64_t voice) = 0;
    virtual void SetVolume(std::uint64_t voice, float volume) = 0;
    // Whether the device still plays the voice; nothing when there is no device and the clock decides.
    [[nodiscard]] virtual std::optional<bool> DevicePlaying(std::uint64_t voice) const = 0;
    virtual void Record(const AudioEvent& event) = 0;
    // Once per frame, after the voices were updated.
    virtual void Pump() {}
};

// No device: nothing sounds, every source call is recorded for tests, and voices end by their clip length.
class NullAudioBackend final : public AudioBackend {
public:
    [[nodiscard]] std::string_view Name() const override { return "null"; }
    bool Start(std::uint64_t, const std::shared_ptr<AudioClip>&, float, bool) override { return true; }
    void Stop(std::uint64_t) override {}
    void Pause(std::uint64_t) override {}
    void Resume(std::uint64_t) override {}
    void SetVolume(std::uint64_t, float) override {}
    [[nodiscard]] std::optional<bool> DevicePlaying(std::uint64_t) const override { return std::nullopt; }
    void Record(const AudioEvent& event) override { m_events.push_back(event); }

    [[nodiscard]] const std::vector<AudioEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    std::vector<AudioEvent> m_events;
};

// SDL2_mixer on the default device; null when there is no device (`why` says what failed).
[[nodiscard]] std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& why);

} // namespace engine
