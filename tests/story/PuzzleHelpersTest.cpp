// The puzzle's skip, reset and how-to-play buttons, the chat on solving and the talking object, on the
// real root canvas with the recording ports.
#include "StoryHelperKit.h"
#include "shell/DataMgr.h"
#include "story/ComponentChat.h"
#include "story/ComponentGamesPlayed.h"
#include "story/ComponentLockChat.h"
#include "story/ComponentReset.h"
#include "story/ComponentSkip.h"
#include "story/SkipManager.h"
#include "windows/Window_Common.h"

namespace {

using storyhelpers::HelperTest;

// Gives the skip button a price to find: one row ties FxHelperLock to 7 gold, the figure the
// button shows and a successful skip takes. The story has to be running first, because the row
// goes into the live SkipManager.
class PuzzleHelpers : public HelperTest {
protected:
    void AfterStart() override {
        SkipManager* skips = SkipManager::Instance();
        ASSERT_NE(skips, nullptr);
        SkipInfo row;
        row.ID = 1;
        row.lockName = "FxHelperLock";
        row.useGold = 7;
        row.InSection = 1;
        skips->skipData.skipConsume = {row};
        // Init follows the change of rows, here and in the case that clears them, so that the
        // price lookup works on the current list.
        skips->skipData.Init();
    }
    // Activates a helper's object under the open lock.
    template <typename T>
    T* Enable(LockBase& lock, const std::string& child) {
        // A missing child is reported with EXPECT and a null return, because googletest's ASSERT
        // macros work only in functions that return void.
        engine::GameObject* obj = lock.gameObject().FindChild(child);
        EXPECT_NE(obj, nullptr) << child;
        if (!obj) {
            return nullptr;
        }
        // Activating the object is what starts the helper, so fields that steer its start have to
        // be set before this, as the tests that change isPop do.
        obj->SetActive(true);
        return obj->GetComponent<T>();
    }
    void TapSkip() { rc.h->Tap(vktest::kRegion + std::string("SkipButton")); }
};

TEST_F(PuzzleHelpers, ButtonsWaitForTheirKeysAndShowTheNextFrame) {
    LockBase* lock = OpenHelperLock();
    ASSERT_NE(lock, nullptr);
    // "FxNeedA,,FxNeedB": the empty entry needs nothing.
    ComponentSkip* skip = Enable<ComponentSkip>(*lock, "Skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->m_NeedName, (std::vector<std::string>{"FxNeedA", "", "FxNeedB"}));
    rc.h->StepFrames(2);
    EXPECT_FALSE(RootSkipShown()) << "no key done";
    DataMgr::SaveDo("FxNeedA");
    rc.h->StepFrames(2);
    EXPECT_FALSE(RootSkipShown()) << "one key of two";
    DataMgr::SaveDo("FxNeedB");
    // The key is saved but no frame has passed, so the button is still hidden; the single frame
    // stepped next shows it.
    EXPECT_FALSE(RootSkipShown()) << "the wait looks once a frame";
    rc.h->StepFrames(1);
    EXPECT_TRUE(RootSkipShown());
    EXPECT_EQ(rc.h->ReadText(vktest::kRegion + std::string("SkipButton/Price")), "7")
        << "the SkipConsume price";

    // An empty list is met at once.
    ComponentReset* reset = Enable<ComponentReset>(*lock, "Reset");
    ASSERT_NE(reset, nullptr);
    // No frame is stepped in between: with no keys to wait for, the button appears during
    // activation itself.
    EXPECT_TRUE(RootResetShown());

    // Turning a helper off hides its button.
    skip->gameObject().SetActive(false);
    EXPECT_FALSE(RootSkipShown());
}

TEST_F(PuzzleHelpers, ASolvedLockShowsNoButtonAndTurnsTheHelpersOff) {
    // Saved before the lock is opened, so the lock comes up already solved.
    DataMgr::SaveDo("FxHelperLock");
    LockBase* lock = OpenHelperLock();
    ASSERT_NE(lock, nullptr);
    ComponentReset* reset = Enable<ComponentReset>(*lock, "Reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(RootResetShown());
    // The reset helper has no keys to wait for, so it meets the solved lock during activation and
    // turns itself off at once.
    EXPECT_FALSE(reset->Enabled()) << "met at once on a solved lock";

    // Met only later: the wait ends without a button and the helper stays on.
    ComponentSkip* skip = Enable<ComponentSkip>(*lock, "Skip");
    ASSERT_NE(skip, nullptr);
    // The skip helper started waiting on the solved lock before its keys were done, which takes it
    // down the other path.
    DataMgr::SaveDo("FxNeedA");
    DataMgr::SaveDo("FxNeedB");
    rc.h->StepFrames(2);
    EXPECT_FALSE(RootSkipShown());
    EXPECT_TRUE(skip->Enabled());
}

struct SkipCase {
    const char* name;
    int gold;
    // An empty string asks for nothing; a key that is not done keeps the lock from opening
    // although the gold would be enough.
    const char* openingKey; // the lock's own required key, left undone
    // False removes the price row, and the skip then costs 1.
    bool withRow;
    int goldAfter;
    bool opened;
    bool goldDialog;
};

TEST_F(PuzzleHelpers, ASkipChargesOnlyWhenTheLockOpens) {
    // At a price of 7, 10 gold becomes 3 while 6 stays 6 and brings up the gold dialog. A lock
    // that cannot open leaves the 10 untouched without a dialog, and without a row 10 becomes 9.
    const SkipCase cases[] = {
        {"enough gold", 10, "", true, 3, true, false},
        {"too little gold", 6, "", true, 6, false, true},
        {"a lock that cannot open yet", 10, "FxOpeningKey", true, 10, false, false},
        {"no SkipConsume row costs 1", 10, "", false, 9, true, false},
    };
    // The pop's skip button on the root canvas, and the in-scene controls' one.
    for (const bool inScene : {false, true}) {
        // The full table is run for both places the button can live in, since they share the
        // charging rules but not the object that is tapped.
        for (const SkipCase& c : cases) {
            SCOPED_TRACE(std::string(inScene ? "in-scene controls: " : "root canvas: ") + c.name);
            RestartStory();
            const std::string button = inScene ? std::string(vktest::kRegion) + "WindowStar/Window_Common(Clone)/Skip"
                                               : std::string(vktest::kRegion) + "SkipButton";
            if (inScene) {
                // The in-scene controls have to be installed and their window opened before the
                // helper starts, or its button would have no place to appear.
                InstallInSceneControls();
                ASSERT_NE(Window_Common::OpenWindow(), nullptr);
            }
            if (!c.withRow) {
                SkipManager::Instance()->skipData.skipConsume.clear();
                SkipManager::Instance()->skipData.Init();
            }
            // A lock key left by the case before would make this lock come up solved and without a
            // button, so both keys go before the lock is made.
            DataMgr::DeleteData("FxHelperLock"); // the data folder lives on across the cases
            DataMgr::DeleteData("FxHelperLockUseSkip");
            GameDataManager::SetGold(c.gold);
            DataMgr::SaveDo("FxNeedA");
            DataMgr::SaveDo("FxNeedB");
            // The lock is made by hand instead of through OpenHelperLock, because its required key
            // has to be set before Init runs.
            engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("fx_story:HelperLock");
            ASSERT_NE(made, nullptr);
            LockBase* lock = made->GetComponent<LockBase>();
            lock->m_completeLastOpreationNameComplete = c.openingKey;
            lock->Init({});
            Open(*lock);
            engine::GameObject* skipObj = lock->gameObject().FindChild("Skip");
            ASSERT_NE(skipObj, nullptr);
            // Chooses the button's home and must be set before activation: true for the root
            // canvas, false for the in-scene controls.
            skipObj->GetComponent<ComponentSkip>()->isPop = !inScene;
            skipObj->SetActive(true);
            rc.h->StepFrames(1);
            // A tap on a hidden button would look like a refused skip, so the button must be on
            // show before the outcome means anything.
            ASSERT_TRUE(rc.h->ReadActive(button));
            rc.h->Tap(button);
            rc.h->StepSeconds(1.5);
            EXPECT_EQ(GameDataManager::Gold(), c.goldAfter);
            EXPECT_EQ(Saved("FxHelperLock"), c.opened);
            EXPECT_EQ(Saved("FxHelperLockUseSkip"), c.opened) << "the skip is marked only when it opened";
            EXPECT_EQ(fake->rec.Has("confirm.ShowGoldNotEnough()"), c.goldDialog);
            // The button leaves with a successful skip; after a refusal it stays, so the player
            // can try again.
            EXPECT_EQ(rc.h->ReadActive(button), !c.opened);
        }
    }
}

TEST_F(PuzzleHelpers, ControlsButtonsResetAndHowToPlay) {
    // Set before the helpers are activated, so that they find controls to put their buttons on.
    fake->rec.controlsExist = true;
    LockBase* lock = OpenHelperLock();
    ASSERT_NE(lock, nullptr);
    engine::GameObject* resetObj = lock->gameObject().FindChild("Reset");
    ASSERT_NE(resetObj, nullptr);
    resetObj->GetComponent<ComponentReset>()->isPop = false;
    resetObj->SetActive(true);
    // Activation hands the reset action to the recorded controls; the test calls it directly in
    // place of a button press.
    ASSERT_TRUE(fake->rec.resetAction);
    // Sounds made while opening are dropped, so the count of 1 below belongs to the reset alone.
    ClearEffects();
    fake->rec.resetAction();
    EXPECT_EQ(CountEffect("TouchButton"), 1) << "LockReset plays the button sound";
    EXPECT_TRUE(fake->rec.resetAction) << "the reset button stays after a reset";
    EXPECT_FALSE(fake->rec.Has("controls.HideReset()"));

    ComponentGamesPlayed* howTo = Enable<ComponentGamesPlayed>(*lock, "HowTo");
    ASSERT_NE(howTo, nullptr);
    // Activating the helper is not enough: its button waits for FxNeedA and then appears one frame
    // later.
    EXPECT_FALSE(fake->rec.Has("controls.ShowGamesArePlayed(FxHowToPlay)"));
    DataMgr::SaveDo("FxNeedA");
    rc.h->StepFrames(1);
    EXPECT_TRUE(fake->rec.Has("controls.ShowGamesArePlayed(FxHowToPlay)"));
    howTo->gameObject().SetActive(false);
    EXPECT_TRUE(fake->rec.Has("controls.HideGamesArePlayed()"));
    resetObj->SetActive(false);
    EXPECT_TRUE(fake->rec.Has("controls.HideReset()"));
}

TEST_F(PuzzleHelpers, TheSolvingChatPlaysOnceTheLockOpens) {
    LockBase* lock = OpenHelperLock();
    ASSERT_NE(lock, nullptr);
    ComponentLockChat* chat = Enable<ComponentLockChat>(*lock, "SolvedChat");
    ASSERT_NE(chat, nullptr);
    // The helper is already active here, and three quiet frames show that it waits for the lock
    // rather than for a delay.
    rc.h->StepFrames(3);
    EXPECT_TRUE(ChatIds().empty());
    lock->LockOpen();
    rc.h->StepFrames(2);
    ASSERT_EQ(ChatIds(), (std::vector<std::string>{"FxSolvedChat"}));
    EXPECT_TRUE(fake->rec.chats[0].isSave);
    // Having started its dialogue, the helper turns itself off. Enabled by hand on the open lock,
    // it must turn itself off again without a second dialogue.
    EXPECT_FALSE(chat->Enabled());
    // Enabled again on the opened lock: nothing more.
    chat->SetEnabled(true);
    rc.h->StepFrames(2);
    EXPECT_EQ(ChatIds().size(), 1u);
    EXPECT_FALSE(chat->Enabled());
}

struct TalkCase {
    const char* name;
    const char* chat;
    const char* tip;
    bool isSave;
    bool seen;           // the paragraph was seen already
    // When not empty, this key is both set on the object and saved as done, so the object is
    // silenced from the start.
    const char* silence; // a done key that silences the object
    bool chatStarts;
    bool tipShows;
    // False in one row: a seen dialogue with no tip leaves nothing to say, so the object stops
    // taking touches. The object silenced by its key still takes them but gives no answer.
    bool stillTouchable;
};

TEST_F(PuzzleHelpers, TalkingObjects) {
    const TalkCase cases[] = {
        {"chat and tip at once", "FxTalk", "FxTalkTip", true, false, "", true, true, true},
        {"tip only", "", "FxTalkTip", true, false, "", false, true, true},
        {"seen, no tip: falls silent", "FxTalk", "", true, true, "", false, false, false},
        {"seen, with a tip: the tip", "FxTalk", "FxTalkTip", true, true, "", false, true, true},
        {"silenced by its key", "FxTalk", "FxTalkTip", true, false, "FxDone", false, false, true},
    };
    for (const TalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        RestartStory();
        if (c.seen) {
            // The paragraph is marked as seen before the object is placed, so that the object
            // starts with that knowledge.
            DataMgr::SaveDo(c.chat);
        }
        ComponentChat* talk = Place<ComponentChat>("TalkingObject");
        ASSERT_NE(talk, nullptr);
        // The fields are filled after placing and before the first frame is stepped, so the
        // object's first update already sees this row's values.
        talk->m_FirstChatId = c.chat;
        talk->m_NextTopTipId = c.tip;
        talk->m_IsSave = c.isSave;
        if (*c.silence) {
            talk->m_lastOperationName = c.silence;
            DataMgr::SaveDo(c.silence);
        }
        rc.h->StepFrames(1);
        // Clears earlier sounds, so that the count after the tap is this object's own: 1 when it
        // answers, 0 when it is silenced.
        ClearEffects();
        const std::string path = std::string(storyhelpers::kMissionLayer) + "TalkingObject(Clone)";
        rc.h->Tap(path);
        EXPECT_EQ(!ChatIds().empty(), c.chatStarts);
        EXPECT_EQ(TopTip().empty(), !c.tipShows) << TopTip();
        EXPECT_EQ(CountEffect("TouchButton"), *c.silence ? 0 : 1) << "a silent object makes no sound";
        EXPECT_EQ(rc.h->ReadRaycastTarget(path), c.stillTouchable);
    }
}

} // namespace
