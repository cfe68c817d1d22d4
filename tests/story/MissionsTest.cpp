// Chapters on the real game: the negotiation endings, a chapter whose template is missing, the registry
// of a closed chapter and the chapters' small handlers.
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "story/ChatEndItem.h"
#include "story/MissionBase.h"
#include "story/MissionTestKit.h"
#include "story/OperationItem.h"
#include "ui/MissionSceneBase.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

namespace {

using missiontest::MissionGame;

// The HasWindow test comes first, so a window the manager does not hold reads as closed and
// GetWindowBase is dereferenced only when there is one.
bool HubOpen() {
    auto* wm = WindowManager::Instance();
    return wm->HasWindow(WindowName::Window_Clinic) && wm->GetWindowBase(WindowName::Window_Clinic)->IsOpen;
}

// A chapter root of the given class on the mission layer, as a chapter template would carry it.
MissionBase* MakeChapter(const std::string& type, MissionName name) {
    // UIRoot::Instance and its mission panel must exist by now, so callers build a MissionGame and
    // open a chapter before they ask for a root.
    engine::GameObject* layer = UIRoot::Instance->m_MissionPanel->GetGameObject();
    engine::GameObject* root = engine::GameObject::Create(type, layer, true);
    // The component is added by its registered type name, so no chapter class header is needed
    // here. A component that is not a MissionBase makes the cast null: Init is then skipped and
    // the caller gets null.
    auto* mission = dynamic_cast<MissionBase*>(engine::TypeRegistry::Instance().AddComponent(*root, type));
    if (mission) {
        mission->Init(name);
    }
    return mission;
}

// Builds the item that the tests hand to a recorded chat callback, with the two fields they vary:
// the paragraph's id and whether it ends the dialogue.
ChatEndItem Report(const std::string& chatId, bool isLast) {
    ChatEndItem item;
    item.ChatId = chatId;
    item.IsLast = isLast;
    return item;
}

// The two rows sit on either side of the threshold: 79 leads to D4_063 and 80 to D4_062.
struct EndingCase {
    int score;
    const char* result;
};

TEST(NegotiationEnding, TheStoredScoreChoosesTheResultOnceTheWindowEnds) {
    for (const EndingCase c : {EndingCase{79, "D4_063"}, EndingCase{80, "D4_062"}}) {
        SCOPED_TRACE(c.score);
        MissionGame game;
        game.Open(1);
        game.fake->RecordOffice();
        // The fixture opened chapter 1, so the last mission is moved to 4 to agree with the
        // Mission4 root made next and with the score stored for 4 below.
        GameDataManager::SetLastMission(4);
        MissionBase* mission = MakeChapter("Mission4", MissionName::Mission4);
        ASSERT_NE(mission, nullptr);
        ASSERT_TRUE(engine::TypeRegistry::Instance().Invoke(mission, "ShowNegotiation"));
        ASSERT_EQ(game.ChatIds(), std::vector<std::string>{"D4_047"});
        // Held by value, so the same callback can be called again after the result dialogue has
        // added its own entry to chatItemEnds.
        auto report = game.fake->rec.chatItemEnds.front();

        report(Report("D4_060", false)); // an answer on the way: the score is not stored yet
        EXPECT_EQ(game.ChatIds().size(), 1u);
        // The order matters: the score is stored after the report with IsLast false and before the
        // one with IsLast true, so the result can only follow from a score read at the final
        // report.
        GameDataManager::SetNegotiateScore(4, c.score); // the window stores it as it closes
        report(Report("D4_060", true));
        report(Report("D4_060", true)); // a repeated end report starts nothing more
        // Two entries after two final reports show that the second report started no third
        // dialogue; the size is asserted here, before chats[1] is read.
        ASSERT_EQ(game.ChatIds(), (std::vector<std::string>{"D4_047", c.result}));
        EXPECT_EQ(game.fake->rec.chats[1].kind, "StartChatNoSave");

        // The last entry is now the result dialogue's callback, no longer the negotiation's. Its
        // final report leads back to the office, which is looked at 1.1 s later.
        game.fake->rec.chatItemEnds.back()(Report(c.result, true));
        game.h->StepSeconds(1.1);
        EXPECT_TRUE(HubOpen()) << "back in the office";
        EXPECT_EQ(game.Chapter(), nullptr);
        EXPECT_TRUE(game.fake->rec.Has("dossier.ShowConsciousness(4)")) << "the office shows the result";
    }
}

TEST(NegotiationEnding, AReportOfAnotherParagraphDoesNothing) {
    MissionGame game;
    game.Open(1);
    MissionBase* mission = MakeChapter("Mission2", MissionName::Mission2);
    ASSERT_TRUE(engine::TypeRegistry::Instance().Invoke(mission, "ShowNegotiation"));
    // IsLast is true, so the paragraph id is the one thing that can make the chapter ignore this
    // report. The 1.1 s step matches the ending test, giving a delayed return time to show.
    game.fake->rec.chatItemEnds.front()(Report("D2_030", true));
    game.h->StepSeconds(1.1);
    EXPECT_FALSE(HubOpen());
    EXPECT_NE(game.Chapter(), nullptr);
}

TEST(ChapterOpening, AMissingTemplateGoesBackToTheHubWithOneErrorLine) {
    MissionGame game;
    game.Open(2); // vk_prefabchapter2 holds a close-up but no "Mission2"
    const auto errors = game.h->Log().UnexpectedErrors();
    // Asserted rather than expected, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Mission2"), std::string::npos);
    EXPECT_NE(errors[0].find("vk_prefabchapter2"), std::string::npos);
    EXPECT_TRUE(HubOpen());
    // Holds both when the bag window was not made at all and when it exists but is closed.
    EXPECT_FALSE(WindowManager::Instance()->HasWindow(WindowName::Window_Bag) &&
                 WindowManager::Instance()->GetWindowBase(WindowName::Window_Bag)->IsOpen);
    EXPECT_FALSE(game.fake->rec.Has("mission.OpenMission(2)")) << "the real mission manager answered";
}

TEST(ChapterOpening, AnotherChaptersBundlesAreLoadedFirstAndItsOwnSavesUsed) {
    MissionGame game;
    // Chapter 2 is asked for first and has no template, so chapter 1 is then opened after a failed
    // chapter rather than from a fresh start.
    game.Open(2);
    // LastMission says 5, the chapter asked for is 1: its own number picks bundle and save files.
    GameDataManager::SetLastMission(5);
    ASSERT_TRUE(MissionManager::Instance()->OpenMission(MissionName::Mission1));
    EXPECT_NE(game.Chapter(), nullptr);
    EXPECT_EQ(GameDataManager::MissionFileName(), "Vellmark_Mission1");
    EXPECT_EQ(GameDataManager::NowChapter(), 1);
}

TEST(ChapterRegistry, AClosedChaptersPanelsAndScenesReadAsAbsent) {
    MissionGame game;
    game.Open(1);
    MissionManagerEx& registry = MissionManagerEx::Instance();
    // Both lookups have to succeed while the chapter is open; otherwise the null results after it
    // closes would prove nothing.
    EXPECT_NE(registry.GetMissionSceneBase("Yard"), nullptr);
    EXPECT_NE(registry.FindPanel("Hall"), nullptr);
    // An unknown name falls back to the first registered panel, here Hall, so a non-null result
    // does not prove that the name exists. After closing, null also means that nothing is left to
    // fall back on.
    EXPECT_EQ(registry.FindPanel("NoSuchPanel"), registry.FindPanel("Hall")) << "the first registered panel";
    game.BackToOffice();
    game.h->StepFrames(2);
    EXPECT_EQ(registry.GetMissionSceneBase("Yard"), nullptr);
    EXPECT_EQ(registry.FindPanel("Hall"), nullptr);
    EXPECT_EQ(MissionManager::Instance()->OpenMissionSceneByName("Yard", false), nullptr);
    EXPECT_TRUE(game.h->Log().Contains("============当前关卡中没有对应的场景================:Yard"));
    // With no chapter open, the current name reads Mission0.
    EXPECT_EQ(MissionManager::Instance()->GetNowMissionName(), MissionName::Mission0);
}

TEST(ChapterRegistry, AMissionSceneOpensByNameAndBecomesTheSceneOnShow) {
    MissionGame game;
    game.Open(1);
    MissionSceneBase* yard = MissionManager::Instance()->OpenMissionSceneByName("Yard", false);
    ASSERT_NE(yard, nullptr);
    EXPECT_TRUE(yard->gameObject().ActiveSelf());
    EXPECT_EQ(MissionManager::Instance()->NowOpenScene.Get(), yard);
}

TEST(ChapterHandlers, TipsOfTheThirdAndFifthChapters) {
    MissionGame game;
    game.Open(1);
    // The third chapter's root stands beside the open fixture chapter, so its handler can be given
    // an operation from the fixture's Hall.
    MissionBase* third = MakeChapter("Mission3", MissionName::Mission3);
    ASSERT_TRUE(engine::TypeRegistry::Instance().Invoke(third, "ShowL3Tips"));
    EXPECT_EQ(game.TakeTip(), "Something still seems to be hidden here.") << "no hint item: 3_215";
    third->m_tipsItems.emplace_back(game.Get<OperationItem>("Hall/Desk"));
    // C1_UseKey is the desk's own key. With the desk listed as a hint item and already done, the
    // handler moves from the default tip to the one for finished work.
    DataMgr::SaveDo("C1_UseKey");
    ASSERT_TRUE(engine::TypeRegistry::Instance().Invoke(third, "ShowL3Tips"));
    EXPECT_EQ(game.TakeTip(), "Someone seems to have been through this already.");

    // Both classes are set up as Mission5, so the same saved key drives the handler in either
    // pass.
    for (const char* type : {"Mission5", "Mission7"}) {
        SCOPED_TRACE(type);
        MissionBase* fifth = MakeChapter(type, MissionName::Mission5);
        // A stored "0" counts as not done. The game is shared by both passes and the first leaves
        // the key done, so without this line the Mission7 pass would get the wrench tip on its
        // first click.
        DataMgr::SaveDo("UseVKM_5XXDM_Wrench", "0");
        ASSERT_TRUE(engine::TypeRegistry::Instance().Invoke(fifth, "OnClickOne"));
        EXPECT_EQ(game.TakeTip(), "");
        DataMgr::SaveDo("UseVKM_5XXDM_Wrench");
        ASSERT_TRUE(engine::TypeRegistry::Instance().Invoke(fifth, "OnClickOne"));
        EXPECT_EQ(game.TakeTip(), "I've already used the wrench. It won't turn any further.");
    }
    EXPECT_FALSE(engine::TypeRegistry::Instance().HasMethod(third, "OnClickOne"))
        << "only the chapters that bind it";
}

} // namespace
