#pragma once
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's bundles: loads them by name from the platform folder "<assetsDir>/Linux", keeps the
// loaded ones by name (names ignore ASCII case; files are lower case), resolves template references
// "bundle:asset", pumps asynchronous loads once per frame and sweeps assets nobody holds any more.
//
// A missing or damaged bundle file is logged and recorded as loaded but empty, so waiting code goes on.
// Bundles opened straight through AssetBundle (not by name here) are known too: references resolve
// against them and the sweep covers them, as long as someone holds them.
class AssetDatabase final : public EngineService {
public:
    AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;
    ~AssetDatabase() override;

    // The current engine's database.
    [[nodiscard]] static AssetDatabase& Get();

    // "<assetsDir>/Linux".
    [[nodiscard]] std::string BundleFolder() const;
    // The file of a bundle; empty (and logged) for a name that is not a plain file name.
    [[nodiscard]] std::string BundlePath(std::string_view bundleName) const;
    // Read on first use from the platform manifest bundle "<assetsDir>/Linux/Linux"; when that is missing
    // the manifest is empty (logged once) and bundles load without dependencies.
    [[nodiscard]] const AssetBundleManifest& Manifest();

    // Synchronous; the bundle already loaded under that name when there is one (a pending asynchronous
    // load of it is finished now). Never null.
    std::shared_ptr<AssetBundle> LoadBundle(std::string_view bundleName);
    // The same request while one is pending; a finished one when the bundle is already loaded.
    std::shared_ptr<AssetBundleRequest> LoadBundleAsync(std::string_view bundleName);
    // Loads what the manifest lists for the bundle first (in dependency order), then the bundle.
    std::shared_ptr<AssetBundle> LoadBundleWithDependencies(std::string_view bundleName);

    [[nodiscard]] std::shared_ptr<AssetBundle> FindBundle(std::string_view bundleName);
    [[nodiscard]] bool IsLoaded(std::string_view bundleName) { return FindBundle(bundleName) != nullptr; }
    [[nodiscard]] bool IsPending(std::string_view bundleName) const;
    // Lower-case names, sorted.
    [[nodiscard]] std::vector<std::string> LoadedBundleNames();

    // Typed lookup in a loaded bundle; null (logged) when the bundle is not loaded.
    [[nodiscard]] std::shared_ptr<Asset> LoadAsset(std::string_view bundleName, std::string_view assetName,
                                                   AssetKind kind = AssetKind::Other);
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> LoadAsset(std::string_view bundleName, std::string_view assetName) {
        return std::dynamic_pointer_cast<T>(LoadAsset(bundleName, assetName, KindOfAsset<T>()));
    }
    // "bundle:asset", or "asset" searched in every loaded bundle in name order. Null when not found.
    [[nodiscard]] std::shared_ptr<Asset> Resolve(std::string_view ref, AssetKind kind);

    // Instantiates the template at `ref` ("bundle:asset"); null and a log line when there is none.
    GameObject* Instantiate(std::string_view ref, const InstantiateOptions& opt = {});

    void UnloadBundle(std::string_view bundleName, bool unloadAllLoadedObjects);
    void UnloadAllBundles(bool unloadAllLoadedObjects);
    // Frees every asset only the database and its bundles still hold. Returns how many went.
    size_t UnloadUnusedAssets();

    // Assets kept decoded by loaded bundles, plus those kept after a bundle unloaded without its objects.
    [[nodiscard]] size_t RetainedAssetCount();

    // Plumbing for bundles and requests.
    void Retain(std::vector<std::shared_ptr<Asset>> assets);
    void Track(const std::shared_ptr<AssetBundle>& bundle);
    void Enqueue(std::shared_ptr<AsyncOperation> op);
    [[nodiscard]] size_t PendingOperations() const { return m_pending.size(); }

private:
    void Pump();
    void Forget(const std::string& lowerName);
    void DropUnloaded();
    // Every live, loaded bundle: the named ones first (by name), then those opened directly.
    [[nodiscard]] std::vector<std::shared_ptr<AssetBundle>> LiveBundles();

    std::map<std::string, std::shared_ptr<AssetBundle>> m_bundles;
    std::map<std::string, std::shared_ptr<AssetBundleRequest>> m_pendingBundles;
    std::vector<std::shared_ptr<AsyncOperation>> m_pending;
    std::vector<std::shared_ptr<Asset>> m_retained;
    std::vector<std::weak_ptr<AssetBundle>> m_opened;
    std::shared_ptr<AssetBundleManifest> m_manifest;
    int m_hook = 0;
};

} // namespace engine
