// A chapter played from the office on the real game: it opens behind the fade with its first panel and
// music, an item used on a scene object changes the scene, the bag and the chapter save, and the next
// visit comes back in the finished look on the panel the player left.
#include "engine/audio/AudioSystem.h"
#include "engine/core/FileSystem.h"
#include "story/MissionTestKit.h"
#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"

#include <algorithm>
#include <filesystem>

namespace {

using missiontest::MissionGame;

std::string LastMusic() {
    std::string last;
    for (const auto& e : engine::AudioSystem::Get().Recorded()) {
        if (e.kind == engine::AudioEvent::Kind::Play && e.loop) {
            last = e.clip;
        }
    }
    return last;
}

std::string CurrentPanel() {
    PanelBase* panel = PanelMgr::Instance()->GetCurrentPanel();
    return panel ? panel->gameObject().Name() : "";
}

// The saved chapter file, decoded the way the game reads it.
std::string SavedValue(const std::string& file, const std::string& key) {
    auto record = TemplateData::Create<Save_MissionData>(file);
    return record->GetData(key, "<absent>");
}

TEST(FixtureChapterScenario, OpensUsesAnItemAndComesBackFinished) {
    MissionGame game;
    game.Open(1);
    ASSERT_NE(game.Chapter(), nullptr) << "Mission1(Clone) on the mission layer";
    EXPECT_EQ(CurrentPanel(), "Hall");
    EXPECT_EQ(LastMusic(), "P1_1");
    EXPECT_EQ(GameDataManager::MissionFileName(), "Vellmark_Mission1");

    game.Give({"C1_Key"});
    game.Select("C1_Key");
    game.Tap("Hall/Desk");
    game.h->StepSeconds(1.5);
    EXPECT_EQ(game.BagItems(), std::vector<std::string>{"C1_Lamp"});
    EXPECT_EQ(SavedValue("Vellmark_Mission1", "C1_UseKey"), "1");
    EXPECT_EQ(game.h->ReadAlpha(game.At("Hall/Desk/Opened")->Path()), 1.f);
    EXPECT_TRUE(game.At("Hall/Desk/Glow")->ActiveSelf());

    // The player moves on to the lab, leaves for the office and comes back.
    PanelMgr::Instance()->OpenPanelByNameNoAnim("Lab");
    game.h->StepFrames(2);
    game.BackToOffice();
    EXPECT_EQ(game.Chapter(), nullptr);
    game.Open(1);
    ASSERT_NE(game.Chapter(), nullptr);
    EXPECT_EQ(CurrentPanel(), "Lab");
    EXPECT_EQ(LastMusic(), "P1_2") << "the lab is the second phase";
    EXPECT_EQ(game.h->ReadAlpha(game.At("Hall/Desk/Opened")->Path()), 1.f);
    EXPECT_EQ(game.h->ReadAlpha(game.At("Hall/Desk/Closed")->Path()), 0.f);
    EXPECT_TRUE(game.At("Hall/Desk/Glow")->ActiveSelf());
    EXPECT_TRUE(game.h->Log().UnexpectedErrors().empty());
}

TEST(FixtureChapterScenario, AFirstStartClearsTheTutorialFilesAndLeavesAnEmptyGameSave) {
    MissionGame game(false);
    // A tutorial played half-way: its chapter files, some bought hints and a game key.
    const std::string dir = engine::Paths::DataDir();
    GameDataManager::GetMissionDatas(0);
    DataMgr::SaveDo("C0_Something");
    GameDataManager::SaveGetBagData("C0手术室_钥匙");
    DataMgr::SaveDoGame("Achievement_1");
    ASSERT_TRUE(engine::Files::WriteAllBytes(dir + "/Vellmark_TipsInfo", "hints"));

    game.Open(1);
    ASSERT_NE(game.Chapter(), nullptr);
    for (const char* gone : {"Vellmark_Mission0", "Vellmark_Bag0", "Vellmark_TipsInfo"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + gone));
    }
    ASSERT_TRUE(std::filesystem::exists(dir + "/Vellmark_Game")) << "never a moment without a game save";
    auto onDisk = TemplateData::Create<Save_GameData>("Vellmark_Game");
    EXPECT_EQ(onDisk->Count(), 0u);
    EXPECT_EQ(GameDataManager::GetGameData("Achievement_1", "<absent>"), "<absent>")
        << "the record in memory too";
    DataMgr::SaveDoGame("NoviceGuide2");
    EXPECT_EQ(TemplateData::Create<Save_GameData>("Vellmark_Game")->Count(), 1u);
}

} // namespace
