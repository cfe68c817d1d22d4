#pragma once
#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;

namespace engine {

class AssetBundle;
struct BundleArchive;
class AssetRequest;

// An asynchronous bundle load (AssetBundle::LoadFromFileAsync, AssetDatabase::LoadBundleAsync).
class AssetBundleRequest final : public AsyncOperation {
public:
    // An empty path gives an empty bundle named `name` (the caller has logged why).
    explicit AssetBundleRequest(std::string path, std::string name = {})
        : m_path(std::move(path)), m_name(std::move(name)) {}
    // Null until done; then never null (a missing file gives an invalid, empty bundle).
    [[nodiscard]] std::shared_ptr<AssetBundle> Bundle() const { return m_bundle; }
    [[nodiscard]] const std::string& Path() const { return m_path; }

protected:
    void Run() override;

private:
    friend class AssetDatabase;
    std::string m_path;
    std::string m_name;
    std::shared_ptr<AssetBundle> m_bundle;
    // The database records the bundle here, before completion callbacks run, so they can find it.
    std::function<void(const std::shared_ptr<AssetBundle>&)> m_onLoaded;
};

// One bundle file: a zip archive built by vkbundle. Assets are looked up by name, ignoring ASCII case;
// each asset is decoded once and shared while the bundle is loaded.
//
// A missing or damaged file gives a bundle that is not valid: it was logged (naming the file) once, it
// holds nothing, and every request on it returns null with a log line.
//
// Lifetime: assets are shared_ptr handles. Unloading the bundle drops only the bundle's own references,
// so a sprite or clip someone still holds stays valid. Unload(false) keeps the assets taken so far
// retained by the asset database until its sweep finds them unused; Unload(true) lets them go at once.
//
//   auto bundle = AssetBundle::LoadFromFile(path);
//   std::shared_ptr<Sprite> s = bundle->LoadAsset<Sprite>("door_open");
//   bundle->Unload(true); // s still points at valid pixels
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    struct Token {}; // construction goes through the loaders
    AssetBundle(Token, std::string name, std::string path);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle();

    // Never null.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // `source` names the bundle in log lines and gives its name (the last path part).
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes,
                                                                     const std::string& source);
    [[nodiscard]] static std::shared_ptr<AssetBundleRequest> LoadFromFileAsync(const std::string& path);
    // A bundle that holds nothing, as a failed load gives; nothing is logged.
    [[nodiscard]] static std::shared_ptr<AssetBundle> Empty(std::string name, std::string path = {});

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] const std::string& FilePath() const { return m_path; }
    // False for a missing or damaged file; such a bundle is empty.
    [[nodiscard]] bool IsValid() const { return m_valid; }
    [[nodiscard]] bool IsUnloaded() const { return m_unloaded; }

    [[nodiscard]] bool Contains(std::string_view assetName) const;
    // Names as built, sorted.
    [[nodiscard]] std::vector<std::string> AssetNames() const;
    [[nodiscard]] std::optional<AssetKind> KindOf(std::string_view assetName) const;

    // Null when the bundle has no such asset (not logged: callers decide), when the asset is of another
    // kind than asked for, or when it cannot be decoded (logged). `kind` Other means any kind.
    [[nodiscard]] std::shared_ptr<Asset> LoadAsset(std::string_view assetName,
                                                   AssetKind kind = AssetKind::Other);
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        return std::dynamic_pointer_cast<T>(LoadAsset(assetName, KindOfAsset<T>()));
    }
    // Every asset of a kind (Other: all), in name order.
    [[nodiscard]] std::vector<std::shared_ptr<Asset>> LoadAllAssets(AssetKind kind = AssetKind::Other);

    // Decodes in a later frame.
    [[nodiscard]] std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view assetName,
                                                               AssetKind kind = AssetKind::Other);
    template <typename T>
    [[nodiscard]] std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view assetName) {
        return LoadAssetAsync(assetName, KindOfAsset<T>());
    }

    // Closes the file. Held handles stay valid either way (see the class comment).
    void Unload(bool unloadAllLoadedObjects);

    // Assets this bundle currently keeps decoded.
    [[nodiscard]] size_t RetainedAssetCount() const;
    // Drops decoded assets nobody else holds; returns how many went.
    size_t ReleaseUnreferenced();

private:
    struct Entry {
        std::string name;
        AssetKind kind = AssetKind::Other;
        std::string kindName; // as the manifest writes it
        std::string file;
        Json meta;
        bool refused = false; // points outside the bundle or at nothing
        std::shared_ptr<Asset> loaded;
    };

    void Open(std::shared_ptr<const BundleArchive> archive);
    void Fail(const std::string& why);
    void Close();
    // Tells the current engine's asset database, so references and the sweep reach this bundle.
    void Register();
    bool ReadManifest();
    [[nodiscard]] const Entry* Find(std::string_view assetName) const;
    [[nodiscard]] std::optional<std::string> ReadEntry(const std::string& file) const;
    // Sprites of one page (an atlas, or a lone picture) share it; it decodes when first drawn.
    std::shared_ptr<Asset> LoadSprite(const Entry& e);
    [[nodiscard]] std::string Describe() const;

    std::string m_name;
    std::string m_path;
    bool m_valid = false;
    bool m_unloaded = false;
    // The archive, kept for the bundle's life so entries read on demand (and by pages not yet drawn).
    std::shared_ptr<const BundleArchive> m_archive;
    zip_t* m_zip = nullptr;
    std::vector<Entry> m_entries;                // sorted by name
    std::map<std::string, size_t> m_byLowerName; // ASCII-lower-case name -> entry
    std::map<std::string, std::weak_ptr<TexturePage>> m_pages; // by file
};

// An asynchronous asset load from a bundle.
class AssetRequest final : public AsyncOperation {
public:
    AssetRequest(std::shared_ptr<AssetBundle> bundle, std::string assetName, AssetKind kind)
        : m_bundle(std::move(bundle)), m_name(std::move(assetName)), m_kind(kind) {}
    // Null until done, and when the bundle has no such asset.
    [[nodiscard]] std::shared_ptr<Asset> GetAsset() const { return m_asset; }
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(m_asset);
    }
    [[nodiscard]] const std::string& AssetName() const { return m_name; }

protected:
    void Run() override;

private:
    std::shared_ptr<AssetBundle> m_bundle;
    std::string m_name;
    AssetKind m_kind;
    std::shared_ptr<Asset> m_asset;
};

} // namespace engine
