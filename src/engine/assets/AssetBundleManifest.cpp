/*
 * Turns the platform manifest's JSON into a map from lower-case bundle name to the names it
 * depends on, and answers questions about that map. FromJson fills it once and keeps what it can
 * of a damaged manifest. The lookups lower-case their argument to match the keys, so callers may
 * write names in any case. The full dependency list comes from a depth-first walk of the map in
 * Collect.
 */
#include "engine/assets/AssetBundleManifest.h"

#include "engine/assets/BundleFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(const Json& j, const std::string& where) {
    auto m = std::make_shared<AssetBundleManifest>();
    m->name = std::string(bundle_format::kPlatformManifestAsset);
    auto bundles = j.is_object() ? j.find("bundles") : j.end();
    if (!j.is_object() || bundles == j.end() || !bundles->is_object()) {
        Log::Error("bundle manifest in " + where + " has no \"bundles\" object; it lists no bundle");
        return m;
    }
    for (auto it = bundles->begin(); it != bundles->end(); ++it) {
        // The entry is made before its list is checked, so a bundle with missing or bad
        // dependencies still counts as known, with none. Keys that differ only in case share one
        // entry and their lists are joined.
        std::vector<std::string>& deps = m->m_dependencies[ToLowerAscii(it.key())];
        const Json& e = it.value();
        auto d = e.is_object() ? e.find("dependencies") : e.end();
        if (!e.is_object() || d == e.end()) {
            continue;
        }
        if (!d->is_array()) {
            Log::Warning("dependencies of bundle " + it.key() + " in " + where +
                         " are not a list; none are used");
            continue;
        }
        for (const Json& v : *d) {
            if (v.is_string()) {
                deps.push_back(ToLowerAscii(v.get<std::string>()));
            } else {
                Log::Warning("a dependency of bundle " + it.key() + " in " + where +
                             " is not a name; it is skipped");
            }
        }
    }
    return m;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& [key, deps] : m_dependencies) {
        out.push_back(key);
    }
    return out;
}

bool AssetBundleManifest::Contains(std::string_view bundleName) const {
    return m_dependencies.count(ToLowerAscii(bundleName)) > 0;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
    auto it = m_dependencies.find(ToLowerAscii(bundleName));
    return it == m_dependencies.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
    std::vector<std::string> out;
    std::vector<std::string> path;
    Collect(ToLowerAscii(bundleName), out, path);
    return out;
}

// Adds a bundle after everything it needs. `path` is the chain from the bundle asked about down to
// this one, so a name already on it closes a cycle; a name in `out` is already placed. If a needs
// b and c, and b needs c, the walk adds c, then b, and skips the second c.
void AssetBundleManifest::Collect(const std::string& bundleName, std::vector<std::string>& out,
                                  std::vector<std::string>& path) const {
    if (std::find(path.begin(), path.end(), bundleName) != path.end() ||
        std::find(out.begin(), out.end(), bundleName) != out.end()) {
        return;
    }
    path.push_back(bundleName);
    auto it = m_dependencies.find(bundleName);
    // A name the manifest does not list has no dependencies to follow, but is still added when
    // another bundle needs it.
    if (it != m_dependencies.end()) {
        for (const std::string& dep : it->second) {
            Collect(dep, out, path);
        }
    }
    // Popped before the test below, so `path` is empty there just for the bundle the walk began
    // with.
    path.pop_back();
    if (!path.empty()) { // the bundle asked about is no dependency of itself
        out.push_back(bundleName);
    }
}

} // namespace engine
