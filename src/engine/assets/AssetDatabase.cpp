/*
 * Keeps loaded bundles under lower-case names, finishes asynchronous work once a frame, and finds
 * assets across the bundles. A bundle loaded asynchronously sits in both m_pendingBundles and
 * m_pending until Pump or a synchronous LoadBundle finishes it; its callback then moves the name
 * into m_bundles. Bundles opened directly are known through weak references, and LiveBundles joins
 * both groups for lookups and the sweep. m_retained holds assets handed over through Retain until
 * nobody else uses them.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/BundleFormat.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <algorithm>

namespace engine {
namespace {

// Refuses either slash, a zero byte and the dot names, so a joined path always names an entry
// directly inside the bundle folder.
bool IsPlainFileName(std::string_view n) {
    // The length 3 is given because the set ends in a zero byte, which would otherwise end the
    // string and be left out.
    return !n.empty() && n != "." && n != ".." &&
           n.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Runs first in the frame, so a load started in frame N is seen as done by everything in frame N + 1.
constexpr int kPumpOrder = -1000;

} // namespace

// The frame hook and the asset resolver both capture `this`, so the destructor has to take both
// back. With no current engine no hook is added and m_hook stays 0.
AssetDatabase::AssetDatabase() {
    if (Engine::HasCurrent()) {
        m_hook = Engine::Current().AddHook(
            Engine::Phase::Input, [this](float) { Pump(); }, kPumpOrder);
    }
    SetAssetResolver([this](std::string_view ref, AssetKind kind) { return Resolve(ref, kind); });
}

AssetDatabase::~AssetDatabase() {
    for (auto& [name, req] : m_pendingBundles) {
        req->m_onLoaded = nullptr; // a request someone still holds must not call back into us
    }
    for (auto& op : m_pending) {
        op->Abandon(); // the game quit before these ran (a start-up that stopped half-way)
    }
    // Cleared so that no later reference lookup calls into a destroyed database.
    SetAssetResolver(nullptr);
    if (m_hook && Engine::HasCurrent()) {
        Engine::Current().RemoveHook(m_hook);
    }
}

AssetDatabase& AssetDatabase::Get() {
    return Engine::Current().Service<AssetDatabase>();
}

std::string AssetDatabase::BundleFolder() const {
    return Files::Join(Paths::AssetsDir(), Application::PlatformName());
}

// "Door" gives the file "door" in the bundle folder, while "../door" gives an empty path, which
// callers must test for before loading.
std::string AssetDatabase::BundlePath(std::string_view bundleName) const {
    if (!IsPlainFileName(bundleName)) {
        Log::Error("bundle name '" + std::string(bundleName) +
                   "' is not a plain file name; it is not loaded");
        return {};
    }
    return Files::Join(BundleFolder(), ToLowerAscii(bundleName));
}

const AssetBundleManifest& AssetDatabase::Manifest() {
    if (m_manifest) {
        return *m_manifest;
    }
    std::string path = Files::Join(BundleFolder(), Application::PlatformName());
    if (Files::IsFile(path)) {
        // Opened directly rather than through LoadBundle, so the manifest bundle does not appear
        // among the named bundles.
        auto bundle = AssetBundle::LoadFromFile(path);
        m_manifest = bundle->LoadAsset<AssetBundleManifest>(bundle_format::kPlatformManifestAsset);
        // m_manifest already holds its own reference, so the manifest outlives the bundle it came
        // from.
        bundle->Unload(true);
        if (!m_manifest && bundle->IsValid()) {
            Log::Error("platform manifest bundle " + path + " holds no " +
                       std::string(bundle_format::kPlatformManifestAsset) +
                       "; bundles load without dependencies");
        }
    } else {
        Log::Warning("platform manifest bundle " + path + " is missing; bundles load without dependencies");
    }
    // An empty manifest is stored after a failure too, so later calls return it without touching
    // the file or logging again.
    if (!m_manifest) {
        m_manifest = std::make_shared<AssetBundleManifest>();
    }
    return *m_manifest;
}

// A pending load is looked for first; otherwise the same file would be opened a second time, and
// the pending request would later replace the bundle returned here.
std::shared_ptr<AssetBundle> AssetDatabase::LoadBundle(std::string_view bundleName) {
    std::string lower = ToLowerAscii(bundleName);
    if (auto it = m_pendingBundles.find(lower); it != m_pendingBundles.end()) {
        // Finish runs the callback that erases this map entry, so the request is copied out first
        // and the iterator is not used afterwards.
        auto req = it->second;
        req->Finish(); // records the bundle
        return req->Bundle();
    }
    if (auto b = FindBundle(lower)) {
        return b;
    }
    std::string path = BundlePath(bundleName);
    if (path.empty()) {
        // Not recorded in m_bundles, so a refused name never counts as loaded and is logged again
        // on each try.
        return AssetBundle::Empty(std::string(bundleName));
    }
    auto b = AssetBundle::LoadFromFile(path);
    // A failed load is recorded as well, so a missing file is not opened again until its bundle is
    // unloaded.
    m_bundles[lower] = b;
    return b;
}

std::shared_ptr<AssetBundleRequest> AssetDatabase::LoadBundleAsync(std::string_view bundleName) {
    std::string lower = ToLowerAscii(bundleName);
    if (auto it = m_pendingBundles.find(lower); it != m_pendingBundles.end()) {
        return it->second;
    }
    std::string path = BundlePath(bundleName);
    if (path.empty()) {
        // A refused name still goes through the queue, so its caller waits for completion as with
        // a real load. It is not put in m_pendingBundles, so asking again makes a new request.
        auto req = std::make_shared<AssetBundleRequest>(std::string(), std::string(bundleName));
        Enqueue(req);
        return req;
    }
    auto req = std::make_shared<AssetBundleRequest>(path);
    if (auto loaded = FindBundle(lower)) {
        req->m_bundle = loaded; // already loaded: finish at once with it rather than open the file again
        req->Finish();
        return req;
    }
    // `lower` is captured by value because the callback runs after this function has returned.
    // Removing the pending entry and recording the bundle together keeps a name from being both
    // pending and loaded.
    req->m_onLoaded = [this, lower](const std::shared_ptr<AssetBundle>& bundle) {
        m_pendingBundles.erase(lower);
        m_bundles[lower] = bundle;
    };
    m_pendingBundles[lower] = req;
    Enqueue(req);
    return req;
}

// The results for the dependencies can be ignored because LoadBundle records them in m_bundles,
// which keeps them loaded. LoadBundleAsync does not follow dependencies.
std::shared_ptr<AssetBundle> AssetDatabase::LoadBundleWithDependencies(std::string_view bundleName) {
    for (const std::string& dep : Manifest().GetAllDependencies(bundleName)) {
        LoadBundle(dep);
    }
    return LoadBundle(bundleName);
}

// Whoever holds a bundle can unload it directly, without telling this map. Functions that read
// m_bundles for loaded bundles therefore call this first.
void AssetDatabase::DropUnloaded() {
    std::erase_if(m_bundles, [](const auto& kv) { return !kv.second || kv.second->IsUnloaded(); });
}

std::shared_ptr<AssetBundle> AssetDatabase::FindBundle(std::string_view bundleName) {
    DropUnloaded();
    auto it = m_bundles.find(ToLowerAscii(bundleName));
    return it == m_bundles.end() ? nullptr : it->second;
}

bool AssetDatabase::IsPending(std::string_view bundleName) const {
    return m_pendingBundles.count(ToLowerAscii(bundleName)) > 0;
}

std::vector<std::string> AssetDatabase::LoadedBundleNames() {
    DropUnloaded();
    std::vector<std::string> out;
    for (const auto& [name, b] : m_bundles) {
        out.push_back(name);
    }
    return out;
}

std::shared_ptr<Asset> AssetDatabase::LoadAsset(std::string_view bundleName, std::string_view assetName,
                                                AssetKind kind) {
    auto b = FindBundle(bundleName);
    if (!b) {
        Log::Error("asset '" + std::string(assetName) + "' asked of bundle '" + std::string(bundleName) +
                   "', which is not loaded; it reads null");
        return nullptr;
    }
    return b->LoadAsset(assetName, kind);
}

// Returns strong references in a separate list, so the bundles stay alive while the caller loops,
// even if a load or unload changes the maps meanwhile.
std::vector<std::shared_ptr<AssetBundle>> AssetDatabase::LiveBundles() {
    DropUnloaded();
    std::erase_if(m_opened, [](const std::weak_ptr<AssetBundle>& w) {
        auto b = w.lock();
        return !b || b->IsUnloaded();
    });
    std::vector<std::shared_ptr<AssetBundle>> out;
    for (const auto& [name, b] : m_bundles) {
        out.push_back(b);
    }
    for (const auto& w : m_opened) {
        auto b = w.lock();
        // A bundle can be both named and tracked, and is listed once. The clean-up above leaves no
        // expired entry, so `b` is not null here.
        if (std::find(out.begin(), out.end(), b) == out.end()) {
            out.push_back(std::move(b));
        }
    }
    return out;
}

// Splits at the first colon: "ui:door" looks for door in bundles named ui, while "door" and
// ":door" search every live bundle. An asset of the wrong kind, or one that fails to decode, does
// not end the search; the next bundle is tried.
std::shared_ptr<Asset> AssetDatabase::Resolve(std::string_view ref, AssetKind kind) {
    size_t colon = ref.find(':');
    std::string_view bundleName = colon == std::string_view::npos ? std::string_view() : ref.substr(0, colon);
    std::string_view assetName = colon == std::string_view::npos ? ref : ref.substr(colon + 1);
    for (const auto& b : LiveBundles()) {
        if (!bundleName.empty() && !EqualsIgnoreCase(b->Name(), bundleName)) {
            continue;
        }
        if (b->IsValid() && b->Contains(assetName)) {
            if (auto a = b->LoadAsset(assetName, kind)) {
                return a;
            }
        }
    }
    return nullptr;
}

GameObject* AssetDatabase::Instantiate(std::string_view ref, const InstantiateOptions& opt) {
    auto t = std::dynamic_pointer_cast<TemplateAsset>(Resolve(ref, AssetKind::Template));
    if (!t) {
        Log::Error("template '" + std::string(ref) + "' is in no loaded bundle; nothing is instantiated");
        return nullptr;
    }
    return Templates::Instantiate(t->data, std::string(ref), opt);
}

void AssetDatabase::UnloadBundle(std::string_view bundleName, bool unloadAllLoadedObjects) {
    std::string lower = ToLowerAscii(bundleName);
    if (auto it = m_bundles.find(lower); it != m_bundles.end()) {
        auto b = it->second;
        // Taken out of the map before unloading, with `b` keeping the bundle alive, so a lookup by
        // name during Unload no longer finds it. A load still pending under this name is not
        // cancelled.
        m_bundles.erase(it);
        if (b) {
            b->Unload(unloadAllLoadedObjects);
        }
    }
}

void AssetDatabase::UnloadAllBundles(bool unloadAllLoadedObjects) {
    // The bundles are moved to a local map first, so the loop is unaffected if unloading reaches
    // m_bundles. Bundles opened directly are not in this map and stay loaded.
    auto bundles = std::move(m_bundles);
    m_bundles.clear();
    for (auto& [name, b] : bundles) {
        if (b) {
            b->Unload(unloadAllLoadedObjects);
        }
    }
}

size_t AssetDatabase::UnloadUnusedAssets() {
    size_t total = 0;
    // One asset may hold others (a material its textures), so repeat until a pass frees nothing.
    for (;;) {
        size_t freed = 0;
        for (const auto& b : LiveBundles()) {
            freed += b->ReleaseUnreferenced();
        }
        size_t before = m_retained.size();
        // A count of 1 means m_retained is the last holder. Freeing a material here can bring its
        // texture down to 1, which a later pass then picks up.
        std::erase_if(m_retained, [](const std::shared_ptr<Asset>& a) { return a.use_count() == 1; });
        freed += before - m_retained.size();
        total += freed;
        if (freed == 0) {
            return total;
        }
    }
}

size_t AssetDatabase::RetainedAssetCount() {
    size_t n = m_retained.size();
    for (const auto& b : LiveBundles()) {
        n += b->RetainedAssetCount();
    }
    return n;
}

// Stored as a weak reference, so tracking alone never keeps a directly opened bundle alive.
void AssetDatabase::Track(const std::shared_ptr<AssetBundle>& bundle) {
    if (bundle) {
        m_opened.push_back(bundle);
    }
}

void AssetDatabase::Retain(std::vector<std::shared_ptr<Asset>> assets) {
    for (auto& a : assets) {
        if (a) {
            m_retained.push_back(std::move(a));
        }
    }
}

// Null and finished operations are dropped, as Pump would have nothing to do for them.
void AssetDatabase::Enqueue(std::shared_ptr<AsyncOperation> op) {
    if (op && !op->IsDone()) {
        m_pending.push_back(std::move(op));
    }
}

// An operation started in frame 5 stays queued while the frame count is 5 and is finished in frame
// 6. Operations finished early, as LoadBundle does with a pending request, are simply dropped from
// the queue.
void AssetDatabase::Pump() {
    const std::int64_t frame = Time::FrameCount();
    std::vector<std::shared_ptr<AsyncOperation>> ready;
    std::vector<std::shared_ptr<AsyncOperation>> later;
    for (auto& op : m_pending) {
        if (op->IsDone()) {
            continue;
        }
        (op->StartFrame() < frame ? ready : later).push_back(std::move(op));
    }
    // Must be set before the loop below: callbacks append to m_pending, and a later assignment
    // would throw those new operations away.
    m_pending = std::move(later);
    // Completion callbacks may start new loads; those land in m_pending and wait for the next frame.
    for (auto& op : ready) {
        op->Finish();
    }
}

} // namespace engine
