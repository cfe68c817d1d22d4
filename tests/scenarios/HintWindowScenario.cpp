// The hint window on the fixture chapter with the real controls and the real hint manager: the player
// taps the hint button, buys the offer, pages and buys on from the last page; the bought-hints file and
// the chapter save are read back. Also the free hint at no gold, the gold-short road, the tutorial's
// instant hint, and the bad inputs (no rows, a missing picture, a bought id the table lacks).
#include "ChapterFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Image.h"
#include "shell/DataMgr.h"
#include "shell/FileManager.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/SaveKeys.h"
#include "story/TipManager.h"
#include "ui/PopMgr.h"
#include "windows/WindowsTestKit.h"
#include "windows/Window_AlreadyBuyTip.h"
#include "windows/Window_Common.h"

#include <algorithm>

namespace {

using paneltest::ChapterTest;
using windowstest::kCommon;
using windowstest::kTips;
using Ids = std::vector<std::string>;

// Five hints of chapter 7 in table order: the drawer (2 gold), the safe (3 gold, only between "C7_Start"
// and "C7_Left"), the box (free), a spare hint the safe's hint supersedes, and a late one whose picture
// the chapter lacks.
constexpr const char* kTable = R"({"tipConfig": [
  {"ID": "7_1", "PicName": "hint_c7_drawer", "UseGold": 2, "Condition": "C7_DrawerSeen", "InScene": ""},
  {"ID": "7_2", "PicName": "hint_c7_safe", "UseGold": 3, "Condition": "C7_SafeOpen", "InScene": "C7_Start,C7_Left"},
  {"ID": "7_3", "PicName": "hint_c7_box", "UseGold": 0, "Condition": "C7_BoxOpen", "InScene": ""},
  {"ID": "7_4", "PicName": "hint_c7_box", "UseGold": 4, "Condition": "C7_SpareA,C7_SpareB", "InScene": ""},
  {"ID": "7_5", "PicName": "hint_c7_missing", "UseGold": 9, "Condition": "C7_Late", "InScene": ""},
  {"ID": "0_1", "PicName": "hint_c7_box", "UseGold": 1, "Condition": "C0_Bed", "InScene": ""}
]})";
constexpr const char* kWords = R"({"tipsword": [
  {"ID": "7_1", "Ch": "先看看抽屉。", "En": "Look in the drawer first.", "Ja": "まず引き出しを見てみよう。", "Ch_TW": "先看看抽屜。"},
  {"ID": "7_2", "Ch": "转动保险箱的转盘。", "En": "Turn the safe's dial.", "Ja": "金庫のダイヤルを回そう。", "Ch_TW": "轉動保險箱的轉盤。"},
  {"ID": "7_3", "Ch": "打开箱子。", "En": "Open the box.", "Ja": "箱を開けよう。", "Ch_TW": "打開箱子。"}
]})";
constexpr const char* kSupersede = R"({"needSkipTip": [{"ID": "7_2", "Condition": "", "CloseTips": "7_4"}]})";

class Hints : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        ASSERT_TRUE(Pictures().Ok()) << Pictures().Output();
        m_pictures = engine::AssetBundle::LoadFromFile(Pictures().BundleFile("vk_textureschapter7"));
        ASSERT_NE(m_pictures, nullptr);
        windowstest::ConnectWindows(confirm);
        GameDataManager::SetLastMission(7);
        GameDataManager::SetNowChapter(7);
        tips = TipManager::Instance();
        ASSERT_NE(tips, nullptr);
        // The bought-hints file of the game, and the fixture's tables.
        tips->Init(std::string(SaveKeys::kTipConfigTable), std::string(SaveKeys::kTipsWordTable),
                   GameDataManager::m_TipName);
        tips->Init(kTable);
        tips->InitTipWord(kWords);
        tips->InitNeedSkipTip(kSupersede);
        DataMgr::SaveDo("C7_Start");
        BuildChapter();
        ASSERT_NE(Window_Common::GetWindow(), nullptr) << "the first panel opened the controls";
    }

    static const engine::testing::BundleFixtures& Pictures() {
        static const engine::testing::BundleFixtures fx(VK_BUILD_DIR "/vkbundle",
                                                        VK_SOURCE_DIR "/tests/fixtures/bundles",
                                                        {"vk_textureschapter7"});
        return fx;
    }
    // Taps the hint button and waits for the window's pop-in.
    void OpenHints() {
        h.Tap(kCommon + "Help");
        h.StepSeconds(0.6);
    }
    [[nodiscard]] Window_AlreadyBuyTip* Window() const { return Window_AlreadyBuyTip::GetWindow(); }
    [[nodiscard]] bool Shows(const std::string& part) const { return h.ReadActive(kTips + part); }
    [[nodiscard]] std::string Page() const {
        const Window_AlreadyBuyTip* w = Window();
        return w && w->NowIndex() < static_cast<int>(w->PageIds().size())
                   ? w->PageIds()[static_cast<size_t>(w->NowIndex())]
                   : std::string();
    }
    [[nodiscard]] static Ids BoughtOnFile() {
        Ids ids;
        for (const AlreadyBuyTip& t : TipManager::FromFileText(FileManager::ReadFile(GameDataManager::m_TipName))) {
            ids.push_back(t.ID);
        }
        return ids;
    }
    [[nodiscard]] static std::string ChapterSave() { return FileManager::ReadFile(GameDataManager::MissionFileName()); }

    windowstest::ConfirmCalls confirm;
    TipManager* tips = nullptr;

private:
    std::shared_ptr<engine::AssetBundle> m_pictures;
};

const std::string kPanel = "bg/TipsPanel/";

TEST_F(Hints, ThePlayerBuysPagesAndBuysOnFromTheLastPage) {
    GameDataManager::SetGold(10);
    OpenHints();
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Window()->IsOpen);
    // The offer of the first hint, with its price.
    EXPECT_TRUE(Shows("bg/FirstBuyPanel"));
    EXPECT_FALSE(Shows("bg/TipsPanel"));
    const std::string offer = engine::ReplaceAll(LanguageManager::GetText("105"), "[consume]", "2");
    EXPECT_EQ(h.ReadText(kTips + "bg/FirstBuyPanel/Text"), offer);
    EXPECT_EQ(h.ReadText(kTips + "bg/FirstBuyPanel/Buy/Text"), "2");
    EXPECT_TRUE(Shows("bg/FirstBuyPanel/Buy/Coin"));

    h.Tap(kTips + "bg/FirstBuyPanel/Buy");
    EXPECT_EQ(GameDataManager::Gold(), 8);
    EXPECT_TRUE(Shows("bg/TipsPanel"));
    EXPECT_FALSE(Shows("bg/FirstBuyPanel"));
    EXPECT_EQ(Page(), "7_1");
    EXPECT_EQ(h.ReadSpriteName(kTips + kPanel + "Card/Picture"), "hint_c7_drawer");
    EXPECT_EQ(h.ReadText(kTips + kPanel + "Text"), tips->GetTipWord("7_1"));
    EXPECT_FALSE(Shows(kPanel + "Pre"));
    EXPECT_TRUE(Shows(kPanel + "Next"));
    EXPECT_EQ(h.ReadText(kTips + kPanel + "Next/Badge/Price"), "x 3");
    EXPECT_EQ(h.ReadText(kTips + "bg/Gold/Text"), "8");
    EXPECT_EQ(h.ReadText(kCommon + "Gold/Text"), "8");

    // From the last page the next button buys the next hint; the safe's hint closes the spare one.
    h.Tap(kTips + kPanel + "Next");
    EXPECT_EQ(GameDataManager::Gold(), 5);
    EXPECT_EQ(Window()->PageIds(), (Ids{"7_1", "7_2"}));
    EXPECT_EQ(Page(), "7_2");
    EXPECT_EQ(h.ReadSpriteName(kTips + kPanel + "Card/Picture"), "hint_c7_safe");
    EXPECT_TRUE(Shows(kPanel + "Pre"));
    EXPECT_TRUE(DataMgr::IsDo("C7_SpareA") && DataMgr::IsDo("C7_SpareB"));
    EXPECT_EQ(h.ReadText(kTips + kPanel + "Next/Badge/Price"), LanguageManager::GetText("205"))
        << "the free box hint is next, not the superseded spare one";

    // A free hint is bought with no gold at all.
    GameDataManager::SetGold(0);
    h.Tap(kTips + kPanel + "Next");
    EXPECT_EQ(confirm.goldShort, 0);
    EXPECT_EQ(Window()->PageIds(), (Ids{"7_1", "7_2", "7_3"}));
    EXPECT_EQ(GameDataManager::Gold(), 0);
    EXPECT_EQ(h.ReadText(kTips + kPanel + "Next/Badge/Price"), "x 9");

    // Paging back.
    h.Tap(kTips + kPanel + "Pre");
    EXPECT_EQ(Page(), "7_2");
    EXPECT_FALSE(Shows(kPanel + "Next/Badge"));
    h.Tap(kTips + kPanel + "Pre");
    EXPECT_EQ(Page(), "7_1");
    EXPECT_FALSE(Shows(kPanel + "Pre"));

    // What the files hold: every purchase in order, the paid ones' mark, the superseded hint's keys.
    EXPECT_EQ(BoughtOnFile(), (Ids{"7_1", "7_2", "7_3"}));
    const std::string save = ChapterSave();
    EXPECT_NE(save.find("BuyTip"), std::string::npos) << save;
    EXPECT_NE(save.find("C7_SpareA"), std::string::npos);
    EXPECT_NE(save.find("C7_SpareB"), std::string::npos);

    // The window closes by its button and gives the scene back.
    h.Tap(kTips + kPanel + "Close");
    EXPECT_FALSE(Window()->IsOpen);
    EXPECT_TRUE(Window()->PageIds().empty());

    // The drawer is looked into by play; the reopened window starts on the first hint still open.
    h.Tap(sceneParentPath + "/MainPanel/DrawerBtn");
    ASSERT_TRUE(DataMgr::IsDo("C7_DrawerSeen"));
    PopMgr::Instance()->ClosePop();
    h.StepSeconds(0.5);
    OpenHints();
    EXPECT_EQ(Page(), "7_2");
    EXPECT_FALSE(Shows(kPanel + "Done"));
    h.Tap(kTips + kPanel + "Pre");
    EXPECT_EQ(Page(), "7_1");
    EXPECT_TRUE(Shows(kPanel + "Done")) << "a finished step keeps its page, stamped";

    // Short of gold on the last page: the gold-short dialog takes the hint window's place.
    h.Tap(kTips + kPanel + "Next");
    h.Tap(kTips + kPanel + "Next");
    ASSERT_EQ(Page(), "7_3");
    h.Tap(kTips + kPanel + "Next");
    EXPECT_EQ(confirm.goldShort, 1);
    EXPECT_FALSE(Window()->IsOpen);
    EXPECT_EQ(BoughtOnFile(), (Ids{"7_1", "7_2", "7_3"}));
    EXPECT_FALSE(Window_Common::GetWindow()->IsTipAnimationHeld()) << "its close re-armed the pulse";
    const size_t before = engine::Analytics::Events().size();
    confirm.PressYes();
    ASSERT_EQ(engine::Analytics::Events().size(), before + 1);
    const engine::AnalyticsEvent& shop = engine::Analytics::Events().back();
    EXPECT_EQ(shop.name, "打开商店");
    EXPECT_EQ(shop.parameters, (std::map<std::string, std::string>{{"触发方式", "提示界面入口"}}));
}

TEST_F(Hints, HintsOutOfTheirStretchLeaveThePagesAndFinishedStepsAreNotOffered) {
    GameDataManager::SetGold(20);
    ASSERT_TRUE(tips->AddUnLock("7_1", 7) && tips->AddUnLock("7_2", 7));
    DataMgr::SaveDo("C7_Left"); // the safe's stretch is over
    DataMgr::SaveDo("C7_BoxOpen");
    OpenHints();
    EXPECT_EQ(Window()->PageIds(), Ids{"7_1"});
    // Not the box (its step is done) and not the spare hint (buying the safe's closed it): the late one.
    EXPECT_TRUE(Shows(kPanel + "Next/Badge"));
    EXPECT_EQ(h.ReadText(kTips + kPanel + "Next/Badge/Price"), "x 9");
}

TEST_F(Hints, AFreeOfferIsBoughtWithNoGoldAtAll) {
    DataMgr::SaveDo("C7_DrawerSeen"); // the drawer's step is done
    DataMgr::SaveDo("C7_Left");       // the safe's stretch is over
    GameDataManager::SetGold(0);
    OpenHints();
    ASSERT_TRUE(Shows("bg/FirstBuyPanel"));
    EXPECT_EQ(h.ReadText(kTips + "bg/FirstBuyPanel/Buy/Text"), LanguageManager::GetText("205"));
    EXPECT_FALSE(Shows("bg/FirstBuyPanel/Buy/Coin"));
    EXPECT_EQ(h.ReadText(kTips + "bg/FirstBuyPanel/Text"),
              engine::ReplaceAll(LanguageManager::GetText("105"), "[consume]", "0"));
    h.Tap(kTips + "bg/FirstBuyPanel/Buy");
    EXPECT_EQ(confirm.goldShort, 0);
    EXPECT_EQ(Window()->PageIds(), Ids{"7_3"});
    EXPECT_EQ(GameDataManager::Gold(), 0);
    EXPECT_EQ(BoughtOnFile(), Ids{"7_3"});
    EXPECT_FALSE(DataMgr::IsDo("BuyTip")) << "a free hint is no purchase";
}

TEST_F(Hints, TheHintPulseRestsWhileTheWindowIsOpen) {
    Window_Common* common = Window_Common::GetWindow();
    h.StepSeconds(5);
    ASSERT_FALSE(common->IsTipAnimationHeld());
    OpenHints();
    EXPECT_TRUE(common->IsTipAnimationHeld());
    h.Tap(kTips + "bg/FirstBuyPanel/Close");
    EXPECT_FALSE(Window()->IsOpen);
    EXPECT_FALSE(common->IsTipAnimationHeld());
}

TEST_F(Hints, ATutorialHintIsHandedOverTheMomentTheWindowOpens) {
    GameDataManager::SetLastMission(0);
    GameDataManager::SetNowChapter(0);
    GameDataManager::SetGold(0);
    OpenHints();
    EXPECT_EQ(confirm.goldShort, 1) << "the tutorial hint costs 1";
    EXPECT_FALSE(Window()->IsOpen);
    EXPECT_FALSE(Window_Common::GetWindow()->IsTipAnimationHeld()) << "a window that closed at once stops no pulse";

    GameDataManager::SetGold(3);
    OpenHints();
    EXPECT_TRUE(Window()->IsOpen);
    EXPECT_EQ(GameDataManager::Gold(), 2);
    EXPECT_EQ(Window()->PageIds(), Ids{"0_1"});
    EXPECT_TRUE(Shows("bg/TipsPanel"));
}

TEST_F(Hints, BadInputGivesTheNoHintPanelAnEmptyPictureAndSkipsRowlessPurchases) {
    // A chapter without hint rows.
    GameDataManager::SetLastMission(5);
    OpenHints();
    EXPECT_TRUE(Shows("bg/NoTipPanel"));
    EXPECT_FALSE(Shows("bg/TipsPanel"));
    EXPECT_FALSE(Shows("bg/FirstBuyPanel"));
    h.Tap(kTips + "bg/NoTipPanel/Close");
    EXPECT_FALSE(Window()->IsOpen);

    // A bought id the table lacks is skipped with a warning; a missing picture leaves the image empty.
    GameDataManager::SetLastMission(7);
    ASSERT_TRUE(tips->AddUnLock("7_9", 7));
    ASSERT_TRUE(tips->AddUnLock("7_5", 7));
    h.Log().Clear();
    OpenHints();
    EXPECT_EQ(Window()->PageIds(), Ids{"7_5"});
    EXPECT_TRUE(h.Log().Contains("7_9"));
    EXPECT_TRUE(h.Log().Contains("hint_c7_missing"));
    auto* picture = h.Find(kTips + kPanel + "Card/Picture")->GetComponent<engine::Image>();
    EXPECT_FALSE(picture->Enabled()) << "no box where the picture is missing";
    EXPECT_EQ(picture->GetSprite(), nullptr);
}

} // namespace
