#pragma once
// The root canvas's two touch blockers, stood up for tests of what closes and opens the gates, and a
// chapter save to mark operations done in.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "ui/TouchGates.h"
#include "ui/UIRoot.h"

namespace widgettest {

struct GateFixture {
    engine::testing::Harness h{[] {
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        return o;
    }()};
    engine::GameObject* gameBlocker = engine::GameObject::Create("GameTouchBlocker", nullptr, true);
    engine::GameObject* uiBlocker = engine::GameObject::Create("UITouchBlocker", nullptr, true);

    GateFixture() {
        gameBlocker->SetActive(false);
        uiBlocker->SetActive(false);
        TouchGates::SetBlockers(gameBlocker, uiBlocker);
        GameDataHooks::Reset();
        GameDataManager::Init();
        GameDataManager::GetMissionDatas(1);
    }
    ~GateFixture() {
        TouchGates::SetBlockers(nullptr, nullptr);
        GameDataHooks::Reset();
    }
    // The game's root canvas from the built bundle, for what scene objects ask of it (shakes, tips).
    // Its own blockers stay inactive so the fixture's gates keep ruling.
    UIRoot* AddRootCanvas() {
        (void)engine::AssetDatabase::Get().LoadBundle("vk_prefabs");
        engine::GameObject* obj = engine::AssetDatabase::Get().Instantiate("vk_prefabs:UIRoot");
        UIRoot* root = obj ? obj->GetComponent<UIRoot>() : nullptr;
        if (root) {
            root->Init();
            TouchGates::SetBlockers(gameBlocker, uiBlocker);
        }
        return root;
    }
    GateFixture(const GateFixture&) = delete;
    GateFixture& operator=(const GateFixture&) = delete;
};

} // namespace widgettest
