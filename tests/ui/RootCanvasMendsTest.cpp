// Faults of the root canvas's services found in use, each driven on the real root canvas.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"
#include "ui/MPanelBase.h"
#include "ui/UIRoot.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vktest::kRegion;
using vktest::RootCanvas;

// Pop-ups play their open and close sounds only while no other effect sounds; the registry's sound
// must tell the truth about the effect channel.
TEST(RootCanvasMends, TheEffectChannelReportsAnEffectWhileItSounds) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    IPanelSound& sound = *GameServices::Get().sound;
    EXPECT_FALSE(sound.IsEffectPlaying());
    SoundManager::Instance()->PlayEffect("Earthquake"); // 1.5 s
    rc.h->StepSeconds(0.5);
    EXPECT_TRUE(sound.IsEffectPlaying());
    rc.h->StepSeconds(1.5);
    EXPECT_FALSE(sound.IsEffectPlaying());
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
