// The tables as the start-up loads them from vk_gamedatas: the save store's table step, the analytics
// levels, an authoring error that stops the start-up, and bag items with their chapter pictures.
#include "ShellDataSupport.h"
#include "engine/platform/Analytics.h"
#include "shell/Config_BagData.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"
#include "shell/Config_RoleData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/ItemInfo.h"
#include "shell/LevelManager.h"

namespace {

using shelltest::BundleFile;

// Gives the bytes of one fixture image, which stands in for all the pictures in these bundles, so
// the tests tell sprites apart by name and not by content. An unreadable file gives an empty
// string here, and the failure then shows in the tests that look at the pictures.
std::string Palette() {
    return engine::Files::ReadAllBytes(VK_SOURCE_DIR "/tests/fixtures/bundles/fx_basic/Palette.png")
        .value_or("");
}

// The three rows cover the ways a type is read: no Type at all, "2" for a Tip, and "many", which
// is no number. C0_Odd also names a picture that no bundle below holds, and C0_Key names no big
// picture.
const char* const kBag = R"({"bagItem": [
    {"Name": "C0_Key", "PicName": "KeyIcon"},
    {"Name": "C0_Note", "Type": "2", "PicName": "NoteIcon", "BigPicName": "NoteBig",
     "SecondaryCompound": "C0_Key", "CompoundName": "C0_Box", "ChatId": "D0_1"},
    {"Name": "C0_Odd", "Type": "many", "PicName": "Missing"}
]})";

// Builds the bundle files for one start-up. The bag and the levels are parameters because those
// are the tables that fixtures below replace with broken ones, while the rest stay valid. The
// chapter 3 picture is there so that the dossier has another bundle to switch to.
std::vector<BundleFile> Tables(std::string bag = kBag, std::string levels = R"({"statisticsLevel": [
    {"ID": 1, "say": "first", "condition": "KeyA"}, {"ID": 2, "condition": "KeyB"}, {"ID": 9, "condition": ""}]})") {
    return {
        {"vk_gamedatas/BagItem.json", std::move(bag)},
        {"vk_gamedatas/ChatData.json", R"({"chatData": [{"ID": "D0_1", "ChatIDS": "L1"}]})"},
        {"vk_gamedatas/ChatTexts.json", R"({"chatTexts": [{"ID": "L1", "En": "Hello"}]})"},
        {"vk_gamedatas/RoleData.json", R"({"roleData": [{"ID": "Role04"}]})"},
        {"vk_gamedatas/statisticsLevel.json", std::move(levels)},
        {"vk_textureschapter0/KeyIcon.png", Palette()},
        {"vk_textureschapter0/NoteIcon.png", Palette()},
        {"vk_textureschapter0/NoteBig.png", Palette()},
        {"vk_textureschapter3/Other.png", Palette()},
    };
}

// The save store's start-up with every step this area sets, and a record of the steps after them.
class TablesAtStartUp : public shelltest::ShellDataTest {
protected:
    // The files go to the base fixture at construction, so a test that needs other tables derives
    // a class with its own constructor instead of changing them in its body.
    explicit TablesAtStartUp(std::vector<BundleFile> files = Tables()) : ShellDataTest(std::move(files)) {}
    // The step has to be set before Init, because Init is what runs the steps. The flag then shows
    // whether the start-up got past the tables.
    void StartUp() {
        GameDataHooks::SetStep(GameDataHooks::Step::TaskManager, [this] { m_LaterStepRan = true; });
        GameDataManager::Init();
    }
    // The recorded step captures this fixture, so the hooks are reset before the object is
    // destroyed; a step left behind would write through a dangling pointer.
    void TearDown() override { GameDataHooks::Reset(); }
    bool m_LaterStepRan = false;
};

TEST_F(TablesAtStartUp, LoadsTheFourTablesAndTheLevelsBeforeTheLaterSteps) {
    StartUp();
    EXPECT_FALSE(GameDataHooks::IsStartUpStopped());
    EXPECT_TRUE(m_LaterStepRan);
    // These are ASSERT checks because the lines after them dereference the tables.
    ASSERT_NE(GameDataManager::ConfigBagData(), nullptr);
    ASSERT_NE(GameDataManager::ConfigChatData(), nullptr);
    ASSERT_NE(GameDataManager::ConfigChatText(), nullptr);
    ASSERT_NE(GameDataManager::ConfigRoleData(), nullptr);
    EXPECT_EQ(GameDataManager::ConfigChatData()->GetChatDataInfoById("D0_1")->ChatIDS,
              std::vector<std::string>{"L1"});
    // The role row gives no InChapter, yet chapter 0 finds Role04: the tutorial chapter looks its
    // character up by that id.
    EXPECT_EQ(GameDataManager::ConfigRoleData()->GetRoleByChapter(0)->ID, "Role04");
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->GetLevelInfoByID("KeyB")->ID, 2);
    EXPECT_EQ(LevelManager::Instance()->GetLevelInfoByID(""), nullptr)
        << "rows without a condition are left out";
    EXPECT_EQ(LevelManager::Instance()->statisticsLevelData.statisticsLevel[0].say, "first");
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(TablesAtStartUp, AChapterKeyReportsItsLevelOnce) {
    StartUp();
    // Opens the chapter save that SaveDo writes to. The events are cleared after it, so the count
    // covers the three saves alone.
    GameDataManager::GetMissionDatas(0);
    engine::Analytics::Clear();
    DataMgr::SaveDo("KeyA");
    DataMgr::SaveDo("KeyA");
    DataMgr::SaveDo("KeyC"); // no level
    int reports = 0;
    for (const auto& e : engine::Analytics::Events()) {
        if (e.name == "report.account") {
            ++reports;
            // KeyA is the condition of the row with ID 1, and the level is sent as text. The
            // second save of KeyA adds no report.
            EXPECT_EQ(e.parameters.at("level"), "1");
        }
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(TablesAtStartUp, ABagItemCarriesItsRowAndItsChapterPictures) {
    StartUp();
    GameDataManager::SetLastMission(-1); // none chosen yet: the tutorial chapter's pictures
    // The item's pictures come from the current chapter's bundle, so chapter 0 is made current
    // before the first GetItemInfo.
    bundles->SwitchChapter(0);
    std::unique_ptr<ItemInfo> key = GameDataManager::GetItemInfo("C0_Key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->m_ItemName, "C0_Key");
    EXPECT_EQ(key->m_ItemType, ItemType::Normal);
    ASSERT_NE(key->m_Sprite, nullptr);
    EXPECT_EQ(key->m_Sprite->name, "KeyIcon");
    EXPECT_EQ(key->m_BigSprite, nullptr) << "no big picture named";

    std::unique_ptr<ItemInfo> note = GameDataManager::GetItemInfo("C0_Note");
    // The row's text "2" becomes ItemType::Tip.
    EXPECT_EQ(note->m_ItemType, ItemType::Tip);
    ASSERT_NE(note->m_BigSprite, nullptr);
    EXPECT_EQ(note->m_SecondaryCompound, std::vector<std::string>{"C0_Key"});
    EXPECT_EQ(note->m_compoundName, "C0_Box");
    EXPECT_EQ(note->m_ChatId, "D0_1");

    std::unique_ptr<ItemInfo> odd = GameDataManager::GetItemInfo("C0_Odd");
    EXPECT_EQ(odd->m_ItemType, ItemType::Normal) << "a type that is no number reads as 0";
    EXPECT_EQ(odd->m_Sprite, nullptr);

    // Emptied so that the message found below can only come from the lookup of C0_Ghost.
    h.Log().Clear();
    EXPECT_EQ(GameDataManager::GetItemInfo("C0_Ghost"), nullptr);
    EXPECT_TRUE(h.Log().Contains("没有道具: C0_Ghost 的信息"));

    // The dossier moves to another chapter while the bag still shows the items.
    const engine::Color corner = note->m_BigSprite->PixelAt(0, 0);
    // The items own their sprites from chapter 0. After the switch and one frame, the same pixel
    // and the native width of 4 must still be readable through them.
    bundles->SwitchChapter(3);
    h.StepFrames(1);
    EXPECT_EQ(note->m_BigSprite->PixelAt(0, 0), corner);
    EXPECT_EQ(key->m_Sprite->NativeSize().x, 4.f);
}

// Both rows are well formed and differ in nothing, so the repeated Name is the one reason for this
// start-up to stop.
class RepeatedBagName : public TablesAtStartUp {
protected:
    RepeatedBagName() : TablesAtStartUp(Tables(R"({"bagItem": [{"Name": "C0_Key"}, {"Name": "C0_Key"}]})")) {}
};

TEST_F(RepeatedBagName, StopsTheStartUpNamingTheTableAndTheItem) {
    StartUp();
    EXPECT_TRUE(GameDataHooks::IsStartUpStopped());
    EXPECT_EQ(GameDataHooks::StartUpStopReason(), "table \"BagItem\" holds the id \"C0_Key\" more than once");
    EXPECT_TRUE(h.Log().Contains("------------>有相同的背包名称:  C0_Key"));
    EXPECT_TRUE(
        h.Log().Contains("start-up stopped: table \"BagItem\" holds the id \"C0_Key\" more than once"));
    // The stop comes before the later step, and the refused table is not kept: the lookup of
    // C0_Key finds nothing although two rows name it.
    EXPECT_FALSE(m_LaterStepRan);
    EXPECT_EQ(GameDataManager::ConfigBagData(), nullptr);
    EXPECT_EQ(GameDataManager::GetItemInfo("C0_Key"), nullptr);

    // The recording step is taken out before the second Init, which reads the same bundles and so
    // meets the same duplicate.
    GameDataHooks::SetStep(GameDataHooks::Step::TaskManager, nullptr);
    GameDataManager::Init(); // a new start-up begins clean
    EXPECT_TRUE(GameDataHooks::IsStartUpStopped()) << "the table is still broken";
}

// The IDs 1 and 2 differ here; the condition is what repeats, since levels are looked up by it.
class RepeatedLevelCondition : public TablesAtStartUp {
protected:
    RepeatedLevelCondition()
        : TablesAtStartUp(Tables(kBag, R"({"statisticsLevel": [{"ID": 1, "condition": "KeyA"},
                                                               {"ID": 2, "condition": "KeyA"}]})")) {}
};

TEST_F(RepeatedLevelCondition, StopsTheStartUpAndLeavesNoLevels) {
    StartUp();
    EXPECT_EQ(GameDataHooks::StartUpStopReason(),
              "table \"statisticsLevel\" holds the id \"KeyA\" more than once");
    // The manager itself still exists after the stop, but not even the first KeyA row can be
    // found.
    EXPECT_EQ(LevelManager::Instance()->GetLevelInfoByID("KeyA"), nullptr);
    EXPECT_FALSE(m_LaterStepRan);
}

// BagItem is present but empty, ChatData is cut off in the middle of its array, and the other
// three tables are not in the bundle at all.
class MissingTables : public TablesAtStartUp {
protected:
    MissingTables()
        : TablesAtStartUp(
              {{"vk_gamedatas/BagItem.json", ""}, {"vk_gamedatas/ChatData.json", "{\"chatData\": ["}}) {}
};

TEST_F(MissingTables, AreNamedAndLeaveTheLookupsEmptyWithoutStoppingTheStartUp) {
    StartUp();
    // The empty BagItem file is reported with the same line as the three absent tables. ChatData
    // has text to parse, so it gets the JSON message instead.
    for (const char* table : {"BagItem", "ChatTexts", "RoleData", "statisticsLevel"}) {
        EXPECT_TRUE(h.Log().Contains(std::string("==") + table + " : 加载失败!==")) << table;
    }
    EXPECT_TRUE(h.Log().Contains("table \"ChatData\" is not valid JSON"));
    EXPECT_FALSE(GameDataHooks::IsStartUpStopped());
    EXPECT_TRUE(m_LaterStepRan);
    EXPECT_EQ(GameDataManager::ConfigBagData(), nullptr);
    EXPECT_EQ(GameDataManager::ConfigChatData(), nullptr);
    EXPECT_EQ(GameDataManager::GetItemInfo("C0_Key"), nullptr);
    EXPECT_EQ(LevelManager::Instance()->GetLevelInfoByID("KeyA"), nullptr);
}

} // namespace
