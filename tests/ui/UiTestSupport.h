#pragma once
// The real root canvas from the built prefab bundle, on a headless harness.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "shell/ShellServices.h"
#include "ui/UIRoot.h"

#include <memory>
#include <string>
#include <vector>

namespace vktest {

struct RootCanvas {
    explicit RootCanvas(int width = 1136, int height = 640) {
        ShellServices::Reset();
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        o.screenWidth = width;
        o.screenHeight = height;
        h = std::make_unique<engine::testing::Harness>(o);
        engine::Application::SetScreenSize(width, height);
        ShellServices::Get().PlayEffect = [this](const std::string& name) { effects.push_back(name); };
        (void)engine::AssetDatabase::Get().LoadBundle("vk_prefabs");
        engine::GameObject* obj = engine::AssetDatabase::Get().Instantiate("vk_prefabs:UIRoot");
        root = obj ? obj->GetComponent<UIRoot>() : nullptr;
        if (root) {
            root->Init();
        }
    }
    ~RootCanvas() { ShellServices::Reset(); }

    std::unique_ptr<engine::testing::Harness> h;
    UIRoot* root = nullptr;
    std::vector<std::string> effects;
};

inline constexpr const char* kRegion = "UIRoot(Clone)/Region/";

} // namespace vktest
