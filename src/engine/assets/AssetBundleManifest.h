#pragma once
#include "engine/assets/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform manifest: every bundle built for this platform and the bundles each one needs first.
// Lives as the asset "AssetBundleManifest" in the bundle named like the platform folder.
class AssetBundleManifest final : public Asset {
public:
    [[nodiscard]] AssetKind Kind() const override { return AssetKind::Other; }

    // {"bundles": {"<name>": {"dependencies": [..]}}}; bad entries are logged (naming `where`) and skipped.
    [[nodiscard]] static std::shared_ptr<AssetBundleManifest> FromJson(const Json& j,
                                                                       const std::string& where);

    [[nodiscard]] std::vector<std::string> GetAllAssetBundles() const;
    [[nodiscard]] bool Contains(std::string_view bundleName) const;
    // As listed in the bundle's settings.
    [[nodiscard]] std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
    // Every bundle reached through dependencies, each once, a dependency before the bundles that need it.
    // Cycles are cut where they close.
    [[nodiscard]] std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;

private:
    void Collect(const std::string& bundleName, std::vector<std::string>& out,
                 std::vector<std::string>& path) const;
    std::map<std::string, std::vector<std::string>> m_dependencies;
};

} // namespace engine
