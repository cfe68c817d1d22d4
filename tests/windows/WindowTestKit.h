#pragma once
// The real root canvas with the shipped language table and pictures, as a real run has them by the time
// a window opens.
#include "engine/testing/Harness.h"
#include "shell/AssetBundleManager.h"
#include "shell/LanguageManager.h"
#include "ui/UiTestSupport.h"

namespace vktest {

inline void LoadWindowContent(engine::testing::Harness& h) {
    if (AssetBundleManager* bundles = AssetBundleManager::Instance()) {
        bundles->LoadAssetBundleAsync(AssetBundleNames::vk_gamedatas);
        bundles->LoadAssetBundleAsync(AssetBundleNames::vk_textures);
        for (int frame = 0; frame < 20 && bundles->IsLoadAseetBundle(); ++frame) {
            h.StepFrames(1);
        }
    }
    LanguageManager::Instance()->Init();
}

// The root canvas with that content loaded, in a language (1 to 4).
struct WindowCanvas : RootCanvas {
    explicit WindowCanvas(int language = 1) {
        if (root) {
            LoadWindowContent(*h);
            GameDataManager::SetLanguage(language);
        }
    }
};

} // namespace vktest
