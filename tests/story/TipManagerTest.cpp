// Hints: the bought-hints file byte for byte, purchases and what they save, the stretch and offer rule
// the hint window asks, and a broken table or file.
#include "story/TipManager.h"

#include "StoryTestSupport.h"
#include "ui/GameServices.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

// An ID is the chapter and the hint's number. UseGold is the price, with 0 for a free hint.
// Condition lists the keys that make the hint unneeded once all are done, and InScene bounds the
// stretch in which it applies. The rows differ on purpose: 1_1 has neither list, 1_2 has one
// InScene entry and 1_7 has two.
const char* const kTipConfig = R"({"tipConfig": [
    {"ID": "1_1", "PicName": "Tip1", "UseGold": 0, "Condition": "", "InScene": ""},
    {"ID": "1_2", "PicName": "Tip2", "UseGold": 3, "Condition": "c1,c2", "InScene": "k1"},
    {"ID": "1_3", "PicName": "Tip3", "UseGold": 0, "Condition": "K3", "InScene": ""},
    {"ID": "1_4", "PicName": "Tip4", "UseGold": 5, "Condition": "K4", "InScene": ""},
    {"ID": "1_5", "PicName": "Tip5", "UseGold": 2, "Condition": "K5a,K5b", "InScene": ""},
    {"ID": "1_6", "PicName": "Tip6", "UseGold": 2, "Condition": "K6", "InScene": ""},
    {"ID": "1_7", "PicName": "Tip7", "UseGold": 1, "Condition": "c7", "InScene": "k1,k2"},
    {"ID": "1_8", "PicName": "Tip8", "UseGold": 1, "Condition": "c8", "InScene": ""},
    {"ID": "1_9", "PicName": "Tip9", "UseGold": 1, "Condition": "e1,e2", "InScene": ""},
    {"ID": "2_1", "PicName": "Tip21", "UseGold": 2, "Condition": "K21", "InScene": ""}
]})";

// CloseTips names the hints that a row makes needless. The first list holds an empty entry and
// 3_9, which has no row, to show that both are passed over. The row for 1_9 has no Condition, and
// the keys e1 and e2 that count for it stand in kTipConfig.
const char* const kNeedSkipTip = R"({"needSkipTip": [
    {"ID": "1_4", "Condition": "K4", "CloseTips": "1_5,,1_6,3_9"},
    {"ID": "1_9", "CloseTips": "1_8"},
    {"ID": "2_1", "CloseTips": ""}
]})";

// 1_1 is listed twice and the captions test expects the first row's texts. 1_2 has no row, which
// is the case of a hint without a caption.
const char* const kTipsword = R"({"tipsword": [
    {"ID": "1_1", "Ch": "先看看抽屉", "En": "Look in the drawer first", "Ja": "まず引き出しを見て", "Ch_TW": "先看看抽屜"},
    {"ID": "1_1", "Ch": "重复", "En": "repeat"}
]})";

const std::string kFile = "Vellmark_TipsInfo";

// The parameter lets a test swap in a hint table that does not read while the other two stay good.
std::vector<storytest::BundleFile> TipTables(const char* tipConfig = kTipConfig) {
    return {storytest::Table("TipConfig", tipConfig), storytest::Table("NeedSkipTip", kNeedSkipTip),
            storytest::Table("Tipsword", kTipsword)};
}

class Hints : public storytest::StoryTest {
protected:
    Hints() : StoryTest(TipTables()) {}
    // Asks for the manager at each call instead of keeping a pointer, and needs one to exist. A
    // restart makes a new manager, so do not hold this reference across one.
    TipManager& Tips() { return *TipManager::Existing(); }
    // The file as the game writes it: the byte-order mark, then Base64 of the JSON text.
    static std::string FileOf(const std::string& json) {
        return "\xEF\xBB\xBF" + Z_SDK::Tools::Base64Encode(json);
    }
};

TEST_F(Hints, PurchasesAreWrittenInBuyingOrderAndAClearedChapterLeavesTheOthers) {
    ASSERT_NE(TipManager::Existing(), nullptr);
    // Starting up with no purchases does not create the file.
    EXPECT_FALSE(Exists(kFile));
    for (const char* id : {"1_3", "1_4", "2_1"}) {
        EXPECT_TRUE(TipManager::AddUnLockTip(id, 1)) << id;
    }
    EXPECT_EQ(Raw(kFile), FileOf(R"([{"ID":"1_3","IsComplete":false},{"ID":"1_4","IsComplete":false},)"
                                 R"({"ID":"2_1","IsComplete":false}])"));
    EXPECT_EQ(Raw(kFile).substr(0, 3), "\xEF\xBB\xBF");
    // 2_1 was bought with chapter 1 as the second argument, yet it counts for chapter 2. The
    // chapter in a count comes from the hint's ID: 1_3 and 1_4 make two for chapter 1.
    EXPECT_EQ(Tips().GetMissionAreadyBuyTipsCount(1), 2);
    EXPECT_EQ(Tips().GetBuyTipsCount(2), 1);

    // A repeat changes nothing and writes nothing.
    ASSERT_TRUE(engine::Files::Delete(PathOf(kFile)));
    // The file was just deleted, so a write would bring it back. Buying the same hint again still
    // returns true, as the player does own it.
    EXPECT_TRUE(Tips().AddUnLock("1_3", 1));
    EXPECT_FALSE(Exists(kFile));
    EXPECT_TRUE(h.Log().Contains("=====当前提示已经购买过了:1_3======"));
    // An empty ID is refused and leaves no entry, so the list stays at three.
    EXPECT_FALSE(Tips().AddUnLock("", 1));
    EXPECT_EQ(Tips().GameTips().size(), 3u);

    // Drops 1_3 and 1_4 by their chapter and writes what is left at once, which also brings back
    // the file deleted above.
    Tips().ClearDataByMission(1);
    EXPECT_EQ(Raw(kFile), FileOf(R"([{"ID":"2_1","IsComplete":false}])"));
    EXPECT_FALSE(Tips().IsUnLock("1_3"));
    EXPECT_TRUE(Tips().IsUnLock("2_1"));
}

TEST_F(Hints, OnlyAPricedHintSavesBuyTipAndSupersessionSavesOnlyUnboughtHintsKeys) {
    EXPECT_TRUE(Tips().AddUnLock("1_3", 1)); // free
    EXPECT_FALSE(DataMgr::IsDo("BuyTip"));
    EXPECT_TRUE(Tips().AddUnLock("1_6", 1)); // priced, closes nothing
    EXPECT_TRUE(DataMgr::IsDo("BuyTip"));
    // Buying 1_6 does not mark its own key K6 as done; the purchase and the puzzle step are
    // separate.
    EXPECT_FALSE(DataMgr::IsDo("K6"));

    // 1_4 closes 1_5 (saved), an empty id, 1_6 (already bought: kept) and 3_9 (no row).
    EXPECT_TRUE(Tips().AddUnLock("1_4", 1));
    EXPECT_TRUE(DataMgr::IsDo("K5a"));
    EXPECT_TRUE(DataMgr::IsDo("K5b"));
    EXPECT_FALSE(DataMgr::IsDo("K6"));
    EXPECT_FALSE(DataMgr::IsDo("K4")) << "the bought hint's own keys stay as they are";
    // The empty entry between the two commas in CloseTips must not end up as a save under an empty
    // key.
    EXPECT_FALSE(DataMgr::HaveKey(""));
}

TEST_F(Hints, ABoughtHintIsBoughtAfterARestartAndSoIsItsCompletion) {
    ASSERT_TRUE(TipManager::AddUnLockTip("1_8", 1));
    ASSERT_TRUE(TipManager::AddUnLockTip("1_4", 1));
    Tips().SetTipComplete("1_4", true); // written at once, not at the next purchase
    // No purchase follows SetTipComplete, so the completed flag can only be found again if that
    // call wrote the file. The restart leaves the data folder in place, but the bundles and the
    // start-up have to be run again before there is a manager to ask.
    h.Restart();
    bundles = shelltest::LoadFixedBundles(h);
    GameDataManager::Init();
    ASSERT_NE(TipManager::Existing(), nullptr);
    EXPECT_TRUE(TipManager::Existing()->IsUnLock("1_8"));
    ASSERT_NE(TipManager::Existing()->GetAlreadyBuyTip("1_4"), nullptr);
    EXPECT_TRUE(TipManager::Existing()->GetAlreadyBuyTip("1_4")->IsComplete);
    EXPECT_FALSE(TipManager::Existing()->GetAlreadyBuyTip("1_8")->IsComplete);
}

TEST_F(Hints, TheStretchAndTheOfferRule) {
    // inStretch is the answer from InScene alone. offered also needs a Condition that is empty or
    // still has an open key, and no finished hint that closes this one. So 1_2 with c1 and c2 done
    // is in its stretch but not offered.
    const struct {
        std::vector<std::string> done; // chapter keys done before asking
        const char* id;
        bool inStretch;
        bool offered;
    } cases[] = {
        {{}, "1_1", true, true}, // empty Condition: always needed
        {{"c1", "c2"}, "1_1", true, true},
        {{}, "1_2", true, true},             // one InScene entry: always in its stretch
        {{"c1"}, "1_2", true, true},         // one key still open
        {{"c1", "c2"}, "1_2", true, false},  // no longer needed
        {{}, "1_7", false, false},           // before k1
        {{"k1"}, "1_7", true, true},         // while k1 is done and k2 is not
        {{"k1", "k2"}, "1_7", false, false}, // after k2
        {{"k2"}, "1_7", false, false},
        {{}, "1_8", true, true},
        {{"e1"}, "1_8", true, true}, // 1_9 closes 1_8 only once its own keys are done
        {{"e1", "e2"}, "1_8", true, false},
        {{}, "9_9", false, false}, // no such hint
    };
    for (const auto& c : cases) {
        // Each case starts from an emptied and reopened chapter save; otherwise k1 from one case
        // would still count as done in the next.
        GameDataManager::ClearMissionDatas(1);
        GameDataManager::GetMissionDatas(1);
        for (const std::string& key : c.done) {
            GameDataManager::SaveDoMissionData(key, "1");
        }
        // Names the failing case in the message, for example "1_2 with c1 c2".
        std::string trace = std::string(c.id) + " with";
        for (const std::string& key : c.done) {
            trace += " " + key;
        }
        EXPECT_EQ(Tips().IsCurrMisson(c.id), c.inStretch) << trace;
        EXPECT_EQ(Tips().IsCanBuyTip(c.id), c.offered) << trace;
    }
}

TEST_F(Hints, TheChapterListsAndTheCaptions) {
    std::vector<std::string> chapter1;
    // The rows come in table order, and a chapter without rows gives an empty list.
    for (const TipsInfo* row : Tips().GetNowMissionAllTipsInfo(1)) {
        chapter1.push_back(row->ID);
    }
    EXPECT_EQ(chapter1,
              (std::vector<std::string>{"1_1", "1_2", "1_3", "1_4", "1_5", "1_6", "1_7", "1_8", "1_9"}));
    EXPECT_TRUE(Tips().GetNowMissionAllTipsInfo(5).empty());

    // Shown: the chapter's distinct bought hints whose stretch is now, in buying order.
    for (const char* id : {"1_7", "1_3", "2_1", "1_1"}) {
        ASSERT_TRUE(Tips().AddUnLock(id, 1));
    }
    // 1_7 was bought first but is left out, because its stretch begins with k1, which is not done
    // yet. 2_1 belongs to chapter 2.
    EXPECT_EQ(Tips().GetMissionAreadyBuyTips(1), (std::vector<std::string>{"1_3", "1_1"}));
    DataMgr::SaveDo("k1");
    // With k1 done, 1_7 is inside its stretch and goes to the front: the place follows the order
    // of buying, not the moment the hint came into view.
    EXPECT_EQ(Tips().GetMissionAreadyBuyTips(1), (std::vector<std::string>{"1_7", "1_3", "1_1"}));
    EXPECT_EQ(Tips().GetMissionAreadyBuyTipsCount(1), 3);

    const struct {
        int language;
        const char* caption;
    } captions[] = {
        {1, "先看看抽屉"}, {2, "Look in the drawer first"}, {3, "まず引き出しを見て"}, {4, "先看看抽屜"}};
    for (const auto& c : captions) {
        // The caption follows the language at the time of asking. Languages 1 to 4 read the fields
        // Ch, En, Ja and Ch_TW.
        GameDataManager::SetLanguage(c.language);
        EXPECT_EQ(Tips().GetTipWord("1_1"), c.caption) << c.language;
    }
    EXPECT_EQ(Tips().GetTipWord("1_2"), "");
}

TEST_F(Hints, TheFileIsReadLeniently) {
    // A missing IsComplete reads as false and a missing ID as empty, unknown fields are ignored,
    // and an element that is not an object, such as the 7, is dropped. Text that is cut off, or
    // whose top level is not a list, gives no hints. Doubled IDs are kept by the reader.
    const struct {
        const char* json;
        std::vector<std::pair<std::string, bool>> tips;
    } cases[] = {
        {"[]", {}},
        {R"([{"ID":"1_2","IsComplete":true},{"ID":"1_2","IsComplete":false}])",
         {{"1_2", true}, {"1_2", false}}},
        {R"([{"IsComplete":true,"ID":"2_1","Extra":5},{"ID":"3_1"},{"IsComplete":true},7])",
         {{"2_1", true}, {"3_1", false}, {"", true}}},
        {R"({"ID":"1_2"})", {}},
        {"[{\"ID\":", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, bool>> read;
        // FromFileText takes the plain JSON text; the byte-order mark and the Base64 have to be
        // taken off before the call.
        for (const AlreadyBuyTip& tip : TipManager::FromFileText(c.json)) {
            read.emplace_back(tip.ID, tip.IsComplete);
        }
        EXPECT_EQ(read, c.tips) << c.json;
    }
    // A file listing an id twice counts that hint once.
    WriteRaw(kFile, FileOf(R"([{"ID":"1_2","IsComplete":false},{"ID":"1_2","IsComplete":false}])"));
    // A second Init on the running manager reads the file just written in place of what the
    // start-up had found.
    Tips().Init("TipConfig", "Tipsword", kFile);
    EXPECT_EQ(Tips().GetMissionAreadyBuyTipsCount(1), 1);
}

TEST_F(Hints, ADamagedFileIsKeptAsideAndReadAsEmpty) {
    // The mark and the Base64 are good here and only the decoded text is not JSON, so the reading
    // fails at the last step.
    WriteRaw(kFile, FileOf("not json at all"));
    Tips().Init("TipConfig", "Tipsword", kFile);
    EXPECT_TRUE(Tips().GameTips().empty());
    EXPECT_TRUE(Exists(kFile + ".damaged"));
    // The next purchase starts a new list under the normal name, and the damaged bytes stay in the
    // other file.
    ASSERT_TRUE(Tips().AddUnLock("1_1", 1));
    EXPECT_EQ(Raw(kFile), FileOf(R"([{"ID":"1_1","IsComplete":false}])"));
}

// Directly, and through the registry as the mission manager's first-start reset does.
TEST_F(Hints, DeletingTheSaveEmptiesTheList) {
    const std::vector<std::pair<const char*, std::function<void()>>> routes = {
        {"manager", [this] { Tips().DeleteSave(); }},
        {"registry", [] { GameServices::Get().hints->DeleteSave(); }},
    };
    for (const auto& [route, deleteSave] : routes) {
        // Each route starts from a fresh read, so the second does not lean on what the first left
        // in memory.
        Tips().Init("TipConfig", "Tipsword", kFile);
        ASSERT_TRUE(Tips().AddUnLock("1_1", 1)) << route;
        ASSERT_TRUE(Exists(kFile)) << route;
        deleteSave();
        EXPECT_FALSE(Exists(kFile)) << route;
        EXPECT_TRUE(Tips().GameTips().empty()) << route;
        // Reading again shows that the hints are gone from the disk too, and not just from the
        // list in memory.
        Tips().Init("TipConfig", "Tipsword", kFile);
        EXPECT_TRUE(Tips().GameTips().empty()) << route;
    }
}

// A hint table that does not read: the bought hints are still read, so the next purchase keeps them.
class HintsOnABrokenTable : public storytest::StoryTest {
protected:
    // The table breaks off inside its first row. It is passed under its usual path, so no empty
    // table is put in its place.
    HintsOnABrokenTable() : StoryTest(TipTables(R"({"tipConfig": [{"ID": "1_1",)")) {}
    void SetUp() override {
        // The file has to be there before the base SetUp, because the start-up in it is what reads
        // the bought hints. The harness already exists at this point, so its data folder can be
        // used.
        WriteFile();
        StoryTest::SetUp();
    }
    void WriteFile() {
        ASSERT_TRUE(engine::Files::WriteAllBytes(
            engine::Files::Join(h.DataDir(), kFile),
            "\xEF\xBB\xBF" + Z_SDK::Tools::Base64Encode(R"([{"ID":"1_4","IsComplete":true}])")));
    }
};

TEST_F(HintsOnABrokenTable, KeepsThePaidHints) {
    ASSERT_NE(TipManager::Existing(), nullptr);
    bool logged = false;
    for (const std::string& line : h.Log().Lines(engine::LogLevel::Error)) {
        // rfind with position 0 tests whether the line starts with the message; more text may
        // follow it.
        logged = logged || line.rfind("提示配置文件错误!", 0) == 0;
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(TipManager::Existing()->IsUnLock("1_4"));
    EXPECT_TRUE(TipManager::Existing()->GetNowMissionAllTipsInfo(1).empty());
    // 1_5 has no readable row in this run, but the purchase is accepted and the whole list is
    // written again.
    ASSERT_TRUE(TipManager::AddUnLockTip("1_5", 1));
    // Undoes the file format step by step: three bytes of mark, then Base64, then the JSON. The
    // two entries are 1_4 from the earlier file and the new 1_5, so a list that had been dropped
    // at start-up would show here as one.
    EXPECT_EQ(
        TipManager::FromFileText(
            Z_SDK::Tools::TryBase64Decode(
                engine::Files::ReadAllBytes(engine::Files::Join(h.DataDir(), kFile)).value_or("").substr(3))
                .value_or(""))
            .size(),
        2u);
}

} // namespace
