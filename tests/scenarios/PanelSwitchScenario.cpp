// Panel switches driven by taps on the fixture chapter: the faded and the plain switch, the "535" gate,
// footsteps and the visit and exit-panel keys.
#include "ChapterFixture.h"
#include "engine/core/GameObject.h"
#include "shell/DataMgr.h"
#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"

using paneltest::ChapterTest;
using Names = std::vector<std::string>;

class PanelSwitch : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        BuildChapter();
    }
};

TEST_F(PanelSwitch, FadedSwitchOpensBehindBlackAndSavesTheVisit) {
    EXPECT_EQ(StackNames(), (Names{"MainPanel"}));
    ClearEffects();
    h.Tap(sceneParentPath + "/MainPanel/DoorBtn");
    // The footstep plays as the black starts; the switch itself waits for the black.
    EXPECT_EQ(Effects(), (Names{"TouchButton", "<stop>", "OutdoorStep"}));
    EXPECT_EQ(StackNames(), (Names{"MainPanel"}));
    EXPECT_FALSE(Panel("Hallway")->IsOpen);
    // A tap during the fade lands on the black layer.
    EXPECT_EQ(h.Tap(sceneParentPath + "/MainPanel/StairsBtn"), h.Find(blackPath));

    h.StepSeconds(0.5);
    EXPECT_EQ(StackNames(), (Names{"MainPanel", "Hallway"}));
    EXPECT_TRUE(h.ReadActive(sceneParentPath + "/Hallway"));
    EXPECT_TRUE(Panel("Hallway")->IsOpen);
    EXPECT_TRUE(DataMgr::IsDo("OpenC7_Hallway"));
    EXPECT_EQ(DataMgr::ExitPanelName(), "Hallway");
    EXPECT_EQ(DataMgr::ExitPanelP1Name(), "Hallway");
    EXPECT_EQ(PanelMgr::Instance()->GetCurrentPanel(), Panel("Hallway"));

    // The black lifts over the second half; then the scene takes taps again.
    h.StepSeconds(0.55);
    EXPECT_NE(h.HitAt({568, 320}), h.Find(blackPath));

    // The opening dialogue started 0.3 s after the open; its end completes the panel.
    ASSERT_EQ(rec.chats.size(), 1u);
    EXPECT_EQ(rec.chats[0].id, "D7_001");
    EXPECT_TRUE(rec.chats[0].isSave);
    EXPECT_EQ(DataMgr::GetString("C7_Hallway", "0"), "0");
    rec.chatEnds[0]();
    EXPECT_EQ(DataMgr::GetString("C7_Hallway", "0"), "1");
    EXPECT_TRUE(ShowsTip("C7_HallTitle"));
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(PanelSwitch, BackToMainPanelFadesClosesTheOtherAndReopensMain) {
    h.Tap(sceneParentPath + "/MainPanel/DoorBtn");
    h.StepSeconds(1.1);
    ASSERT_EQ(StackNames(), (Names{"MainPanel", "Hallway"}));
    h.Tap(sceneParentPath + "/Hallway/BackBtn");
    h.StepSeconds(1.1);
    EXPECT_EQ(StackNames(), (Names{"MainPanel"}));
    // The closed panel went back into the chapter, hidden.
    EXPECT_NE(h.Find(chapterPath + "/Hallway"), nullptr);
    EXPECT_FALSE(h.ReadActive(chapterPath + "/Hallway"));
    EXPECT_FALSE(Panel("Hallway")->IsOpen);
    EXPECT_EQ(DataMgr::ExitPanelName(), "MainPanel");
}

TEST_F(PanelSwitch, PlainSwitchOpensAtOnceAndStoresAPhaseTwoExit) {
    ClearEffects();
    h.Tap(sceneParentPath + "/MainPanel/StairsBtn");
    EXPECT_EQ(StackNames(), (Names{"MainPanel", "Attic"}));
    EXPECT_EQ(Effects(), (Names{"TouchButton", "<stop>", "Upstairs"}));
    EXPECT_TRUE(h.ReadActive(sceneParentPath + "/Attic"));
    EXPECT_TRUE(DataMgr::IsDo("OpenC7_Attic"));
    EXPECT_EQ(DataMgr::ExitPanelP2Name(), "Attic");
    EXPECT_EQ(DataMgr::ExitPanelP1Name(), "MainPanel");
    EXPECT_EQ(DataMgr::ExitPanelName(), "Attic");
    // Without an opening dialogue the panel is completed on entry.
    EXPECT_EQ(DataMgr::GetString("C7_Attic", "0"), "1");

    h.Tap(sceneParentPath + "/Attic/BackBtn");
    EXPECT_EQ(StackNames(), (Names{"MainPanel"}));
    EXPECT_FALSE(Panel("Attic")->IsOpen);
}

TEST_F(PanelSwitch, GateRefusesWith535OnlyOnceEveryKeyIsDone) {
    struct Case {
        Names done;
        bool opens;
    };
    const Case cases[] = {
        {{}, true}, {{"C7_KeyA"}, true}, {{"C7_KeyB"}, true}, {{"C7_KeyA", "C7_KeyB"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done.size());
        DataMgr::DeleteData("C7_KeyA");
        DataMgr::DeleteData("C7_KeyB");
        for (const auto& key : c.done) {
            DataMgr::SaveDo(key);
        }
        ClearTip();
        ClearEffects();
        h.Tap(sceneParentPath + "/MainPanel/DoorBtn");
        h.StepSeconds(1.1);
        EXPECT_EQ(StackNames(), c.opens ? (Names{"MainPanel", "Hallway"}) : (Names{"MainPanel"}));
        EXPECT_EQ(ShowsTip("535"), !c.opens);
        EXPECT_EQ(CountEffect("TouchButton"), c.opens ? 1 : 0);
        if (c.opens) {
            h.Tap(sceneParentPath + "/Hallway/BackBtn");
            h.StepSeconds(1.1);
        }
    }
}

TEST_F(PanelSwitch, PlainOpenOfAnOpenPanelLeavesNoZoom) {
    h.Tap(sceneParentPath + "/MainPanel/StairsBtn");
    ASSERT_EQ(StackNames(), (Names{"MainPanel", "Attic"}));
    Panel("Attic")->m_IsMoveScene = true;
    h.TapAt({50, 50}); // a touch in a corner, on the attic
    PanelMgr::Instance()->OpenPanel(Panel("Attic"), nullptr);
    h.StepSeconds(0.8);
    EXPECT_FLOAT_EQ(SceneScale().x, 1.f);
    EXPECT_FLOAT_EQ(ScenePosition().x, 0.f);
    EXPECT_EQ(StackNames(), (Names{"MainPanel", "Attic"}));
}

TEST_F(PanelSwitch, UnknownNameLogsAndOpensNothing) {
    PanelMgr::Instance()->OpenPanelByName("NoSuchPanel");
    h.StepSeconds(1.1);
    EXPECT_EQ(StackNames(), (Names{"MainPanel"}));
    EXPECT_EQ(PanelMgr::Instance()->GetPanelByName("NoSuchPanel"), nullptr);
    EXPECT_TRUE(h.Log().Contains("没找到需要打开的PanelNoSuchPanel"));
}

TEST_F(PanelSwitch, NoAnimStackingTwiceLeavesWhollyOnClose) {
    auto* mgr = PanelMgr::Instance();
    mgr->OpenPanelNoAnim(Panel("Attic"), nullptr);
    mgr->OpenPanelNoAnim(Panel("Attic"), nullptr);
    EXPECT_EQ(StackNames(), (Names{"MainPanel", "Attic", "Attic"}));
    bool ran = false;
    mgr->ClosePanel(Panel("Attic"), [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(StackNames(), (Names{"MainPanel"}));

    // Closing behind black runs the action as the black lifts.
    Panel("Attic")->m_IsDrakOpenClose[1] = true;
    mgr->OpenPanelNoAnim(Panel("Attic"), nullptr);
    ran = false;
    mgr->ClosePanel(Panel("Attic"), [&] { ran = true; });
    EXPECT_FALSE(ran);
    h.StepSeconds(0.55);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Panel("Attic")->IsOpen);

    mgr->CloseAllPanel();
    EXPECT_TRUE(StackNames().empty());
    EXPECT_FALSE(Panel("MainPanel")->IsOpen);
    mgr->ClosePanel(); // empty stack: nothing
}
