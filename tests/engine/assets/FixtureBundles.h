#pragma once
// The fixture bundles most asset and audio tests read: tests/fixtures/bundles/fx_basic (every kind of
// asset, depends on fx_shared) and fx_shared (one text), built once per test program by the real vkbundle.
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace vktest {

inline const engine::testing::BundleFixtures& BasicBundles() {
    static const engine::testing::BundleFixtures fx(
        VK_BUILD_DIR "/vkbundle", VK_SOURCE_DIR "/tests/fixtures/bundles", {"fx_basic", "fx_shared"});
    return fx;
}

// Harness options reading bundles from `assetsDir`.
inline engine::testing::HarnessOptions WithAssets(std::string assetsDir) {
    engine::testing::HarnessOptions o;
    o.assetsDir = std::move(assetsDir);
    return o;
}

} // namespace vktest
