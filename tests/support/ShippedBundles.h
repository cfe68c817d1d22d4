#pragma once
// The game's own bundles (all but the tables' fixtures) beside a test's fixture bundles, drawn with the
// shipped symbol library and the build's picture cache, for tests and benchmarks that boot the real game
// on chapters of their own.
#include "engine/testing/BundleFixtures.h"

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<engine::testing::BundleFixtures::Source>
ShippedBundlesAnd(std::vector<engine::testing::BundleFixtures::Source> fixtures) {
    std::vector<engine::testing::BundleFixtures::Source> sources{
        {VK_SOURCE_DIR "/assets/bundles", {"vk_gamedatas", "vk_others", "vk_prefabs", "vk_sounds", "vk_textures"}}};
    sources.insert(sources.end(), fixtures.begin(), fixtures.end());
    return sources;
}

// `buildAssets` is the build's assets folder (VK_BUILD_ASSETS).
inline std::vector<std::string> ShippedArtArgs(const std::string& buildAssets) {
    return {"--symbols", VK_SOURCE_DIR "/assets/symbols", "--cache", buildAssets + "/Linux/.svg-cache"};
}

} // namespace testsupport
