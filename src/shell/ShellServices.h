#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

// Where start-up, the windows and the root canvas reach code that is built elsewhere: the SDK start-up
// and consent dialog, the game's bundle manager, sound, language texts and the
// in-scene windows. Each owner sets its slot once at start-up. An empty slot is skipped (or answers a
// neutral default, said per slot), so the start-up runs, and is tested, before those owners exist.
class ShellServices {
public:
    using Action = std::function<void()>;

    struct PrivacyRequest {
        std::string Title;
        std::string Content;
        std::string BtnText;
        std::vector<std::pair<std::string, std::string>> Protocols; // label, address
    };

    // SDK start-up (runs once however often it is called) and the consent dialog; the callback runs on
    // acceptance, or at once when it was accepted before.
    std::function<void()> SdkInit;
    std::function<void(const PrivacyRequest&, Action onAccepted)> ShowPrivacy;

    // The game's bundle manager. Empty slots fall back to the engine's bundle database: Init does
    // nothing, LoadBundleAsync starts an engine load, IsLoadAseetBundle asks whether one is pending,
    // LoadTemplate instantiates "bundle:asset".
    std::function<void()> BundleInit;
    std::function<void(const std::string& bundle)> LoadBundleAsync;
    std::function<bool()> IsLoadAseetBundle;
    std::function<bool(const std::string& bundle, const std::string& asset)> HasTemplate;
    std::function<engine::GameObject*(const std::string& bundle, const std::string& asset,
                                      engine::GameObject* parent)>
        InstantiateTemplate;

    // Managers started by Init after the window manager, in this order.
    std::function<void()> SoundManagerInit;
    std::function<void()> LanguageManagerInit;

    // Sound and texts. PlayEffect: nothing while empty. GetText: empty text while empty.
    std::function<void(const std::string& name)> PlayEffect;
    std::function<void(float pitch)> SetSoundPitch;
    std::function<std::string(const std::string& id)> GetText;

    // In-scene controls and the confirm dialog (window classes built elsewhere).
    std::function<void()> CommonHideSkipBtn;
    std::function<void()> CommonHideGamesArePlayed;
    std::function<void()> ShowGoldNotEnough;
    // Closes the newest pop-up; re-applies every language-id text under a root.
    std::function<void()> ClosePop;
    std::function<void(engine::GameObject* root)> RefreshTextIds;

    [[nodiscard]] static ShellServices& Get();
    // Empties every slot (tests, a fresh start).
    static void Reset();
    // Sets the empty slots that the SDK host and the game's bundle, sound and language managers serve.
    static void InstallGameManagers();

    // Callers use these: each copes with an empty slot.
    static void CallSdkInit();
    static void CallShowPrivacy(const PrivacyRequest& request, Action onAccepted);
    static void CallBundleInit();
    static void CallLoadBundleAsync(const std::string& bundle);
    [[nodiscard]] static bool CallIsLoadAseetBundle();
    [[nodiscard]] static bool CallHasTemplate(const std::string& bundle, const std::string& asset);
    static engine::GameObject* CallInstantiateTemplate(const std::string& bundle, const std::string& asset,
                                                       engine::GameObject* parent);
    static void CallPlayEffect(const std::string& name);
    [[nodiscard]] static std::string CallGetText(const std::string& id);
    static void Run(const Action& slot);
};
