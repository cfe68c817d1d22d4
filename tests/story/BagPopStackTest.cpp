// The bag-pop stack on the game's own root canvas: close-ups that zoom the scene behind the black layer,
// the scene's return when the last one closes, and the registry by object name.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "story/BagPopMgr.h"
#include "ui/GameServices.h"
#include "ui/PopBase.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vktest::kRegion;

std::string Region(const std::string& path) {
    return std::string(kRegion) + path;
}

// Each test gets its own root canvas with a chapter under MissionPanel. Pops made by MakePop start
// under that chapter; the stack moves them to PopLayer/BagPopScale while they are open and puts
// them back on closing. Tests move time on with rc.h, and many checks depend on how far a fade or
// zoom has come by then.
class BagPopStack : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here ends SetUp, and the test body is then not run, so the tests can use
        // chapter and mgr without checking them.
        ASSERT_NE(rc.root, nullptr);
        // The made object is called Chapter(Clone): the root of an instantiated template gets that
        // suffix and its children do not, which is why some paths and registry names below carry
        // it and others do not.
        chapter = engine::Templates::InstantiateText(
            R"({"name": "Chapter", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}})",
            "chapter fixture");
        ASSERT_NE(chapter, nullptr);
        chapter->SetParent(rc.h->Find(Region("MissionPanel")), false);
        mgr = BagPopMgr::Instance();
        ASSERT_NE(mgr, nullptr);
    }

    // A close-up of the chapter, hidden until it opens, as the chapter's set-up leaves it.
    PopBase* MakePop(const std::string& name, bool moveScene) {
        // The name is pasted into the JSON as it is, so it must hold no quotes or backslashes.
        const std::string text = R"({"name": ")" + name +
                                 R"(", "active": false, "rect": {"sizeDelta": [400, 300]},
          "components": [{"type": "Image"}, {"type": "PopBase", "fields": {"m_IsBagPop": true, "m_IsMoveScene": )" +
                                 (moveScene ? "true" : "false") + "}}]}";
        engine::GameObject* made = engine::Templates::InstantiateText(text, "close-up fixture");
        if (!made) {
            return nullptr;
        }
        // The parent must be set before the pop opens, since a closed pop returns to where it came
        // from.
        made->SetParent(chapter, false);
        auto* pop = made->GetComponent<PopBase>();
        pop->Init({});
        return pop;
    }

    // Oldest first: ClosePop takes the last name in this list.
    [[nodiscard]] std::vector<std::string> OpenNames() const {
        std::vector<std::string> out;
        for (PopBase* pop : mgr->OpenedPops()) {
            out.push_back(pop->gameObject().Name());
        }
        return out;
    }
    // Opacity and input are two separate properties of LoadingBg. The layer already takes every
    // touch while it is still nearly clear, so the tests check both.
    [[nodiscard]] float Black() const { return rc.h->ReadAlpha(Region("LoadingBg")); }
    [[nodiscard]] bool InputHeld() const { return rc.h->ReadRaycastTarget(Region("LoadingBg")); }
    [[nodiscard]] float SceneScale() const { return rc.h->ReadScale(Region("PanelParent")).x; }
    [[nodiscard]] engine::Vec2 ScenePos() const { return rc.h->ReadAnchoredPosition(Region("PanelParent")); }
    // The scene as a pop underneath may have left it: zoomed in and shifted.
    void ZoomSceneAway() {
        // Set directly, so that a test can tell who moves the scene: a change from 1.5 and (120,
        // -60) afterwards comes from the stack.
        auto* parent = rc.h->Find(Region("PanelParent"))->rectTransform();
        parent->SetLocalScale({1.5f, 1.5f, 1});
        parent->SetAnchoredPosition({120, -60});
    }

    vktest::RootCanvas rc;
    engine::GameObject* chapter = nullptr;
    BagPopMgr* mgr = nullptr;
};

TEST_F(BagPopStack, MoveScenePopsOpenBehindTheBlackAndOnlyTheLastCloseBringsTheSceneBack) {
    PopBase* drawer = MakePop("Drawer", true);
    PopBase* note = MakePop("Note", true);
    ASSERT_NE(drawer, nullptr);
    ASSERT_NE(note, nullptr);

    mgr->OpenBagPop(drawer);
    // The pop moves to the pop layer and is listed as opened at once, but m_IsOpen stays false
    // until the black is up.
    EXPECT_EQ(drawer->gameObject().Path(), Region("PopLayer/BagPopScale/Drawer(Clone)"));
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Drawer(Clone)"});
    EXPECT_TRUE(InputHeld()) << "the black layer takes every touch while the scene zooms";
    // The black takes 0.7 s to come up, so half of that gives an alpha near 0.5.
    rc.h->StepSeconds(0.35);
    EXPECT_FALSE(drawer->m_IsOpen);
    EXPECT_NEAR(Black(), 0.5f, 0.05f);
    EXPECT_GT(SceneScale(), 1.05f) << "the scene zooms towards the touch under the black";
    rc.h->StepFrames(6); // 0.45 s: still fading in
    EXPECT_FALSE(drawer->m_IsOpen);
    // 0.35 + 0.1 + 0.3 = 0.75 s. The pop opened at 0.7 s and the black has been fading out for
    // about 0.05 s, which leaves it above 0.75 but below 1.
    rc.h->StepSeconds(0.3); // just past 0.7 s
    EXPECT_TRUE(drawer->m_IsOpen);
    EXPECT_TRUE(drawer->gameObject().ActiveSelf());
    EXPECT_GT(Black(), 0.75f) << "the pop opens as the fade-out begins";
    EXPECT_LT(Black(), 1.f);
    EXPECT_FLOAT_EQ(SceneScale(), 1.f);
    EXPECT_FLOAT_EQ(ScenePos().x, 0.f);
    EXPECT_FLOAT_EQ(ScenePos().y, 0.f);
    // By 1.1 s the whole opening is over, which is why other tests step 1.1 s when they only need
    // an open pop.
    rc.h->StepSeconds(0.35);
    EXPECT_NEAR(Black(), 0.f, 1e-4f);
    EXPECT_FALSE(InputHeld());
    EXPECT_FLOAT_EQ(SceneScale(), 1.f) << "nothing zooms the scene again once the pop shows";

    mgr->OpenBagPop(note);
    rc.h->StepSeconds(1.1);
    ASSERT_TRUE(note->m_IsOpen);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Drawer(Clone)", "Note(Clone)"}));

    // Moved while two pops are open, so that the first close can be seen to leave the scene alone
    // and the second to bring it back.
    ZoomSceneAway();
    mgr->ClosePop(); // the newest
    rc.h->StepSeconds(0.2);
    EXPECT_TRUE(note->m_IsOpen) << "a close waits for the black";
    rc.h->StepSeconds(0.15);
    EXPECT_FALSE(note->m_IsOpen);
    EXPECT_FALSE(note->gameObject().ActiveSelf());
    EXPECT_EQ(note->gameObject().Path(), Region("MissionPanel/Chapter(Clone)/Note(Clone)"))
        << "a closed pop goes back where it came from";
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Drawer(Clone)"});
    rc.h->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(SceneScale(), 1.5f) << "closing the first of two moves nothing";
    EXPECT_FLOAT_EQ(ScenePos().x, 120.f);
    EXPECT_FALSE(InputHeld());

    mgr->ClosePop();
    rc.h->StepSeconds(0.35); // the black is up, the pop closes and the scene starts home
    EXPECT_FALSE(drawer->m_IsOpen);
    EXPECT_TRUE(OpenNames().empty());
    // The return starts between 0.2 s and 0.35 s after ClosePop, when the black is up, and lasts
    // 0.7 s. At 0.65 s it is therefore under way, and it ends by 1.05 s at the latest, before the
    // 1.1 s reached by the next step.
    rc.h->StepSeconds(0.3); // half-way through the 0.7 s return
    EXPECT_GT(SceneScale(), 1.f);
    EXPECT_LT(SceneScale(), 1.5f);
    EXPECT_GT(ScenePos().x, 0.f);
    EXPECT_LT(ScenePos().x, 120.f);
    rc.h->StepSeconds(0.45);
    EXPECT_FLOAT_EQ(SceneScale(), 1.f);
    EXPECT_FLOAT_EQ(ScenePos().x, 0.f);
    EXPECT_FLOAT_EQ(ScenePos().y, 0.f);
    EXPECT_FALSE(InputHeld());
    EXPECT_TRUE(rc.h->Log().UnexpectedErrors().empty());
}

TEST_F(BagPopStack, ClearAllDestroysThePopsWhileTheirTweensRun) {
    // References and not plain pointers: they turn false when the pop is destroyed, while a plain
    // pointer would be left dangling.
    engine::Ref<PopBase> drawer(MakePop("Drawer", true));
    engine::Ref<PopBase> note(MakePop("Note", true));
    mgr->OpenBagPop(drawer.Get());
    rc.h->StepSeconds(1.1);
    ASSERT_TRUE(drawer->m_IsOpen);
    mgr->OpenBagPop(note.Get());
    rc.h->StepSeconds(0.3); // the zoom and the black fade of the second pop are half-way
    // The list is empty at once, but the objects are checked only after the next frame, when their
    // destruction has taken effect.
    mgr->ClearAll();
    EXPECT_TRUE(OpenNames().empty());
    rc.h->StepFrames(1);
    EXPECT_FALSE(drawer) << "the chapter is closing: its pops are destroyed";
    EXPECT_FALSE(note);
    rc.h->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(SceneScale(), 1.f);
    EXPECT_FLOAT_EQ(ScenePos().x, 0.f);
    EXPECT_FALSE(InputHeld()) << "the fade of a destroyed pop still gives the input back";
    mgr->ClosePop();
    EXPECT_TRUE(rc.h->Log().Contains("========没有可关闭的pop了==========="));
}

TEST_F(BagPopStack, OpeningTheSamePopTwiceRegistersItOnce) {
    PopBase* drawer = MakePop("Drawer", false);
    mgr->OpenBagPop(drawer);
    EXPECT_TRUE(drawer->m_IsOpen) << "a pop that leaves the scene alone opens at once";
    // The same object under its own name is no clash, so there is no warning and no second entry.
    mgr->OpenBagPop(drawer);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Drawer(Clone)"});
    EXPECT_EQ(mgr->m_BagPopDic.size(), 1u);
    EXPECT_EQ(mgr->Registered("Drawer(Clone)"), drawer);
    EXPECT_TRUE(drawer->m_IsOpen);
    EXPECT_FALSE(rc.h->Log().Contains("有相同名称的PopBase"));
}

TEST_F(BagPopStack, AnotherPopUnderATakenNameReplacesTheOpenOne) {
    PopBase* first = MakePop("Lock", false);
    PopBase* second = MakePop("Lock", false); // the same template placed twice
    mgr->OpenBagPop(first);
    // The registry has one place for each object name and both pops are called Lock(Clone). The
    // first is therefore closed at once, without a fade, and goes back to the chapter, and the
    // second takes the name.
    mgr->OpenBagPop(second);
    EXPECT_TRUE(rc.h->Log().Contains("有相同名称的PopBase: Lock(Clone)"));
    EXPECT_FALSE(first->m_IsOpen);
    EXPECT_EQ(first->gameObject().Path(), Region("MissionPanel/Chapter(Clone)/Lock(Clone)"));
    EXPECT_TRUE(second->m_IsOpen);
    EXPECT_EQ(mgr->Registered("Lock(Clone)"), second);
    EXPECT_EQ(second->gameObject().Path(), Region("PopLayer/BagPopScale/Lock(Clone)"));
    ASSERT_EQ(mgr->OpenedPops().size(), 1u);
    EXPECT_EQ(mgr->OpenedPops().front(), second);

    mgr->ClosePop(); // the newest is the one that shows
    rc.h->StepSeconds(0.35);
    EXPECT_FALSE(second->m_IsOpen);
    EXPECT_TRUE(mgr->OpenedPops().empty());
    EXPECT_TRUE(mgr->m_BagPopDic.empty());
}

TEST_F(BagPopStack, ClosingWithNothingOpenWarnsAndRewindsTheZoom) {
    ASSERT_TRUE(mgr->m_PopScaleTweener.IsActive()) << "made on the scene parent, paused";
    EXPECT_FALSE(mgr->m_PopScaleTweener.IsPlaying());
    mgr->m_PopScaleTweener.Play(); // nothing in the game plays it; only a rewind must undo it
    rc.h->StepSeconds(0.15);
    EXPECT_NEAR(SceneScale(), 1.25f, 0.02f); // linear to 1.5 over 0.3 s
    // ClosePop rewinds this tween even when there is nothing to close: the scale jumps from about
    // 1.25 to 1 with no step of time between.
    mgr->ClosePop();
    EXPECT_TRUE(rc.h->Log().Contains("========没有可关闭的pop了==========="));
    EXPECT_FLOAT_EQ(SceneScale(), 1.f);
    EXPECT_FALSE(mgr->m_PopScaleTweener.IsPlaying());
    EXPECT_FALSE(InputHeld()) << "no fade starts for nothing";
    rc.h->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(SceneScale(), 1.f);
}

TEST_F(BagPopStack, CloseAllClosesAtOnceAndSendsTheSceneHome) {
    PopBase* drawer = MakePop("Drawer", false);
    PopBase* note = MakePop("Note", false);
    mgr->OpenBagPop(drawer);
    mgr->OpenBagPop(note);
    // Neither pop moves the scene, yet CloseAllPop sends it home: the return does not depend on
    // which kind of pop was open.
    ZoomSceneAway();
    mgr->CloseAllPop();
    EXPECT_FALSE(drawer->m_IsOpen);
    EXPECT_FALSE(note->m_IsOpen);
    EXPECT_TRUE(mgr->OpenedPops().empty());
    EXPECT_TRUE(mgr->m_BagPopDic.empty());
    EXPECT_FALSE(InputHeld()) << "no black fade";
    rc.h->StepSeconds(0.75);
    EXPECT_FLOAT_EQ(SceneScale(), 1.f);
    EXPECT_FLOAT_EQ(ScenePos().x, 0.f);

    // A panel switch while a pop still waits for its black fade: the pop stays shut.
    PopBase* cupboard = MakePop("Cupboard", true);
    mgr->OpenBagPop(cupboard);
    rc.h->StepSeconds(0.3);
    // At 0.3 s the cupboard is still waiting for its black, which would open it at 0.7 s. The next
    // step goes on to 1.4 s, so an opening that was not cancelled would show.
    mgr->CloseAllPop();
    rc.h->StepSeconds(1.1);
    EXPECT_FALSE(cupboard->m_IsOpen);
    EXPECT_FALSE(cupboard->gameObject().ActiveSelf());
    EXPECT_TRUE(mgr->OpenedPops().empty());
    EXPECT_FALSE(InputHeld());
}

// The onClick targets use the names from the template, starting at its root and without the
// (Clone) suffix, and they still reach the pop after it has moved to the pop layer.
TEST_F(BagPopStack, TheGamesButtonsOpenAndCloseABagPopThroughTheStack) {
    // A cupboard in the scene whose tap opens its close-up; the close-up's own button closes it.
    engine::GameObject* cupboard = engine::Templates::InstantiateText(R"({
      "name": "Cupboard", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [300, 300]},
      "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Cupboard/CloseUp", "component": "PopBase", "method": "Btn_Open"}]}}],
      "children": [{"name": "CloseUp", "active": false, "rect": {"sizeDelta": [500, 400]},
        "components": [{"type": "Image", "fields": {"m_RaycastTarget": false}},
                       {"type": "PopBase", "fields": {"m_IsBagPop": true, "m_IsMoveScene": false}}],
        "children": [{"name": "Close", "rect": {"anchoredPosition": [200, 150], "sizeDelta": [60, 60]},
          "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
            {"target": "Cupboard/CloseUp", "component": "PopBase", "method": "Btn_Close"}]}}]}]}]
    })",
                                                                      "cupboard fixture");
    ASSERT_NE(cupboard, nullptr);
    cupboard->SetParent(chapter, false);
    auto* closeUp = cupboard->Find("CloseUp")->GetComponent<PopBase>();
    closeUp->Init({});

    const std::string at = Region("MissionPanel/Chapter(Clone)/Cupboard(Clone)");
    rc.h->Tap(at);
    EXPECT_TRUE(closeUp->m_IsOpen);
    EXPECT_EQ(mgr->Registered("CloseUp"), closeUp)
        << "a bag pop goes to the bag-pop stack, not the pop stack";
    EXPECT_EQ(closeUp->gameObject().Path(), Region("PopLayer/BagPopScale/CloseUp"));

    // The close-up has left the cupboard while it is open, so its own button is found under the
    // pop layer.
    rc.h->Tap(Region("PopLayer/BagPopScale/CloseUp/Close"));
    // This pop opened at once because it leaves the scene alone, but its close still goes through
    // the black.
    EXPECT_TRUE(InputHeld()) << "the close runs behind the black";
    rc.h->StepSeconds(0.35);
    EXPECT_FALSE(closeUp->m_IsOpen);
    EXPECT_TRUE(mgr->OpenedPops().empty());
    EXPECT_EQ(closeUp->gameObject().Path(), at + "/CloseUp");
    rc.h->StepSeconds(0.3);
    EXPECT_FALSE(InputHeld());
    EXPECT_TRUE(rc.h->Log().UnexpectedErrors().empty());
}

TEST_F(BagPopStack, APopThatRefusesToOpenLeavesTheStackToThePopOnTheScreen) {
    PopBase* note = MakePop("Note", false);
    PopBase* drawer = MakePop("Drawer", true);
    mgr->OpenBagPop(note);
    ASSERT_TRUE(note->m_IsOpen);
    // Everything in the drawer is done: its opening refuses with the "all done" tip.
    GameDataManager::GetMissionDatas(1);
    // The key is saved first and then named as the drawer's only precondition, so at opening
    // everything is already done.
    DataMgr::SaveDo("StoryFixture_DrawerEmptied");
    drawer->m_Precondition = {"StoryFixture_DrawerEmptied"};
    // A refused pop has to leave both the list and the registry and go back to its parent. If it
    // stayed as the newest, the next ClosePop would take it and the note on the screen would not
    // close.
    mgr->OpenBagPop(drawer);
    rc.h->StepSeconds(1.1);
    EXPECT_FALSE(drawer->m_IsOpen);
    EXPECT_EQ(rc.h->ReadText(Region("TopTip/Text")), LanguageManager::GetText("535"));
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Note(Clone)"});
    EXPECT_EQ(mgr->Registered("Drawer(Clone)"), nullptr);
    EXPECT_EQ(drawer->gameObject().Path(), Region("MissionPanel/Chapter(Clone)/Drawer(Clone)"))
        << "it goes back where it came from";
    EXPECT_FALSE(InputHeld());

    mgr->ClosePop(); // the close button of the note on the screen
    rc.h->StepSeconds(0.35);
    EXPECT_FALSE(note->m_IsOpen) << "the newest is the pop that shows, not the refused one";
}

TEST_F(BagPopStack, EveryRunStartsWithAnEmptyStackServingTheBagPopPort) {
    mgr->OpenBagPop(MakePop("Drawer", true));
    rc.h->StepSeconds(0.3); // mid-fade when the game restarts
    // After a restart the old mgr pointer is not used again; the manager is asked for anew.
    rc.h->Restart();
    rc.h->Log().Clear();
    EXPECT_TRUE(BagPopMgr::Instance()->OpenedPops().empty());
    EXPECT_TRUE(BagPopMgr::Instance()->m_BagPopDic.empty());
    GameServices::Get().bagPops->ClosePop(); // what a bag pop's close button calls
    EXPECT_TRUE(rc.h->Log().Contains("========没有可关闭的pop了===========")) << "the stack itself answers";
    rc.h->StepSeconds(1.0);
}

// destroys says whether the name reaches the one open pop, Drawer(Clone); when it is false, a
// warning is expected instead.
struct DestroyCase {
    const char* name;
    bool destroys;
};

TEST_F(BagPopStack, DestroyBagPopTakesTheRegisteredNameOrItsCloneForm) {
    const DestroyCase cases[] = {
        {"Drawer(Clone)", true}, // the registry's own key
        {"Drawer", true},        // the item's name, as a close-up made from a template is named
        {"Cupboard", false},     // not registered: a warning, nothing else
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<PopBase> drawer(MakePop("Drawer", false));
        mgr->OpenBagPop(drawer.Get());
        rc.h->Log().Clear();
        mgr->DestroyBagPop(c.name);
        rc.h->StepFrames(1);
        EXPECT_EQ(!drawer, c.destroys);
        EXPECT_EQ(mgr->OpenedPops().empty(), c.destroys);
        EXPECT_EQ(mgr->Registered("Drawer(Clone)") == nullptr, c.destroys);
        EXPECT_EQ(rc.h->Log().Contains("no bag pop to destroy under the name Cupboard"), !c.destroys);
        // The Cupboard case leaves the drawer open; without this, a case added after it would find
        // the name Drawer(Clone) taken.
        mgr->ClearAll();
        rc.h->StepFrames(1);
    }
}

TEST_F(BagPopStack, APopDestroyedElsewhereDropsOutUntouched) {
    engine::Ref<PopBase> drawer(MakePop("Drawer", false));
    mgr->OpenBagPop(drawer.Get());
    // Destroyed without a call to the manager, yet the pop must be out of its list a frame later,
    // and closing or clearing afterwards must raise no error.
    engine::GameObject::Destroy(drawer->GetGameObject());
    rc.h->StepFrames(1);
    ASSERT_FALSE(drawer);
    EXPECT_TRUE(mgr->OpenedPops().empty());
    mgr->ClosePop();
    EXPECT_TRUE(rc.h->Log().Contains("========没有可关闭的pop了==========="));
    mgr->CloseAllPop();
    mgr->ClearAll();
    rc.h->StepSeconds(0.8);
    EXPECT_TRUE(rc.h->Log().UnexpectedErrors().empty());
}

} // namespace
