// A scene load as a wait handle: the callback runs once, in the step that finds the load finished, and a
// routine waiting on it ends then; a missing scene still ends the wait.
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "shell/AssetBundleManager.h"
#include "support/TempResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;

// A resources folder of its own with one small scene, removed afterwards.
class SceneResources : public testsupport::TempResources {
public:
    SceneResources() { Write("Scenes/Office.json", R"({"name": "Office", "children": [{"name": "Desk"}]})"); }
};

// Waits for a scene load in a routine.
class LevelWaiter : public engine::Component {
public:
    engine::Routine Wait(std::shared_ptr<LoadOperationBase> op) {
        co_await op->Wait();
        ended = true;
    }
    bool ended = false;
};

class LoadLevelOperationTest : public ::testing::Test {
protected:
    SceneResources res;
    engine::testing::Harness h{res.Options()};
};

TEST_F(LoadLevelOperationTest, CallsBackOnceWhenFoundFinishedNeverInsideCreation) {
    // The waiter must outlive a Single load, as anything waiting across a scene switch must.
    GameObject* host = GameObject::Create("Waiter");
    host->SetPersistent(true);
    auto* waiter = host->AddComponent<LevelWaiter>();
    Ref<GameObject> old = GameObject::Create("OldRoom");

    int calls = 0;
    bool sceneThere = false;
    auto op = std::make_shared<LoadLevelOperation>("Scenes/Office", LoadSceneMode::Single, [&] {
        ++calls;
        sceneThere = h.Find("Office/Desk") != nullptr;
    });
    ASSERT_NE(op->m_Request, nullptr) << "creation starts the load";
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(op->IsDown());
    EXPECT_EQ(op->GetPrograss(), 0.f);
    EXPECT_EQ(op->Current(), 0.f);
    EXPECT_EQ(h.Find("Office"), nullptr);

    waiter->StartRoutine(waiter->Wait(op));
    h.StepFrames(1);
    EXPECT_TRUE(waiter->ended);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sceneThere) << "the callback sees the new scene";
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(op->GetPrograss(), 1.f);

    EXPECT_TRUE(op->IsDown());
    EXPECT_FALSE(op->MoveNext());
    h.StepFrames(2);
    EXPECT_EQ(calls, 1) << "asking again does not call back again";
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(LoadLevelOperationTest, AnAdditiveLoadKeepsTheRoomAndAMissingSceneStillEndsTheWait) {
    Ref<GameObject> room = GameObject::Create("Room");
    auto* waiter = room->AddComponent<LevelWaiter>();
    int officeCalls = 0;
    auto office = std::make_shared<LoadLevelOperation>("Scenes/Office", LoadSceneMode::Additive,
                                                       [&] { ++officeCalls; });
    waiter->StartRoutine(waiter->Wait(office));
    h.StepFrames(1);
    ASSERT_NE(room.Get(), nullptr);
    EXPECT_TRUE(waiter->ended);
    EXPECT_EQ(officeCalls, 1);
    EXPECT_NE(h.Find("Office/Desk"), nullptr);

    waiter->ended = false;
    int missingCalls = 0;
    auto missing =
        std::make_shared<LoadLevelOperation>("Scenes/Attic", LoadSceneMode::Single, [&] { ++missingCalls; });
    waiter->StartRoutine(waiter->Wait(missing));
    h.StepFrames(2);
    EXPECT_TRUE(waiter->ended);
    EXPECT_EQ(missingCalls, 1);
    EXPECT_EQ(missing->GetPrograss(), 1.f);
    EXPECT_NE(room.Get(), nullptr) << "a missing scene unloads nothing";
    EXPECT_NE(h.Find("Office"), nullptr);
    EXPECT_EQ(h.Log().UnexpectedErrors({"scene 'Scenes/Attic' is not a built-in resource"}).size(), 0u);
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error).size(), 1u);
}

} // namespace
