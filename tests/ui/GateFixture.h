#pragma once
// The root canvas's two touch blockers, stood up for tests of what closes and opens the gates, and a
// chapter save to mark operations done in.
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "ui/TouchGates.h"
#include "ui/UiServices.h"

namespace widgettest {

struct GateFixture {
    engine::testing::Harness h;
    engine::GameObject* gameBlocker = engine::GameObject::Create("GameTouchBlocker", nullptr, true);
    engine::GameObject* uiBlocker = engine::GameObject::Create("UITouchBlocker", nullptr, true);

    GateFixture() {
        gameBlocker->SetActive(false);
        uiBlocker->SetActive(false);
        TouchGates::SetBlockers(gameBlocker, uiBlocker);
        UiServices::Reset();
        GameDataHooks::Reset();
        GameDataManager::Init();
        GameDataManager::GetMissionDatas(1);
    }
    ~GateFixture() {
        TouchGates::SetBlockers(nullptr, nullptr);
        UiServices::Reset();
        GameDataHooks::Reset();
    }
    GateFixture(const GateFixture&) = delete;
    GateFixture& operator=(const GateFixture&) = delete;
};

} // namespace widgettest
