/*
 * Drives the notices the root canvas shows over a scene: the queued banner, the top tip and the
 * paid skip button, plus the shake and tips that scene objects ask for through GameBase. A test
 * builds its own RootCanvas, calls the service, steps the harness clock and reads the outcome back
 * by object path. The step lengths are chosen around the effects' durations, so they are part of
 * what is checked. Effects() lists the plays so far, so sound counts are running totals.
 */
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "support/RecordingServices.h"
#include "ui/GameBase.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using vktest::kRegion;
using vktest::RootCanvas;

std::string Banner() {
    return std::string(kRegion) + "Banner";
}

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

TEST(RootCanvasBanner, RestsOffScreenSilentlyUntilQueued) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    rc.h->StepSeconds(1);
    EXPECT_NEAR(rc.h->ReadAnchoredPosition(Banner()).x, -420.f, 1e-3f);
    EXPECT_TRUE(rc.Effects().empty());
}

// A banner takes 1 s in, 2 s held and 0.3 s out, 3.3 s in all. The steps land just inside or just
// past those edges: about 2.9 s is still in the hold, about 3.35 s is past the first banner, about
// 6.75 s past the second (6.6 s) and about 10.15 s past the third (9.9 s).
TEST(RootCanvasBanner, QueuedBannersShowOneAfterAnotherInOrder) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    rc.root->ShowAchievement("First", "a");
    rc.root->ShowAchievement("Second", "b");
    rc.root->ShowAchievement("Third", "c");
    rc.h->StepFrames(1);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "First");
    EXPECT_EQ(Count(rc.Effects(), "WindowOpen"), 1);

    rc.h->StepSeconds(1.0); // 1 s in
    EXPECT_NEAR(rc.h->ReadAnchoredPosition(Banner()).x, 0.f, 1.f);
    rc.h->StepSeconds(1.9); // held for 2 s
    EXPECT_NEAR(rc.h->ReadAnchoredPosition(Banner()).x, 0.f, 1e-3f);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "First");
    rc.h->StepSeconds(0.45); // 0.3 s out, then the next one starts (a frame later)
    EXPECT_EQ(Count(rc.Effects(), "WindowClose"), 1);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "Second");
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Content"), "b");
    // The banner on show stays at the front of the queue until it has left, so Second and Third
    // both count here.
    EXPECT_EQ(rc.root->AchievementQueue().size(), 2u);

    rc.h->StepSeconds(3.4);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "Third");
    rc.h->StepSeconds(3.4);
    EXPECT_TRUE(rc.root->AchievementQueue().empty());
    EXPECT_FALSE(rc.root->IsShowAchievement());
    EXPECT_NEAR(rc.h->ReadAnchoredPosition(Banner()).x, -420.f, 1e-3f);
    EXPECT_EQ(Count(rc.Effects(), "WindowOpen"), 3);
}

// Measures the first banner in frames: the queue drops from two to one when it ends, so the frames
// stepped until then give its length.
TEST(RootCanvasBanner, NextBannerStartsWhenThePreviousEndsWithItsOpeningEffect) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    rc.root->ShowAchievement("First", "a");
    rc.root->ShowAchievement("Second", "b");
    int frames = 0;
    while (rc.root->AchievementQueue().size() == 2 && frames < 600) {
        rc.h->StepFrames(1);
        ++frames;
    }
    ASSERT_EQ(rc.root->AchievementQueue().size(), 1u);
    const double shown = frames * engine::Engine::FixedFrameStep();
    // Only whole frames can be counted, and the switch to the next banner may come a frame late,
    // hence the slack of two and a half frames.
    EXPECT_NEAR(shown, 1.0 + 2.0 + 0.3, 2.5 * engine::Engine::FixedFrameStep());
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "Second");
    EXPECT_TRUE(rc.root->IsShowAchievement());
    // The replayed sequence runs its opening callback again and slides in from off-screen.
    rc.h->StepFrames(1);
    EXPECT_EQ(Count(rc.Effects(), "WindowOpen"), 2);
    rc.h->StepSeconds(0.5);
    // Half a second is midway through the 1 s slide, so x must lie strictly between the ends: -420
    // would mean it has not moved, 0 that it was not put back first.
    const float x = rc.h->ReadAnchoredPosition(Banner()).x;
    EXPECT_GT(x, -420.f);
    EXPECT_LT(x, 0.f);
}

// The tap comes at 1.2 s, in the hold that would last until 3 s. The exit then takes 0.2 s, so
// First is still there 0.1 s after the tap and Second has replaced it by 0.25 s.
TEST(RootCanvasBanner, TapDismissesInAFifthOfASecondAndTheNextStarts) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    rc.root->ShowAchievement("First", "a");
    rc.root->ShowAchievement("Second", "b");
    rc.h->StepSeconds(1.2);
    ASSERT_EQ(rc.h->Tap(Banner()), rc.h->Find(Banner()));
    rc.h->StepSeconds(0.1);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "First"); // still sliding out
    rc.h->StepSeconds(0.15);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "Second");
    EXPECT_EQ(rc.root->AchievementQueue().size(), 1u);
}

// The second tip comes at 2 s and is due to go at 5 s. The check at 4 s lies beyond the first
// tip's end at 3 s, and the last one falls at 5.1 s.
TEST(RootCanvasTopTip, SecondTipReplacesTheFirstAndStaysAFullThreeSeconds) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    const std::string text = std::string(kRegion) + "TopTip/Text";
    rc.root->ShowTopText("first");
    rc.h->StepSeconds(2);
    rc.root->ShowTopText("second");
    EXPECT_EQ(rc.h->ReadText(text), "second");
    rc.h->StepSeconds(2); // 4 s after the first: the first's hide must not fire
    EXPECT_TRUE(rc.h->Find(text)->GetComponent<engine::Text>()->Enabled());
    rc.h->StepSeconds(1.1);
    EXPECT_FALSE(rc.h->Find(text)->GetComponent<engine::Text>()->Enabled());
}

TEST(RootCanvasTopTip, EmptyIdLeavesTheBarAndAMissingTextShowsTheId) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    const std::string text = std::string(kRegion) + "TopTip/Text";
    rc.root->ShowTopText("kept");
    rc.root->ShowTop("");
    EXPECT_EQ(rc.h->ReadText(text), "kept");
    LanguageManager::Instance()->Reset();
    rc.root->ShowTop("535");
    EXPECT_EQ(rc.h->ReadText(text), "535") << "without a table the id itself";
    AssetBundleManager::Instance()->LoadAssetBundleAsync(AssetBundleNames::vk_gamedatas);
    rc.h->StepFrames(3);
    LanguageManager::Instance()->Init();
    rc.root->ShowTop("535");
    // Without this check the next one would also pass if the lookup still fell back to the id on
    // both sides.
    EXPECT_NE(rc.h->ReadText(text), "535");
    EXPECT_EQ(rc.h->ReadText(text), LanguageManager::GetText("535"));
    LanguageManager::Instance()->Reset();
}

// With a price of 5, 4 gold is refused and left alone, while 5 is enough and goes down to 0. A
// PlainSkip action returns nothing, and it is charged like a skip that opened something.
TEST(RootCanvasSkip, ExactGoldSucceedsAndShortGoldOpensTheDialog) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    testsupport::RecordingServices fake;
    int skipped = 0;
    rc.root->ShowSkipBtn(5, UIRoot::PlainSkip([&] { ++skipped; }));
    EXPECT_EQ(rc.h->ReadText(std::string(kRegion) + "SkipButton/Price"), "5");
    GameDataManager::SetGold(4);
    rc.root->Btn_Skip();
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(fake.rec.Has("confirm.ShowGoldNotEnough()"));
    EXPECT_EQ(GameDataManager::Gold(), 4);
    GameDataManager::SetGold(5);
    rc.root->Btn_Skip();
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(GameDataManager::Gold(), 0);
    EXPECT_TRUE(rc.h->ReadActive(std::string(kRegion) + "SkipButton")); // its owner hides it
    rc.root->HideSkipBtn();
    rc.root->Btn_Skip();
    EXPECT_EQ(skipped, 1); // no action: only the sound
    EXPECT_EQ(Count(rc.Effects(), "TouchButton"), 3);
}

// A skip whose lock was already open (or refused) opens nothing and must not cost gold.
TEST(RootCanvasSkip, ThePriceIsTakenOnlyWhenTheSkipOpenedSomething) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    testsupport::RecordingServices fake;
    // The opens member is what the skip action returns; the last three are the outcome. At a price
    // of 3, 10 gold becomes 7 if the action returns true and stays 10 if it returns false, while
    // with 2 gold the action is not run.
    struct Case {
        const char* name;
        int gold;
        bool opens;
        int goldAfter;
        bool ran;
        bool dialog;
    };
    const Case cases[] = {
        {"opens", 10, true, 7, true, false},
        {"opens nothing", 10, false, 10, true, false},
        {"short of gold", 2, true, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.rec.calls.clear();
        GameDataManager::SetGold(c.gold);
        bool ran = false;
        // The action refers to this row's ran and c, so the button has to be pressed within the
        // same pass of the loop.
        rc.root->ShowSkipBtn(3, [&] {
            ran = true;
            return c.opens;
        });
        rc.root->Btn_Skip();
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(GameDataManager::Gold(), c.goldAfter);
        EXPECT_EQ(fake.rec.Has("confirm.ShowGoldNotEnough()"), c.dialog);
    }
}

// Scene objects shake the screen and show top tips through the interactive-object base; the live root
// canvas serves those calls, and once it is gone they do nothing.
TEST(RootCanvasServices, TheBaseShakesAndShowsTopTipsThroughTheLiveRootCanvas) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    GameDataManager::Init();
    GameDataManager::SetIsOpenShake(false);
    rc.h->Log().Clear(); // the tables this bundle folder lacks are not the point here
    // Made without a parent, the lever is not part of the canvas and outlives it, which the last
    // calls need.
    engine::GameObject* obj = engine::GameObject::Create("Lever");
    auto* lever = obj->AddComponent<GameBase>();
    const std::string region = "UIRoot(Clone)/Region";
    const std::string text = std::string(kRegion) + "TopTip/Text";

    lever->DoShake(0.5f);
    rc.h->StepSeconds(0.2);
    // Only the size of the offset is checked at 0.2 s, as the region may be on either side; at 0.6
    // s the 0.5 s shake is over and it is back at 0.
    EXPECT_GT(std::abs(rc.h->ReadAnchoredPosition(region).x), 0.f);
    EXPECT_FLOAT_EQ(rc.h->ReadAnchoredPosition(region).y, 0.f); // horizontal only
    rc.h->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(rc.h->ReadAnchoredPosition(region).x, 0.f);
    EXPECT_EQ(engine::Application::VibrationCount(), 0); // vibration is off in the settings

    lever->ShowTop("217");
    EXPECT_EQ(rc.h->ReadText(text), LanguageManager::GetText("217"));
    EXPECT_TRUE(rc.h->Find(text)->GetComponent<engine::Text>()->Enabled());
    lever->HideTopText();
    EXPECT_FALSE(rc.h->Find(text)->GetComponent<engine::Text>()->Enabled());

    engine::GameObject::Destroy(rc.root->GetGameObject());
    rc.h->StepFrames(1);
    lever->DoShake(0.5f); // no root canvas: nothing happens
    lever->ShowTop("217");
    rc.h->StepFrames(1);
    EXPECT_TRUE(rc.h->Log().UnexpectedErrors().empty());
}

} // namespace
