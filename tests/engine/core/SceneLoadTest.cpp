// Scene loads by name from the built-in resources: what Single and Additive leave standing, that the
// scene arrives in a later frame, and that a missing or broken scene leaves the running one alone.
#include "engine/core/SceneLoad.h"

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "support/TempResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::SceneLoader;

using SceneResources = testsupport::TempResources;

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        res.Write("Scenes/Office.json", R"({"name": "Office", "children": [{"name": "Desk"}]})");
        res.Write("Scenes/Lobby.json", R"({"name": "Lobby"})");
        res.Write("Scenes/Broken.json", R"({"name": "Broken", "children": [)");
        res.Write("Scenes/List.json", R"([{"name": "NotATree"}])");
    }
    [[nodiscard]] static size_t Roots() { return engine::Scene::Current().RootCount(); }

    SceneResources res; // resources are read when a scene loads, so writing them after the boot is fine
    engine::testing::Harness h{res.Options()};
};

TEST_F(SceneLoadTest, SingleReplacesEveryNonPersistentRootAndAdditiveKeepsThem) {
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->SetPersistent(true);
    GameObject::Create("Lamp", keeper);
    Ref<GameObject> old = GameObject::Create("OldRoom");
    const size_t before = Roots();

    auto office = SceneLoader::LoadAsync("Scenes/Office", LoadSceneMode::Single);
    ASSERT_NE(office, nullptr);
    EXPECT_FALSE(office->IsDone()) << "nothing happens inside the call";
    EXPECT_EQ(office->Progress(), 0.f);
    EXPECT_NE(old.Get(), nullptr);
    EXPECT_EQ(Roots(), before);

    h.StepFrames(1);
    EXPECT_TRUE(office->IsDone());
    EXPECT_EQ(office->Progress(), 1.f);
    ASSERT_NE(office->Root(), nullptr);
    EXPECT_EQ(office->Root()->Name(), "Office") << "a scene's root keeps its name";
    EXPECT_NE(h.Find("Office/Desk"), nullptr);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(h.Find("Keeper/Lamp"), nullptr);

    auto lobby = SceneLoader::LoadAsync("Scenes/Lobby", LoadSceneMode::Additive);
    h.StepFrames(1);
    ASSERT_TRUE(lobby->IsDone());
    EXPECT_NE(office->Root(), nullptr);
    EXPECT_NE(lobby->Root(), nullptr);

    // Asked for in the same frame, they run in order: the Single one does not unload the Additive one.
    auto again = SceneLoader::LoadAsync("Scenes/Office", LoadSceneMode::Single);
    auto extra = SceneLoader::LoadAsync("Scenes/Lobby", LoadSceneMode::Additive);
    h.StepFrames(1);
    EXPECT_EQ(office->Root(), nullptr);
    EXPECT_EQ(lobby->Root(), nullptr);
    EXPECT_NE(again->Root(), nullptr);
    EXPECT_NE(extra->Root(), nullptr);
    EXPECT_NE(h.Find("Keeper"), nullptr);
    EXPECT_EQ(Roots(), 3u) << "the keeper and the two new scene roots";
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(SceneLoadTest, AMissingOrBrokenSceneIsNamedLeavesTheSceneStandingAndStillFinishes) {
    struct Case {
        const char* scene;
        const char* says;
    };
    const Case cases[] = {
        {"Scenes/Nowhere", "is not a built-in resource"},
        {"Scenes/Broken", "is not a readable object tree"}, // cut off mid-file
        {"Scenes/List", "is not a readable object tree"},   // JSON, but not one object
        {"../Scenes/Office", "is not a built-in resource"}, // leaves the resources folder
    };
    Ref<GameObject> room = GameObject::Create("Room");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        h.Log().Clear();
        int completions = 0;
        auto request = SceneLoader::LoadAsync(c.scene, LoadSceneMode::Single);
        request->OnCompleted([&](engine::SceneLoadRequest&) { ++completions; });
        h.StepFrames(2);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Progress(), 1.f);
        EXPECT_EQ(request->Root(), nullptr);
        EXPECT_EQ(completions, 1);
        EXPECT_NE(room.Get(), nullptr) << "the running scene stays";
        bool named = false;
        for (const std::string& e : h.Log().Lines(engine::LogLevel::Error)) {
            named = named || (e.find(std::string("scene '") + c.scene + "' " + c.says) != e.npos);
        }
        EXPECT_TRUE(named);
    }
}

} // namespace
