/*
 * Plays one looping piece of music and overlapping effects through two audio sources on one
 * object. A request goes from name or value to a cached clip, then to a one-shot for effects or to
 * SwitchMusic for music. The sound settings are read when something is about to play, not stored
 * here. Init has to come first: without its sources the play calls are silent.
 */
#include "shell/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "platform/ads/AdManager.h"
#include "shell/AssetBundleManager.h"
#include "shell/ContentNames.h"
#include "shell/GameDataManager.h"
#include "shell/GameManagerHost.h"

void RegisterSoundNames() {
    std::vector<std::pair<std::string, SoundName>> names;
    // The position in kSoundNames becomes the value, so index 9 registers "Unlocking" as 9.
    for (size_t i = 0; i < kSoundNames.size(); ++i) {
        names.emplace_back(std::string(kSoundNames[i]), static_cast<SoundName>(i));
    }
    engine::EnumNames<SoundName>::Set(std::move(names));
}

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Field("m_ASBGM", &SoundManager::m_ASBGM);
    t.Field("m_ASEffect", &SoundManager::m_ASEffect);
    // The cast picks one of the two overloads; the bare address would be ambiguous.
    t.Method("PlayEffect",
             static_cast<void (SoundManager::*)(const std::string&)>(&SoundManager::PlayEffect));
    t.Method("PlayEffectNoSuccession",
             static_cast<void (SoundManager::*)(const std::string&)>(&SoundManager::PlayEffectNoSuccession));
    t.Method("PlayButtonEffect", &SoundManager::PlayButtonEffect);
    t.Method("StopEffect", &SoundManager::StopEffect);
    t.Method("PlayBGM", static_cast<void (SoundManager::*)(const std::string&)>(&SoundManager::PlayBGM));
    t.Method("PauseBGM", &SoundManager::PauseBGM);
}

SoundManager* SoundManager::Instance() {
    return FindOrAddOnGameManager(m_Instance, ContentNames::kSoundManagerObject);
}

void SoundManager::Init() {
    engine::GameObject& host = gameObject();
    // Each part is added only when absent, so a second Init makes no duplicates, and a source
    // already set through the reflected fields keeps its own settings.
    if (!m_AudioListener) {
        m_AudioListener = host.AddComponent<engine::AudioListener>();
    }
    if (!m_ASBGM) {
        m_ASBGM = host.AddComponent<engine::AudioSource>();
        m_ASBGM->SetLoop(true);
        m_ASBGM->SetPlayOnAwake(false);
    }
    if (!m_ASEffect) {
        m_ASEffect = host.AddComponent<engine::AudioSource>();
        m_ASEffect->SetLoop(false);
        m_ASEffect->SetPlayOnAwake(false);
    }
    // After an ad the music comes back; the hook must not outlive this manager.
    AdManager::OnAdClose = [self = engine::Ref<SoundManager>(this)] {
        // The reference tests false once the component is gone, where a captured plain pointer
        // would dangle.
        if (self) {
            self->OnAdClose();
        }
    };
}

std::shared_ptr<engine::AudioClip> SoundManager::Clip(const std::string& soundName) {
    // Uses find because a stored null is an answer too: the miss was logged once and is not looked
    // up again. Nothing here clears the map, so a miss lasts as long as this manager.
    if (auto it = m_SoundDic.find(soundName); it != m_SoundDic.end()) {
        return it->second;
    }
    std::shared_ptr<engine::AudioClip> clip = AssetBundleManager::GetAudioClip(soundName);
    if (!clip) {
        engine::Log::Warning("sound \"" + soundName + "\" is not in " +
                             std::string(ContentNames::kSoundsBundle) + "; it plays nothing");
    }
    m_SoundDic[soundName] = clip;
    return clip;
}

std::shared_ptr<engine::AudioClip> SoundManager::Clip(SoundName soundName) {
    // Keyed by the value, so a hit needs no string. A clip asked for both by name and by value is
    // fetched once for each map.
    if (auto it = m_ACDic.find(soundName); it != m_ACDic.end()) {
        return it->second;
    }
    const std::string name(SoundNameOf(soundName));
    std::shared_ptr<engine::AudioClip> clip = AssetBundleManager::GetAudioClip(name);
    if (!clip) {
        engine::Log::Warning("sound \"" + name + "\" is not in " + std::string(ContentNames::kSoundsBundle) +
                             "; it plays nothing");
    }
    m_ACDic[soundName] = clip;
    return clip;
}

void SoundManager::PlayEffectClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && m_ASEffect) {
        m_ASEffect->PlayOneShot(clip);
    }
}

void SoundManager::PlayEffect(const std::string& soundName) {
    // Tested before Clip, so with effects off no clip is fetched and no miss is logged.
    if (!GameDataManager::IsOpenSound() || soundName.empty()) {
        return;
    }
    PlayEffectClip(Clip(soundName));
}

void SoundManager::Effect(const std::string& soundName) {
    // The scene is tested before Instance, which would log an error-free early call as a problem
    // when no scene runs.
    if (!engine::Scene::HasCurrent() || soundName.empty()) {
        return;
    }
    if (SoundManager* sound = Instance()) {
        sound->PlayEffect(soundName);
    }
}

void SoundManager::PlayEffect(SoundName soundName) {
    if (!GameDataManager::IsOpenSound()) {
        return;
    }
    PlayEffectClip(Clip(soundName));
}

void SoundManager::PlayEffectNoSuccession(const std::string& soundName) {
    // Asks the one shared effect source, so any sounding effect holds this one back, not just the
    // same sound.
    if (!EffectIsPlay()) {
        PlayEffect(soundName);
    }
}

void SoundManager::PlayEffectNoSuccession(SoundName soundName) {
    if (!EffectIsPlay()) {
        PlayEffect(soundName);
    }
}

void SoundManager::PlayButtonEffect() {
    PlayEffect(SoundName::TouchButton);
}

void SoundManager::StopEffect() {
    if (m_ASEffect) {
        m_ASEffect->Stop();
    }
}

bool SoundManager::EffectIsPlay() const {
    return m_ASEffect && m_ASEffect->IsPlaying();
}

void SoundManager::SwitchMusic(const std::shared_ptr<engine::AudioClip>& clip, const std::string& soundName) {
    if (!m_ASBGM) {
        return;
    }
    if (!clip) {
        // Silence would be a worse answer to a missing clip than the music of the last place.
        engine::Log::Warning("music \"" + soundName + "\" is missing; the current music goes on");
        return;
    }
    // The setting is not asked on this path: SetMusicOn(false) pauses the source, so music that is
    // playing counts as switched on.
    if (m_ASBGM->IsPlaying()) {
        // Compares pointers. That works for a repeated request because Clip hands back the cached
        // object.
        if (m_ASBGM->Clip() != clip) {
            m_ASBGM->SetClip(clip);
            m_ASBGM->Play();
        }
        return;
    }
    // The clip is stored even while music is off. PlayBGM("P1_1") then sounds nothing, but
    // SetMusicOn(true) later reaches PlayBGM(), finds that clip and starts it.
    if (m_ASBGM->Clip() != clip) {
        if (m_ASBGM->IsPaused()) {
            m_ASBGM->Stop(); // a paused clip that is replaced must not resume later
        }
        m_ASBGM->SetClip(clip);
    }
    if (GameDataManager::IsOpenBgSound()) {
        m_ASBGM->Play();
    }
}

void SoundManager::PlayBGM(const std::string& soundName) {
    SwitchMusic(Clip(soundName), soundName);
}

void SoundManager::PlayBGM(SoundName soundName) {
    SwitchMusic(Clip(soundName), std::string(SoundNameOf(soundName)));
}

void SoundManager::PlayBGM() {
    if (!GameDataManager::IsOpenBgSound() || !m_ASBGM || !m_ASBGM->Clip()) {
        return;
    }
    // A paused clip resumes and a stopped one is started. Music already playing is left alone, so
    // an extra call, such as after an ad, does not restart it.
    if (m_ASBGM->IsPaused()) {
        m_ASBGM->UnPause();
    } else if (!m_ASBGM->IsPlaying()) {
        m_ASBGM->Play();
    }
}

void SoundManager::PauseBGM() {
    if (m_ASBGM) {
        m_ASBGM->Pause();
    }
}

void SoundManager::SetMusicOn(bool on) {
    // Stored first because PlayBGM reads the setting: in the other order, switching on would still
    // find it off and stay silent.
    GameDataManager::SetIsOpenBgSound(on);
    if (on) {
        PlayBGM();
    } else {
        PauseBGM();
    }
}

void SoundManager::SetEffectsOn(bool on) {
    GameDataManager::SetIsOpenSound(on);
}

void SoundManager::OnAdClose() {
    engine::Log::Info(std::string(ContentNames::kLogAdClosedMusic));
    PlayBGM();
}
