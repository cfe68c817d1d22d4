// Free gold on the real start-up: the gold-short notice leads to the store, the store's free-gold offer
// plays a rewarded video on the desktop stand-in, and the reward, the day's count and the reports come
// together once. Also the screens of the three gold windows in every language.
//
// With VK_SCREENSHOT_DIR set the screens are written there as PNG (docs/screenshots comes from it).
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "sdk/Platform.h"
#include "shell/GameDataManager.h"
#include "support/GoldBoot.h"
#include "support/PastTheTitle.h"
#include "support/PlainBoxes.h"
#include "ui/GameServices.h"
#include "windows/Window_CW.h"
#include "windows/Window_Lucky.h"
#include "windows/Window_Store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace goldtest;

const std::string kFreeGold = kStore + "Frame/Offers/Content/FreeGold/Button";

// The road of a player who is short of gold: the notice's OK, the store, free gold, Yes.
void AskForFreeGold(GoldBoot& b) {
    // Shared opening of the video tests, run once GoldBoot is up. It ends with the store open and
    // the free-gold question in front, still unanswered. The ASSERT_TRUE needs a void function and
    // leaves only this helper, so after a failure the calling test still runs its next lines.
    GameServices::Get().confirm->ShowGoldNotEnough(nullptr);
    b.h->StepSeconds(2.1);
    b.h->Tap(kCwOk);
    b.h->StepSeconds(1);
    ASSERT_TRUE(b.IsOpen(WindowName::Window_Store));
    b.h->Tap(kFreeGold);
    b.h->StepSeconds(2.1);
}

// Follows one reward from 0 gold to 1. The counts are compared for equality, so a second payment
// or a repeated report fails as surely as a missing one.
TEST(GoldWindowsScenario, AVideoFromTheStorePaysOnceAndCountsTheDay) {
    GoldBoot b;
    AskForFreeGold(b);
    EXPECT_EQ(b.h->ReadText(kCwContent + "Body"), "Watch a short video for 1 free gold.");
    b.h->Tap(kCwYes);
    b.h->StepSeconds(1); // the stand-in plays to the end
    // Balance, file and reports are checked before the congratulation is read or tapped: the
    // payment must not wait for the player's OK.
    EXPECT_EQ(GameDataManager::Gold(), 1);
    EXPECT_EQ(GoldBoot::SettingOnDisk("Gold"), "1");
    EXPECT_EQ(GoldBoot::SettingOnDisk("AdCount"), "1");
    EXPECT_EQ(GoldBoot::Events("激励广告送金币", "Get", "激励广告送金币"), 1);
    EXPECT_EQ(GoldBoot::Rewards(1, "看广告获得金币"), 1);
    EXPECT_EQ(engine::Analytics::Count("Encourage_video_advertising_display"), 1);
    EXPECT_EQ(engine::Analytics::Count("Number_of_AD_failures"), 0);
    EXPECT_TRUE(b.h->Log().Contains("奖励发放====="));
    b.h->StepSeconds(2.1);
    EXPECT_EQ(b.h->ReadText(kCwContent + "Title"), "Congratulations");
    EXPECT_EQ(b.h->ReadText(kCwContent + "Body"), "You got 1 gold!");
    // The store stayed open behind the notice, so its counter has to follow the new balance
    // without being reopened.
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Gold/Count"), "1");
    b.h->Tap(kCwOk);
    EXPECT_EQ(GameDataManager::Gold(), 1) << "the notice adds nothing";
    b.h->Tap(kStore + "Frame/Close");
    EXPECT_FALSE(b.IsOpen(WindowName::Window_Store));
    EXPECT_FALSE(b.IsOpen(WindowName::Window_CW));
    EXPECT_TRUE(GoldBoot::InputFree());
    EXPECT_TRUE(b.h->Log().UnexpectedErrors().empty());
}

// Two causes with one expected outcome. Each pass builds its own GoldBoot, so gold and day count
// start afresh.
TEST(GoldWindowsScenario, AVideoClosedEarlyOrNotReadyChangesNothing) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "closed early" : "no video ready");
        GoldBoot b;
        auto& standIn = engine::AdNetworkStandIn::Get();
        if (ready) {
            // The result is queued before the ask, so it is waiting when Yes starts the video.
            standIn.QueueResult(engine::AdNetworkStandIn::Result::Closed);
        } else {
            standIn.SetReady("", engine::AdNetworkStandIn::Kind::Rewarded, false);
        }
        AskForFreeGold(b);
        b.h->Tap(kCwYes);
        b.h->StepSeconds(1);
        EXPECT_EQ(GameDataManager::Gold(), 0);
        // "<absent>" is stricter than "0": a failed video must not even write the day's count.
        EXPECT_EQ(GoldBoot::SettingOnDisk("AdCount"), "<absent>");
        EXPECT_EQ(b.h->ReadText(kFloating), "The video can't play right now. Please try again later.");
        // Closing early and having no video both count as exactly one failure, with the same
        // floating text.
        EXPECT_EQ(engine::Analytics::Count("Number_of_AD_failures"), 1);
        EXPECT_EQ(engine::Analytics::Count("激励广告送金币"), 0);
        EXPECT_EQ(engine::Analytics::Count("report.reward"), 0);
        EXPECT_EQ(engine::Analytics::Count("Encourage_video_advertising_display"), 0);
        EXPECT_FALSE(b.IsOpen(WindowName::Window_CW));
        EXPECT_TRUE(GoldBoot::InputFree());
    }
}

// On the publisher's flavour three videos a day: the fourth ask shows the limit at once.
TEST(GoldWindowsScenario, ThePublisherLimitShowsAtOnce) {
    GoldBoot b; // the start-up sets the flavour back to the store's
    // The flag is static and would outlive this test. The destructor puts it back even when an
    // ASSERT returns early, and as publisher is declared after b, that happens before b is torn
    // down.
    struct Flavour {
        Flavour() { Platform::IsQrv = true; }
        ~Flavour() { Platform::IsQrv = false; }
    } publisher;
    // Two videos already counted: the next ask is still allowed, and its reward makes 2 + 1 = 3,
    // the day's limit, with a single video played.
    GameDataManager::SetAdCount(2);
    AskForFreeGold(b);
    ASSERT_EQ(b.h->ReadText(kCwContent + "Body"), "Watch a short video for 1 free gold.");
    b.h->Tap(kCwYes);
    // Covers the video and the notice after it, 1 + 2.1 seconds in the first test.
    b.h->StepSeconds(3.2);
    EXPECT_EQ(GoldBoot::SettingOnDisk("AdCount"), "3");
    b.h->Tap(kCwOk);
    b.h->Tap(kFreeGold);
    b.h->StepSeconds(2.1);
    EXPECT_EQ(b.h->ReadText(kCwContent + "Body"),
              "You've watched all the videos for today. The count resets at midnight.");
    // The limit leaves nothing to agree to, so the same window shows its lone OK instead of Yes
    // and No.
    EXPECT_TRUE(b.h->ReadActive(kCwContent + "OkGroup"));
    EXPECT_FALSE(b.h->ReadActive(kCwContent + "YesNoGroup"));
    b.h->Tap(kCwOk);
    EXPECT_TRUE(b.IsOpen(WindowName::Window_Store)) << "the store was showing and stays";
    // Only the third video paid; the two set by SetAdCount brought no gold.
    EXPECT_EQ(GameDataManager::Gold(), 1);
    EXPECT_EQ(GoldBoot::SettingOnDisk("OneAdMaxCount"), "1");
    EXPECT_EQ(engine::AdNetworkStandIn::Get().Requests().size(), 1u) << "no video for the limit notice";
}

using testsupport::PlainBoxes;

TEST(GoldWindowsScenario, ScreensInEveryLanguage) {
    // device goes to the start-up, column only names the trace and the picture files, and
    // spinsLeft is compared character for character, including the full-width colon in the
    // Japanese text.
    struct Language {
        const char* device;
        const char* column;
        const char* spinsLeft;
    };
    const Language languages[] = {{"zh-Hans", "Ch", "剩余抽奖次数:5"},
                                  {"en", "En", "Spins left: 5"},
                                  {"ja", "Ja", "残り回数：5"},
                                  {"zh-Hant", "Ch_TW", "剩餘抽獎次數:5"}};
    // Null when the variable is unset: no PNG is written, but the drawing and box checks still
    // run.
    const char* dir = std::getenv("VK_SCREENSHOT_DIR");
    for (const Language& l : languages) {
        SCOPED_TRACE(l.column);
        GoldBoot b(l.device);
        ASSERT_TRUE(testsupport::PastTheTitle(*b.h));
        // Draws first so the checks see the current frame. Comparing with an empty list makes a
        // failure print the offending boxes. A file is named like Window_Store_Ch.png.
        auto shot = [&](const std::string& window) {
            engine::Renderer::Get().Draw();
            EXPECT_EQ(PlainBoxes(), std::vector<std::string>{});
            if (dir) {
                EXPECT_TRUE(b.h->Screenshot(std::string(dir) + "/" + window + "_" + l.column + ".png"));
            }
        };
        GameDataManager::SetGold(12);
        ASSERT_NE(Window_Store::OpenWindow(), nullptr);
        b.h->StepSeconds(1);
        shot("Window_Store");
        b.h->Tap(kFreeGold);
        b.h->StepSeconds(2.2);
        shot("Window_CW");
        // No turns the video down; then the store closes too, so the next picture holds the lucky
        // window without them.
        b.h->Tap(kCwNo);
        b.h->Tap(kStore + "Frame/Close");
        ASSERT_NE(Window_Lucky::OpenWindow(2), nullptr);
        b.h->StepSeconds(1);
        EXPECT_EQ(b.h->ReadText(kLucky + "Frame/Panel/SpinsLeft"), l.spinsLeft);
        shot("Window_Lucky");
        b.h->Tap(kLucky + "Frame/Close");
        EXPECT_TRUE(GoldBoot::InputFree());
        EXPECT_EQ(b.h->Log().UnexpectedErrors(), std::vector<std::string>{});
    }
}

} // namespace
