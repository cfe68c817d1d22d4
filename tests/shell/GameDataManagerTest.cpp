/*
 * Exercises the game's save layer: settings, game progress, negotiation, analytics marks, and the
 * numbered chapter and bag files. Values go in through GameDataManager or DataMgr and are checked
 * through the typed getters, the log, or a fresh read of the file, so a value that stayed in
 * memory does not pass for a saved one. Settings, game and negotiation records are ready when a
 * test begins, while a chapter and its bag must first be opened with GetMissionDatas. Hooks stand
 * in for the screens and managers that are told about changes.
 */
#include "SaveTestSupport.h"
#include "sdk/Platform.h"
#include "shell/DataMgr.h"
#include "shell/Save_BagData.h"
#include "shell/TemplateData.h"

#include <functional>

namespace {

class GameDataManagerTest : public SaveStoreTest {
protected:
    // What a file holds on disk for a key, read by a record of its own.
    [[nodiscard]] std::string Stored(const std::string& file, const std::string& key) const {
        // One record type reads the settings, chapter and game files alike because they share the
        // key and value layout. Bag files hold a plain array instead, so tests compare those
        // through Json.
        return TemplateData::Create<Save_GameData>(file)->GetData(key, "<absent>");
    }
    [[nodiscard]] std::string Setting(const std::string& key) const {
        return Stored("Vellmark_Setting", key);
    }
    // Filled only once a test has called RecordHub; until then it stays empty whatever is saved.
    std::vector<std::string> m_HubKeys;
    // The schedule hook receives the key even when the write itself was refused, so m_HubKeys
    // shows which saves passed through the hub, in order.
    void RecordHub() {
        GameDataHooks::SetShowSchedule([this](const std::string& key) { m_HubKeys.push_back(key); });
    }
};

// With nothing stored, the getters must fall back to their built-in values. No chapter is open
// here either, so the negotiation score, consciousness and bomb time also show what they answer
// without a chapter record.
TEST_F(GameDataManagerTest, TypedSettingsHaveTheirDefaults) {
    struct Case {
        const char* name;
        std::function<long long()> get;
        long long expected;
    };
    // The getters return different types, so each is widened to long long and booleans become 1 or
    // 0. Sound, background sound and shake start switched on, while Appraise starts off.
    const Case cases[] = {
        {"Language", [] { return GameDataManager::Language(); }, 1},
        {"LastMission", [] { return GameDataManager::LastMission(); }, 0},
        {"LastMaxMission", [] { return GameDataManager::LastMaxMission(); }, 0},
        {"NowChapter", [] { return GameDataManager::NowChapter(); }, 0},
        {"CurrentDay", [] { return GameDataManager::GetCurrentDay(); }, 0},
        {"Gold", [] { return GameDataManager::Gold(); }, 0},
        {"Communication", [] { return GameDataManager::Communication(); }, 10},
        {"Observe", [] { return GameDataManager::Observe(); }, 10},
        {"Memory", [] { return GameDataManager::Memory(); }, 10},
        {"Inference", [] { return GameDataManager::Inference(); }, 10},
        {"Appraise", [] { return GameDataManager::IsAppraise() ? 1 : 0; }, 0},
        {"OpenSound", [] { return GameDataManager::IsOpenSound() ? 1 : 0; }, 1},
        {"OpenSoundBg", [] { return GameDataManager::IsOpenBgSound() ? 1 : 0; }, 1},
        {"OpenShake", [] { return GameDataManager::IsOpenShake() ? 1 : 0; }, 1},
        {"AdCount", [] { return GameDataManager::AdCount(); }, 0},
        {"AdRefenshTime", [] { return GameDataManager::AdRefenshTime(); }, 0},
        {"LuckyCount", [] { return GameDataManager::LuckyCount(); }, 0},
        {"LuckyTime", [] { return GameDataManager::LuckyTime(); }, 0},
        {"NegotiateScore", [] { return GameDataManager::GetNegotiateScore(2); }, 10},
        {"Consciousness", [] { return GameDataManager::GetConsciousness(2); }, 30},
        {"M5BombTime", [] { return GameDataManager::M5BombTime(); }, 0},
        {"AdAlreadyCount", [] { return GameDataManager::GetAdAlreadyCount(2); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.get(), c.expected);
    }
}

// Pins the exact key and text on disk, since renaming a key or changing a format would orphan the
// values in existing saves. Booleans are stored as "True" and "False", and numbers as plain
// decimals with a minus sign where needed.
TEST_F(GameDataManagerTest, SettersStoreTheCatalogueKeysAndTexts) {
    struct Case {
        std::function<void()> set;
        const char* key;
        const char* text;
    };
    // The refresh time 4102444801 is larger than 2147483647, so it would not survive a signed
    // 32-bit integer on the way in or out. LastMission is left to a test of its own because
    // setting it can change a second key.
    const Case cases[] = {
        {[] { GameDataManager::SetLanguage(3); }, "Language", "3"},
        {[] { GameDataManager::SetNowChapter(4); }, "NowChapter", "4"},
        {[] { GameDataManager::SetCurrentDay(2); }, "CurrentDay", "2"},
        {[] { GameDataManager::SetGold(-25); }, "Gold", "-25"},
        {[] { GameDataManager::SetCommunication(14); }, "Communication", "14"},
        {[] { GameDataManager::SetObserve(11); }, "Observe", "11"},
        {[] { GameDataManager::SetMemory(12); }, "Memory", "12"},
        {[] { GameDataManager::SetInference(13); }, "Inference", "13"},
        {[] { GameDataManager::SetIsAppraise(true); }, "Appraise", "True"},
        {[] { GameDataManager::SetIsOpenSound(false); }, "OpenSound", "False"},
        {[] { GameDataManager::SetIsOpenBgSound(true); }, "OpenSoundBg", "True"},
        {[] { GameDataManager::SetIsOpenShake(false); }, "OpenShake", "False"},
        {[] { GameDataManager::SetAdCount(3); }, "AdCount", "3"},
        {[] { GameDataManager::SetAdRefenshTime(4102444801LL); }, "AdRefenshTime", "4102444801"},
        {[] { GameDataManager::SetLuckyCount(GameDataManager::BaseLuckyCount); }, "LuckyCount", "5"},
        {[] { GameDataManager::SetLuckyTime(7); }, "LuckyTime", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set();
        EXPECT_EQ(Setting(c.key), c.text);
    }
    // and they read back
    EXPECT_EQ(GameDataManager::AdRefenshTime(), 4102444801LL);
    // These reads go through the typed getters, which closes the circle from setter to text to
    // value.
    EXPECT_FALSE(GameDataManager::IsOpenSound());
    EXPECT_TRUE(GameDataManager::IsAppraise());
    EXPECT_TRUE(h.Log().Contains("SetCurrentDay2"));
}

// The whole text has to be a number, apart from blanks around it: "12g" gives 0 and " 12 " gives
// 12. For the switches a present but unknown text means off, although a missing key means on.
TEST_F(GameDataManagerTest, StoredTextsParseStrictly) {
    GameDataManager::SaveSetting("OpenSound", "true"); // only "True" is on
    GameDataManager::SaveSetting("OpenShake", "1");
    GameDataManager::SaveSetting("Gold", "12g");
    GameDataManager::SaveSetting("Communication", " 12 ");
    EXPECT_FALSE(GameDataManager::IsOpenSound());
    EXPECT_FALSE(GameDataManager::IsOpenShake());
    EXPECT_EQ(GameDataManager::Gold(), 0);
    EXPECT_EQ(GameDataManager::Communication(), 12);
    // Languages 1 to 4 map to the index one below. Values outside that range, here 7 and 0, fall
    // back to index 1, the same as language 2.
    const std::pair<int, int> languageIndex[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {7, 1}, {0, 1}};
    for (auto [language, index] : languageIndex) {
        GameDataManager::SetLanguage(language);
        EXPECT_EQ(GameDataManager::GetLanguageIndex(), index) << language;
    }
}

// Setting the last chapter also moves the highest one, but only upwards. With a highest of 5,
// going back to 3 leaves 5 in place, and going on to 6 raises both.
TEST_F(GameDataManagerTest, LastMissionOnlyRaisesTheHighestChapter) {
    GameDataManager::SetLastMaxMission(5);
    GameDataManager::SetLastMission(3);
    EXPECT_EQ(Setting("LastMaxMission"), "5");
    GameDataManager::SetLastMission(6);
    EXPECT_EQ(Setting("LastMission"), "6");
    EXPECT_EQ(Setting("LastMaxMission"), "6");
}

TEST_F(GameDataManagerTest, GoldRefreshesTheScreensAfterItIsSaved) {
    int seen = -1;
    // Reading the gold inside the hook proves the order: 40 means the value was stored before the
    // refresh, an older amount would mean it came too early, and -1 that the hook never ran.
    GameDataHooks::SetRefreshGold([&] { seen = GameDataManager::Gold(); });
    GameDataManager::SetGold(40);
    EXPECT_EQ(seen, 40);
}

TEST_F(GameDataManagerTest, AFirstRunWritesNothingUntilSomethingChanges) {
    RecordHub();
    EXPECT_TRUE(engine::Files::ListFiles(h.DataDir()).empty());
    // The settings record exists in memory although there is no file behind it yet, and that is
    // why the getters work on a first run.
    ASSERT_NE(GameDataManager::SettingData(), nullptr);
    EXPECT_EQ(GameDataManager::MissionData(), nullptr);
    // No chapter is open yet: the key is dropped, but the hub still sees it.
    DataMgr::SaveDo("K1");
    EXPECT_EQ(m_HubKeys, std::vector<std::string>{"K1"});
    EXPECT_FALSE(DataMgr::IsDo("K1"));
    EXPECT_TRUE(engine::Files::ListFiles(h.DataDir()).empty());
    // True is already the default, yet setting it writes the file. Only the settings file appears;
    // the other records stay off the disk until they change.
    GameDataManager::SetIsOpenSound(true);
    EXPECT_EQ(engine::Files::ListFiles(h.DataDir()), std::vector<std::string>{PathOf("Vellmark_Setting")});
}

// Puts a value into the settings, game, negotiation, chapter and bag files, then starts again from
// what is on disk.
TEST_F(GameDataManagerTest, ARestartReadsEveryFileBack) {
    GameDataManager::SetGold(9);
    DataMgr::SaveDoGame("NoviceGuide");
    DataMgr::SaveDoNegotiate("D1_010");
    GameDataManager::GetMissionDatas(2);
    DataMgr::SaveDo("Op1");
    GameDataManager::SaveGetBagData("钥匙");
    // After the restart, Init brings back the files that belong to no chapter. The chapter and bag
    // stay closed until GetMissionDatas names a number, so their checks come after that call.
    h.Restart();
    GameDataManager::Init();
    EXPECT_EQ(GameDataManager::MissionData(), nullptr); // no chapter open after start-up
    EXPECT_EQ(GameDataManager::Gold(), 9);
    EXPECT_TRUE(DataMgr::IsGuide());
    EXPECT_TRUE(DataMgr::IsDoNegotiate("D1_010"));
    GameDataManager::GetMissionDatas(2);
    EXPECT_TRUE(DataMgr::IsDo("Op1"));
    EXPECT_TRUE(GameDataManager::HaveBagItem("钥匙"));
}

TEST_F(GameDataManagerTest, SwitchingChaptersSwitchesBothFiles) {
    // GetMissionDatas without an argument opens the chapter stored as NowChapter, here 1, so that
    // setting has to come first.
    GameDataManager::SetNowChapter(1);
    GameDataManager::GetMissionDatas();
    EXPECT_EQ(GameDataManager::MissionFileName(), "Vellmark_Mission1");
    EXPECT_EQ(GameDataManager::BagFileName(), "Vellmark_Bag1");
    DataMgr::SaveDo("A");
    GameDataManager::SaveGetBagData("刀");
    // Opening chapter 2 swaps the mission and bag records together. If one stayed behind, "A" or
    // the item from chapter 1 would still be found.
    GameDataManager::GetMissionDatas(2);
    EXPECT_FALSE(DataMgr::IsDo("A"));
    EXPECT_FALSE(GameDataManager::HaveBagItem("刀"));
    DataMgr::SaveDo("B");
    GameDataManager::GetMissionDatas(1);
    EXPECT_TRUE(DataMgr::IsDo("A"));
    EXPECT_FALSE(DataMgr::IsDo("B"));
    // Chapter 1 is open again by now, so this reads the second chapter's file directly to show
    // that "B" went there.
    EXPECT_EQ(Stored("Vellmark_Mission2", "B"), "1");
    EXPECT_EQ(Json("Vellmark_Bag1"), R"({"data":["刀"]})");
}

TEST_F(GameDataManagerTest, DeletingTheOpenChapterAlsoForgetsItInMemory) {
    GameDataManager::GetMissionDatas(1);
    DataMgr::SaveDo("Old");
    GameDataManager::SaveGetBagData("刀");
    // Deleting the open chapter removes both files and empties the records in memory, but the
    // chapter stays open and accepts further saves.
    GameDataManager::ClearMissionDatas(1);
    EXPECT_FALSE(Exists("Vellmark_Mission1"));
    EXPECT_FALSE(Exists("Vellmark_Bag1"));
    EXPECT_FALSE(DataMgr::IsDo("Old"));
    DataMgr::SaveDo("New");
    GameDataManager::SaveGetBagData("钥匙");
    // The file holds "New" alone. Had the record in memory kept "Old", this save would have
    // written the deleted key back to disk.
    EXPECT_EQ(Json("Vellmark_Mission1"), R"({"data":{"New":{"Value":"1"}}})");
    EXPECT_EQ(Json("Vellmark_Bag1"), R"({"data":["钥匙"]})");
}

TEST_F(GameDataManagerTest, DeletingAnotherChapterLeavesTheOpenOneAlone) {
    GameDataManager::GetMissionDatas(1);
    DataMgr::SaveDo("One");
    GameDataManager::GetMissionDatas(2);
    DataMgr::SaveDo("Two");
    // The open chapter is 2 and the deleted one is 1, so the records in memory must not be
    // touched.
    GameDataManager::ClearMissionDatas(1);
    EXPECT_FALSE(Exists("Vellmark_Mission1"));
    EXPECT_TRUE(DataMgr::IsDo("Two"));
    DataMgr::SaveDo("Three");
    // Comparing the whole file after one more save shows that "Two" was still in memory when
    // "Three" was written beside it.
    EXPECT_EQ(Json("Vellmark_Mission2"), R"({"data":{"Two":{"Value":"1"},"Three":{"Value":"1"}}})");
}

TEST_F(GameDataManagerTest, TheNegotiationFileIsRecreatedEmpty) {
    DataMgr::SaveDoNegotiate("D1_001");
    // Removes the file and forgets its keys, while the record itself stays usable. The next save
    // creates the file anew with just the new key.
    GameDataManager::ClearNegotiateData();
    EXPECT_FALSE(Exists("Vellmark_Negotiate"));
    EXPECT_FALSE(DataMgr::IsDoNegotiate("D1_001"));
    DataMgr::SaveDoNegotiate("D1_002");
    EXPECT_EQ(Json("Vellmark_Negotiate"), R"({"data":{"D1_002":{"Value":"1"}}})");
}

// Covers two kinds of refusal: an empty key, which is logged with a different line for each of the
// four files, and a record that is not open, where the files differ in whether they complain.
TEST_F(GameDataManagerTest, EachFileHasItsOwnRulesForRefusedWrites) {
    struct Case {
        std::function<void(const std::string&)> save;
        const char* emptyKeyLine;
    };
    const Case cases[] = {
        {[](const std::string& k) { GameDataManager::SaveSetting(k, "1"); },
         "---保存的设置数据 key 不能为空----"},
        {[](const std::string& k) { GameDataManager::SaveGame(k, "1"); },
         "---保存的游戏数据 key 不能为空----"},
        {[](const std::string& k) { GameDataManager::SaveNegotiate(k, "1"); },
         "---保存的谈判 key 不能为空----"},
        {[](const std::string& k) { GameDataManager::SaveAnalysisData(k, "1"); },
         "---保存统计等级任务数据 key 不能为空----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptyKeyLine);
        c.save("");
        EXPECT_TRUE(h.Log().Contains(c.emptyKeyLine));
    }
    EXPECT_TRUE(engine::Files::ListFiles(h.DataDir()).empty());

    // Files that are not open: the game and analytics writes say so, the others are dropped quietly.
    GameDataManager::SetSettingData(nullptr);
    GameDataManager::SetGameData(nullptr);
    GameDataManager::SetNegotiateData(nullptr);
    GameDataManager::SetAnalysisData(nullptr);
    // Drops the lines logged by the first half, so the check for an empty error list sees the
    // settings and negotiation writes alone. The game and analytics writes follow after that check
    // because they do log.
    h.Log().Clear();
    GameDataManager::SaveSetting("k", "v");
    GameDataManager::SaveNegotiate("k", "v");
    EXPECT_TRUE(h.Log().Lines(engine::LogLevel::Error).empty());
    GameDataManager::SaveGame("k", "v");
    GameDataManager::SaveAnalysisData("k", "v");
    EXPECT_TRUE(h.Log().Contains("-----SaveGame is NULL---Key:k,Value:v"));
    EXPECT_TRUE(h.Log().Contains("-----SaveAnalysisData is NULL---Key:k,Value:v"));
    EXPECT_EQ(GameDataManager::GetSetttingData("k", "dflt"), "dflt");
    // Without a record the caller's default comes back unchanged, so this is true. With an open
    // record and a missing key the same call gives false, as the next test shows.
    EXPECT_TRUE(GameDataManager::GetSetttingData("k", true));
    EXPECT_TRUE(engine::Files::ListFiles(h.DataDir()).empty());
}

TEST_F(GameDataManagerTest, BoolReadersTreatStoredFalseAsFalse) {
    struct Case {
        const char* text; // nullptr: key absent
        bool expected;
    };
    // Only "False", "false" and the empty text read as false, so even "0" is true. A missing key
    // is false as well, despite the default of true passed in below. This differs from the typed
    // switches such as IsOpenSound, where only "True" is on.
    const Case cases[] = {{"True", true},   {"1", true},      {"0", true}, {"x", true},
                          {"False", false}, {"false", false}, {"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<absent>");
        // The records are emptied on each round; otherwise the last row, which stores nothing,
        // would still find the text of an earlier one.
        GameDataManager::SettingData()->Clear(false);
        GameDataManager::GameData()->Clear(false);
        GameDataManager::NegotiateData()->Clear(false);
        if (c.text) {
            GameDataManager::SettingData()->SaveData("K", c.text);
            GameDataManager::GameData()->SaveData("K", c.text);
            GameDataManager::NegotiateData()->SaveData("K", c.text);
        }
        EXPECT_EQ(GameDataManager::GetSetttingData("K", true), c.expected);
        EXPECT_EQ(GameDataManager::GetGameData("K", true), c.expected);
        EXPECT_EQ(GameDataManager::GetNegotiateData("K", true), c.expected);
    }
}

TEST_F(GameDataManagerTest, TheBagNeedsAnOpenChapter) {
    int resets = 0;
    GameDataHooks::SetResetBagInfo([&] { ++resets; });
    GameDataManager::SaveGetBagData("刀");
    GameDataManager::ClearBagData();
    // One line comes from the refused add and one from the refused clear. The reset hook stays
    // silent because no bag was cleared.
    EXPECT_EQ(h.Log().Count("--BagData is NULL--"), 2);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(GameDataManager::HaveBagItem("刀"));

    GameDataManager::GetMissionDatas(3);
    GameDataManager::SaveGetBagData("刀");
    // The same item is added twice and used once, and it must still be there: the bag keeps
    // duplicates, and a use takes away a single copy.
    GameDataManager::SaveGetBagData("刀");
    GameDataManager::SaveUseBagData("刀");
    EXPECT_TRUE(GameDataManager::HaveBagItem("刀"));
    GameDataManager::ClearBagData();
    EXPECT_EQ(resets, 1);
    // Clearing leaves the file in place with an empty array, unlike ClearMissionDatas, which
    // deletes it.
    EXPECT_EQ(Json("Vellmark_Bag3"), R"({"data":[]})");
}

TEST_F(GameDataManagerTest, ChapterValuesGoToTheOpenChapterAndThroughTheHub) {
    RecordHub();
    GameDataManager::GetMissionDatas(3);
    GameDataManager::SetNegotiateScore(3, 85);
    GameDataManager::SetConsciousness(3, 40);
    GameDataManager::SetM5BombTime(12);
    // The chapter number is appended to the name, so score 3 becomes "NegotiateScore3", while the
    // bomb time has one key without a number. These values pass through the hub like any saved
    // key.
    EXPECT_EQ(m_HubKeys, (std::vector<std::string>{"NegotiateScore3", "Consciousness3", "M5BombTime"}));
    EXPECT_EQ(Stored("Vellmark_Mission3", "NegotiateScore3"), "85");
    EXPECT_EQ(GameDataManager::GetConsciousness(3), 40);
    EXPECT_TRUE(h.Log().Contains("3SetNegotiateScoremission85"));
    // The number in the key does not choose the file.
    GameDataManager::SetNegotiateScore(5, 70);
    EXPECT_EQ(Stored("Vellmark_Mission3", "NegotiateScore5"), "70");
}

TEST_F(GameDataManagerTest, GameSaveValuesAreNumberedKeys) {
    // Zero is a valid number here and yields the key "IsArrange0"; it must not be taken for
    // "none", nor mark number 1.
    GameDataManager::SetArrange(0);
    GameDataManager::SetAdAlreadyCount(2, 4);
    EXPECT_TRUE(GameDataManager::IsArrange(0));
    EXPECT_FALSE(GameDataManager::IsArrange(1));
    EXPECT_EQ(Stored("Vellmark_Game", "IsArrange0"), "1");
    EXPECT_EQ(Stored("Vellmark_Game", "AdAlreadyCount2"), "4");
    EXPECT_TRUE(h.Log().Contains("SetArrange0"));
    EXPECT_FALSE(GameDataManager::IsMissionOver(2));
    // Finishing negotiation 2 is what IsMissionOver(2) looks at, so the two calls have to agree on
    // how the number becomes a key.
    DataMgr::DoNegotiate(2);
    EXPECT_TRUE(GameDataManager::IsMissionOver(2));
}

TEST_F(GameDataManagerTest, TheDailyAdLimitFollowsTheFlavour) {
    EXPECT_EQ(GameDataManager::AdMaxCount(), 999999);
    // The flag is a global shared with later tests, so it is put back by hand below. The check
    // between is an EXPECT, which lets the test run on to that line even when it fails.
    Platform::IsQrv = true;
    EXPECT_EQ(GameDataManager::AdMaxCount(), 3);
    Platform::IsQrv = false;
}

TEST_F(GameDataManagerTest, StartUpStepsRunInTheirFixedOrderAfterTheFilesOpen) {
    std::vector<std::string> ran;
    using Step = GameDataHooks::Step;
    // The steps are registered in a different order from the one expected below, so the result
    // shows that Init follows its own sequence and not the order of registration.
    GameDataHooks::SetStep(Step::MailManager, [&] { ran.push_back("mail"); });
    // This step throws on purpose. The other four must still run and the message must reach the
    // log.
    GameDataHooks::SetStep(Step::ClueManager, [&] { throw std::runtime_error("broken table"); });
    // Looks at the records from inside the step, which proves that the settings and negotiation
    // files were opened before the start-up steps began.
    GameDataHooks::SetStep(Step::TipManager, [&] {
        ran.push_back(GameDataManager::SettingData() && GameDataManager::NegotiateData() ? "tip"
                                                                                         : "tip too early");
    });
    GameDataHooks::SetStep(Step::ConfigTables, [&] { ran.push_back("tables"); });
    GameDataHooks::SetStep(Step::SkipManager, [&] { ran.push_back("skip"); });
    GameDataManager::Init();
    EXPECT_EQ(ran, (std::vector<std::string>{"tables", "skip", "tip", "mail"}));
    EXPECT_TRUE(h.Log().Contains("broken table"));
    EXPECT_EQ(GameDataManager::m_TipName, "Vellmark_TipsInfo");
}

} // namespace
