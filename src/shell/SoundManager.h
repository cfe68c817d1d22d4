#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/SoundName.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioListener;
class AudioSource;
template <typename T>
class TypeBuilder;
} // namespace engine

// The game's music and sound effects, by clip name from vk_sounds. One looping music source and one
// effect source that plays every effect as an overlapping one-shot. The settings "OpenSound" (effects)
// and "OpenSoundBg" (music) gate them. Clips are fetched once per name and once per value, misses
// included.
//
//   SoundManager::Instance()->PlayEffect(SoundName::Unlocking);
//   SoundManager::Instance()->PlayBGM("P1_1");
class SoundManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SoundManager>& t);

    // Made on first use, on the game manager's object when there is one, else on a persistent object of
    // its own. Null (logged) while no scene runs.
    [[nodiscard]] static SoundManager* Instance();

    // Adds the listener and the two sources, and resumes the music whenever an ad closes.
    void Init();

    // Nothing while effects are off; an empty or unknown name plays nothing.
    void PlayEffect(const std::string& soundName);
    void PlayEffect(SoundName soundName);
    // Only while no effect is sounding.
    void PlayEffectNoSuccession(const std::string& soundName);
    void PlayEffectNoSuccession(SoundName soundName);
    void PlayButtonEffect();
    // PlayEffect on the game's sound manager, from code that may run before any scene (then nothing).
    static void Effect(const std::string& soundName);
    void StopEffect();
    [[nodiscard]] bool EffectIsPlay() const;

    // Switches the music to the clip; the same clip already playing goes on without a restart. While music
    // is off the clip is only remembered. A clip vk_sounds lacks changes nothing: the music goes on.
    void PlayBGM(const std::string& soundName);
    void PlayBGM(SoundName soundName);
    // With music on: sounds the current clip again (a paused one resumes).
    void PlayBGM();
    void PauseBGM();

    // The settings switches: store the setting, then pause or resume the music; effects already sounding
    // finish.
    void SetMusicOn(bool on);
    void SetEffectsOn(bool on);

    // What AdManager::OnAdClose runs: the music sounds again when it is on.
    void OnAdClose();

    engine::Ref<engine::AudioListener> m_AudioListener;
    engine::Ref<engine::AudioSource> m_ASBGM;
    engine::Ref<engine::AudioSource> m_ASEffect;

private:
    [[nodiscard]] std::shared_ptr<engine::AudioClip> Clip(const std::string& soundName);
    [[nodiscard]] std::shared_ptr<engine::AudioClip> Clip(SoundName soundName);
    void PlayEffectClip(const std::shared_ptr<engine::AudioClip>& clip);
    void SwitchMusic(const std::shared_ptr<engine::AudioClip>& clip, const std::string& soundName);

    static inline engine::Ref<SoundManager> m_Instance;
    std::map<SoundName, std::shared_ptr<engine::AudioClip>> m_ACDic;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> m_SoundDic;
};
