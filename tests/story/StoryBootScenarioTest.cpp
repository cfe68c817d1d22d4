// The real start-up, headless, on the built bundles: the progress managers are made in their start-up
// order without an error, and a bought hint outlives a restart of the game.
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/ShellDataSupport.h"
#include "story/TipManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The names of the scene's roots in creation order, those in `names` only.
std::vector<std::string> RootsAmong(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    engine::Scene::Current().ForEachRoot([&](engine::GameObject& root) {
        for (const std::string& name : names) {
            if (root.Name() == name) {
                found.push_back(name);
            }
        }
    });
    return found;
}

TEST(StoryBootScenario, MakesTheManagersInStartUpOrderAndKeepsABoughtHint) {
    engine::testing::HarnessOptions options = shelltest::OnAssets(VK_BUILD_ASSETS);
    options.resourcesDir = VK_SOURCE_DIR "/assets/resources";
    auto h = std::make_unique<engine::testing::Harness>(options);
    GameManager::CreateGame();
    h->StepSeconds(5);
    const std::vector<std::string> order = {"SkipManager", "TipManager",      "LevelManager",
                                            "TaskManager", "ScheduleManager", "PhoneChatManager",
                                            "MailManager"};
    EXPECT_EQ(RootsAmong(order), order);
    EXPECT_EQ(h->Log().UnexpectedErrors(), std::vector<std::string>{});
    ASSERT_NE(TipManager::Existing(), nullptr);
    EXPECT_FALSE(TipManager::Existing()->IsUnLock("0_1"));

    GameDataManager::GetMissionDatas(0);
    ASSERT_TRUE(TipManager::AddUnLockTip("0_1", 0));
    h->Restart();
    GameManager::CreateGame();
    h->StepSeconds(5);
    ASSERT_NE(TipManager::Existing(), nullptr);
    EXPECT_TRUE(TipManager::Existing()->IsUnLock("0_1"));
    EXPECT_EQ(TipManager::Existing()->GetBuyTipsCount(0), 1);
    EXPECT_EQ(RootsAmong({"TipManager"}).size(), 1u) << "one manager per run";
    EXPECT_EQ(h->Log().UnexpectedErrors(), std::vector<std::string>{});
}

} // namespace
