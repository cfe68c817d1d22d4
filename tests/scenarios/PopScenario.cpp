// Pop-ups on the fixture chapter driven by taps: the scene zoom towards the touched quarter and its
// return, the "535" and "217" refusals, close-ups from the chapter bundle, the tutorial close refusal,
// duplicate names and pops that vanish while the manager walks its list.
#include "ChapterFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "shell/DataMgr.h"
#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"

using paneltest::ChapterTest;
using Names = std::vector<std::string>;

class Pops : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        BuildChapter();
    }
    std::string Main() const { return sceneParentPath + "/MainPanel/"; }
    std::string Layer() const { return popLayerPath + "/PopPanel/"; }
};

struct ZoomCase {
    const char* button;
    float x; // expected scene shift: 1136 x 640 times (1.5 - 1) / 2 towards the touched edge, or none
    float y;
};

TEST_F(Pops, SceneZoomsTowardsTheTouchedQuarterAndReturns) {
    const ZoomCase cases[] = {
        {"DrawerBtn", 284, 160},       // left and bottom quarters
        {"NoteBtn", 0, 0},             // the middle
        {"NoteCornerBtn", -284, -160}, // right and top quarters
        {"BoxBtn", 0, 160},            // bottom only
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.button);
        h.Tap(Main() + c.button);
        h.StepSeconds(0.35);
        EXPECT_GT(SceneScale().x, 1.05f);
        EXPECT_LT(SceneScale().x, 1.45f);
        h.StepSeconds(0.35);
        EXPECT_NEAR(SceneScale().x, 1.5f, 1e-4f);
        EXPECT_NEAR(ScenePosition().x, c.x, 0.01f);
        EXPECT_NEAR(ScenePosition().y, c.y, 0.01f);
        ASSERT_EQ(OpenPopNames().size(), 1u);
        EXPECT_TRUE(h.ReadActive(Layer() + OpenPopNames()[0]));
        EXPECT_NEAR(h.ReadAlpha(popLayerPath + "/PopCloseMask"), 200.f / 255.f, 1e-3f);

        DataMgr::SaveDoGame("NoviceGuide"); // the tutorial pop may close too
        PopMgr::Instance()->ClosePop();
        EXPECT_TRUE(OpenPopNames().empty());
        h.StepSeconds(0.35);
        EXPECT_GT(SceneScale().x, 1.05f); // still on its way back
        h.StepSeconds(0.4);
        EXPECT_NEAR(SceneScale().x, 1.f, 1e-4f);
        EXPECT_NEAR(ScenePosition().x, 0.f, 0.01f);
        EXPECT_NEAR(ScenePosition().y, 0.f, 0.01f);
        EXPECT_FALSE(h.Find(popLayerPath + "/PopCloseMask")->GetComponent<engine::Image>()->Enabled());
    }
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(Pops, TheZoomReadsTheTouchAgainstTheScreenAsItIsNow) {
    // The window grew to 1920 x 1080 pixels; the shift stays a quarter of the canvas-unit screen.
    engine::Application::SetScreenSize(1920, 1080);
    struct Case {
        engine::Vec2 touch; // pixels, y from the bottom
        float x;
        float y;
    };
    const Case cases[] = {{{100, 540}, 284, 0}, {{960, 540}, 0, 0}, {{960, 1000}, 0, -160}};
    auto* parent = rc.root->m_PanelParent.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touch.x + c.touch.y);
        h.TapAt(c.touch);
        PopMgr::Instance()->ScaleMoveAction(parent);
        h.StepSeconds(0.75);
        EXPECT_NEAR(SceneScale().x, 1.5f, 1e-4f);
        EXPECT_NEAR(ScenePosition().x, c.x, 0.01f);
        EXPECT_NEAR(ScenePosition().y, c.y, 0.01f);
        PopMgr::Instance()->InitScaleAction(parent);
    }
}

TEST_F(Pops, OpeningShowsFrameSavesOpenKeysAndPlaysItsSound) {
    ClearEffects();
    h.Tap(Main() + "DrawerBtn");
    EXPECT_EQ(Effects(), (Names{"OpenDrawer"}));
    EXPECT_EQ(OpenPopNames(), (Names{"Drawer"}));
    EXPECT_TRUE(DataMgr::IsDo("C7_DrawerSeen"));
    EXPECT_TRUE(h.ReadActive(popLayerPath + "/PopScale/PopFg"));
    EXPECT_TRUE(h.ReadActive(popLayerPath + "/PopScale/PopFg/PopClose"));
    // Frame around the pop: its size plus the margin.
    EXPECT_FLOAT_EQ(h.Find(popLayerPath + "/PopScale/PopFg")->rectTransform()->SizeDelta().x, 640.f);

    // The close through the pop's own button: silent, since it was opened by its button.
    ClearEffects();
    h.Tap(Layer() + "Drawer/Close");
    EXPECT_TRUE(OpenPopNames().empty());
    EXPECT_TRUE(Effects().empty());
    EXPECT_FALSE(h.ReadActive(Main() + "Drawer"));
    EXPECT_NE(h.Find(Main() + "Drawer"), nullptr); // back in its panel
}

TEST_F(Pops, RefusalsShowTheirTipAndOpenNothingSilently) {
    struct Case {
        const char* button;
        Names done;
        bool handstand;
        const char* tip;
    };
    const Case cases[] = {
        {"DrawerBtn", {"C7_DrawerA", "C7_DrawerB"}, false, "535"},
        {"SafeBtn", {}, false, "217"},  // upside-down only
        {"DrawerBtn", {}, true, "217"}, // upright only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (const auto& key : c.done) {
            DataMgr::SaveDo(key);
        }
        static_cast<MPanelBase*>(Panel("MainPanel"))->SetIsHandstand(c.handstand);
        ClearTip();
        ClearEffects();
        h.Tap(Main() + c.button);
        h.StepSeconds(0.8);
        EXPECT_TRUE(ShowsTip(c.tip));
        EXPECT_TRUE(Effects().empty());
        EXPECT_TRUE(OpenPopNames().empty());
        EXPECT_FLOAT_EQ(SceneScale().x, 1.f);
        for (const auto& key : c.done) {
            DataMgr::DeleteData(key);
        }
    }
    // Upside down, the upside-down pop opens.
    static_cast<MPanelBase*>(Panel("MainPanel"))->SetIsHandstand(true);
    h.Tap(Main() + "SafeBtn");
    EXPECT_EQ(OpenPopNames(), (Names{"Safe"}));
}

TEST_F(Pops, TheDelayedSoundFollowsOnlyAPopThatShows) {
    // Opened by the manager while the scene is upright, the upside-down safe refuses: no sound follows.
    PopMgr::Instance()->OpenPop(Pop("Safe"));
    EXPECT_TRUE(ShowsTip("217"));
    h.StepSeconds(0.5);
    EXPECT_EQ(CountEffect("Electric"), 0);
    PopMgr::Instance()->ClosePop();
    h.StepSeconds(0.8);

    static_cast<MPanelBase*>(Panel("MainPanel"))->SetIsHandstand(true);
    h.Tap(Main() + "SafeBtn");
    ASSERT_EQ(OpenPopNames(), (Names{"Safe"}));
    h.StepSeconds(0.15);
    EXPECT_EQ(CountEffect("Electric"), 0);
    h.StepSeconds(0.1);
    EXPECT_EQ(CountEffect("Electric"), 1);
}

TEST_F(Pops, TwoPopsKeepTheZoomUntilTheLastCloses) {
    h.Tap(Main() + "NoteBtn");
    PopMgr::Instance()->OpenPop(Pop("Drawer"));
    h.StepSeconds(0.8);
    EXPECT_EQ(OpenPopNames(), (Names{"Note", "Drawer"}));
    // Note wants no frame, but the drawer does.
    EXPECT_TRUE(h.ReadActive(popLayerPath + "/PopScale/PopFg"));
    PopMgr::Instance()->ClosePop();
    h.StepSeconds(0.8);
    EXPECT_EQ(OpenPopNames(), (Names{"Note"}));
    EXPECT_NEAR(SceneScale().x, 1.5f, 1e-4f);
    PopMgr::Instance()->ClosePop();
    h.StepSeconds(0.8);
    EXPECT_NEAR(SceneScale().x, 1.f, 1e-4f);
    PopMgr::Instance()->ClosePop(); // nothing left
    EXPECT_TRUE(h.Log().Contains("========没有可关闭的pop了==========="));
}

TEST_F(Pops, PanelSwitchClosesEveryPopAndResetsTheZoomAtOnce) {
    h.Tap(Main() + "DrawerBtn");
    h.StepSeconds(0.8);
    ASSERT_NEAR(SceneScale().x, 1.5f, 1e-4f);
    Panel("Hallway")->Btn_Open();
    h.StepSeconds(0.5);
    EXPECT_TRUE(OpenPopNames().empty());
    EXPECT_EQ(rec.bagPopsClosed, 1);
    EXPECT_FLOAT_EQ(SceneScale().x, 1.f);
    EXPECT_FLOAT_EQ(ScenePosition().x, 0.f);
    h.StepSeconds(0.6);
    EXPECT_FALSE(h.Find(popLayerPath + "/PopCloseMask")->GetComponent<engine::Image>()->Enabled());
}

TEST_F(Pops, CloseUpsAreFreshClonesRegisteredUnderTheirCloneName) {
    auto* mgr = PopMgr::Instance();
    PopBase* first = mgr->OpenBagPop("BagPop_Key");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Name(), "BagPop_Key(Clone)");
    EXPECT_EQ(mgr->Registered("BagPop_Key(Clone)"), first);
    EXPECT_EQ(static_cast<BagPopBase*>(first)->m_BagItemName(), "BagPop_Key");
    engine::Ref<PopBase> firstRef(first);

    PopBase* second = mgr->OpenBagPop("BagPop_Key");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    h.StepFrames(1);
    EXPECT_FALSE(firstRef); // the first instance closed and was destroyed
    EXPECT_EQ(rec.releasedItems, (Names{"BagPop_Key"}));
    EXPECT_EQ(OpenPopNames(), (Names{"BagPop_Key(Clone)"}));
    EXPECT_EQ(mgr->Registered("BagPop_Key(Clone)"), second);
}

TEST_F(Pops, ClosingACloseUpTellsTheBagWhetherItsItemIsUsedUp) {
    auto* mgr = PopMgr::Instance();
    ASSERT_NE(mgr->OpenBagPop("BagPop_Key"), nullptr);
    h.Tap(Layer() + "BagPop_Key(Clone)/Close");
    h.StepFrames(1);
    EXPECT_EQ(rec.releasedItems, (Names{"BagPop_Key"}));
    EXPECT_TRUE(rec.deletedItems.empty());
    EXPECT_EQ(h.Find(Layer() + "BagPop_Key(Clone)"), nullptr);
    EXPECT_EQ(mgr->Registered("BagPop_Key(Clone)"), nullptr);

    ASSERT_NE(mgr->OpenBagPop("BagPop_Key"), nullptr);
    h.Tap(Layer() + "BagPop_Key(Clone)/Turn");
    h.Tap(Layer() + "BagPop_Key(Clone)/Close");
    h.StepFrames(1);
    EXPECT_EQ(rec.deletedItems, (Names{"BagPop_Key"}));
    EXPECT_TRUE(OpenPopNames().empty());
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(Pops, MissingCloseUpTemplateLogsAndOpensNothing) {
    EXPECT_EQ(PopMgr::Instance()->OpenBagPop("NoSuchCloseUp"), nullptr);
    EXPECT_TRUE(OpenPopNames().empty());
    EXPECT_TRUE(h.Log().Contains("NoSuchCloseUp"));
}

TEST_F(Pops, TutorialKeepsItsPopsOpenUntilTheirTaskIsDone) {
    struct Case {
        const char* name;
        const char* key;
        const char* chat;
    };
    const Case cases[] = {{"C0手术室_柜子", "MoveVKMCORoomBox", "D0_025"},
                          {"C0手术室_密码盒", "VKM_C0_ORPassdLock", "D0_026"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chat);
        PopBase* pop = Pop("C0手术室_柜子");
        if (!pop) {
            pop = Pop("C0手术室_密码盒");
        }
        ASSERT_NE(pop, nullptr);
        pop->gameObject().SetName(c.name);
        rec.chats.clear();
        h.Tap(Main() + "BoxBtn");
        ASSERT_EQ(OpenPopNames(), (Names{c.name}));
        h.Tap(Layer() + c.name + "/Close");
        EXPECT_EQ(OpenPopNames(), (Names{c.name}));
        ASSERT_EQ(rec.chats.size(), 1u);
        EXPECT_EQ(rec.chats[0].id, c.chat);
        EXPECT_FALSE(rec.chats[0].isSave);
        DataMgr::SaveDo(c.key);
        h.Tap(Layer() + c.name + "/Close");
        EXPECT_TRUE(OpenPopNames().empty());
        h.StepSeconds(0.8);
    }
    // Once the tutorial is over nothing is kept open.
    DataMgr::DeleteData("MoveVKMCORoomBox");
    Pop("C0手术室_密码盒")->gameObject().SetName("C0手术室_柜子");
    DataMgr::SaveDoGame("NoviceGuide");
    h.Tap(Main() + "BoxBtn");
    h.Tap(Layer() + "C0手术室_柜子/Close");
    EXPECT_TRUE(OpenPopNames().empty());
}

TEST_F(Pops, ASecondPopUnderATakenNameReplacesTheFirstAndStaysClosable) {
    h.Tap(Main() + "DrawerBtn");
    Pop("Note")->gameObject().SetName("Drawer");
    h.StepSeconds(0.8);
    PopBase* note = nullptr;
    for (auto* p : root->GetComponentsInChildren<PopBase>(true)) {
        if (p->gameObject().Name() == "Drawer" && p->m_ShowFg == false) {
            note = p;
        }
    }
    ASSERT_NE(note, nullptr);
    PopMgr::Instance()->OpenPop(note);
    EXPECT_TRUE(h.Log().Contains("有相同名称的PopBase: Drawer"));
    ASSERT_EQ(PopMgr::Instance()->OpenedPops().size(), 1u);
    EXPECT_EQ(PopMgr::Instance()->OpenedPops()[0], note);
    EXPECT_TRUE(note->m_IsOpen);
    // The first pop's close must not send the scene back under the pop that replaced it.
    h.StepSeconds(0.8);
    EXPECT_NEAR(SceneScale().x, 1.5f, 1e-4f);
    PopMgr::Instance()->ClosePop();
    EXPECT_FALSE(note->m_IsOpen);
    EXPECT_FALSE(note->gameObject().ActiveSelf());
    EXPECT_TRUE(PopMgr::Instance()->m_PopDic.empty());
}

namespace {
// Destroys another pop outright while its own pop closes.
class Saboteur : public PopComponent {
public:
    engine::Ref<engine::GameObject> victim;
    void Close() override {
        if (victim) {
            engine::GameObject::DestroyImmediate(victim.Get());
        }
    }
};
} // namespace

TEST_F(Pops, APopDestroyedWhileTheManagerWalksItsListIsSkipped) {
    auto* mgr = PopMgr::Instance();
    // The pop finds its hook once, at its first opening.
    auto* saboteur = Pop("Drawer")->gameObject().AddComponent<Saboteur>();
    saboteur->victim = Pop("Note")->GetGameObject();
    mgr->OpenPop(Pop("Drawer"));
    mgr->OpenPop(Pop("Note"));
    mgr->CloseAllPop();
    EXPECT_EQ(Pop("Note"), nullptr);
    EXPECT_TRUE(mgr->OpenedPops().empty());
    EXPECT_TRUE(mgr->m_PopDic.empty());
    h.StepSeconds(0.8);

    // The same through a close of the newest pop, and a pop gone before anyone closes it.
    mgr->OpenPop(Pop("Safe")); // refused by its orientation: never listed
    mgr->OpenPop(Pop("Drawer"));
    saboteur->victim = Pop("Safe")->GetGameObject();
    mgr->ClosePop();
    EXPECT_EQ(OpenPopNames(), Names{});
    mgr->OpenPop(Pop("C0手术室_柜子"));
    engine::GameObject::DestroyImmediate(Pop("C0手术室_柜子")->GetGameObject());
    DataMgr::SaveDoGame("NoviceGuide");
    mgr->ClosePop();
    mgr->ClearAll();
    h.StepSeconds(0.8);
    EXPECT_TRUE(mgr->OpenedPops().empty());
}
