// The confirm dialog's presets on the real root canvas: what each shows, which buttons it offers, what
// its buttons run, and that nothing of the preset before survives.
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/GameDataManager.h"
#include "support/GoldBoot.h"
#include "ui/GameServices.h"
#include "windows/Window_CW.h"
#include "windows/Window_Store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace goldtest;

// yes counts runs of the callback handed to the preset under test. trap counts runs of callbacks
// planted before that preset and has to stay 0.
struct Probe {
    int yes = 0;
    int trap = 0;
};

// One row of the table: apply puts the preset on an open dialog, the next fields say what it must
// show, and afterYes checks the effect of the confirming button. yesNo picks the button group, and
// with it whether okOrYesLabel is read from OK or from Yes.
struct PresetCase {
    const char* name;
    int gold;
    std::function<void(Window_CW&, Probe&)> apply;
    const char* title;
    const char* content;
    bool yesNo;
    const char* okOrYesLabel;
    // After the OK or Yes button; the dialog has closed by then.
    std::function<void(GoldBoot&, const Probe&)> afterYes;
};

void RanOnce(GoldBoot&, const Probe& p) {
    EXPECT_EQ(p.yes, 1);
}
// For plain notices: pressing OK neither runs a callback nor leads to the store, which sets them
// apart from the gold-short presets.
void RanNothing(GoldBoot& b, const Probe& p) {
    EXPECT_EQ(p.yes, 0);
    EXPECT_FALSE(b.IsOpen(WindowName::Window_Store));
}

// All rows run on one boot and one dialog, one after the other, because the point is that a preset
// leaves nothing behind for the next. Each row therefore resets the state it depends on: store,
// gold, rating flag and probe.
TEST(ConfirmDialog, PresetTable) {
    GoldBoot b;
    // Builds a callback that keeps a reference to the row's Probe, so it may run only while that
    // Probe is alive.
    auto count = [](Probe& p) { return [&p] { ++p.yes; }; };
    const PresetCase cases[] = {
        {"ShowGoldNotEnough", 0, [&](Window_CW& cw, Probe& p) { cw.ShowGoldNotEnough(count(p)); }, "",
         "Not enough gold.", false, "Get gold",
         [](GoldBoot& g, const Probe& p) {
             EXPECT_EQ(p.yes, 1);
             EXPECT_TRUE(g.IsOpen(WindowName::Window_Store)) << "the gold-short OK leads to the store";
         }},
        {"ShowRewardGold", 0, [](Window_CW& cw, Probe&) { cw.ShowRewardGold(3); }, "Congratulations",
         "You got 3 gold!", false, "Yes",
         [](GoldBoot& g, const Probe& p) {
             // The shared check also covers the store staying shut; the gold is compared on top of
             // it, because a notice about 3 gold must not pay them out.
             RanNothing(g, p);
             EXPECT_EQ(GameDataManager::Gold(), 0) << "the notice gives nothing itself";
         }},
        {"ShowAdEnough", 0, [](Window_CW& cw, Probe&) { cw.ShowAdEnough(); }, "",
         "You've watched all the videos for today. The count resets at midnight.", false, "Go to shop",
         [](GoldBoot& g, const Probe&) { EXPECT_TRUE(g.IsOpen(WindowName::Window_Store)); }},
        {"ShowAppraiseConfirm", 0, [](Window_CW& cw, Probe&) { cw.ShowAppraiseConfirm(2); }, "",
         "Rate the game and get 2 gold!", false, "Rate now",
         [](GoldBoot&, const Probe&) { EXPECT_EQ(GameDataManager::Gold(), 2); }},
        {"ShowUnlockCondition", 0, [](Window_CW& cw, Probe&) { cw.ShowUnlockCondition("Observe 40"); },
         "To unlock this answer", "Observe 40", false, "Yes", RanNothing},
        {"ShowConnectionFailed", 0, [](Window_CW& cw, Probe&) { cw.ShowConnectionFailed(); }, "Notice",
         "Connection failed. Check your network and try again.", false, "Yes", RanNothing},
        {"ShowAdNotReady", 0, [](Window_CW& cw, Probe&) { cw.ShowAdNotReady(); }, "", "The video isn't ready yet.",
         false, "Yes", RanNothing},
        {"ShowADConfirm", 0, [](Window_CW& cw, Probe&) { cw.ShowADConfirm(1); }, "Hint",
         "Watch a short video for 1 free gold.", true, "Yes",
         [](GoldBoot& g, const Probe&) {
             // Yes only starts the video, and the gold comes once it has played, so time has to
             // pass before the balance is read.
             g.h->StepSeconds(1); // the stand-in plays the video
             EXPECT_EQ(GameDataManager::Gold(), 1);
         }},
        {"ShowGuidBreak", 0, [&](Window_CW& cw, Probe& p) { cw.ShowGuidBreak(count(p)); }, "",
         "Skip the tutorial? You can explore the clinic on your own.", true, "Yes", RanOnce},
        {"BuyClueConfirm", 0, [&](Window_CW& cw, Probe& p) { cw.BuyClueConfirm(7, count(p)); }, "",
         "Unlock this clue for 7 gold?", true, "Yes", RanOnce},
        {"BuyTransformationConfirm", 0,
         [&](Window_CW& cw, Probe& p) { cw.BuyTransformationConfirm(4, "Mirror", count(p)); }, "",
         "Spend 4 gold to unlock the transformation \"Mirror\"?", true, "Yes", RanOnce},
        {"DeleteMission", 0, [&](Window_CW& cw, Probe& p) { cw.DeleteMission("Ward", count(p)); }, "",
         "Delete the record of \"Ward\"? This can't be undone.", true, "Yes", RanOnce},
        {"ShowDeleteSave", 0, [&](Window_CW& cw, Probe& p) { cw.ShowDeleteSave("Harbour", count(p)); }, "",
         "Delete the record of \"Harbour\"? This can't be undone.", true, "Yes", RanOnce},
        {"ShowSkipConfirm at the price", 5, [&](Window_CW& cw, Probe& p) { cw.ShowSkipConfirm(5, count(p)); }, "",
         "Skip this puzzle for 5 gold?", true, "Skip",
         [](GoldBoot&, const Probe& p) {
             // Exactly the price is enough: 5 gold for a price of 5 runs the action and leaves 0.
             EXPECT_EQ(p.yes, 1);
             EXPECT_EQ(GameDataManager::Gold(), 0);
         }},
        {"ShowUseGoldConfirm at the price", 5, [&](Window_CW& cw, Probe& p) { cw.ShowUseGoldConfirm(5, count(p)); },
         "", "Notice", true, "Yes",
         [](GoldBoot&, const Probe& p) {
             EXPECT_EQ(p.yes, 1);
             EXPECT_EQ(GameDataManager::Gold(), 0);
         }},
        {"ShowUseGoldConfirm short", 4, [&](Window_CW& cw, Probe& p) { cw.ShowUseGoldConfirm(5, count(p)); }, "",
         "Not enough gold.", false, "Get gold",
         [](GoldBoot& g, const Probe& p) {
             // With 4 gold for a price of 5 the preset shows the gold-short notice instead of the
             // question. The action is dropped, the gold stays at 4, and the button leads to the
             // store.
             EXPECT_EQ(p.yes, 0);
             EXPECT_EQ(GameDataManager::Gold(), 4);
             EXPECT_TRUE(g.IsOpen(WindowName::Window_Store));
         }},
        {"ShowCongratulation", 0, [&](Window_CW& cw, Probe& p) { cw.ShowCongratulation(count(p)); },
         "Congratulations", "You've finished the game!", true, "Yes",
         [](GoldBoot& g, const Probe& p) {
             EXPECT_EQ(p.yes, 1);
             EXPECT_TRUE(g.IsOpen(WindowName::Window_Clinic));
         }},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* wm = WindowManager::Instance();
        // An earlier row may have opened the store. Left open, it would satisfy the rows that
        // expect it and fail those that expect it shut.
        if (wm->HasWindow(WindowName::Window_Store)) {
            wm->CloseWindow(WindowName::Window_Store);
        }
        GameDataManager::SetGold(c.gold);
        // The rating row relies on this: once the game counts as rated, the dialog asks to open
        // the rating page again and pays nothing.
        GameDataManager::SetIsAppraise(false);
        Probe p;
        Window_CW* cw = Window_CW::OpenWindow();
        ASSERT_NE(cw, nullptr);
        // Whatever the dialog held before must not run for this preset.
        cw->BuyClueConfirm(1, [&p] { ++p.trap; });
        // The line before plants the Yes side, this one the No side. Set directly on the dialog,
        // it is still there when the preset is applied, which has to replace or clear it.
        cw->m_CancelCallback = [&p] { ++p.trap; };
        c.apply(*cw, p);
        b.h->StepSeconds(2.1); // pop, 1 s wait, 1 s fade
        EXPECT_EQ(b.h->ReadText(kCwContent + "Title"), c.title);
        EXPECT_EQ(b.h->ReadText(kCwContent + "Body"), c.content);
        // Checks that the fade has really ended by now, and that no parent of the text keeps it
        // transparent.
        EXPECT_NEAR(b.h->ReadEffectiveAlpha(kCwContent + "Body"), 1.f, 0.01f);
        EXPECT_EQ(b.h->ReadActive(kCwContent + "YesNoGroup"), c.yesNo);
        EXPECT_EQ(b.h->ReadActive(kCwContent + "OkGroup"), !c.yesNo);
        const std::string yes = c.yesNo ? kCwYes : kCwOk;
        EXPECT_EQ(b.h->ReadText(yes + "/Label"), c.okOrYesLabel);
        if (c.yesNo) {
            EXPECT_EQ(b.h->ReadText(kCwNo + "/Label"), "No");
            // No runs nothing on every preset but the congratulation; the dialog comes back for Yes.
            b.h->Tap(kCwNo);
            // No closes the dialog within the tap, with no frame in between.
            EXPECT_FALSE(cw->IsOpen);
            if (std::string(c.name) == "ShowCongratulation") {
                EXPECT_EQ(p.yes, 1);
                // The congratulation runs its callback on No as well. The count goes back to 0 so
                // that afterYes can expect exactly one run from Yes.
                p.yes = 0;
            } else {
                EXPECT_EQ(p.yes, 0);
            }
            // cw is used on without taking the return value, so this relies on the dialog being
            // the same object after it is closed and opened again.
            Window_CW::OpenWindow();
            // A fresh trap is planted before the second apply, so the Yes press is tested for
            // leftovers just as the No press was.
            cw->BuyClueConfirm(1, [&p] { ++p.trap; });
            c.apply(*cw, p);
            b.h->StepSeconds(2.1);
        }
        b.h->Tap(yes);
        b.h->StepFrames(2);
        c.afterYes(b, p);
        // Read after both buttons have been pressed, so a leftover callback on either side would
        // show here.
        EXPECT_EQ(p.trap, 0);
        EXPECT_TRUE(GoldBoot::InputFree());
        b.h->StepSeconds(5.5); // a delayed reward notice, if any, comes and is dismissed
        // The rating row pays and then announces it about 5 s later in this same dialog. It is
        // dismissed here so that it can't appear in the middle of the next row.
        if (cw->IsOpen) {
            b.h->Tap(kCwOk);
        }
    }
    EXPECT_TRUE(b.h->Log().UnexpectedErrors().empty());
}

// Having enough gold when the question is asked does not settle the purchase; the balance is
// tested once more when Yes is pressed. Both spending presets go through a refused and then a paid
// purchase.
TEST(ConfirmDialog, SpendsTestTheGoldAgainAtYes) {
    GoldBoot b;
    for (bool useGold : {false, true}) {
        SCOPED_TRACE(useGold ? "ShowUseGoldConfirm" : "ShowSkipConfirm");
        GameDataManager::SetGold(5);
        int ran = 0;
        Window_CW* cw = Window_CW::OpenWindow();
        ASSERT_NE(cw, nullptr);
        // Starts at a value no balance in this test has, so it also shows whether the action ran
        // at all.
        int goldSeen = -1;
        auto action = [&] {
            ++ran;
            goldSeen = GameDataManager::Gold();
        };
        useGold ? cw->ShowUseGoldConfirm(5, action) : cw->ShowSkipConfirm(5, action);
        b.h->StepSeconds(2.1);
        GameDataManager::SetGold(4); // spent elsewhere while the dialog was up
        b.h->Tap(kCwYes);
        b.h->StepFrames(2);
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(GameDataManager::Gold(), 4);
        // The same press that would have closed the dialog replaces its content, so it is still
        // open and offers OK instead of Yes and No.
        EXPECT_TRUE(cw->IsOpen) << "the dialog turned into the gold-short notice";
        EXPECT_EQ(b.h->ReadText(kCwContent + "Body"), "Not enough gold.");
        // The notice goes through the waiting and fading again, so its button is tapped only after
        // another 2.1 s.
        b.h->StepSeconds(2.1);
        b.h->Tap(kCwOk);
        // With the gold back, the action runs first and then pays.
        GameDataManager::SetGold(9);
        // OK on the notice closed the dialog, so it has to be opened again before a preset is
        // applied.
        Window_CW::OpenWindow();
        useGold ? cw->ShowUseGoldConfirm(5, action) : cw->ShowSkipConfirm(5, action);
        b.h->StepSeconds(2.1);
        b.h->Tap(kCwYes);
        EXPECT_EQ(ran, 1);
        // The action sees the full 9 gold and the balance afterwards is 9 - 5 = 4. An action that
        // reads or changes the gold therefore works on the amount before payment. The run count of
        // 1 also shows that the refused press ran nothing.
        EXPECT_EQ(goldSeen, 9);
        EXPECT_EQ(GameDataManager::Gold(), 4);
        // The gold-short OK opened the store; it is closed so that the second preset starts from
        // the same screen.
        WindowManager::Instance()->CloseWindow(WindowName::Window_Store);
    }
}

// Rating pays once: a second rating only opens the page again.
TEST(ConfirmDialog, RatingTwicePaysTwoGoldOnce) {
    GoldBoot b;
    ASSERT_NE(Window_Store::OpenWindow(), nullptr);
    b.h->StepSeconds(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Both rounds go through the store's own button, so the wording is chosen by the game from
        // the rating flag: the offer in round 0, the thanks in round 1.
        b.h->Tap(kStore + "Frame/Offers/Content/Rate/Button");
        b.h->StepSeconds(2.1);
        EXPECT_EQ(b.h->ReadText(kCwContent + "Body"), round == 0 ? "Rate the game and get 2 gold!"
                                                                  : "Thanks for rating the game! Open the rating "
                                                                    "page again?");
        b.h->Tap(kCwOk);
        // Holds in both rounds: the first OK brings the balance from 0 to 2, the second must leave
        // it there.
        EXPECT_EQ(GameDataManager::Gold(), 2) << "paid at OK, not after the wait";
        EXPECT_EQ(GoldBoot::SettingOnDisk("Appraise"), "True");
        // The page opens on each OK, whether or not it pays, so one address is recorded after
        // round 0 and two after round 1.
        EXPECT_EQ(engine::Application::OpenedURLs().size(), static_cast<size_t>(round + 1));
        // The two steps bracket the 5 s delay: nothing at 4.5 s, the notice at 5.5 s. In round 1
        // nothing was paid, so no notice may come at all.
        b.h->StepSeconds(4.5);
        EXPECT_FALSE(b.IsOpen(WindowName::Window_CW)) << "the notice waits 5 s";
        b.h->StepSeconds(1);
        EXPECT_EQ(b.IsOpen(WindowName::Window_CW), round == 0);
        if (round == 0) {
            EXPECT_EQ(b.h->ReadText(kCwContent + "Body"), "You got 2 gold!");
            EXPECT_EQ(b.h->ReadText(kStore + "Frame/Gold/Count"), "2");
            b.h->StepSeconds(2.1);
            b.h->Tap(kCwOk);
        }
    }
    EXPECT_EQ(GameDataManager::Gold(), 2);
    // The balance alone could not show a second payment that was taken back, so the reward record
    // and the event are each counted too.
    EXPECT_EQ(GoldBoot::Rewards(2, "评价获得金币"), 1);
    EXPECT_EQ(GoldBoot::Events("评价送金币", "Get", "评价送金币"), 1);
    EXPECT_TRUE(GoldBoot::InputFree());
}

// The port opens the real dialog; without its template the callers go on with nothing shown.
TEST(ConfirmDialog, PortOpensTheDialogAndAMissingTemplateOnlyLogs) {
    {
        // The inner scope ends this boot before the second harness is built, so the services and
        // windows of one are not up while the other runs.
        GoldBoot b;
        bool ran = false;
        GameServices::Get().confirm->ShowGuidBreak([&] { ran = true; });
        b.h->StepSeconds(2.1);
        EXPECT_EQ(b.h->ReadText(kCwContent + "Body"), "Skip the tutorial? You can explore the clinic on your own.");
        b.h->Tap(kCwYes);
        EXPECT_TRUE(ran);
    }
    engine::testing::HarnessOptions o;
    // Only the assets folder points to a place without files; the resources are the real ones.
    // What fails is thus narrowed to the window templates.
    o.assetsDir = std::string(VK_BUILD_DIR) + "/no-such-assets";
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    engine::testing::Harness h(o);
    // The call has to return normally without running the callback, which would fail the test if
    // it did.
    GameServices::Get().confirm->ShowGoldNotEnough([] { FAIL() << "nothing was shown to press"; });
    EXPECT_EQ(Window_Store::OpenWindow(), nullptr);
    EXPECT_TRUE(h.Log().Contains("window template missing, nothing opened: Window_CW"));
}

} // namespace
