#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "shell/GameDataManager.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_TRUE(rc.effects.empty());
}

TEST(RootCanvasBanner, QueuedBannersShowOneAfterAnotherInOrder) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    rc.root->ShowAchievement("First", "a");
    rc.root->ShowAchievement("Second", "b");
    rc.root->ShowAchievement("Third", "c");
    rc.h->StepFrames(1);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "First");
    EXPECT_EQ(Count(rc.effects, "WindowOpen"), 1);

    rc.h->StepSeconds(1.0); // 1 s in
    EXPECT_NEAR(rc.h->ReadAnchoredPosition(Banner()).x, 0.f, 1.f);
    rc.h->StepSeconds(1.9); // held for 2 s
    EXPECT_NEAR(rc.h->ReadAnchoredPosition(Banner()).x, 0.f, 1e-3f);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "First");
    rc.h->StepSeconds(0.45); // 0.3 s out, then the next one starts (a frame later)
    EXPECT_EQ(Count(rc.effects, "WindowClose"), 1);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "Second");
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Content"), "b");
    EXPECT_EQ(rc.root->AchievementQueue().size(), 2u);

    rc.h->StepSeconds(3.4);
    EXPECT_EQ(rc.h->ReadText(Banner() + "/Title"), "Third");
    rc.h->StepSeconds(3.4);
    EXPECT_TRUE(rc.root->AchievementQueue().empty());
    EXPECT_FALSE(rc.root->IsShowAchievement());
    EXPECT_NEAR(rc.h->ReadAnchoredPosition(Banner()).x, -420.f, 1e-3f);
    EXPECT_EQ(Count(rc.effects, "WindowOpen"), 3);
}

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
    rc.root->ShowTop("535");
    EXPECT_EQ(rc.h->ReadText(text), "535");
    ShellServices::Get().GetText = [](const std::string& id) { return id == "535" ? "Done already" : ""; };
    rc.root->ShowTop("535");
    EXPECT_EQ(rc.h->ReadText(text), "Done already");
}

TEST(RootCanvasSkip, ExactGoldSucceedsAndShortGoldOpensTheDialog) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    GameDataManager::Init();
    int skipped = 0;
    int dialogs = 0;
    ShellServices::Get().ShowGoldNotEnough = [&] { ++dialogs; };
    rc.root->ShowSkipBtn(5, [&] { ++skipped; });
    EXPECT_EQ(rc.h->ReadText(std::string(kRegion) + "SkipButton/Price"), "5");
    GameDataManager::SetGold(4);
    rc.root->Btn_Skip();
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(GameDataManager::Gold(), 4);
    GameDataManager::SetGold(5);
    rc.root->Btn_Skip();
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(GameDataManager::Gold(), 0);
    EXPECT_TRUE(rc.h->ReadActive(std::string(kRegion) + "SkipButton")); // its owner hides it
    rc.root->HideSkipBtn();
    rc.root->Btn_Skip();
    EXPECT_EQ(skipped, 1); // no action: only the sound
    EXPECT_EQ(Count(rc.effects, "TouchButton"), 3);
}

} // namespace
