// Day schedule activities: attribute entries, tier draws, the usable list and the unlock banner on the
// real root canvas.
#include "story/ScheduleManager.h"

#include "StoryTestSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "shell/LanguageManager.h"
#include "ui/UIRoot.h"

namespace {

// Takes five small rows from table text to unlock banner and checks each stage in between. The
// fixture loads both tables along with the root canvas, and the start-up builds the manager that
// the tests fetch through Existing(). Two lists matter: m_ScheduleData keeps all five rows, while
// GetScheduleData() gives the rows whose conditions are saved, rebuilt by UpdateScheduleData().
// The expected values hang on these rows, so changing one Condition or Property shifts several
// tests at once.
const char* const kSchedule = R"({"scheduleData": [
    {"ID": 1, "TitleName": "Act_Walk", "Condition": "", "Property": "T_1,R_3", "PlusRandom": "3,5",
     "RandomSubhead": "Sub_1,Sub_2"},
    {"ID": 2, "TitleName": "Act_Read", "Condition": "gA,ck", "Property": "M_2", "PlusRandom": "3,5"},
    {"ID": 3, "TitleName": "Act_Chess", "Condition": "x,gB", "Property": "", "PlusRandom": "10,0"},
    {"ID": 4, "TitleName": "Act_Gym", "Condition": "ck2,shared", "Property": "X_2,L_x", "PlusRandom": "2,y"},
    {"ID": 5, "TitleName": "Act_Swim", "Condition": "shared", "Property": "L_0,T_1,M_2,R_3"}
]})";

// Activity names are given just for the two that get announced. The [name] in the sentence is
// replaced by the activity's own text, so Act_Read gives "Now on your schedule: Reading".
const char* const kTexts = R"({"languageText": [
    {"ID": "Title_8", "Ch": "新日程", "En": "New activity", "Ja": "新しい予定", "Ch_TW": "新日程"},
    {"ID": "TitleColor_5", "Ch": "新活动：[name]", "En": "Now on your schedule: [name]", "Ja": "新しい予定：[name]", "Ch_TW": "新活動：[name]"},
    {"ID": "Act_Read", "Ch": "读书", "En": "Reading", "Ja": "読書", "Ch_TW": "讀書"},
    {"ID": "Act_Gym", "Ch": "健身", "En": "Gym", "Ja": "ジム", "Ch_TW": "健身"}
]})";

std::vector<storytest::BundleFile> ScheduleFiles() {
    return storytest::WithRootCanvas(
        {storytest::Table("scheduleData", kSchedule), storytest::Table("LanguageText", kTexts)});
}

class Schedule : public storytest::StoryTest {
protected:
    Schedule() : StoryTest(ScheduleFiles()) {}
    ScheduleManager& Manager() { return *ScheduleManager::Existing(); }
    const ScheduleInfo& Row(int id) {
        for (const ScheduleInfo& row : Manager().m_ScheduleData.scheduleData) {
            if (row.ID == id) {
                return row;
            }
        }
        // Static because the function returns a reference: the caller still reads the fallback row
        // after the failure is recorded.
        static const ScheduleInfo none;
        ADD_FAILURE() << "no row " << id;
        return none;
    }
    std::vector<int> UsableIds() {
        std::vector<int> ids;
        for (const ScheduleInfo& row : Manager().GetScheduleData().scheduleData) {
            ids.push_back(row.ID);
        }
        return ids;
    }
    // The real root canvas, for the banner.
    static UIRoot* OpenRootCanvas() { return storytest::OpenRootCanvas(); }
};

TEST_F(Schedule, AttributeEntriesParseIntoStateAndLevel) {
    ASSERT_NE(ScheduleManager::Existing(), nullptr);
    // The letter before the underscore picks the attribute: T is 0, L is 1, M is 2 and R is 3. The
    // number behind it is the level, so "T_1,R_3" becomes states {0, 3} and levels {1, 3}, two
    // lists matched by position.
    const struct {
        int id;
        std::vector<int> state, level;
    } cases[] = {
        {1, {0, 3}, {1, 3}},
        {2, {2}, {2}},       // a single entry parses like any other
        {3, {0}, {0}},       // an empty Property keeps its one slot
        {4, {0, 1}, {2, 0}}, // an unknown code is attribute 0; a level that is no number reads 0
        {5, {1, 0, 2, 3}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Row(c.id).PropertyState, c.state) << c.id;
        EXPECT_EQ(Row(c.id).PropertyNumber, c.level) << c.id;
    }
    // Each text read as a number names the table and the row.
    EXPECT_EQ(Warnings("\"x\" is not a whole number").size(), 1u);
    // The x comes from L_x in Property and the y from "2,y" in PlusRandom, both in row 4. The
    // condition x of row 3 is not read as a number, or x would be reported more than once.
    EXPECT_EQ(Warnings("\"y\" is not a whole number").size(), 1u);
    for (const std::string& line : Warnings("is not a whole number")) {
        EXPECT_NE(line.find("\"scheduleData\" row 4"), std::string::npos) << line;
    }
    EXPECT_EQ(Row(1).Subtitle, (std::vector<std::string>{"Sub_1", "Sub_2"}));
}

TEST_F(Schedule, TiersAndChanges) {
    // "3,5": draws 0-2 are tier 1, 3-7 tier 2, 8 and 9 tier 3.
    const int tiers[10] = {1, 1, 1, 2, 2, 2, 2, 2, 3, 3};
    for (int draw = 0; draw < 10; ++draw) {
        EXPECT_EQ(ScheduleData::TierOf(draw, 3, 5), tiers[draw]) << draw;
    }
    // The two numbers are the widths of tiers 1 and 2, and what is left of the ten draws is tier
    // 3. Widths 10 and 0 put even draw 9 in tier 1; widths 0 and 0 put even draw 0 in tier 3.
    EXPECT_EQ(ScheduleData::TierOf(9, 10, 0), 1);
    EXPECT_EQ(ScheduleData::TierOf(0, 0, 0), 3);
    const int changes[5][3] = {{3, 4, 5}, {7, 8, 9}, {-1, -2, -3}, {-3, -4, -5}, {0, 0, 0}};
    for (int level = 0; level < 5; ++level) {
        for (int tier = 1; tier <= 3; ++tier) {
            EXPECT_EQ(ScheduleData::ChangeOf(level, tier), changes[level][tier - 1]) << level << "/" << tier;
        }
    }
}

TEST_F(Schedule, ADrawTakesOneNumberFromZeroToNinePerEntry) {
    ScheduleData& usable = Manager().GetScheduleData();
    ASSERT_EQ(UsableIds().front(), 1);
    for (std::uint64_t seed : {1u, 7u, 99u}) {
        engine::Random::Seed(seed);
        std::vector<int> expected;
        // Replays the draws by hand: 1 and 3 are the levels of row 1's two entries, with one Range
        // call each. Another order, or an extra draw, would hand the numbers to the wrong entry.
        for (int level : {1, 3}) {
            expected.push_back(
                ScheduleData::ChangeOf(level, ScheduleData::TierOf(engine::Random::Range(0, 10), 3, 5)));
        }
        // Seeding again rewinds the generator, so SetPropertyRandomValue meets the same numbers as
        // the loop above.
        engine::Random::Seed(seed);
        // The argument is a position in the usable list, not an ID. A call replaces the earlier
        // values, so there are still two after three seeds.
        usable.SetPropertyRandomValue(0);
        EXPECT_EQ(usable.scheduleData[0].PropertyRandomValue, expected) << seed;
        EXPECT_GE(expected[0], 7);
        EXPECT_LE(expected[0], 9);
    }
    usable.SetPropertyRandomValue(40); // outside: nothing
    EXPECT_EQ(usable.scheduleData[0].PropertyRandomValue.size(), 2u);
}

TEST_F(Schedule, TheUsableListFollowsTheGameSave) {
    EXPECT_EQ(UsableIds(), (std::vector<int>{1})) << "an empty Condition is usable from the start";
    EXPECT_EQ(Manager().GetScheduleDataCount(), 1);
    EXPECT_TRUE(
        h.Log().Contains("m_ScheduleData.scheduleData.Count5 m_UsableScheduleData.scheduleData.Count1"));

    SaveGameKeys({"gA", "gB"});
    Manager().UpdateScheduleData();
    EXPECT_EQ(UsableIds(), (std::vector<int>{1, 3})) << "one-character entries are ignored; ck is missing";
    SaveGameKeys({"ck", "ck2", "shared"});
    Manager().UpdateScheduleData();
    EXPECT_EQ(UsableIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Here too the argument is a position from 0, despite the name: position 4 of five rows holds
    // ID 5, and 5 is the first position out of range.
    ASSERT_NE(Manager().GetScheduleInfoForID(4), nullptr);
    EXPECT_EQ(Manager().GetScheduleInfoForID(4)->ID, 5);

    for (int outside : {-1, 5}) {
        // A fresh recorder for each pass, so the single error counted belongs to this call.
        engine::LogRecorder log;
        EXPECT_EQ(Manager().GetScheduleInfoForID(outside), nullptr) << outside;
        EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u) << outside;
    }
}

TEST_F(Schedule, ConditionLookupsMatchWholeEntries) {
    // The first lookup finds the first row listing the key, saved or not; IsUnlockSchedule returns
    // it just when its conditions longer than one character are all saved. With gB saved, row 3
    // passes although x is not. The empty key finds nothing, not even row 1 with its empty
    // Condition.
    const struct {
        const char* key;
        int row; // 0: none
        int unlocked;
    } cases[] = {{"ck", 2, 0}, {"c", 0, 0}, {"k2", 0, 0}, {"shared", 4, 0},
                 {"gB", 3, 3}, {"x", 3, 3}, {"", 0, 0}};
    SaveGameKeys({"gB"});
    for (const auto& c : cases) {
        const ScheduleInfo* row = Manager().GetScheduleInfoForCondition(c.key);
        EXPECT_EQ(row ? row->ID : 0, c.row) << c.key;
        const ScheduleInfo* unlocked = Manager().IsUnlockSchedule(c.key);
        EXPECT_EQ(unlocked ? unlocked->ID : 0, c.unlocked) << c.key;
    }
}

TEST_F(Schedule, AnActivityIsAnnouncedOnceWhenItsLastConditionIsSaved) {
    UIRoot* root = OpenRootCanvas();
    ASSERT_NE(root, nullptr);
    SaveGameKeys({"gA"});
    DataMgr::SaveDo("c");      // part of "ck" only: nothing
    DataMgr::SaveDo("ck");     // through the progress hub
    DataMgr::SaveDo("ck");     // again: already announced
    DataMgr::SaveDo("shared"); // listed by two rows: only the first is considered, and it lacks ck2
    // With ck2 in place, the next save of shared finds row 4 complete and announces Gym; the one
    // after it adds nothing.
    SaveGameKeys({"ck2"});
    DataMgr::SaveDo("shared");
    DataMgr::SaveDo("shared");
    ASSERT_EQ(root->AchievementQueue().size(), 2u);
    EXPECT_EQ(root->AchievementQueue()[0].title, "New activity");
    EXPECT_EQ(root->AchievementQueue()[0].content, "Now on your schedule: Reading");
    EXPECT_EQ(root->AchievementQueue()[1].content, "Now on your schedule: Gym");
    EXPECT_EQ(GameDataManager::GetData("Act_Read", ""), "1") << "the shown mark is in the chapter save";
    // Row 5 needs nothing but shared, yet the lookup stops at row 4, so Act_Swim gets neither
    // banner nor mark.
    EXPECT_EQ(GameDataManager::GetData("Act_Swim", ""), "");
    h.StepSeconds(8);
    EXPECT_TRUE(root->AchievementQueue().empty());
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

} // namespace
