/*
 * Checks the typed reads and writes that DataMgr puts on top of the text-only save files. Values
 * go in through DataMgr or GameDataManager and are read back either through DataMgr or from a save
 * object created by file name, which shows the stored text itself. The fixture opens chapter 1 and
 * records the keys passed to the schedule hook, called the hub here. Chapter saves run that hook,
 * while deletes and the game and setting writes do not. The chapter has to be open before a
 * chapter key is written.
 */
#include "shell/DataMgr.h"

#include "SaveTestSupport.h"
#include "shell/TemplateData.h"

#include <filesystem>
#include <functional>

namespace {

class DataMgrTest : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        // The hook collects the keys in the order of the writes, repeats included, so tests can
        // check both how often it ran and for what.
        GameDataHooks::SetShowSchedule([this](const std::string& key) { m_HubKeys.push_back(key); });
        GameDataManager::GetMissionDatas(1);
    }
    // Goes round DataMgr's conversions to get the text as it was stored. The marker "<absent>"
    // tells a key that was never written from one stored as an empty text.
    [[nodiscard]] std::string Stored(const std::string& key) const {
        return TemplateData::Create<Save_MissionData>("Vellmark_Mission1")->GetData(key, "<absent>");
    }
    std::vector<std::string> m_HubKeys;
};

// The done test is the same on every file; each family reaches its own file.
TEST_F(DataMgrTest, DoneMeansAnIntegerAboveZeroInEveryFile) {
    // Pairs a write with the done test of the same file. The chapter appears twice because IsDo
    // and HaveKey must agree: HaveKey is also false for a key that is present but holds "0".
    struct Family {
        const char* name;
        std::function<void(const std::string&, const std::string&)> store;
        std::function<bool(const std::string&)> isDo;
    };
    const Family families[] = {
        {"chapter", [](auto& k, auto& v) { DataMgr::SaveString(k, v); },
         [](auto& k) { return DataMgr::IsDo(k); }},
        {"chapter (HaveKey)", [](auto& k, auto& v) { DataMgr::SaveString(k, v); },
         [](auto& k) { return DataMgr::HaveKey(k); }},
        {"setting", [](auto& k, auto& v) { GameDataManager::SaveSetting(k, v); },
         [](auto& k) { return DataMgr::IsDoSetting(k); }},
        {"game", [](auto& k, auto& v) { GameDataManager::SaveGame(k, v); },
         [](auto& k) { return DataMgr::IsDoGame(k); }},
        {"negotiation", [](auto& k, auto& v) { GameDataManager::SaveNegotiate(k, v); },
         [](auto& k) { return DataMgr::IsDoNegotiate(k); }},
        {"analytics", [](auto& k, auto& v) { GameDataManager::SaveAnalysisData(k, v); },
         [](auto& k) { return DataMgr::IsDoAnalysis(k); }},
    };
    // The whole text must be an integer, so "1.5" is not done although it begins with 1. The last
    // value is one above the int limit and counts as not done instead of wrapping round.
    const std::pair<const char*, bool> texts[] = {{"1", true},   {"7", true},          {"0", false},
                                                  {"-1", false}, {"x", false},         {"1.5", false},
                                                  {"", false},   {"2147483648", false}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        for (auto [text, done] : texts) {
            // The family and the text are both part of the key, for example "K_chapter_7", so no
            // check can be answered by a value that another one stored.
            std::string key = std::string("K_") + f.name + "_" + text;
            f.store(key, text);
            EXPECT_EQ(f.isDo(key), done) << '"' << text << '"';
        }
        EXPECT_FALSE(f.isDo("absent"));
    }
}

TEST_F(DataMgrTest, GetBoolReadsZeroAndFalseAsFalse) {
    const std::pair<const char*, bool> cases[] = {{"true", true},  {"True", true}, {"1", true},
                                                  {"x", true},     {"0", false},   {"False", false},
                                                  {"false", false}};
    for (auto [text, expected] : cases) {
        DataMgr::SaveString("B", text);
        // The default is the opposite of the expected answer, so a read that fell back on it would
        // fail. Any text other than a zero or a spelling of false, even "x", reads as true.
        EXPECT_EQ(DataMgr::GetBool("B", !expected), expected) << text;
    }
    DataMgr::SaveString("Empty", "");
    // An empty text is neither true nor false, so the caller's default decides, as it does for an
    // absent key.
    EXPECT_TRUE(DataMgr::GetBool("Empty", true));
    EXPECT_FALSE(DataMgr::GetBool("Empty", false));
    EXPECT_TRUE(DataMgr::GetBool("absent", true));
}

TEST_F(DataMgrTest, ValuesAreStoredInTheirTextForms) {
    DataMgr::SaveInt("I", -5);
    // This is 2 to the power of 40, too big for a 32-bit integer, so a narrowing on the way to the
    // text would show.
    DataMgr::SaveLong("L", 1099511627776LL);
    // Floats are stored in their short form: "34.83" without the digits of the nearest binary
    // value, and 5 without a decimal point.
    DataMgr::SaveFloat("F1", 34.83f);
    DataMgr::SaveFloat("F2", 0.47f);
    DataMgr::SaveFloat("F3", 5.f);
    DataMgr::SaveBool("T", true);
    DataMgr::SaveBool("N", false);
    DataMgr::SaveDo("D");
    DataMgr::SaveDo("V", "3");
    const std::pair<const char*, const char*> stored[] = {{"I", "-5"},     {"L", "1099511627776"},
                                                          {"F1", "34.83"}, {"F2", "0.47"},
                                                          {"F3", "5"},     {"T", "1"},
                                                          {"N", "0"},      {"D", "1"},
                                                          {"V", "3"}};
    for (auto [key, text] : stored) {
        EXPECT_EQ(Stored(key), text) << key;
    }
    EXPECT_EQ(DataMgr::GetInt("I", 0), -5);
    EXPECT_FLOAT_EQ(DataMgr::GetFloat("F1", 0), 34.83f);
    // The stored "34.83" is no integer, so the default 9 comes back and not a truncated 34.
    EXPECT_EQ(DataMgr::GetInt("F1", 9), 9);
    EXPECT_FLOAT_EQ(DataMgr::GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(DataMgr::GetString("absent", "0"), "0");
    EXPECT_EQ(m_HubKeys.size(), 9u); // every chapter write ran the hub
}

TEST_F(DataMgrTest, SavingTheSameKeyTwiceWritesOnceButRunsTheHubTwice) {
    DataMgr::SaveDo("Op");
    // With the file removed, a second write would create it again. It stays absent because the
    // value did not change, yet the hook still runs.
    std::filesystem::remove(PathOf("Vellmark_Mission1"));
    DataMgr::SaveDo("Op");
    EXPECT_FALSE(Exists("Vellmark_Mission1"));
    EXPECT_EQ(m_HubKeys, (std::vector<std::string>{"Op", "Op"}));
}

TEST_F(DataMgrTest, DeleteDataRewritesWithoutTheHub) {
    DataMgr::SaveDo("A");
    DataMgr::SaveDo("B");
    // Forgets the two saves above, so whatever is recorded after this comes from the delete.
    m_HubKeys.clear();
    DataMgr::DeleteData("A");
    EXPECT_TRUE(m_HubKeys.empty());
    EXPECT_EQ(Json("Vellmark_Mission1"), R"({"data":{"B":{"Value":"1"}}})");
}

TEST_F(DataMgrTest, ExitPanelsFollowTheChapterInPlay) {
    // The chapter in play is only a suffix of the key. The value still lands in the open save,
    // chapter 1, as "ExitPanelName2".
    GameDataManager::SetLastMission(2);
    DataMgr::SetExitPanelName("C2_大厅");
    DataMgr::SetExitPanelP1Name("P1");
    DataMgr::SetExitPanelP2Name("P2");
    EXPECT_EQ(Stored("ExitPanelName2"), "C2_大厅");
    EXPECT_EQ(Stored("ExitPanelP1Name2"), "P1");
    EXPECT_EQ(Stored("ExitPanelP2Name2"), "P2");
    EXPECT_EQ(DataMgr::ExitPanelName(), "C2_大厅");
    // The getter now looks for "ExitPanelName3", which was never written, so it gives an empty
    // name. The panel of chapter 2 is not lost.
    GameDataManager::SetLastMission(3);
    EXPECT_EQ(DataMgr::ExitPanelName(), "");
}

TEST_F(DataMgrTest, CompassCountersStartAtTheirDefaults) {
    // The direction starts at -1, which keeps "not set" apart from a stored 0; the two counters
    // simply start at 0.
    EXPECT_EQ(DataMgr::CompassDirection(), -1);
    EXPECT_EQ(DataMgr::CompassCount(), 0);
    EXPECT_EQ(DataMgr::PassByCount(), 0);
    DataMgr::SetCompassDirection(2);
    DataMgr::SetCompassCount(3);
    DataMgr::SetPassByCount(4);
    EXPECT_EQ(Stored("CompassDirection"), "2");
    EXPECT_EQ(Stored("CompassCount"), "3");
    EXPECT_EQ(Stored("PassByCount"), "4");
}

TEST_F(DataMgrTest, GameFlagsIgnoreTheOpenChapter) {
    DataMgr::DoNegotiate(3);
    DataMgr::DoDeleteChapter(4);
    // Another chapter is opened between the writes and the reads. The flags carry the chapter
    // number in their key and live in the game file, so 3 is still set and 5 is not.
    GameDataManager::GetMissionDatas(5);
    EXPECT_TRUE(DataMgr::IsNegotiate(3));
    EXPECT_FALSE(DataMgr::IsNegotiate(5));
    EXPECT_TRUE(DataMgr::IsDeleteChapter(4));
    auto game = TemplateData::Create<Save_GameData>("Vellmark_Game");
    EXPECT_EQ(game->GetData("VKM_Negotiate3", ""), "1");
    EXPECT_EQ(game->GetData("IsDeleteChapter4", ""), "1");
    EXPECT_FALSE(DataMgr::IsGuide());
    DataMgr::SaveDoGame("NoviceGuide2");
    EXPECT_TRUE(DataMgr::IsGuide2());
    DataMgr::SaveGameInt("G", 8);
    EXPECT_EQ(DataMgr::GetGameInt("G", 0), 8);
    DataMgr::DeleteGameData("G");
    // Asked with -1, so that a deleted key cannot be mistaken for a stored 0.
    EXPECT_EQ(DataMgr::GetGameInt("G", -1), -1);
    DataMgr::SaveSettingInt("S", 6);
    DataMgr::SaveDoSetting("SD");
    EXPECT_EQ(DataMgr::GetSettingInt("S", 0), 6);
    EXPECT_TRUE(DataMgr::IsDoSetting("SD"));
    EXPECT_TRUE(m_HubKeys.empty()); // none of these is a chapter write
}

} // namespace
