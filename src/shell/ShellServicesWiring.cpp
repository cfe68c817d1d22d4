// Fills the start-up's service slots with the SDK host and the game's own managers once they are part
// of the build. A slot already set (a test's recorder) is kept.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "sdk/ZSDK.h"
#include "shell/AssetBundleManager.h"
#include "shell/LanguageManager.h"
#include "shell/ShellServices.h"
#include "shell/SoundManager.h"

void ShellServices::InstallGameManagers() {
    // The test before each assignment makes this repeatable: a second call finds the slots filled
    // and changes nothing, and after Reset it fills them again. The managers are looked up inside
    // the lambdas, when a slot is called, so none has to exist yet at this point. HasTemplate and
    // InstantiateTemplate are not set here and keep their engine fallback.
    ShellServices& s = Get();
    // The SDK start-up runs once, whoever asks first (the publisher's start may have run it already).
    if (!s.SdkInit) {
        s.SdkInit = [] {
            if (ZSDK* host = ZSDK::Instance()) {
                host->Init();
            }
        };
    }
    if (!s.ShowPrivacy) {
        s.ShowPrivacy = [](const PrivacyRequest& request, Action onAccepted) {
            ZSDK* host = ZSDK::Instance();
            // Without a host neither the dialog nor the callback runs, so acceptance is not
            // assumed.
            if (!host) {
                return;
            }
            // This local is passed by address and ends with the lambda, so the pointer is good
            // only during the call.
            PrivacyData data;
            data.Title = request.Title;
            data.Content = request.Content;
            data.BtnText = request.BtnText;
            data.Protocols = request.Protocols;
            host->ShowPrivacy(&data, std::move(onAccepted), false);
        };
    }
    if (!s.BundleInit) {
        s.BundleInit = [] {
            if (auto* m = AssetBundleManager::Instance()) {
                m->Init();
            }
        };
    }
    if (!s.LoadBundleAsync) {
        s.LoadBundleAsync = [](const std::string& bundle) {
            auto* m = AssetBundleManager::Instance();
            // Once this slot is set, the engine fallback in CallLoadBundleAsync no longer applies,
            // so without a manager nothing is loaded.
            if (!m) {
                return;
            }
            // A name from the fixed list is loaded by its enum value, and the return keeps it from
            // being loaded a second time by text. Other names fall through to the load by name.
            for (AssetBundleNames name : kAllAssetBundleNames) {
                if (AssetBundleNameOf(name) == bundle) {
                    (void)m->LoadAssetBundleAsync(name);
                    return;
                }
            }
            m->LoadAssetBundleName(bundle);
        };
    }
    if (!s.IsLoadAseetBundle) {
        s.IsLoadAseetBundle = [] {
            auto* m = AssetBundleManager::Instance();
            // No manager answers false, so a caller waiting for loading to end is not held up.
            return m && m->IsLoadAseetBundle();
        };
    }
    if (!s.SoundManagerInit) {
        s.SoundManagerInit = [] {
            if (auto* m = SoundManager::Instance()) {
                m->Init();
            }
        };
    }
    if (!s.PlayEffect) {
        s.PlayEffect = [](const std::string& name) {
            if (auto* m = SoundManager::Instance()) {
                m->PlayEffect(name);
            }
        };
    }
    if (!s.SetSoundPitch) {
        s.SetSoundPitch = [](float pitch) {
            if (auto* m = SoundManager::Instance()) {
                // Music and effects change pitch together. Either pointer may be null, for
                // instance before Init has added the sources.
                for (engine::AudioSource* source : {m->m_ASBGM.Get(), m->m_ASEffect.Get()}) {
                    if (source) {
                        source->SetPitch(pitch);
                    }
                }
            }
        };
    }
    if (!s.LanguageManagerInit) {
        s.LanguageManagerInit = [] { LanguageManager::Instance()->Init(); };
    }
    if (!s.GetText) {
        s.GetText = [](const std::string& id) { return LanguageManager::GetText(id); };
    }
    if (!s.RefreshTextIds) {
        s.RefreshTextIds = [](engine::GameObject* root) {
            if (root) {
                LanguageManager::RefreshTexts(*root);
            }
        };
    }
}
