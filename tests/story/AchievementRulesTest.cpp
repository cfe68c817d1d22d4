// The achievement rules on fixture tables: which state and which name earn each rule code, rules that
// cannot be read, several rows earned by one key, the list's sort and the rows that are not shown.
#include "story/AchievementManager.h"

#include "StoryTestSupport.h"
#include "story/ClueManager.h"
#include "story/SkipManager.h"
#include "story/TransformationManager.h"

#include <functional>

namespace {

using storytest::Table;

// Chapters 0 and 1 have two priced locks each; chapter 3 has none, one clue and one transformation.
const char* const kSkips = R"({"skipConsume": [
    {"ID": 1, "lockName": "L0a", "useGold": 10, "InSection": 0},
    {"ID": 2, "lockName": "L0b", "useGold": 10, "InSection": 0},
    {"ID": 3, "lockName": "L1a", "useGold": 10, "InSection": 1},
    {"ID": 4, "lockName": "L1b", "useGold": 10, "InSection": 1}
]})";
// A clue counts as found when its CompleteName is saved as a done key, here C1_Clue or C3_Clue.
const char* const kClues = R"({"clueData": [
    {"ID": 1, "Name": "Clue_1", "CompleteName": "C1_Clue", "InSection": 1},
    {"ID": 3, "Name": "Clue_3", "CompleteName": "C3_Clue", "InSection": 3}
]})";
// The key that marks the shape as seen is its BeforeName, C3_Shape, and not its Name.
const char* const kTransformations = R"({"transformationData": [
    {"ID": 1, "BeforeName": "C3_Shape", "Name": "Shape_3", "InSection": 3, "TransformationTime": 5,
     "TransformationComeTime": 2}
]})";
// Six dialogues of chapter 2, two of chapter 1.
const char* const kChats = R"({"chatData": [
    {"ID": "D2_1", "NegotiateInSection": 2}, {"ID": "D2_2", "NegotiateInSection": 2},
    {"ID": "D2_3", "NegotiateInSection": 2}, {"ID": "D2_4", "NegotiateInSection": 2},
    {"ID": "D2_5", "NegotiateInSection": 2}, {"ID": "D2_6", "NegotiateInSection": 2},
    {"ID": "D1_1", "NegotiateInSection": 1}, {"ID": "D1_2", "NegotiateInSection": 1}
]})";
// The first three rows run against their IDs, so a list in table order can be told from one sorted
// by ID. A_Hidden and the untitled row share the rule of A_Earned: the same key would earn them if
// they were tested. IDs 40 to 44 carry rules that cannot be read, and 45 has none.
const char* const kAchievements = R"({"achievementData": [
    {"ID": 30, "Title": "A_Earned", "Complete": "ISC_0_Earn", "IsShow": 1},
    {"ID": 20, "Title": "A_Plain", "Complete": "ISC_0_Plain", "IsShow": 1},
    {"ID": 10, "Title": "A_Bought", "Complete": "ISC_0_Buy", "Unlock": "A_Bought_Unlock", "IsShow": 1},
    {"ID": 5, "Title": "A_Hidden", "Complete": "ISC_0_Earn", "IsShow": 0},
    {"ID": 6, "Title": "", "Complete": "ISC_0_Earn", "IsShow": 1},
    {"ID": 40, "Title": "A_Short", "Complete": "XSZ_D", "IsShow": 1},
    {"ID": 41, "Title": "A_Unknown", "Complete": "ABC_1_Earn", "IsShow": 1},
    {"ID": 42, "Title": "A_NoNumber", "Complete": "XSZ_D_lots", "IsShow": 1},
    {"ID": 43, "Title": "A_NoChapter", "Complete": "CXS_D_Earn", "IsShow": 1},
    {"ID": 44, "Title": "A_BadField", "Complete": "ISC_?_Earn", "IsShow": 1},
    {"ID": 45, "Title": "A_NoRule", "Complete": "", "IsShow": 1}
]})";

class AchievementRules : public storytest::StoryTest {
protected:
    AchievementRules()
        : StoryTest({Table("SkipConsume", kSkips), Table("ClueData", kClues),
                     Table("TransformationData", kTransformations), Table("ChatData", kChats),
                     Table("AchievementData", kAchievements)}) {}
    AchievementManager& Manager() { return *AchievementManager::Existing(); }

    // A fresh chapter L in play: no save, no negotiation result (stamped in the game save).
    static void Play(int chapter) {
        GameDataManager::ClearNegotiateData();
        for (int mission = 0; mission <= 6; ++mission) {
            // Earlier cases leave these stamps in the game save; one left behind would make a
            // chapter count as over and earn rules such as BST_0_none too soon.
            DataMgr::DeleteGameData("VKM_Negotiate" + std::to_string(mission));
        }
        // The keys saved with SaveDo must go too. The case with L1a and L1b both skipped runs just
        // before the one with only L1a skipped, which would be earned as well if L1b were still
        // there.
        GameDataManager::ClearMissionDatas(chapter);
        GameDataManager::SetLastMission(chapter);
        GameDataManager::GetMissionDatas(chapter);
    }
    // Whether a shown row with that rule is earned by the name, in the state `setUp` makes.
    bool Earns(const std::string& rule, const std::function<void()>& setUp, const std::string& name) {
        // An earned row is saved under its title in the game save, and Play does not remove
        // titles. A new title for each call keeps an earlier success from being read as this one.
        static int serial = 0;
        AchievementInfo row;
        row.ID = 1;
        row.Title = "Rule_" + std::to_string(++serial);
        row.Complete = rule;
        row.IsShow = 1;
        Manager().m_AchievementData.achievementData = {};
        Manager().m_AchievementData.Init(); // no row sees the set-up's own keys
        setUp();
        // The row goes in only after the set-up, and Init follows each change of achievementData.
        // The name is then passed straight to the manager, so the result comes from this one call
        // and not from keys the set-up saved.
        Manager().m_AchievementData.achievementData = {row};
        Manager().m_AchievementData.Init();
        Manager().AchievementComplete(name);
        return DataMgr::IsDoGame(row.Title);
    }
};

TEST_F(AchievementRules, EachRuleHoldsInItsStateOnly) {
    // Returns a step that starts the chapter first and applies the extra state after it, since
    // Play would wipe what was set earlier. Both values are captured by copy, so the step stays
    // valid after this call returns.
    auto in = [](int chapter, std::function<void()> more = {}) {
        return [chapter, more] {
            Play(chapter);
            if (more) {
                more();
            }
        };
    };
    // Writes to chapter 1 whatever is in play, so it fits only cases built with in(1, ...).
    auto score = [](int value) { return [value] { GameDataManager::SetNegotiateScore(1, value); }; };
    auto keys = [](std::vector<std::string> saved, bool over = false) {
        return [saved, over] {
            for (const std::string& key : saved) {
                DataMgr::SaveDo(key);
            }
            if (over) {
                // LastMission is read when the step runs, after Play has set it, so the chapter in
                // play is the one marked as over.
                DataMgr::DoNegotiate(GameDataManager::LastMission());
            }
        };
    };
    // In XSZ_D_80 the D asks for at least the number, S for less and E for exactly it, and the key
    // C1_Any does not trigger it even at 90. A 0 in the middle field of the lock, clue and chat
    // rules takes the chapter in play, though BTG_0_all and BST_0_none fail in chapter 0; another
    // digit names one chapter. CDH_2_5 counts chats of chapter 2 even with chapter 1 in play and
    // wants exactly five: six fail. A chapter without priced locks earns neither the solve-all nor
    // the skip-all rule.
    const struct {
        const char* what;
        std::string rule;
        std::function<void()> setUp;
        std::string name;
        bool earned;
    } cases[] = {
        {"score 79 of at least 80", "XSZ_D_80", in(1, score(79)), "XSZ", false},
        {"score 80 of at least 80", "XSZ_D_80", in(1, score(80)), "XSZ", true},
        {"score 90 told by a key", "XSZ_D_80", in(1, score(90)), "C1_Any", false},
        {"score 49 below 50", "XSZ_S_50", in(1, score(49)), "XSZ", true},
        {"score 50 below 50", "XSZ_S_50", in(1, score(50)), "XSZ", false},
        {"score 100 equal to 100", "XSZ_E_100", in(1, score(100)), "XSZ", true},
        {"score 99 equal to 100", "XSZ_E_100", in(1, score(99)), "XSZ", false},
        {"chapter 0 all solved", "BTG_0_all", in(0, keys({"L0a", "L0b"})), "any", false},
        {"all locks solved", "BTG_0_all", in(1, keys({"L1a", "L1b"})), "any", true},
        {"one lock solved", "BTG_0_all", in(1, keys({"L1a"})), "any", false},
        {"all solved, one skipped", "BTG_0_all", in(1, keys({"L1a", "L1b", "L1bUseSkip"})), "any", false},
        {"no priced locks, solve all", "BTG_0_all", in(3), "any", false},
        {"all locks skipped", "TGG_0_all", in(1, keys({"L1a", "L1aUseSkip", "L1b", "L1bUseSkip"})), "any", true},
        {"one lock skipped", "TGG_0_all", in(1, keys({"L1a", "L1aUseSkip"})), "any", false},
        {"no priced locks, skip all", "TGG_0_all", in(3), "any", false},
        {"over without hints", "BST_0_none", in(1, keys({}, true)), "any", true},
        {"not over", "BST_0_none", in(1), "any", false},
        {"over in chapter 0", "BST_0_none", in(0, keys({}, true)), "any", false},
        {"patient well, all found", "ISC_3_Patient100",
         in(3, [keys] {
             // keys only returns a step; the empty brackets after it run that step at once, so the
             // clue and the shape are really saved.
             GameDataManager::SetConsciousness(3, 100);
             keys({"C3_Clue", "C3_Shape"})();
         }),
         "any", true},
        {"patient at 99", "ISC_3_Patient100",
         in(3, [keys] {
             // The clue and the shape are both there, so the one point below 100 alone decides.
             GameDataManager::SetConsciousness(3, 99);
             keys({"C3_Clue", "C3_Shape"})();
         }),
         "any", false},
        {"patient well, clue missing", "ISC_3_Patient100",
         in(3, [keys] {
             // The value is full and the shape is there; the missing C3_Clue alone keeps the row
             // from being earned.
             GameDataManager::SetConsciousness(3, 100);
             keys({"C3_Shape"})();
         }),
         "any", false},
        {"patient rule of another chapter", "ISC_1_Patient100",
         in(3, [] { GameDataManager::SetConsciousness(3, 100); }), "any", false},
        {"a named ISC rule", "ISC_0_Hello", in(1), "Hello", true},
        {"all clues in chapter 3", "CXS_3_ClueAll", in(3), "ClueAll", true},
        {"all clues in chapter 4", "CXS_3_ClueAll", in(4), "ClueAll", false},
        {"all clues, another name", "CXS_3_ClueAll", in(3), "XSZ", false},
        {"over with no clue", "CXS_0_none", in(1, keys({}, true)), "any", true},
        {"over with a clue", "CXS_0_none", in(1, keys({"C1_Clue"}, true)), "any", false},
        {"no clue, not over", "CXS_0_none", in(1), "any", false},
        {"all shapes in chapter 3", "CBX_3_TransformationAll", in(3), "TransformationAll", true},
        {"over with no shape", "CBX_0_none", in(3, keys({}, true)), "any", true},
        {"over with a shape", "CBX_0_none", in(3, keys({"C3_Shape"}, true)), "any", false},
        {"five chats of chapter 2", "CDH_2_5", in(1, keys({"D2_1", "D2_2", "D2_3", "D2_4", "D2_5"}, true)),
         "any", true},
        {"four chats of chapter 2", "CDH_2_5", in(1, keys({"D2_1", "D2_2", "D2_3", "D2_4"}, true)), "any",
         false},
        {"six chats of chapter 2 (equality kept)", "CDH_2_5",
         in(1, keys({"D2_1", "D2_2", "D2_3", "D2_4", "D2_5", "D2_6"}, true)), "any", false},
        {"five chats, not over", "CDH_2_5", in(1, keys({"D2_1", "D2_2", "D2_3", "D2_4", "D2_5"})), "any",
         false},
        {"every chat of the chapter", "CDH_0_100", in(1, keys({"D1_1", "D1_2"}, true)), "any", true},
        {"one chat of the chapter", "CDH_0_100", in(1, keys({"D1_1"}, true)), "any", false},
        {"too short", "XSZ_D", in(1, score(100)), "XSZ", false},
        {"unknown code", "ABC_1_Hello", in(1), "Hello", false},
        {"no number", "XSZ_D_lots", in(1, score(100)), "XSZ", false},
        {"no chapter digit", "CXS_D_ClueAll", in(1), "ClueAll", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.rule);
        EXPECT_EQ(Earns(c.rule, c.setUp, c.name), c.earned);
    }
}

TEST_F(AchievementRules, UnreadableRulesAreWarnedOnceAtLoadAndNeverEarned) {
    for (const char* rule : {"\"XSZ_D\"", "\"ABC_1_Earn\"", "\"XSZ_D_lots\"", "\"CXS_D_Earn\"", "\"ISC_?_Earn\""}) {
        // The quotes belong to the text looked for: XSZ_D without them would also fit the warning
        // about XSZ_D_lots.
        EXPECT_EQ(Warnings(rule).size(), 1u) << rule;
    }
    EXPECT_TRUE(Warnings("A_NoRule").empty()) << "a row without a rule is no broken rule";
    Play(1);
    // Three of the unreadable rules end in Earn, so a manager that matched the name and ignored
    // the broken part would earn their rows here.
    DataMgr::SaveDo("Earn");
    for (const char* title : {"A_Short", "A_Unknown", "A_NoNumber", "A_NoChapter", "A_BadField", "A_NoRule"}) {
        EXPECT_FALSE(DataMgr::IsDoGame(title)) << title;
    }
}

TEST_F(AchievementRules, ShownRowsSortAndCountAndHiddenRowsAreNeverTested) {
    std::vector<std::string> shown;
    for (const AchievementInfo& row : Manager().GetachievementData()) {
        shown.push_back(row.Title);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A_Earned", "A_Plain", "A_Bought", "A_Short", "A_Unknown",
                                               "A_NoNumber", "A_NoChapter", "A_BadField", "A_NoRule"}))
        << "table order; IsShow 0 and untitled rows left out";

    Play(1);
    // This is the Unlock key of A_Bought. Saving it does not earn the row, so the count of earned
    // rows below is 1 and not 2.
    DataMgr::SaveDoGame("A_Bought_Unlock");
    DataMgr::SaveDo("Earn"); // through the hub
    EXPECT_TRUE(DataMgr::IsDoGame("A_Earned"));
    EXPECT_FALSE(DataMgr::IsDoGame("A_Hidden")) << "a hidden row is never tested";
    EXPECT_FALSE(DataMgr::IsDoGame("")) << "nor an untitled one";
    EXPECT_EQ(Manager().GetCompleteAchievementCount(), 1);

    // Keeps A_Earned, A_Plain and A_Bought, the first three in table order, and takes the rows
    // with unreadable rules out of the sort.
    Manager().m_AchievementData.achievementUseData.resize(3);
    Manager().AchievementStort();
    std::vector<std::string> sorted;
    for (const AchievementInfo& row : Manager().GetachievementData()) {
        sorted.push_back(row.Title);
    }
    // The table order is turned round: A_Bought with its unlock key saved comes first, A_Plain
    // with nothing saved next, and the earned row last.
    EXPECT_EQ(sorted, (std::vector<std::string>{"A_Bought", "A_Plain", "A_Earned"}));
}

TEST_F(AchievementRules, OneKeyEarnsEveryRowThatHoldsInListOrder) {
    // ISC_0_Both holds for the name Both, CXS_0_none for any name while the chapter is over with
    // no clue found, and ISC_0_Other for neither reason, so two of the three rows can be earned.
    Manager().m_AchievementData.achievementData = {
        {2, "A_Two", "", "ISC_0_Both", "", 0, 1, {}},
        {1, "A_One", "", "CXS_0_none", "", 0, 1, {}},
        {3, "A_Three", "", "ISC_0_Other", "", 0, 1, {}},
    };
    Manager().m_AchievementData.Init();
    Play(1);
    // Without this the chapter is not over, and A_One would stay unearned.
    DataMgr::DoNegotiate(1);
    std::vector<std::string> earned;
    DataMgr::SaveDo("Both");
    for (const AchievementInfo& row : Manager().GetachievementData()) {
        if (DataMgr::IsDoGame(row.Title)) {
            earned.push_back(row.Title);
        }
    }
    EXPECT_EQ(earned, (std::vector<std::string>{"A_Two", "A_One"}));
    // Each is saved before the next row is tested, so the same key later earns nothing twice.
    const size_t saved = Raw("Vellmark_Game").size();
    // The check compares lengths: a key or title added by the second call would make the file
    // longer.
    DataMgr::SaveDo("Both");
    EXPECT_EQ(Raw("Vellmark_Game").size(), saved);
}

} // namespace
