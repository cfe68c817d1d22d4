#pragma once
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneLoad.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetBundleManifest;
class AudioClip;
template <typename T>
class TypeBuilder;
} // namespace engine

// The five bundles loaded at start-up; each value's name is the bundle's file name.
enum class AssetBundleNames {
    vk_gamedatas = 0,
    vk_textures = 1,
    vk_sounds = 2,
    vk_others = 3,
    vk_prefabs = 4
};
inline constexpr std::array<AssetBundleNames, 5> kAllAssetBundleNames = {
    AssetBundleNames::vk_gamedatas, AssetBundleNames::vk_textures, AssetBundleNames::vk_sounds,
    AssetBundleNames::vk_others, AssetBundleNames::vk_prefabs};
[[nodiscard]] std::string_view AssetBundleNameOf(AssetBundleNames name);

// A bundle the manager holds. A file that did not load gives a bundle that is not valid: it holds
// nothing and every request on it logs and reads null.
class LoadedAssetBundle {
public:
    explicit LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> bundle)
        : m_AssetBundle(std::move(bundle)) {}
    std::shared_ptr<engine::AssetBundle> m_AssetBundle;
};

using LoadFinishCallBack = std::function<void(std::shared_ptr<engine::Asset>)>;

// A wait handle over one asynchronous load, for a routine: `co_await operation->Wait();`.
class LoadOperationBase : public std::enable_shared_from_this<LoadOperationBase> {
public:
    virtual ~LoadOperationBase() = default;
    // One step of the waiting task: true while the load runs, so the task keeps waiting.
    virtual bool MoveNext() { return !IsDown(); }
    virtual void Reset() {}
    [[nodiscard]] virtual bool IsDown() = 0;
    [[nodiscard]] virtual float GetPrograss() = 0;
    [[nodiscard]] float Current() { return GetPrograss(); }
    // Resumes the routine in the first step that finds the load finished.
    [[nodiscard]] engine::WaitUntil Wait();
};

class LoadAssetOperationBase : public LoadOperationBase {
public:
    // The loaded asset when it is a T; null while loading and for anything else.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> GetAsset() const {
        return std::dynamic_pointer_cast<T>(LoadedAsset());
    }

protected:
    [[nodiscard]] virtual std::shared_ptr<engine::Asset> LoadedAsset() const = 0;
};

class LoadAssetOperation final : public LoadAssetOperationBase {
public:
    LoadAssetOperation(std::shared_ptr<engine::AssetRequest> request, LoadFinishCallBack callBack)
        : m_Request(std::move(request)), m_CallBack(std::move(callBack)) {}
    // False while the request runs. The first call that finds it finished runs the callback (once,
    // however often the operation is asked afterwards).
    [[nodiscard]] bool IsDown() override;
    [[nodiscard]] float GetPrograss() override;

    std::shared_ptr<engine::AssetRequest> m_Request;
    LoadFinishCallBack m_CallBack;

protected:
    [[nodiscard]] std::shared_ptr<engine::Asset> LoadedAsset() const override;

private:
    bool m_CalledBack = false;
};

// A scene load as a wait handle. The game makes none; it is here for content that switches scenes.
class LoadLevelOperation final : public LoadOperationBase {
public:
    // Starts the load; the scene arrives in a later frame.
    LoadLevelOperation(const std::string& sceneName, engine::LoadSceneMode mode,
                       std::function<void()> callBack);
    // False while the load runs. The first call that finds it finished runs the callback (once, however
    // often the operation is asked afterwards), also when the scene was missing.
    [[nodiscard]] bool IsDown() override;
    [[nodiscard]] float GetPrograss() override;

    std::shared_ptr<engine::SceneLoadRequest> m_Request;
    std::function<void()> m_CallBack;

private:
    bool m_CalledBack = false;
};

// Loads the game's bundles from the platform folder and hands out their assets by bundle and name.
// The five fixed bundles load asynchronously at start-up and become available when the per-frame
// collection sees them finished; chapter bundles ("vk_prefabchapter"N, "vk_textureschapter"N) load
// synchronously and are swapped whenever the player switches chapter. Assets are shared handles, so
// unloading a chapter never invalidates a sprite that an image or a bag row still shows.
// Main thread only.
class AssetBundleManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AssetBundleManager>& t);

    // Made on first use, on the game manager's object when there is one, else on a persistent object of
    // its own. Null (logged) while no scene runs.
    [[nodiscard]] static AssetBundleManager* Instance();
    // The bundle folder name of this build: "Linux".
    [[nodiscard]] static std::string GetPlatformName();

    // Finds the bundle folder and reads the platform manifest (a missing one is logged, and bundles
    // then load without dependencies).
    void Init();

    // True while an asynchronous bundle load has not been collected yet.
    [[nodiscard]] bool IsLoadAseetBundle() const { return !m_AssetBundleRequests.empty(); }
    // By the exact name the bundle was requested under.
    bool GetLoadedAssetBundle(const std::string& AssetBundleName, LoadedAssetBundle*& out);

    // Null when the bundle is loaded; the pending request when a load is under way; else starts one.
    std::shared_ptr<engine::AssetBundleRequest> LoadAssetBundleAsync(AssetBundleNames name);
    // Synchronous forms: loaded or pending names are left alone.
    void LoadAssetBundle(AssetBundleNames name);
    void LoadAssetBundleFile(const std::string& abName);
    // The name as given (chapter bundles).
    void LoadAssetBundleName(const std::string& assetBundleName);
    // Lower-cased, after every dependency the manifest lists for it, in the manifest's order.
    void LoadAssetBundle(const std::string& assetBundleName);

    // Null when the bundle has no such asset; null and an error line when the bundle is not loaded.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> LoadAsset(AssetBundleNames AssetBundleName,
                                               const std::string& AssetName) {
        return std::dynamic_pointer_cast<T>(
            Find(std::string(AssetBundleNameOf(AssetBundleName)), AssetName, engine::KindOfAsset<T>(), true));
    }
    // The bundle name is lower-cased first; a bundle that is not loaded gives an information line.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> LoadAsset(const std::string& AssetBundleName,
                                               const std::string& AssetName) {
        return std::dynamic_pointer_cast<T>(FindByName(AssetBundleName, AssetName, engine::KindOfAsset<T>()));
    }
    // Null, silently, when the bundle is not loaded.
    template <typename T>
    [[nodiscard]] std::shared_ptr<LoadAssetOperationBase> LoadAssetAsync(AssetBundleNames AssetBundleName,
                                                                         const std::string& AssetName,
                                                                         LoadFinishCallBack CallBack = {}) {
        return StartAssetLoad(AssetBundleName, AssetName, engine::KindOfAsset<T>(), std::move(CallBack));
    }

    [[nodiscard]] static std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& soundName);
    [[nodiscard]] static std::shared_ptr<engine::TemplateAsset> GetPrefabs(const std::string& name);
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetSprite(const std::string& spriteName);

    // Every loaded bundle goes, keeping (Unload) or dropping (UnloadForce) the assets taken from them.
    void Unload();
    void UnloadForce();
    // Frees every asset nothing holds any more.
    void UnloadUnusedAssets();
    // Drops every loaded bundle whose name holds "chapter", then sweeps unused assets.
    void UnloadMission();
    // The chapter switch: UnloadMission, then the chapter's template and texture bundles, synchronously.
    void SwitchChapter(int chapter);

    // "vk_prefabchapter"N and "vk_textureschapter"N.
    [[nodiscard]] static std::string PrefabChapterName(int chapter);
    [[nodiscard]] static std::string TexturesChapterName(int chapter);

    // Names of the loaded bundles as requested, sorted.
    [[nodiscard]] std::vector<std::string> LoadedBundleNames() const;
    [[nodiscard]] const std::string& LoadingAssetPath() const { return m_LoadingAssetPath; }

protected:
    // Collects the asynchronous loads that finished.
    void Update() override;

private:
    [[nodiscard]] bool IsKnown(const std::string& name) const;
    void Record(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle);
    [[nodiscard]] std::shared_ptr<engine::Asset> Find(const std::string& bundleName,
                                                      const std::string& assetName, engine::AssetKind kind,
                                                      bool notLoadedIsError);
    [[nodiscard]] std::shared_ptr<engine::Asset>
    FindByName(const std::string& bundleName, const std::string& assetName, engine::AssetKind kind);
    [[nodiscard]] std::shared_ptr<LoadAssetOperationBase> StartAssetLoad(AssetBundleNames bundle,
                                                                         const std::string& assetName,
                                                                         engine::AssetKind kind,
                                                                         LoadFinishCallBack callBack);
    void UnloadAll(bool unloadAllLoadedObjects);

    static inline engine::Ref<AssetBundleManager> m_Instance;
    std::string m_LoadingAssetPath;
    const engine::AssetBundleManifest* m_AssetBundleManifest = nullptr; // owned by the asset database
    std::map<std::string, LoadedAssetBundle> m_LoadedAssetBundles;
    std::map<std::string, std::shared_ptr<engine::AssetBundleRequest>> m_AssetBundleRequests;
};
