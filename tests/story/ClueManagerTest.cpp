// Clue finding and the transformation banner on fixture tables and the real root canvas: the index by
// CompleteName, banners once per clue, when "ClueAll" and "TransformationAll" are sent, and what a table
// that can never be completed does.
#include "story/ClueManager.h"

#include "StoryTestSupport.h"
#include "story/AchievementManager.h"
#include "story/TransformationManager.h"

namespace {

using storytest::Table;

// Chapter 1: two clues; chapter 2: one clue and one that no key finds; chapter 4: none.
const char* const kClues = R"({"clueData": [
    {"ID": 1, "Name": "Clue_A", "CompleteName": "C1_A", "InSection": 1},
    {"ID": 2, "Name": "Clue_B", "CompleteName": "C1_B", "InSection": 1},
    {"ID": 3, "Name": "Clue_Again", "CompleteName": "C1_A", "InSection": 1},
    {"ID": 4, "Name": "Clue_C", "CompleteName": "C2_C", "InSection": 2},
    {"ID": 5, "Name": "Clue_Never", "CompleteName": "", "InSection": 2}
]})";
// Only the clues whose banner text is compared have words here; for Clue_B the tests just count
// banners.
const char* const kClueWords = R"({"clueWord": [
    {"ID": "Clue_A", "Ch": "甲", "En": "Clue A", "Ja": "甲", "Ch_TW": "甲"},
    {"ID": "Clue_C", "Ch": "丙", "En": "Clue C", "Ja": "丙", "Ch_TW": "丙"}
]})";
// BeforeName is the key a transformation is caught by, and Name leads to its word. With this
// single row, chapter 1 has a total of 1 and chapter 4 a total of 0, as the banner counts expect.
const char* const kTransformations = R"({"transformationData": [
    {"ID": 1, "BeforeName": "C1_Shape", "Name": "Shape_1", "InSection": 1}
]})";
const char* const kTransformationWords = R"({"transformationWord": [
    {"ID": "Shape_1", "Ch": "钟", "En": "The clock", "Ja": "時計", "Ch_TW": "鐘"}
]})";
// Earned by "ClueAll" or "TransformationAll" in chapters 1, 2 and 4.
const char* const kAchievements = R"({"achievementData": [
    {"ID": 1, "Title": "All_1", "Complete": "CXS_1_ClueAll", "IsShow": 1},
    {"ID": 2, "Title": "All_2", "Complete": "CXS_2_ClueAll", "IsShow": 1},
    {"ID": 4, "Title": "All_4", "Complete": "CXS_4_ClueAll", "IsShow": 1},
    {"ID": 5, "Title": "Shapes_1", "Complete": "CBX_1_TransformationAll", "IsShow": 1},
    {"ID": 6, "Title": "Shapes_4", "Complete": "CBX_4_TransformationAll", "IsShow": 1}
]})";
// Heading and content numbers do not run in step: the clue heading is Title_3 with content
// TitleColor_2, and the achievement pair is Title_2 with TitleColor_3. The [name] mark is replaced
// by the translated name.
const char* const kTexts = R"({"languageText": [
    {"ID": "Title_3", "Ch": "发现线索", "En": "New clue", "Ja": "手がかり発見", "Ch_TW": "發現線索"},
    {"ID": "TitleColor_2", "Ch": "线索：[name]", "En": "Found: [name]", "Ja": "手がかり：[name]", "Ch_TW": "線索：[name]"},
    {"ID": "Title_2", "Ch": "成就", "En": "Achievement", "Ja": "実績", "Ch_TW": "成就"},
    {"ID": "TitleColor_3", "Ch": "成就：[name]", "En": "Earned: [name]", "Ja": "実績：[name]", "Ch_TW": "成就：[name]"},
    {"ID": "Title_1", "Ch": "变形物", "En": "Shape", "Ja": "変化", "Ch_TW": "變形物"},
    {"ID": "TitleColor_1", "Ch": "识破：[name]", "En": "Caught: [name]", "Ja": "見破った：[name]", "Ch_TW": "識破：[name]"}
]})";

class Clues : public storytest::StoryTest {
protected:
    Clues()
        : StoryTest(storytest::WithRootCanvas(
              {Table("ClueData", kClues), Table("ClueWord", kClueWords),
               Table("TransformationData", kTransformations), Table("TransformationWord", kTransformationWords),
               Table("AchievementData", kAchievements), Table("LanguageText", kTexts)})) {}
    // The tables come in with the base SetUp, and the language is set before the canvas opens. The
    // pointer is checked because Contents reads the banner queue through it.
    void SetUp() override {
        StoryTest::SetUp();
        GameDataManager::SetLanguage(2);
        root = storytest::OpenRootCanvas();
        ASSERT_NE(root, nullptr);
    }
    ClueManager& Manager() { return *ClueManager::Existing(); }
    // Copies the banner texts in queue order, so front() is the oldest banner and back() the
    // newest.
    std::vector<std::string> Contents() const {
        std::vector<std::string> contents;
        for (const AchievementTitle& banner : root->AchievementQueue()) {
            contents.push_back(banner.content);
        }
        return contents;
    }
    // Sets the chapter in play, which decides whose clues or transformations are counted for the
    // "all" achievements, whatever chapter the saved key belongs to.
    static void Play(int chapter) {
        GameDataManager::SetLastMission(chapter);
        GameDataManager::GetMissionDatas(chapter);
    }
    UIRoot* root = nullptr;
};

TEST_F(Clues, ARepeatedCompleteNameKeepsItsFirstRowAndUnfindableRowsStillCount) {
    // The one warning is for the repeated C1_A; the empty CompleteName in row 5 adds none.
    EXPECT_EQ(Warnings("ClueData").size(), 1u);
    EXPECT_EQ(Warnings("C1_A").size(), 1u) << "the warning names the key";
    EXPECT_EQ(Manager().GetClueInfoForCompleteName("C1_A")->ID, 1);
    EXPECT_EQ(Manager().GetClueInfoForName("C1_A")->ID, 1);
    EXPECT_EQ(Manager().GetClueInfoForId(3)->Name, "Clue_Again");
    // Row 5 has this empty name, yet it cannot be looked up by it. It still counts as a row, which
    // is why chapter 2 has 2 clues.
    EXPECT_EQ(Manager().GetClueInfoForCompleteName(""), nullptr);
    EXPECT_EQ(Manager().GetClueCountForMission(1), 3);
    EXPECT_EQ(Manager().GetClueCountForMission(2), 2);

    Play(2);
    // Saving the key is enough to queue the banner; the test calls nothing on the manager. It
    // brings chapter 2 to 1 of 2, which is as far as it can get.
    DataMgr::SaveDo("C2_C");
    EXPECT_EQ(Contents(), std::vector<std::string>{"Found: Clue C"});
    EXPECT_EQ(Manager().GetClueCompleteCountForMission(2), 1);
    EXPECT_FALSE(DataMgr::IsDoGame("All_2")) << "a clue no key finds keeps the chapter from ClueAll";
}

TEST_F(Clues, OneBannerPerClueAndClueAllForTheChapterInPlay) {
    Play(1);
    DataMgr::SaveDo("C1_A");
    DataMgr::SaveDo("C1_A");
    EXPECT_EQ(Contents(), std::vector<std::string>{"Found: Clue A"});
    // Finding a clue also saves its Name as a key, besides the CompleteName that triggered it.
    EXPECT_TRUE(DataMgr::IsDo("Clue_A"));
    EXPECT_FALSE(DataMgr::IsDoGame("All_1"));
    // Asks for the banner directly instead of through a saved key, to show that the once-per-clue
    // rule holds on this path too.
    Manager().ShowClue("C1_A", false);
    EXPECT_EQ(Contents().size(), 1u) << "a found clue shows no second banner";

    // Row 3 repeats C1_A: the key finds row 1 only, yet the count reads both as found.
    DataMgr::SaveDo("C1_B");
    // Clue and achievement banners share one queue: Clue A, Clue B and then the achievement make
    // 3.
    EXPECT_EQ(Contents().size(), 3u) << "the second clue, then the achievement";
    EXPECT_EQ(Manager().GetClueCompleteCountForMission(1), 3) << "both rows of C1_A read as found";
    EXPECT_TRUE(DataMgr::IsDoGame("All_1"));

    // A chapter without clues has nothing to find all of.
    Play(4);
    // The clue belongs to chapter 2 while chapter 4 is in play. Its banner still shows, but the
    // check for all clues looks at chapter 4, where 0 of 0 must not pass as complete.
    DataMgr::SaveDo("C2_C");
    EXPECT_EQ(Contents().back(), "Found: Clue C");
    EXPECT_FALSE(DataMgr::IsDoGame("All_4"));
}

TEST_F(Clues, TheTransformationBannerCountsTheChapterInPlay) {
    AchievementManager& achievements = *AchievementManager::Existing();
    Play(1);
    achievements.ShowAchievementComplete("C1_Unknown");
    EXPECT_TRUE(Contents().empty());
    // The key is saved before the banner is requested, and the banner then counts the shape as
    // caught, giving 1/1.
    DataMgr::SaveDo("C1_Shape");
    achievements.ShowAchievementComplete("C1_Shape");
    // Read from the front because completing the chapter also earns an achievement, whose own
    // banner may follow in the queue.
    EXPECT_EQ(Contents().front(), "Caught: The clock (1/1)");
    EXPECT_TRUE(DataMgr::IsDoGame("Shapes_1"));
    // The chapter's only transformation has been caught, so none is left to return.
    EXPECT_EQ(TransformationManager::Existing()->GetTransformationForMissionUnlock(1), nullptr);

    Play(4);
    // The same shape gets a second banner, unlike a clue found twice. Its count follows chapter 4,
    // which has no rows, hence 0/0.
    achievements.ShowAchievementComplete("C1_Shape");
    EXPECT_EQ(Contents().back(), "Caught: The clock (0/0)");
    EXPECT_FALSE(DataMgr::IsDoGame("Shapes_4")) << "a chapter without transformations has none to catch";
    // The name is still given after the catch, and a chapter without transformations yields an
    // empty string.
    EXPECT_EQ(TransformationManager::Existing()->GetTransformationNameForMission(1), "The clock");
    EXPECT_EQ(TransformationManager::Existing()->GetTransformationNameForMission(4), "");
}

} // namespace
