// The in-scene controls on the real root canvas, pressed the way a player does: what both skip buttons
// charge, the hint pulse on the game clock, the touch ripple, the puzzle buttons, the how-to-play window,
// the developer buttons and the hidden HUD.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "ui/UIRoot.h"
#include "ui/UiTestSupport.h"
#include "ui/WindowManager.h"
#include "windows/WindowTexts.h"
#include "windows/WindowsTestKit.h"
#include "windows/Window_AlreadyBuyTip.h"
#include "windows/Window_Common.h"
#include "windows/Window_GamesPlayed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using windowstest::kCommon;
using windowstest::kGamesPlayed;
using windowstest::kTips;
using windowstest::kStar;

// A developer flag set for one test only.
struct FlagFor {
    // The old value is read in the initialiser list, before the body overwrites the flag through
    // the reference. Reading it later would restore the new value.
    FlagFor(bool& flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~FlagFor() { m_flag = m_old; }
    // A copy would put the old value back a second time, at a moment when the flag might already
    // have been changed again.
    FlagFor(const FlagFor&) = delete;
    FlagFor& operator=(const FlagFor&) = delete;
    bool& m_flag;
    bool m_old;
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(rc.root, nullptr);
        // Hands the recorder to the window set-up, so that gold-short notices and ad offers are
        // counted in confirm instead of being shown.
        windowstest::ConnectWindows(confirm);
        GameDataManager::GetMissionDatas(7);
    }
    // Opens or reopens the controls and lets one frame pass. The result may be null when the HUD
    // is hidden, so tests that use it check it first.
    Window_Common* Open() {
        Window_Common* w = Window_Common::OpenWindow();
        h.StepFrames(1);
        return w;
    }
    [[nodiscard]] double Now() const { return engine::Time::GameTime(); }

    vktest::RootCanvas rc;
    // Declared after rc because it is bound to rc's harness. Members are initialised in the order
    // of their declaration.
    engine::testing::Harness& h = *rc.h;
    windowstest::ConfirmCalls confirm;
};

// What the skip action does: reports that it opened something, reports that it did not, is a plain
// action without a result, or is missing altogether.
enum class Answer { Opened, Nothing, Plain, None };

struct SkipCase {
    const char* name;
    int gold;
    int price;
    Answer answer;
    bool ran;
    int goldAfter;
    bool goldShort;
};

// Both skip buttons (the controls' and the root canvas's twin for pop-ups) follow one rule.
TEST_F(Controls, BothSkipButtonsChargeOnlyForASkipThatOpenedSomething) {
    // The price is taken when the action ran and did not report failure: 5 - 3 leaves 2, 3 - 3
    // leaves 0. With 2 gold against 3 the action does not run at all, while a price of 0 passes
    // with no gold.
    const SkipCase cases[] = {
        {"opened", 5, 3, Answer::Opened, true, 2, false},
        {"exactly the price", 3, 3, Answer::Opened, true, 0, false},
        {"opened nothing", 5, 3, Answer::Nothing, true, 5, false},
        {"plain chapter action", 5, 3, Answer::Plain, true, 2, false},
        {"short of gold", 2, 3, Answer::Opened, false, 2, true},
        {"short, plain action", 0, 1, Answer::Plain, false, 0, true},
        {"no action", 5, 3, Answer::None, false, 5, false},
        {"free skip at no gold", 0, 0, Answer::Opened, true, 0, false},
    };
    Window_Common* common = Open();
    ASSERT_NE(common, nullptr);
    for (const bool onRoot : {false, true}) {
        for (const SkipCase& c : cases) {
            SCOPED_TRACE(std::string(onRoot ? "root canvas: " : "controls: ") + c.name);
            GameDataManager::SetGold(c.gold);
            // Reset for each case, since the same recorder and the same window serve all sixteen
            // runs.
            confirm.goldShort = 0;
            bool ran = false;
            // Stays empty when the action did not run, so the check of the order further down
            // applies to just the cases where it did.
            std::optional<int> goldSeen;
            const auto run = [&] {
                ran = true;
                goldSeen = GameDataManager::Gold();
            };
            UIRoot::SkipAction action;
            switch (c.answer) {
            case Answer::Opened: action = [&] { run(); return true; }; break;
            case Answer::Nothing: action = [&] { run(); return false; }; break;
            // PlainSkip wraps an action without a result. It counts as having opened something, so
            // the price is charged: 5 becomes 2.
            case Answer::Plain: action = UIRoot::PlainSkip(run); break;
            case Answer::None: break;
            }
            std::string button;
            if (onRoot) {
                rc.root->ShowSkipBtn(c.price, action);
                button = "UIRoot(Clone)/Region/SkipButton";
            } else {
                // The earlier offer has a price none of the cases could pay. Were it still in
                // force, the tap would report a gold shortage instead of running the action.
                common->ShowSkipBtn(99, [] { return true; }); // a second offer replaces the first
                common->ShowSkipBtn(c.price, action);
                button = kCommon + "Skip";
                EXPECT_EQ(h.ReadText(kCommon + "Skip/Price"), "x" + std::to_string(c.price));
            }
            h.StepFrames(1);
            ASSERT_TRUE(h.ReadActive(button));
            h.Tap(button);
            EXPECT_EQ(ran, c.ran);
            EXPECT_EQ(GameDataManager::Gold(), c.goldAfter);
            EXPECT_EQ(confirm.goldShort, c.goldShort ? 1 : 0);
            if (goldSeen) {
                EXPECT_EQ(*goldSeen, c.gold) << "the skip runs before its price is taken";
            }
            if (onRoot) {
                rc.root->HideSkipBtn();
            } else {
                common->HideSkipBtn();
                // Hiding has to drop the offered action as well as the button, which HasSkip
                // shows.
                EXPECT_FALSE(h.ReadActive(button));
                EXPECT_FALSE(common->HasSkip());
            }
        }
    }
}

TEST_F(Controls, TheHintIconPulsesOnTheGameClockAndRestsWhileTheHintWindowIsOpen) {
    Window_Common* common = Open();
    ASSERT_NE(common, nullptr);
    const std::string icon = kCommon + "Help/Magnifier";
    // The first pulse comes right after creation.
    EXPECT_TRUE(common->IsTipAnimationHeld());
    h.StepSeconds(0.3);
    EXPECT_NEAR(h.ReadScale(icon).x, 1.1f, 0.02f);
    // 4.4 s in all, just inside the 4.5 s of the pulse. The next 0.2 s step passes its end.
    h.StepSeconds(4.1);
    EXPECT_TRUE(common->IsTipAnimationHeld()) << "still within the 4.5 s";
    h.StepSeconds(0.2);
    EXPECT_FALSE(common->IsTipAnimationHeld());
    // The next pulse is set 60 s after the end of the last, so taking 60 off gives the moment the
    // pulse ended.
    const double firstEnd = common->NextTipsTime() - 60;
    EXPECT_NEAR(firstEnd, Now(), 0.25);
    EXPECT_NEAR(h.ReadScale(icon).x, 0.85f, 0.01f);

    // The next pulse starts 60 s after the end of the last.
    h.StepSeconds(59.6);
    EXPECT_FALSE(common->IsTipAnimationHeld());
    h.StepSeconds(0.5);
    EXPECT_TRUE(common->IsTipAnimationHeld());
    h.StepSeconds(5);
    ASSERT_FALSE(common->IsTipAnimationHeld());

    // The hint window stops it for as long as it is open; closing it schedules the next 60 s later.
    h.Tap(kCommon + "Help");
    ASSERT_NE(Window_AlreadyBuyTip::GetWindow(), nullptr);
    ASSERT_TRUE(Window_AlreadyBuyTip::GetWindow()->IsOpen);
    EXPECT_TRUE(common->IsTipAnimationHeld());
    // Read once the hint window is open, to compare with after the long wait. Any pulse in between
    // would have had to leave the icon exactly here to go unseen.
    const float restScale = h.ReadScale(icon).x;
    // More than two full intervals of 60 s, so a schedule that merely ran on behind the window
    // would have started a pulse.
    h.StepSeconds(130);
    EXPECT_TRUE(common->IsTipAnimationHeld());
    EXPECT_FLOAT_EQ(h.ReadScale(icon).x, restScale) << "no pulse while suppressed";
    h.Tap(kTips + "bg/NoTipPanel/Close");
    EXPECT_FALSE(Window_AlreadyBuyTip::GetWindow()->IsOpen);
    EXPECT_FALSE(common->IsTipAnimationHeld());
    EXPECT_NEAR(common->NextTipsTime(), Now() + 60, 0.1);
    // The interval counts from the close of the window, so the icon is still at rest at 59.8 s and
    // pulsing at 60.2 s. The time spent in the window is not made up.
    h.StepSeconds(59.8);
    EXPECT_FALSE(common->IsTipAnimationHeld());
    h.StepSeconds(0.4);
    EXPECT_TRUE(common->IsTipAnimationHeld());
}

TEST_F(Controls, TheRippleShowsOnlyWhereTheRootCanvasHitsNothing) {
    ASSERT_NE(Open(), nullptr);
    const std::string ripple = kCommon + "Ripple";
    EXPECT_FLOAT_EQ(h.ReadAlpha(ripple), 0.f) << "invisible until the first touch";

    // A scene graphic under the finger keeps the ripple away.
    engine::GameObject* prop = engine::GameObject::Create("Prop", rc.root->m_MissionPanel->GetGameObject(), true);
    prop->rectTransform()->SetAnchoredPosition({-300, -100});
    prop->rectTransform()->SetSizeDelta({120, 120});
    prop->AddComponent<engine::Image>();
    h.Tap("UIRoot(Clone)/Region/MissionPanel/Prop");
    EXPECT_FLOAT_EQ(h.ReadAlpha(ripple), 0.f);

    // An empty spot: the ripple plays there from the template's scale and alpha.
    h.TapAt({568 + 100, 320 + 50});
    EXPECT_NEAR(h.ReadAnchoredPosition(ripple).x, 100.f, 0.5f);
    EXPECT_NEAR(h.ReadAnchoredPosition(ripple).y, 50.f, 0.5f);
    EXPECT_FLOAT_EQ(h.ReadAlpha(ripple), 1.f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(h.ReadAlpha(ripple), 0.f);
    // The ripple ends at scale 0 and alpha 0. The next one has to start from the template's values
    // again and not from these.
    EXPECT_NEAR(h.ReadScale(ripple).x, 0.f, 1e-4f);

    // A control of the window itself is a hit too (it opens the wheel, closed again here).
    h.Tap(kCommon + "Lucky");
    EXPECT_FLOAT_EQ(h.ReadAlpha(ripple), 0.f);
    // The position is still that of the earlier touch, so the ripple was not moved and restarted
    // by the tap on the button.
    EXPECT_NEAR(h.ReadAnchoredPosition(ripple).x, 100.f, 0.5f);
    h.StepSeconds(1);
    // Cuts the closing "WindowStar/" off the path to get the region, then goes down into the
    // middle layer where the wheel sits. kStar must keep that ending.
    h.Tap(kStar.substr(0, kStar.size() - std::string("WindowStar/").size()) + "WindowMid/Window_Lucky(Clone)/Frame/Close");
    h.StepSeconds(1);
    // The wheel has to be gone by now, or its own graphics would be hit and keep the ripple away.
    h.TapAt({568 - 200, 320 - 40});
    EXPECT_NEAR(h.ReadAnchoredPosition(ripple).x, -200.f, 0.5f);
    EXPECT_FLOAT_EQ(h.ReadAlpha(ripple), 1.f);
}

TEST_F(Controls, AHiddenHudOpensNothingAndTheDeveloperButtonsNeedDeveloperMode) {
    {
        // The block ends the hidden state before the controls are opened below. No window may have
        // been created while it lasted.
        FlagFor hidden(GameDataManager::IsHideUI, true);
        EXPECT_EQ(Window_Common::OpenWindow(), nullptr);
        EXPECT_FALSE(GameServices::Get().OpenControls());
        EXPECT_FALSE(GameServices::Get().controls->Exists());
        EXPECT_FALSE(WindowManager::Instance()->HasWindow(WindowName::Window_Common));
    }
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(GameServices::Get().controls->WasEverOpened());
    for (const char* dev : {"DevItem", "DevMap", "DevDelete"}) {
        EXPECT_FALSE(h.ReadActive(kCommon + dev)) << dev;
    }
    {
        FlagFor debug(GameDataManager::IsDubug, true);
        // Opened again because the developer buttons are shown or hidden at opening, not at the
        // moment the flag changes.
        Open();
        for (const char* dev : {"DevItem", "DevMap", "DevDelete"}) {
            EXPECT_TRUE(h.ReadActive(kCommon + dev)) << dev;
        }
        // Only where the developer tools are allowed the newest chapter key goes, shown as floating text.
        DataMgr::SaveDo("C7_Newest");
        // Skipped where the tools are already allowed without the flag, as the tap would then
        // delete the key and the check would not apply.
        if (!AppConst::DevToolsAllowed()) {
            h.Tap(kCommon + "DevDelete");
            EXPECT_TRUE(DataMgr::IsDo("C7_Newest")) << "a player's run deletes nothing";
        }
        AppConst::SetDevToolsFlag(true);
        // Developer mode shows the button, but deleting also takes the tools flag. Just with both
        // set does the same tap remove the key.
        h.Tap(kCommon + "DevDelete");
        AppConst::SetDevToolsFlag(false);
        EXPECT_FALSE(DataMgr::IsDo("C7_Newest"));
        EXPECT_EQ(rc.root->m_FloatingText->GetText(), "C7_Newest");
    }
    // The flag has its old value back at the end of the block, and this opening hides the buttons
    // again.
    Open();
    EXPECT_FALSE(h.ReadActive(kCommon + "DevItem"));
}

TEST_F(Controls, PuzzleButtonsRunWhatThePuzzleHandedThem) {
    Window_Common* common = Open();
    ASSERT_NE(common, nullptr);
    // The puzzles' side of the same window: what is offered through this port has to appear on the
    // controls and run when they are pressed.
    IInSceneControls& port = *GameServices::Get().controls;
    ASSERT_TRUE(port.Exists());
    for (const char* button : {"Skip", "Reset", "GamePlay"}) {
        EXPECT_FALSE(h.ReadActive(kCommon + button)) << button << " is off until a puzzle offers it";
    }
    int resets = 0;
    port.ShowResetBtn([&] { ++resets; });
    h.Tap(kCommon + "Reset");
    EXPECT_EQ(resets, 1);
    port.HideReset();
    EXPECT_FALSE(h.ReadActive(kCommon + "Reset"));
    // Called directly because the hidden button cannot be tapped. A stored action would still run
    // here and make the count 2.
    common->Btn_Reset();
    EXPECT_EQ(resets, 1) << "a hidden reset forgets its action";

    // The how-to-play text fades in a second after its window opens, and the window closes by its button.
    port.ShowGamesArePlayed("535");
    h.Tap(kCommon + "GamePlay");
    Window_GamesPlayed* played = WindowManager::Instance()->GetWindow<Window_GamesPlayed>(WindowName::Window_GamesPlayed);
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->IsOpen);
    EXPECT_EQ(h.ReadText(kGamesPlayed + "Panel/Content/Text"), LanguageManager::GetText("535"));
    EXPECT_NEAR(h.ReadAlpha(kGamesPlayed + "Panel/Content"), 0.f, 1e-3f);
    h.StepSeconds(0.9);
    EXPECT_NEAR(h.ReadAlpha(kGamesPlayed + "Panel/Content"), 0.f, 1e-3f) << "still waiting";
    // 1.5 s after the opening the fade is under way, so the alpha has to be between its ends. At
    // 2.1 s it is complete.
    h.StepSeconds(0.6);
    EXPECT_GT(h.ReadAlpha(kGamesPlayed + "Panel/Content"), 0.1f);
    EXPECT_LT(h.ReadAlpha(kGamesPlayed + "Panel/Content"), 0.95f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(h.ReadAlpha(kGamesPlayed + "Panel/Content"), 1.f);
    h.Tap(kGamesPlayed + "Panel/Close");
    EXPECT_FALSE(played->IsOpen);
    // With the window closed the middle of the screen must be free, or an invisible layer would go
    // on catching the player's touches.
    EXPECT_EQ(h.HitAt({568, 320}), nullptr) << "nothing is left over the scene";
    port.HideGamesArePlayed();
    EXPECT_FALSE(h.ReadActive(kCommon + "GamePlay"));
    EXPECT_EQ(common->GamePlayInfo(), "535") << "hiding keeps the text for the next showing";
}

TEST_F(Controls, WithoutAHowToPlayTextTheButtonOpensNothing) {
    Window_Common* common = Open();
    ASSERT_NE(common, nullptr);
    // Called directly, since the button is off as long as no text was offered. An empty text must
    // not create the window at all.
    common->OnClickGamesArePlayed();
    EXPECT_FALSE(WindowManager::Instance()->HasWindow(WindowName::Window_GamesPlayed));
}

TEST_F(Controls, LabelsAndGoldFollowTheLanguageAndEveryGoldChange) {
    GameDataManager::SetLastMission(2);
    Window_Common* common = Open();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(h.ReadText(kCommon + "Title/Text"), LanguageManager::GetText("152"));
    EXPECT_EQ(h.ReadText(kCommon + "Help/Text"), LanguageManager::GetText("126"));
    GameDataManager::SetGold(42);
    // Read with no frame step after SetGold: the change has to reach the label at once, not at the
    // next update.
    EXPECT_EQ(h.ReadText(kCommon + "Gold/Text"), "42");
    h.Tap(kCommon + "Help");
    EXPECT_EQ(h.ReadText(kTips + "bg/Gold/Text"), "42");
    // Both windows are open now and one change has to reach the two labels, so each must be
    // listening on its own.
    GameDataManager::SetGold(7);
    EXPECT_EQ(h.ReadText(kTips + "bg/Gold/Text"), "7");
    EXPECT_EQ(h.ReadText(kCommon + "Gold/Text"), "7");

    GameDataManager::SetLanguage(3);
    // The expected texts are looked up after the language change, so a label still in the old
    // language would differ from them.
    common->RefreshLanguageText();
    EXPECT_EQ(h.ReadText(kCommon + "Skip/Label"), LanguageManager::GetText("208"));
    EXPECT_EQ(h.ReadText(kCommon + "Title/Text"), LanguageManager::GetText("152"));
}

TEST_F(Controls, TheStoreButtonsOfferFreeGoldOrOpenTheStore) {
    ASSERT_NE(Open(), nullptr);
    h.Tap(kCommon + "FreeGold");
    // The whole list is compared, so the tap must have led to exactly one offer.
    EXPECT_EQ(confirm.adOffers, std::vector<int>{1});
}

} // namespace
