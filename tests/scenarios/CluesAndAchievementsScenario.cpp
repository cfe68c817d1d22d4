// Clues, transformations and achievements on the fixture chapter, played on the real game: a stream of
// saved keys finds the chapter's clues, the player catches the three transformations of the study
// (tests/fixtures/story: "Study" in Mission1, rows in ClueData, TransformationData, AchievementData),
// and what was earned stays in the game save when the chapter is reset.
#include "engine/core/Log.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "story/ClueManager.h"
#include "story/MissionTestKit.h"
#include "story/OperationTransformation.h"
#include "story/StoryHooks.h"
#include "ui/GameBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using missiontest::MissionGame;

// The contents of the banners queued so far, in order (the root canvas logs each one as it is queued).
std::vector<std::string> Banners(const engine::LogRecorder& log) {
    std::vector<std::string> banners;
    for (const std::string& line : log.Lines(engine::LogLevel::Info)) {
        const size_t content = line.find("content");
        if (line.rfind("title", 0) == 0 && content != std::string::npos) {
            banners.push_back(line.substr(content + 7));
        }
    }
    return banners;
}

// Steps the game until the object shows its changed form; false when it never does within 10 s.
bool WaitChanged(MissionGame& game, OperationTransformation& shape) {
    for (int i = 0; i < 100 && !shape.m_IsTouch; ++i) {
        game.h->StepSeconds(0.1);
    }
    game.h->StepSeconds(0.2); // well inside the changed form
    return shape.m_IsTouch;
}

class CluesAndAchievements : public ::testing::Test {
protected:
    void SetUp() override {
        InstallStoryPorts(); // the real clue and achievement managers, not the recording stand-ins
        GameDataManager::SetLanguage(2);
        game.Open(1);
        ASSERT_NE(game.Chapter(), nullptr);
    }
    MissionGame game;
};

TEST_F(CluesAndAchievements, KeysFindCluesShapesAreCaughtAndAchievementsOutliveAReset) {
    game.fake->RecordOffice();
    game.fake->rec.clinicOpen = true; // the office hub stands open behind the chapter
    const size_t before = Banners(game.h->Log()).size();
    for (const char* key : {"C1_SeeLetter", "C1_SeeLetter", "C1_Nothing", "C1_SeeCoin", "C1_SeeLamp"}) {
        DataMgr::SaveDo(key);
    }
    std::vector<std::string> banners = Banners(game.h->Log());
    banners.erase(banners.begin(), banners.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(banners, (std::vector<std::string>{"Added to the case file: The torn letter",
                                                 "Added to the case file: The old coin",
                                                 "Added to the case file: The dead lamp",
                                                 "You earned an achievement: Sharp eyes"}));
    EXPECT_TRUE(DataMgr::IsDo("Clue_C1_Letter")) << "the found clue's own key";
    EXPECT_EQ(ClueManager::Existing()->GetClueCompleteCountForMission(1), 3);

    PanelMgr::Instance()->OpenPanelByNameNoAnim("Study");
    game.h->StepFrames(2);
    for (const char* name : {"Study/Shape1", "Study/Shape2", "Study/Shape3"}) {
        SCOPED_TRACE(name);
        auto* shape = game.Get<OperationTransformation>(name);
        ASSERT_NE(shape, nullptr);
        ASSERT_TRUE(WaitChanged(game, *shape));
        game.Tap(name);
        game.h->StepSeconds(1.5);
        EXPECT_FALSE(shape->IsLoopPlaying()) << "a caught shape stops changing";
    }
    banners = Banners(game.h->Log());
    banners.erase(banners.begin(), banners.begin() + static_cast<std::ptrdiff_t>(before) + 4);
    EXPECT_EQ(banners, (std::vector<std::string>{"You caught a transformation: The walking clock (1/3)",
                                                 "You caught a transformation: The cat in the painting (2/3)",
                                                 "You caught a transformation: The figure in the mirror (3/3)",
                                                 "You earned an achievement: Nothing gets past you"}));

    const auto& calls = game.fake->rec.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "clinic.UpDatePeople()"), 2) << "once per achievement";

    // Nothing else was earned: the chapter has no priced locks and is not over.
    for (const char* title : {"Ach_Talker", "Ach_Solver", "Ach_Skipper", "Ach_NoHints", "Ach_Patient",
                              "Ach_Chats", "Ach_Secret"}) {
        EXPECT_FALSE(DataMgr::IsDoGame(title)) << title;
    }
    GameDataManager::ClearMissionDatas(1);
    GameDataManager::GetMissionDatas(1);
    EXPECT_EQ(ClueManager::Existing()->GetClueCompleteCountForMission(1), 0) << "clues live in the chapter";
    auto onDisk = TemplateData::Create<Save_GameData>("Vellmark_Game");
    for (const char* title : {"Ach_Clues", "Ach_Shapes"}) {
        EXPECT_TRUE(DataMgr::IsDoGame(title)) << title;
        EXPECT_EQ(onDisk->GetData(title, "<absent>"), "1") << title << " in the saved game file";
    }
    EXPECT_TRUE(game.h->Log().UnexpectedErrors().empty());
}

TEST_F(CluesAndAchievements, AClueShownFromTheSceneOpensItsCloseUpEveryTimeAndAnnouncesItOnce) {
    auto openPops = [] {
        std::vector<std::string> names;
        for (PopBase* pop : PopMgr::Instance()->OpenedPops()) {
            names.push_back(pop->gameObject().Name());
        }
        return names;
    };
    GameBase* sign = game.Get<GameBase>("Lab/Sign");
    ASSERT_NE(sign, nullptr);
    const size_t before = Banners(game.h->Log()).size();
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        sign->ShowClue("C1_SeeLetter");
        game.h->StepSeconds(1);
        EXPECT_EQ(openPops(), std::vector<std::string>{"BagPop_C1_Note(Clone)"});
        EXPECT_EQ(Banners(game.h->Log()).size(), before + 1);
        PopMgr::Instance()->CloseAllPop();
        game.h->StepSeconds(1);
        EXPECT_TRUE(openPops().empty());
    }
    EXPECT_TRUE(DataMgr::IsDo("C1_SeeLetter"));
}

} // namespace
