#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
template <typename T>
class TypeBuilder;

// Plays clips on its object: one main clip (Play, Pause, UnPause, Stop; optionally looping) plus any
// number of overlapping one-shots. IsPlaying holds while the main clip or any one-shot still sounds;
// Stop ends them all. Volume, mute and pitch apply to everything the source plays.
//
//   source->SetClip(bundle->LoadAsset<AudioClip>("P1_1"));
//   source->SetLoop(true);
//   source->Play();
class AudioSource : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& t);

    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // A different clip stops the main clip; the one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);

    [[nodiscard]] bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    [[nodiscard]] float Volume() const { return m_volume; }
    void SetVolume(float volume);
    [[nodiscard]] bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    // Playback rate; the null backend's clock honours it, SDL_mixer cannot.
    [[nodiscard]] float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    [[nodiscard]] bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // From the start of the clip, replacing the main clip's voice.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Overlaps whatever the source already plays; volumeScale multiplies the source volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);

    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return m_paused; }
    // Seconds into the main clip.
    [[nodiscard]] double Time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        std::uint64_t voice = 0;
        float scale = 1;
    };
    [[nodiscard]] float EffectiveVolume(float scale = 1.f) const;
    void Prune() const;
    void Record(AudioEvent::Kind kind, const std::shared_ptr<AudioClip>& clip, float scale = 1.f) const;
    void Silence();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    bool m_mute = false;
    float m_pitch = 1;
    bool m_playOnAwake = false;
    bool m_paused = false;
    std::uint64_t m_voice = 0;
    mutable std::vector<OneShot> m_oneShots;
};

// The one ear of the scene. Volume is the master volume of everything that plays.
class AudioListener : public Component {
public:
    static void Reflect(TypeBuilder<AudioListener>& t);
    [[nodiscard]] static float Volume();
    static void SetVolume(float volume);
};

} // namespace engine
