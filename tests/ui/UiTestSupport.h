#pragma once
// The real root canvas from the built prefab bundle, on a headless harness.
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "shell/AssetBundleManager.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/SoundManager.h"
#include "ui/UIRoot.h"

#include <memory>
#include <string>
#include <vector>

namespace vktest {

// Starts the save store, the sounds and the root canvas on a harness, as a real run does; again after
// Harness::Restart. The root canvas, or null when its template did not load.
inline UIRoot* StartRootCanvas(engine::testing::Harness& h) {
    GameDataHooks::Reset();
    GameDataManager::Init();
    // The effects play from the game's sound bundle through its bundle manager, as in a real run.
    if (AssetBundleManager* bundles = AssetBundleManager::Instance()) {
        bundles->Init();
        bundles->LoadAssetBundleAsync(AssetBundleNames::vk_sounds);
        for (int frame = 0; frame < 10 && bundles->IsLoadAseetBundle(); ++frame) {
            h.StepFrames(1);
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Init();
    }
    (void)engine::AssetDatabase::Get().LoadBundle("vk_prefabs");
    engine::GameObject* obj = engine::AssetDatabase::Get().Instantiate("vk_prefabs:UIRoot");
    UIRoot* root = obj ? obj->GetComponent<UIRoot>() : nullptr;
    if (root) {
        root->Init();
    }
    return root;
}

struct RootCanvas {
    explicit RootCanvas(int width = 1136, int height = 640) {
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        o.screenWidth = width;
        o.screenHeight = height;
        h = std::make_unique<engine::testing::Harness>(o);
        engine::Application::SetScreenSize(width, height);
        root = StartRootCanvas(*h);
    }
    ~RootCanvas() { GameDataHooks::Reset(); }

    // The clips the audio backend was asked to play, oldest first.
    [[nodiscard]] std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const engine::AudioEvent& e : engine::AudioSystem::Get().Recorded()) {
            if (e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot) {
                out.push_back(e.clip);
            }
        }
        return out;
    }

    std::unique_ptr<engine::testing::Harness> h;
    UIRoot* root = nullptr;
};

inline constexpr const char* kRegion = "UIRoot(Clone)/Region/";

} // namespace vktest
