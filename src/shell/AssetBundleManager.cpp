/*
 * Tracks asset bundles by name in two maps, one for recorded bundles and one for background
 * requests. Update moves finished requests into the first map, and asset look-ups consult only
 * that one. A recorded bundle pointer can be null when the load failed, so look-ups test the entry
 * and the pointer separately. Asset and scene operations wrap engine requests, are polled through
 * IsDown, and run their callback at most once. Init has to come before a load that needs
 * dependencies, since it supplies the manifest.
 */
#include "shell/AssetBundleManager.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "shell/ContentNames.h"
#include "shell/GameManagerHost.h"

std::string_view AssetBundleNameOf(AssetBundleNames name) {
    switch (name) {
    case AssetBundleNames::vk_gamedatas:
        return ContentNames::kGameDatasBundle;
    case AssetBundleNames::vk_textures:
        return ContentNames::kTexturesBundle;
    case AssetBundleNames::vk_sounds:
        return ContentNames::kSoundsBundle;
    case AssetBundleNames::vk_others:
        return ContentNames::kOthersBundle;
    case AssetBundleNames::vk_prefabs:
        return ContentNames::kPrefabsBundle;
    }
    // Reached only by a value outside the listed enumerators. Leaving out a default case lets the
    // compiler warn when a new enumerator has no name here.
    return {};
}

engine::WaitUntil LoadOperationBase::Wait() {
    // The closure holds a shared_ptr to the operation, which keeps it alive until the wait is over
    // even if the caller drops its own. The operation must already be owned by a shared_ptr, or
    // shared_from_this throws.
    std::shared_ptr<LoadOperationBase> self = shared_from_this();
    return engine::WaitUntil{[self] { return !self->MoveNext(); }};
}

// Polling drives the callback: it runs inside the first call that finds the request done, not at
// the moment loading ends. A null request counts as done and runs no callback.
bool LoadAssetOperation::IsDown() {
    if (!m_Request || !m_Request->IsDone()) {
        return m_Request == nullptr;
    }
    if (!m_CalledBack) {
        // Set before the call, so a callback that asks IsDown again does not start itself a second
        // time.
        m_CalledBack = true;
        if (m_CallBack) {
            m_CallBack(m_Request->GetAsset());
        }
    }
    return true;
}

float LoadAssetOperation::GetPrograss() {
    // A missing request reads as complete, in line with IsDown.
    return m_Request ? m_Request->Progress() : 1.f;
}

std::shared_ptr<engine::Asset> LoadAssetOperation::LoadedAsset() const {
    return m_Request ? m_Request->GetAsset() : nullptr;
}

// The scene load starts right here in the initializer list, but the callback still depends on
// someone polling IsDown.
LoadLevelOperation::LoadLevelOperation(const std::string& sceneName, engine::LoadSceneMode mode,
                                       std::function<void()> callBack)
    : m_Request(engine::SceneLoader::LoadAsync(sceneName, mode)), m_CallBack(std::move(callBack)) {}

bool LoadLevelOperation::IsDown() {
    if (!m_Request || !m_Request->IsDone()) {
        return m_Request == nullptr;
    }
    if (!m_CalledBack) {
        m_CalledBack = true;
        if (m_CallBack) {
            m_CallBack();
        }
    }
    return true;
}

float LoadLevelOperation::GetPrograss() {
    return m_Request ? m_Request->Progress() : 1.f;
}

void AssetBundleManager::Reflect(engine::TypeBuilder<AssetBundleManager>& t) {
    t.Method("UnloadMission", &AssetBundleManager::UnloadMission);
    t.Method("SwitchChapter", &AssetBundleManager::SwitchChapter);
}

AssetBundleManager* AssetBundleManager::Instance() {
    return FindOrAddOnGameManager(m_Instance, ContentNames::kAssetBundleManagerObject);
}

std::string AssetBundleManager::GetPlatformName() {
    return engine::Application::PlatformName();
}

// The manifest is borrowed from the database, not copied, so it has to outlive its use here.
void AssetBundleManager::Init() {
    engine::AssetDatabase& db = engine::AssetDatabase::Get();
    m_LoadingAssetPath = db.BundleFolder() + "/";
    m_AssetBundleManifest = &db.Manifest();
}

// Only the entry is tested, so true is also returned for a bundle whose load failed; the caller
// has to check m_AssetBundle. The pointer in out refers into the map and dangles once that entry
// is unloaded.
bool AssetBundleManager::GetLoadedAssetBundle(const std::string& AssetBundleName, LoadedAssetBundle*& out) {
    auto it = m_LoadedAssetBundles.find(AssetBundleName);
    out = it == m_LoadedAssetBundles.end() ? nullptr : &it->second;
    return out != nullptr;
}

bool AssetBundleManager::IsKnown(const std::string& name) const {
    return m_LoadedAssetBundles.count(name) > 0 || m_AssetBundleRequests.count(name) > 0;
}

void AssetBundleManager::Record(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle) {
    m_LoadedAssetBundles.insert_or_assign(name, LoadedAssetBundle(std::move(bundle)));
}

// Callers asking for the same name share one running request. From the first exit, null means the
// name is already recorded and there is nothing to wait for.
std::shared_ptr<engine::AssetBundleRequest> AssetBundleManager::LoadAssetBundleAsync(AssetBundleNames name) {
    std::string key(AssetBundleNameOf(name));
    if (m_LoadedAssetBundles.count(key) > 0) {
        return nullptr;
    }
    if (auto it = m_AssetBundleRequests.find(key); it != m_AssetBundleRequests.end()) {
        return it->second;
    }
    auto request = engine::AssetDatabase::Get().LoadBundleAsync(key);
    m_AssetBundleRequests[key] = request;
    return request;
}

void AssetBundleManager::LoadAssetBundle(AssetBundleNames name) {
    LoadAssetBundleFile(std::string(AssetBundleNameOf(name)));
}

void AssetBundleManager::LoadAssetBundleFile(const std::string& abName) {
    // A name still loading in the background is known too, so after this return the bundle may be
    // unavailable until Update collects it. A recorded failure also counts as known and is not
    // tried again until it is unloaded.
    if (IsKnown(abName)) {
        return;
    }
    Record(abName, engine::AssetDatabase::Get().LoadBundle(abName));
}

void AssetBundleManager::LoadAssetBundleName(const std::string& assetBundleName) {
    LoadAssetBundleFile(assetBundleName);
}

void AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName) {
    // Lower case serves both the manifest query and the map key, so "Ui" and "ui" share one entry.
    // LoadAssetBundleName takes its name as given.
    std::string lower = engine::ToLowerAscii(assetBundleName);
    // Dependencies are loaded before the bundle that needs them. Before Init there is no manifest,
    // and only the bundle itself is loaded.
    if (m_AssetBundleManifest) {
        for (const std::string& dependency : m_AssetBundleManifest->GetAllDependencies(lower)) {
            LoadAssetBundleFile(dependency);
        }
    }
    LoadAssetBundleFile(lower);
}

std::shared_ptr<engine::Asset> AssetBundleManager::Find(const std::string& bundleName,
                                                        const std::string& assetName, engine::AssetKind kind,
                                                        bool notLoadedIsError) {
    // The two failures are told apart: for a name that is not recorded the caller chooses between
    // error and info, while a recorded bundle with a null pointer is logged as an error.
    auto it = m_LoadedAssetBundles.find(bundleName);
    if (it == m_LoadedAssetBundles.end()) {
        std::string line = std::string(ContentNames::kLogNoAssetHead) + "\"" + assetName + "\"" +
                           std::string(ContentNames::kLogNoAssetTail) + bundleName;
        if (notLoadedIsError) {
            engine::Log::Error(line);
        } else {
            engine::Log::Info(line);
        }
        return nullptr;
    }
    const auto& bundle = it->second.m_AssetBundle;
    if (!bundle) {
        engine::Log::Error("asset '" + assetName + "' asked of bundle '" + bundleName +
                           "', which did not load; it reads null");
        return nullptr;
    }
    // A bundle that did not load logs the request itself; a missing asset is the caller's to report.
    return bundle->LoadAsset(assetName, kind);
}

std::shared_ptr<engine::Asset> AssetBundleManager::FindByName(const std::string& bundleName,
                                                              const std::string& assetName,
                                                              engine::AssetKind kind) {
    // The bundle name is lowered to match the keys LoadAssetBundle stores; the asset name keeps
    // its case. The false makes an unrecorded bundle an info line.
    return Find(engine::ToLowerAscii(bundleName), assetName, kind, false);
}

std::shared_ptr<LoadAssetOperationBase> AssetBundleManager::StartAssetLoad(AssetBundleNames bundle,
                                                                           const std::string& assetName,
                                                                           engine::AssetKind kind,
                                                                           LoadFinishCallBack callBack) {
    auto it = m_LoadedAssetBundles.find(std::string(AssetBundleNameOf(bundle)));
    // Unlike Find, this logs nothing. With no operation created, the callback is dropped and does
    // not run, so the caller has to test for null.
    if (it == m_LoadedAssetBundles.end() || !it->second.m_AssetBundle) {
        return nullptr;
    }
    return std::make_shared<LoadAssetOperation>(it->second.m_AssetBundle->LoadAssetAsync(assetName, kind),
                                                std::move(callBack));
}

std::shared_ptr<engine::AudioClip> AssetBundleManager::GetAudioClip(const std::string& soundName) {
    AssetBundleManager* m = Instance();
    return m ? m->LoadAsset<engine::AudioClip>(AssetBundleNames::vk_sounds, soundName) : nullptr;
}

std::shared_ptr<engine::TemplateAsset> AssetBundleManager::GetPrefabs(const std::string& name) {
    AssetBundleManager* m = Instance();
    return m ? m->LoadAsset<engine::TemplateAsset>(AssetBundleNames::vk_prefabs, name) : nullptr;
}

std::shared_ptr<engine::Sprite> AssetBundleManager::GetSprite(const std::string& spriteName) {
    AssetBundleManager* m = Instance();
    return m ? m->LoadAsset<engine::Sprite>(AssetBundleNames::vk_textures, spriteName) : nullptr;
}

// Only recorded bundles are released. Requests still running stay in their own map, and Update
// records them when they finish.
void AssetBundleManager::UnloadAll(bool unloadAllLoadedObjects) {
    engine::AssetDatabase& db = engine::AssetDatabase::Get();
    for (const auto& [name, loaded] : m_LoadedAssetBundles) {
        db.UnloadBundle(name, unloadAllLoadedObjects);
        if (loaded.m_AssetBundle) {
            loaded.m_AssetBundle->Unload(unloadAllLoadedObjects); // also one the database did not know
        }
    }
    m_LoadedAssetBundles.clear();
}

void AssetBundleManager::Unload() {
    UnloadAll(false);
}

void AssetBundleManager::UnloadForce() {
    UnloadAll(true);
}

void AssetBundleManager::UnloadUnusedAssets() {
    engine::AssetDatabase::Get().UnloadUnusedAssets();
}

void AssetBundleManager::UnloadMission() {
    engine::AssetDatabase& db = engine::AssetDatabase::Get();
    // Names are copied out first, because erasing an entry inside the range-for would invalidate
    // the loop's iterator. The copies also stay valid after their map keys are gone.
    std::vector<std::string> chapterBundles;
    for (const auto& [name, loaded] : m_LoadedAssetBundles) {
        if (name.find(ContentNames::kChapterMark) != std::string::npos) {
            chapterBundles.push_back(name);
        }
    }
    for (const std::string& name : chapterBundles) {
        // Not compared with end(), since each name was just taken from this same map.
        auto it = m_LoadedAssetBundles.find(name);
        db.UnloadBundle(name, true);
        if (it->second.m_AssetBundle) {
            it->second.m_AssetBundle->Unload(true);
        }
        m_LoadedAssetBundles.erase(it);
    }
    // Comes last, once the manager has dropped its own references to the chapter bundles.
    db.UnloadUnusedAssets();
}

// Unloading has to come first: a new bundle whose name holds the chapter mark would be removed
// again if it were loaded before. It also means that such bundles are loaded afresh when switching
// to the current chapter, not skipped as known.
void AssetBundleManager::SwitchChapter(int chapter) {
    UnloadMission();
    LoadAssetBundleName(PrefabChapterName(chapter));
    LoadAssetBundleName(TexturesChapterName(chapter));
}

std::string AssetBundleManager::PrefabChapterName(int chapter) {
    // The number is not padded, so chapter 3 appends "3" and chapter 12 appends "12".
    return std::string(ContentNames::kPrefabChapterPrefix) + std::to_string(chapter);
}

std::string AssetBundleManager::TexturesChapterName(int chapter) {
    return std::string(ContentNames::kTexturesChapterPrefix) + std::to_string(chapter);
}

// A snapshot of the recorded names, including bundles that failed to load but not requests still
// running.
std::vector<std::string> AssetBundleManager::LoadedBundleNames() const {
    std::vector<std::string> names;
    for (const auto& [name, loaded] : m_LoadedAssetBundles) {
        names.push_back(name);
    }
    return names;
}

// Has to run regularly for background loads to become usable: until a finished request is
// collected here, look-ups treat its bundle as not loaded.
void AssetBundleManager::Update() {
    std::vector<std::string> collected;
    for (const auto& [name, request] : m_AssetBundleRequests) {
        if (request && request->IsDone()) {
            // Recorded even when the request yields no bundle, so a later look-up reports the
            // failed load and not an unknown name.
            Record(name, request->Bundle());
            collected.push_back(name);
        }
    }
    // The requests go only after Record has stored their names, so IsKnown holds for them
    // throughout.
    for (const std::string& name : collected) {
        m_AssetBundleRequests.erase(name);
    }
}
