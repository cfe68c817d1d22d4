// The table loaders on inline JSON: how members are read, the duplicate rules of each table, and the
// lookups with their misses.
#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "shell/ConfigReserveTables.h"
#include "shell/Config_BagData.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"
#include "shell/Config_LanguageData.h"
#include "shell/Config_RoleData.h"
#include "shell/DataMgr.h"
#include "shell/LanguageManager.h"

#include <functional>

namespace {

// Wraps rows in the object a loader expects: Rows("bagItem", "{}") gives {"bagItem": [{}]}. The
// rows are pasted in unchecked, which lets a test pass broken ones.
std::string Rows(const std::string& member, const std::string& rows) {
    return "{\"" + member + "\": [" + rows + "]}";
}

// Returns null when the loader refuses the table. A caller that does not care which name was
// repeated leaves the duplicate pointer null.
std::unique_ptr<Config_BagData> Bag(const std::string& rows, std::string* duplicate = nullptr) {
    return Config_BagData::FromText(Rows("bagItem", rows), "BagItem", duplicate);
}

// Loads a table of one row and returns a reference into it. The static pointer keeps that table
// alive after the return, but the next call replaces it, so a result must be used before this
// function is called again.
const Config_BagData::Config_BagInfo& OnlyBagRow(const std::string& row) {
    static std::unique_ptr<Config_BagData> keep;
    keep = Bag(row);
    EXPECT_TRUE(keep && keep->bagItem.size() == 1) << row;
    // When the load fails, the expectation above has already recorded it. This default row gives
    // the caller something valid to compare, so the remaining cases still run.
    static const Config_BagData::Config_BagInfo empty;
    return keep && keep->bagItem.size() == 1 ? keep->bagItem[0] : empty;
}

TEST(ConfigMembers, ExactNameFirstThenTheFirstCaseInsensitiveMatchInFileOrder) {
    struct Case {
        const char* row;
        const char* name;
    };
    // In the first case "Name" wins although "name" stands before it. In the second there is no
    // exact match, so "name" wins over "NAME" by coming first. A null value leaves the default,
    // just as a missing member does.
    const Case cases[] = {
        {R"({"name": "lower", "Name": "exact"})", "exact"},
        {R"({"name": "lower", "NAME": "upper"})", "lower"},
        {R"({"nAmE": "odd"})", "odd"},
        {R"({"Names": "plural"})", ""}, // another member; the default stays
        {R"({"Name": null})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(OnlyBagRow(c.row).Name, c.name);
    }
}

TEST(ConfigMembers, MissingMembersKeepTheDefaultsOfEachTable) {
    engine::LogRecorder log;
    // The recorder is created before this load, so a warning about the unknown "Colour" would be
    // caught by the last check of the test.
    const Config_BagData::Config_BagInfo& bag = OnlyBagRow(R"({"Name": "Key", "Colour": "red"})");
    EXPECT_EQ(bag.Type, "0"); // a row without a type is a Normal item
    EXPECT_EQ(bag.HostCompound, 0);
    EXPECT_TRUE(bag.SecondaryCompound.empty());
    EXPECT_EQ(bag.ChatId, "");

    auto chat = Config_ChatData::FromText(Rows("chatData", R"({"ID": "D1"})"), "ChatData");
    ASSERT_TRUE(chat);
    // The default is -1 and not 0, which keeps a row without a section out of every chapter's
    // dialogue count.
    EXPECT_EQ(chat->chatData[0].NegotiateInSection, -1);
    EXPECT_TRUE(chat->chatData[0].SuccessRate.empty());

    auto lines = Config_ChatTextData::FromText(Rows("chatTexts", R"({"ID": "L1", "En": "Hi"})"), "ChatTexts");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->chatTexts[0].Shake, 0);
    EXPECT_EQ(lines->chatTexts[0].Ch, "");
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty()) << "unknown members are ignored quietly";
}

TEST(ConfigMembers, ListsAreArraysOrCommaSeparatedTexts) {
    struct Case {
        const char* value;
        std::vector<std::string> expected;
        bool warns;
    };
    // An empty part between commas is kept, so "A,,B" has three entries, yet an empty text is an
    // empty list and not a list with one empty entry. A number inside an array turns into text. A
    // bare number or a nested array leaves the list empty and warns.
    const Case cases[] = {
        {R"(["A", "B"])", {"A", "B"}, false},
        {R"("A,B")", {"A", "B"}, false},
        {R"("A,,B")", {"A", "", "B"}, false},
        {R"("")", {}, false},
        {R"([])", {}, false},
        {R"(["A", 3])", {"A", "3"}, false},
        {R"(7)", {}, true},
        {R"([["A"]])", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::LogRecorder log;
        // Pastes the value into a row, for example {"Name": "Key", "SecondaryCompound": 7}.
        const auto& row = OnlyBagRow(std::string(R"({"Name": "Key", "SecondaryCompound": )") + c.value + "}");
        EXPECT_EQ(row.SecondaryCompound, c.expected);
        // Compared with the expected flag in both directions, so a warning for a valid list fails
        // the test as much as a missing one for a bad value.
        EXPECT_EQ(log.Contains("member \"SecondaryCompound\" of row 0 in table \"BagItem\""), c.warns);
    }

    struct IntCase {
        const char* value;
        std::vector<int> expected;
    };
    // One bad part discards the whole list: "5, x" gives nothing, not {5}. Inside an array a text
    // holding a number is accepted, so [5, "6"] gives 5 and 6.
    const IntCase ints[] = {
        {R"([5, -10])", {5, -10}}, {R"("5,-10")", {5, -10}}, {R"("5, x")", {}}, {R"([5, "6"])", {5, 6}}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.value);
        auto chat = Config_ChatData::FromText(
            Rows("chatData", std::string(R"({"ID": "D1", "SuccessRate": )") + c.value + "}"), "ChatData");
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->chatData[0].SuccessRate, c.expected);
    }
}

TEST(ConfigMembers, WrongKindsKeepTheDefaultWithAWarningNamingTheMember) {
    struct Case {
        const char* row;
        std::function<bool(const Config_BagData::Config_BagInfo&)> check;
        bool warns;
    };
    // Numbers and texts convert into each other when nothing is lost: "12" reads as 12, and a Type
    // of 3 reads as "3". The value 2.5 is not cut to 2, and 9999999999 is above the int limit of
    // 2147483647, so both leave 0. A boolean does not become text.
    const Case cases[] = {
        {R"({"HostCompound": "12"})", [](const auto& r) { return r.HostCompound == 12; }, false},
        {R"({"HostCompound": "abc"})", [](const auto& r) { return r.HostCompound == 0; }, true},
        {R"({"HostCompound": 2.5})", [](const auto& r) { return r.HostCompound == 0; }, true},
        {R"({"HostCompound": 9999999999})", [](const auto& r) { return r.HostCompound == 0; }, true},
        {R"({"Type": 3})", [](const auto& r) { return r.Type == "3"; }, false},
        {R"({"Type": true})", [](const auto& r) { return r.Type == "0"; }, true},
        {R"({"Name": {"a": 1}})", [](const auto& r) { return r.Name.empty(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        engine::LogRecorder log;
        // The row is loaded inside this call, after the recorder was created, so its warnings are
        // caught.
        EXPECT_TRUE(c.check(OnlyBagRow(c.row)));
        EXPECT_EQ(log.Contains("of row 0 in table \"BagItem\""), c.warns);
    }
}

TEST(ConfigMembers, TheRowCollectionMayBeAbsentButNotBroken) {
    struct Case {
        const char* text;
        bool loads;
        size_t rows;
    };
    // A valid object always gives a table, even with no usable rows. Only text that is not JSON,
    // or a document that is null as a whole, gives no table. The collection's name is matched
    // without regard to case, as the members of a row are.
    const Case cases[] = {
        {R"({})", true, 0},
        {R"({"bagItem": null})", true, 0},
        {R"({"BAGITEM": [{"Name": "Key"}]})", true, 1},
        {R"({"bagItem": {"Name": "Key"}})", true, 0},      // not an array: no rows, a warning
        {R"({"bagItem": [1, {"Name": "Key"}]})", true, 1}, // the entry that is no row is skipped
        {R"({"bagItem": [)", false, 0},                    // not JSON
        {R"(null)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogRecorder log;
        auto table = Config_BagData::FromText(c.text, "BagItem");
        // An ASSERT, because the branch below relies on the pointer agreeing with the case.
        ASSERT_EQ(table != nullptr, c.loads);
        if (table) {
            EXPECT_EQ(table->bagItem.size(), c.rows);
        } else {
            // A refused table must at least be named in the log.
            EXPECT_TRUE(log.Contains("table \"BagItem\""));
        }
    }
}

TEST(ConfigDuplicates, EachTableHasItsOwnRule) {
    // The three expectations are separate because they vary on their own: a table may load and
    // still report a duplicate. An empty duplicate means none was reported, and a null logLine
    // means that no error may be logged.
    struct Case {
        const char* table;
        std::function<bool(std::string*)> load; // true when a table came back
        bool loads;
        const char* duplicate;
        const char* logLine;
    };
    // A repeat refuses BagItem, ChatData and LanguageText, while ChatTexts and RoleData load and
    // only report the id. Bag rows without a Name are not compared with each other, so two of them
    // are no duplicate.
    const Case cases[] = {
        {"BagItem",
         [](std::string* d) { return Bag(R"({"Name": "Key"}, {"Name": "Key", "Type": "2"})", d) != nullptr; },
         false, "Key", "------------>有相同的背包名称:  Key"},
        {"BagItem without names",
         [](std::string* d) { return Bag(R"({"ID": "1"}, {"ID": "2"})", d) != nullptr; }, true, "", nullptr},
        {"ChatData",
         [](std::string* d) {
             return Config_ChatData::FromText(Rows("chatData", R"({"ID": "D1"}, {"ID": "D1"})"), "ChatData",
                                              d) != nullptr;
         },
         false, "D1", "------>对话配置表有相同的ID: D1"},
        {"ChatTexts",
         [](std::string* d) {
             // Three equal rows make two repeats, which lets the count below tell one line per
             // repeat from one line per table.
             return Config_ChatTextData::FromText(
                        Rows("chatTexts", R"({"ID": "L1"}, {"ID": "L1"}, {"ID": "L1"})"), "ChatTexts", d) !=
                    nullptr;
         },
         true, "L1", "------>对话多语言配置表有相同的ID: L1"},
        {"RoleData",
         [](std::string* d) {
             // The repeated role is reported through the pointer but logs no error, since here a
             // later row is a replacement.
             return Config_RoleData::FromText(Rows("roleData", R"({"ID": "R1"}, {"ID": "R1"})"), "RoleData",
                                              d) != nullptr;
         },
         true, "R1", nullptr},
        {"LanguageText",
         [](std::string* d) {
             return Config_LanguageData::FromText(Rows("languageText", R"({"ID": "535"}, {"ID": "535"})"),
                                                  "LanguageText", d) != nullptr;
         },
         false, "535", "------>多语言表有相同的ID: 535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        engine::LogRecorder log;
        // Fresh for each case, so an id left from the case before cannot pass for a result.
        std::string duplicate;
        EXPECT_EQ(c.load(&duplicate), c.loads);
        EXPECT_EQ(duplicate, c.duplicate);
        if (c.logLine) {
            // Among the cases with a log line only ChatTexts loads, and its three rows give two
            // lines. The refused tables hold two rows each, so they have one repeat and one line.
            EXPECT_EQ(log.Count(c.logLine), c.loads ? 2 : 1) << "logged per repeat";
        } else {
            EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
        }
    }
}

TEST(ConfigDuplicates, TheFirstLineStaysAndTheLaterCharacterReplacesInPlace) {
    auto lines = Config_ChatTextData::FromText(
        Rows("chatTexts", R"({"ID": "L1", "En": "first"}, {"ID": "L1", "En": "second"})"), "ChatTexts");
    ASSERT_TRUE(lines);
    // The repeated row stays in the list; only the lookup by id ignores it.
    EXPECT_EQ(lines->chatTexts.size(), 2u);
    EXPECT_EQ(lines->GetChatTextById("L1")->En, "first");

    auto bag = Bag(R"({"ID": "1"}, {"ID": "2"})");
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->bagItem.size(), 2u); // both kept, neither indexed
    EXPECT_EQ(bag->GetConfig_BagInfo(""), nullptr);

    // R1 is seen first, R2 second; R1's later row takes the first place of the index order.
    auto roles = Config_RoleData::FromText(Rows("roleData", R"({"ID": "R1", "InChapter": 2, "Age": "old"},
                                                              {"ID": "R2", "InChapter": 3},
                                                              {"ID": "R1", "InChapter": 3, "Age": "new"})"),
                                           "RoleData");
    ASSERT_TRUE(roles);
    EXPECT_EQ(roles->GetRoleInfoById("R1")->Age, "new");
    // Both R2 and the newer R1 row name chapter 3. R1 is found because it kept its first place in
    // the index when its row was replaced; adding it again at the end would make R2 the answer.
    EXPECT_EQ(roles->GetRoleByChapter(3)->ID, "R1");
    // Only the replaced R1 row named chapter 2, so this shows that it can no longer be reached.
    EXPECT_EQ(roles->GetRoleByChapter(2), nullptr);
}

TEST(ConfigLookups, MissesAnswerNothingAndSayWhat) {
    engine::LogRecorder log;
    auto bag = Bag(R"({"Name": "Key", "Type": "1"})");
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->GetConfig_BagInfo("Key")->Type, "1");
    EXPECT_EQ(bag->GetConfig_BagInfo("Ghost"), nullptr);
    // The log names the missing item, so an authoring slip can be traced from the text alone.
    EXPECT_TRUE(log.Contains("没有道具: Ghost 的信息"));

    auto chat = Config_ChatData::FromText(Rows("chatData", R"({"ID": "D1", "BreakID": "D2"})"), "ChatData");
    EXPECT_EQ(chat->GetChatDataInfoById("D1")->BreakID, "D2");
    EXPECT_EQ(chat->GetChatDataInfoById("D9"), nullptr);

    auto lines = Config_ChatTextData::FromText(Rows("chatTexts", R"({"ID": ""}, {"ID": "L1"})"), "ChatTexts");
    EXPECT_EQ(lines->GetChatTextById(""), nullptr); // rows without an id are not indexed
    EXPECT_NE(lines->GetChatTextById("L1"), nullptr);

    LanguageManager::Instance()->Reset(); // no interface texts: a name reads as its text id
    auto roles = Config_RoleData::FromText(
        Rows("roleData",
             R"({"ID": "", "NameID": "blank"}, {"ID": "Role01", "NameID": "R1N", "Location": 4})"),
        "RoleData");
    EXPECT_EQ(roles->GetRoleInfoById(""), nullptr);
    EXPECT_EQ(roles->GetRoleInfoByLocation("Role01"), 4);
    // A missing role reads as location 0, so the answer alone does not tell it from a role stored
    // at 0.
    EXPECT_EQ(roles->GetRoleInfoByLocation("Nobody"), 0);
    // With the interface texts reset there is nothing to translate NameID into, so both values of
    // the flag give "R1N".
    EXPECT_EQ(roles->GetRoleNameById("Role01", false), "R1N");
    EXPECT_EQ(roles->GetRoleNameById("Role01", true), "R1N");
    EXPECT_EQ(roles->GetRoleNameById("Nobody", true), "");
    EXPECT_TRUE(log.Contains("没找到对应的角色数据 ID:Nobody"));

    auto texts = Config_LanguageData::FromText(Rows("languageText", R"({"ID": "1"})"), "LanguageText");
    // The text lookup answers a miss with an empty string and a log line, while the row lookup
    // below answers it with null.
    EXPECT_EQ(texts->GetLanguageById("404", 2), "");
    EXPECT_TRUE(log.Contains("没找到对应的多语言数据 ID:404"));
    EXPECT_EQ(texts->GetLanguageInfoById("404"), nullptr);
}

TEST(ConfigLookups, TheTutorialChapterAlwaysShowsItsOwnCharacter) {
    // The row that claims chapter 0 is Role01, and Role04 claims chapter 4. Chapter 0 must still
    // give Role04, so its InChapter value is not consulted there.
    auto roles = Config_RoleData::FromText(
        Rows("roleData", R"({"ID": "Role01", "InChapter": 0}, {"ID": "Role04", "InChapter": 4})"),
        "RoleData");
    EXPECT_EQ(roles->GetRoleByChapter(0)->ID, "Role04");
    EXPECT_EQ(roles->GetRoleByChapter(4)->ID, "Role04");
    EXPECT_EQ(roles->GetRoleByChapter(1), nullptr);

    auto withoutIt =
        Config_RoleData::FromText(Rows("roleData", R"({"ID": "Role01", "InChapter": 0})"), "RoleData");
    // Without Role04 the tutorial chapter has no character at all; it does not fall back on the
    // row whose InChapter is 0.
    EXPECT_EQ(withoutIt->GetRoleByChapter(0), nullptr);
    // An object without the collection loads as an empty table, so the lookups run on no rows and
    // must answer null.
    auto empty = Config_RoleData::FromText("{}", "RoleData");
    EXPECT_EQ(empty->GetRoleByChapter(0), nullptr);
    EXPECT_EQ(empty->GetRoleByChapter(1), nullptr);
}

TEST(ConfigLookups, ColumnsByLanguageWithEnglishForEmptyCells) {
    // Row T fills all four columns, E has English alone and Z has Chinese alone. Together they
    // separate reading the right column from falling back.
    auto texts = Config_LanguageData::FromText(
        Rows("languageText", R"({"ID": "T", "Ch": "中", "En": "en", "Ja": "日", "Ch_TW": "繁"},
                                {"ID": "E", "En": "only english"},
                                {"ID": "Z", "Ch": "只有中文"})"),
        "LanguageText");
    ASSERT_TRUE(texts);
    struct Case {
        const char* id;
        int language;
        const char* text;
    };
    // Languages 1 to 4 read Ch, En, Ja and Ch_TW; other numbers, such as 0 and 7, read English.
    // For E in 3 the Ja cell is empty, so English is given. For Z in 2 the English cell itself is
    // empty, and the Chinese text is not used in its place.
    const Case cases[] = {
        {"T", 1, "中"},       {"T", 2, "en"}, {"T", 3, "日"},           {"T", 4, "繁"},
        {"T", 7, "en"},       {"T", 0, "en"}, {"E", 1, "only english"}, {"E", 3, "only english"},
        {"Z", 1, "只有中文"}, {"Z", 2, ""}, // nothing to fall back on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " in " + std::to_string(c.language));
        EXPECT_EQ(texts->GetLanguageById(c.id, c.language), c.text);
    }
}

TEST(ConfigReserveTables, LaterRowsReplaceAndMissesAreEmpty) {
    auto tips = Config_TipData::FromText(
        Rows("TipsData", R"({"ID": "T1", "UseGold": 5}, {"ID": "T1", "UseGold": 8, "Des": "again"})"),
        "TipConfig");
    // The second T1 row replaces the first as a whole, so 8 is read and not 5.
    EXPECT_EQ(tips->GetTipInfoByID("T1")->UseGold, 8);
    EXPECT_EQ(tips->GetTipInfoByID(""), nullptr);
    EXPECT_EQ(tips->GetTipInfoByID("T9"), nullptr);

    auto maps = Config_MapData::FromText(
        Rows("mapData",
             R"({"ID": "1_hall"}, {"ID": "12_roof"}, {"ID": "1_cellar"}, {"ID": "1_hall"}, {"ID": "1"})"),
        "MapData");
    std::vector<std::string> chapterOne;
    // The chapter is the whole number before the underscore, so "12_roof" does not belong to
    // chapter 1 although it begins with 1. An id without an underscore counts by itself, and the
    // repeated "1_hall" is listed once, in its first place.
    for (const auto* row : maps->GetMapNameByChapter(1)) {
        chapterOne.push_back(row->ID);
    }
    EXPECT_EQ(chapterOne, (std::vector<std::string>{"1_hall", "1_cellar", "1"}));

    auto levels = Config_AnalysisLevel::FromText(
        Rows("analysisLevel",
             R"({"Level": 1, "KeyPoint": "K"}, {"Level": 2, "KeyPoint": "K"}, {"Level": 3})"),
        "AnalysisLevel");
    // Both rows name the key point K and the later one wins. Level 3 has no key point and is not
    // indexed under the empty text, so that lookup gives -1 like any other miss.
    EXPECT_EQ(levels->GetLevelByKeyPoint("K"), 2);
    EXPECT_EQ(levels->GetLevelByKeyPoint(""), -1);
    EXPECT_EQ(levels->GetLevelByKeyPoint("Q"), -1);
}

// Counting a chapter's dialogues reads and writes the open chapter save.
class ChatCountTest : public SaveStoreTest {};

TEST_F(ChatCountTest, SectionsCountTheirOwnRowsAndNeverTheUncountedOnes) {
    // Section 100 holds the tutorial's rows. X says -1 outright and Y gets it by default, so
    // neither is counted.
    auto chat = Config_ChatData::FromText(Rows("chatData", R"({"ID": "T1", "NegotiateInSection": 100},
                                                             {"ID": "T2", "NegotiateInSection": 100},
                                                             {"ID": "C3", "NegotiateInSection": 3},
                                                             {"ID": "X", "NegotiateInSection": -1},
                                                             {"ID": "Y"})"),
                                          "ChatData");
    ASSERT_TRUE(chat);
    // Chapter 0 is counted under section 100, which gives T1 and T2.
    EXPECT_EQ(chat->GetChatCount(0), 2);
    EXPECT_EQ(chat->GetChatCount(3), 1);
    EXPECT_EQ(chat->GetChatCount(100), 2); // chapter 100 does not exist; its number is the tutorial's section
    EXPECT_EQ(chat->GetChatCount(-1), 0);

    // Opens the chapter 0 save, since a dialogue is complete when its id is marked done there.
    GameDataManager::GetMissionDatas(0);
    DataMgr::SaveDo("T2");
    EXPECT_EQ(chat->GetChatCompleteCount(0), 1);
    // Marks the chapter's remaining dialogues as done. T2 was saved first and stays ahead of T1 in
    // the file, and C3, X and Y are not written because they are not in the tutorial's section.
    chat->TestChatCount(0);
    EXPECT_EQ(chat->GetChatCompleteCount(0), 2);
    EXPECT_EQ(Json("Vellmark_Mission0"), R"({"data":{"T2":{"Value":"1"},"T1":{"Value":"1"}}})");
}

TEST_F(ChatCountTest, DialogueLinesFollowTheLanguageSetting) {
    auto lines = Config_ChatTextData::FromText(
        Rows("chatTexts", R"({"ID": "L1", "Ch": "你好", "En": "Hello", "Ja": ""})"), "ChatTexts");
    const auto* line = lines->GetChatTextById("L1");
    // Languages 3 and 4 show the two ways a cell can be empty: Ja is there as an empty text, and
    // the Ch_TW member is absent. Both fall back on English, as the unknown language 9 does.
    const std::pair<int, const char*> cases[] = {
        {1, "你好"}, {2, "Hello"}, {3, "Hello"}, {4, "Hello"}, {9, "Hello"}};
    for (auto [language, text] : cases) {
        // The row is looked up once, before the loop, so the text must be chosen at each GetText
        // call and not when the table is loaded.
        GameDataManager::SetLanguage(language);
        EXPECT_EQ(line->GetText(), text) << language;
    }
}

} // namespace
