// Faults of the root canvas's services found in use, each driven on the real root canvas.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "support/RecordingServices.h"
#include "ui/GameServices.h"
#include "ui/MPanelBase.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using vktest::kRegion;
using vktest::RootCanvas;

// Pop-ups play their open and close sounds only while no other effect sounds: a pop tapped while an
// effect still sounds stays quiet, and once the effect has ended its sound plays.
TEST(RootCanvasMends, APopSoundsOnlyWhileNoOtherEffectSounds) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    testsupport::RecordingServices fake;
    GameDataManager::GetMissionDatas(1);
    engine::GameObject* obj = engine::GameObject::Create("Drawer", &rc.root->m_PanelParent->gameObject(), true);
    obj->rectTransform()->SetSizeDelta({300, 200});
    auto* pop = obj->AddComponent<PopBase>();
    pop->OpenSoundName = "OpenDrawer";
    pop->Init({});
    auto opened = [&] {
        auto all = rc.Effects();
        return std::count(all.begin(), all.end(), std::string("OpenDrawer"));
    };

    SoundManager::Instance()->PlayEffect("Earthquake"); // 1.5 s
    rc.h->StepSeconds(0.5);
    pop->Btn_Open();
    EXPECT_EQ(opened(), 0) << "the earthquake still sounds";
    PopMgr::Instance()->ClosePop(pop);
    rc.h->StepSeconds(1.5);
    pop->Btn_Open();
    EXPECT_EQ(opened(), 1);
}

// A second tap on a banner that already slides out used to dismiss the next banner unseen.
TEST(RootCanvasMends, ADoubleTapOnTheBannerDismissesOnlyThatBanner) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    const std::string title = std::string(kRegion) + "Banner/Title";
    rc.root->ShowAchievement("First", "a");
    rc.root->ShowAchievement("Second", "b");
    rc.h->StepSeconds(1.2);
    rc.root->Btn_Achievement();
    rc.h->StepFrames(2);
    rc.root->Btn_Achievement();
    rc.h->StepSeconds(0.3);
    EXPECT_EQ(rc.h->ReadText(title), "Second");
    EXPECT_TRUE(rc.root->IsShowAchievement());
    ASSERT_EQ(rc.root->AchievementQueue().size(), 1u);
    EXPECT_EQ(rc.root->AchievementQueue().front().title, "Second");
}

// The endless effects: showing one again must not leave the first running after it is stopped.
TEST(RootCanvasMends, RepeatedEndlessEffectsStopForGood) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    engine::Text* text = rc.root->m_RightBottomText.Get();
    ASSERT_NE(text, nullptr);
    rc.root->ShowRightBottomText("");
    rc.h->StepSeconds(0.3);
    rc.root->ShowRightBottomText("");
    rc.h->StepSeconds(0.3);
    rc.root->HideRightBottomText();
    rc.h->StepSeconds(1);
    EXPECT_FALSE(engine::IsTweening(text)) << "no pulse runs once the text is hidden";

    engine::RectTransform* region = rc.root->m_RegionResolutionTran.Get();
    ASSERT_NE(region, nullptr);
    rc.root->DoShakeLoop();
    rc.h->StepSeconds(0.2);
    rc.root->DoShakeLoop();
    rc.h->StepSeconds(0.2);
    rc.root->StopShake();
    rc.h->StepSeconds(1);
    EXPECT_FALSE(engine::IsTweening(region));
    EXPECT_FLOAT_EQ(region->AnchoredPosition().x, 0.f);
}

// The black layer keeps input blocked while a fade runs; clearing the loading state or a panel's
// click flag mid-fade must not free input before the fade's own HideBlack.
TEST(RootCanvasMends, InputStaysBlockedUntilTheRunningBlackFadeEnds) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    engine::GameObject* obj = engine::GameObject::Create("Panel");
    auto* panel = obj->AddComponent<MPanelBase>();
    struct Case {
        const char* name;
        void (*clear)(UIRoot&, MPanelBase&);
    };
    const Case cases[] = {
        {"HideLoading", [](UIRoot& r, MPanelBase&) { r.HideLoading(false); }},
        {"HideLoading with fade", [](UIRoot& r, MPanelBase&) { r.HideLoading(true); }},
        {"SetCanClick", [](UIRoot&, MPanelBase& p) { p.SetCanClick(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool black = false;
        rc.root->ShowBlack(0.5f, [&] { black = true; });
        rc.h->StepSeconds(0.2);
        c.clear(*rc.root, *panel);
        EXPECT_TRUE(rc.root->IsInputBlocked()) << "mid-transition";
        rc.h->StepSeconds(0.4);
        EXPECT_TRUE(black);
        EXPECT_TRUE(rc.root->IsInputBlocked()) << "black, before its HideBlack";
        rc.root->HideBlack(0.3f, nullptr);
        rc.h->StepSeconds(0.4);
        EXPECT_FALSE(rc.root->IsInputBlocked());
    }
}

} // namespace

namespace {

// A pop-up whose opening refuses (here: everything in it is done) must leave nothing of its opening
// behind: not listed, no mask over the scene, no zoom.
TEST(RootCanvasMends, APopThatRefusesToOpenLeavesNoMaskNoZoomAndIsNotListed) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    GameDataManager::GetMissionDatas(1);
    DataMgr::SaveDo("C1_DrawerEmptied");
    engine::GameObject* scene = &rc.root->m_PanelParent->gameObject();
    engine::GameObject* obj = engine::GameObject::Create("Drawer", scene, true);
    obj->rectTransform()->SetSizeDelta({300, 200});
    auto* pop = obj->AddComponent<PopBase>();
    pop->m_ShowFg = false; // frameless
    pop->m_Precondition = {"C1_DrawerEmptied"};
    pop->Init({});
    PopMgr::Instance()->OpenPop(pop);
    rc.h->StepSeconds(1);
    EXPECT_TRUE(PopMgr::Instance()->OpenedPops().empty());
    EXPECT_TRUE(PopMgr::Instance()->m_PopDic.empty());
    EXPECT_FALSE(rc.root->m_PopCloseMask->Enabled()) << "no mask eats the scene's taps";
    EXPECT_FLOAT_EQ(rc.root->m_PanelParent->LocalScale().x, 1.f);
    ASSERT_NE(obj->Parent(), nullptr);
    EXPECT_EQ(obj->Parent()->Name(), "PanelParent") << "back where it came from";
    EXPECT_EQ(rc.h->ReadText(std::string(kRegion) + "TopTip/Text"), LanguageManager::GetText("535"));
}

} // namespace

namespace {

// A completion incident's dialogue is started as the object base starts it (with a plain end), so the
// tutorial's first paragraph is never refused there either.
TEST(RootCanvasMends, CompletionIncidentsStartTheirDialogueAsTheObjectBaseDoes) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    testsupport::RecordingServices fake;
    GameDataManager::GetMissionDatas(1);
    DataMgr::SaveDo("D1_001");
    engine::GameObject* scene = &rc.root->m_PanelParent->gameObject();
    auto* panel = engine::GameObject::Create("Office", scene, true)->AddComponent<MPanelBase>();
    panel->m_CompleteMPanelBase.m_CompletesChatId = "D1_001";
    auto* pop = engine::GameObject::Create("Desk", scene, true)->AddComponent<PopBase>();
    pop->m_CompletePopBase.m_CompletesChatId = "D1_001";
    panel->DoCompleteIncident();
    pop->DoCompleteIncident();
    ASSERT_EQ(fake.rec.chats.size(), 2u) << "the saved tutorial paragraph plays again";
    for (const testsupport::ChatStart& chat : fake.rec.chats) {
        EXPECT_EQ(chat.kind, "StartChat1");
        EXPECT_EQ(chat.id, "D1_001");
        EXPECT_TRUE(chat.isSave);
    }
}

} // namespace
