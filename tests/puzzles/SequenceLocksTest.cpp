// The order locks played by taps on the real root canvas: the press-order watch and its start button,
// the random order, the fixed count of presses and the rotary dial with its timed turns.
#include "LockFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "puzzles/LockPhoneBase.h"
#include "puzzles/LockRandomSpriteBase.h"
#include "puzzles/LockSequenceBase.h"
#include "puzzles/LockSequeseSpriteBase.h"
#include "shell/DataMgr.h"
#include "shell/LanguageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using locktest::LockTest;

// Plays fixture locks by tapping their triggers and compares sprites, sounds, tips and saved
// operations with the lock's own fields. OpenLock gives a lock ready to tap; MakeLock is used
// where a field must be set before Init and Open, or where the set-up itself is under test.
// Blinks, delayed closing and dial turns advance only while the harness steps time, so the step
// lengths decide which phase a check sees. Effect counts run on until ClearEffects, and a saved
// operation must be deleted before the same lock is played again from its unsolved state.
class SequenceLock : public LockTest {
protected:
    // Closing leaves the lock object alive, so a test can Open the same instance again and see
    // what the visit left behind.
    void Close(LockBase& lock) { PopMgr::Instance()->ClosePop(&lock); }
    // Read from the scene by path, so a check covers what is shown, not what the lock believes. In
    // these fixtures "B" plus an index is a button and "M" plus the index its mirror.
    [[nodiscard]] std::string Sprite(const LockBase& lock, const std::string& child) const {
        return rc.h->ReadSpriteName(PathIn(lock, child));
    }
};

// ---- press order ----

TEST_F(SequenceLock, TheAnswerAnywhereInThePressesOpensOnceAndEveryVisitStartsEmpty) {
    auto* lock = OpenLock<LockSequenceBase>("LockSequenceBase");
    ASSERT_NE(lock, nullptr);
    // Leaves 1, 2 standing at the close. If they survived, the 3 pressed on the next visit would
    // complete 1, 2, 3 and open the lock.
    TapTrigger(*lock, 1);
    TapTrigger(*lock, 2);
    Close(*lock);
    Open(*lock);
    EXPECT_EQ(lock->m_MyKey, "");
    TapTrigger(*lock, 3);
    EXPECT_FALSE(lock->m_LockOpend) << "1, 2 of the last visit must not count";

    // The 3 from above is still entered, so the lock sees 3, 5, 1, 2, 3 and must find the answer
    // at the end of it. openedAt counts from 1 and keeps the first opening; 0 would mean it never
    // opened.
    const int presses[] = {5, 1, 2, 3};
    int openedAt = 0;
    for (int p = 0; p < 4; ++p) {
        TapTrigger(*lock, presses[p]);
        if (openedAt == 0 && lock->m_LockOpend) {
            openedAt = p + 1;
        }
    }
    EXPECT_EQ(openedAt, 4);
    EXPECT_TRUE(Saved("FxSequence"));
    EXPECT_EQ(CountEffect("Unlocking"), 1);

    // The start button after the opening: no second opening, and the close-up stays for the base's close.
    rc.h->Tap(PathIn(*lock, "Start"));
    EXPECT_EQ(CountEffect("Unlocking"), 1);
    EXPECT_TRUE(lock->m_IsOpen);
    rc.h->StepSeconds(1.1);
    EXPECT_FALSE(lock->m_IsOpen) << "the close-up closes a second after opening";
    EXPECT_EQ(rc.h->Log().UnexpectedErrors(), std::vector<std::string>());
}

TEST_F(SequenceLock, TheStartButtonOpensAnExactEntryAndClosesAtOnceElseClears) {
    // Made but not yet opened, because the operation this lock waits for has to be in place before
    // Init.
    auto* lock = MakeLock<LockSequenceBase>("LockSequenceBase");
    ASSERT_NE(lock, nullptr);
    lock->m_completeLastOpreationNameComplete = "FxPower";
    lock->Init({});
    Open(*lock);

    // The button compares the whole entry, so a 4 left standing would turn the right presses below
    // into 4, 1, 2, 3 and spoil the exact match.
    TapTrigger(*lock, 4);
    rc.h->Tap(PathIn(*lock, "Start"));
    EXPECT_EQ(lock->m_MyKey, "") << "a wrong entry is cleared";

    for (int i : {1, 2, 3}) {
        TapTrigger(*lock, i);
    }
    EXPECT_FALSE(lock->m_LockOpend) << "the opening key is not done yet";
    // The entry 1, 2, 3 is kept while the lock waits. Saving the missing operation is then enough
    // for the button to open it without new presses.
    DataMgr::SaveDo("FxPower");
    rc.h->Tap(PathIn(*lock, "Start"));
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxSequence"));
    EXPECT_FALSE(lock->m_IsOpen) << "with m_CompleteClose it closes itself at once";
    // Runs past the one-second close of an ordinary opening, so a second unlocking sound in that
    // time would be counted too.
    rc.h->StepSeconds(1.1);
    EXPECT_EQ(CountEffect("Unlocking"), 1);
}

// ---- random order ----

TEST_F(SequenceLock, TheDrawnOrderOpensAWrongNextPressBlinksAndClearsAndResetsKeepTheOrder) {
    auto* lock = OpenLock<LockRandomSpriteBase>("LockRandomSpriteBase");
    ASSERT_NE(lock, nullptr);
    // The order is drawn, so the test reads it from the lock. Sorting proves that each of 0 to 3
    // occurs once, which makes every digit a valid trigger index.
    const std::string order = lock->m_Key;
    std::string sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, "0123") << order;
    // Turns the digit at a position into a trigger index: with the order "2031", at(0) is 2 and
    // at(2) is 3.
    const auto at = [&](size_t p) { return order[p] - '0'; };
    EXPECT_EQ(Sprite(*lock, "B0"), "Key_Up");

    // A right beginning stays lit, button and mirror.
    TapTrigger(*lock, at(0));
    EXPECT_EQ(Sprite(*lock, "B" + std::to_string(at(0))), "Key_Down");
    EXPECT_EQ(Sprite(*lock, "M" + std::to_string(at(0))), "Key_Down");
    ClearEffects();
    // The third button pressed second is wrong in any order, since no button occurs twice.
    TapTrigger(*lock, at(2));
    EXPECT_EQ(CountEffect("Error"), 1);
    rc.h->StepSeconds(0.35);
    EXPECT_EQ(Sprite(*lock, "B" + std::to_string(at(0))), "Key_Up") << "the blink's unlit step";
    EXPECT_EQ(Sprite(*lock, "M" + std::to_string(at(0))), "Key_Down") << "mirrors do not blink";
    // Now 0.95 s after the wrong press: the blink is over and the entry and both sets of sprites
    // are back to normal.
    rc.h->StepSeconds(0.6);
    EXPECT_EQ(lock->m_MyKey, "");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Sprite(*lock, "B" + std::to_string(i)), "Key_Up");
        EXPECT_EQ(Sprite(*lock, "M" + std::to_string(i)), "Key_Up");
    }

    TapTrigger(*lock, at(0));
    lock->LockReset();
    EXPECT_EQ(lock->m_Key, order) << "a reset keeps the order";
    EXPECT_EQ(lock->m_MyKey, "");
    // The check stands before each tap, so it covers the lock after none, one, two and three right
    // presses. The press made before the reset must not shorten this.
    for (size_t p = 0; p < 4; ++p) {
        EXPECT_FALSE(lock->m_LockOpend);
        TapTrigger(*lock, at(p));
    }
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxRandom"));

    // Drawn from the game's one seeded generator: the same run draws the same order.
    Restart();
    // The first half saved this operation; without deleting it the lock would not start unsolved.
    DataMgr::DeleteData("FxRandom");
    auto* again = OpenLock<LockRandomSpriteBase>("LockRandomSpriteBase");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_Key, order);
}

TEST_F(SequenceLock, APressWithASecondFingerDownCountsForNothing) {
    auto* lock = OpenLock<LockRandomSpriteBase>("LockRandomSpriteBase");
    ASSERT_NE(lock, nullptr);
    const int first = lock->m_Key[0] - '0';
    ClearEffects();
    // The order matters: the first finger goes down alone, the second lands off the button, and
    // the first lifts while the second is still down. The press must then leave no entry, no count
    // towards the press limit and no sound.
    rc.h->Press(PathIn(*lock, "B" + std::to_string(first)));
    rc.h->PressExtraFinger({5, 5});
    rc.h->Release();
    rc.h->ReleaseExtraFinger();
    EXPECT_EQ(lock->m_MyKey, "");
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0);
    EXPECT_EQ(CountEffect("TouchButton"), 0);
    TapTrigger(*lock, first);
    EXPECT_EQ(lock->m_MyKey, std::to_string(first)) << "one finger again: the press counts";
}

// ---- fixed count ----

TEST_F(SequenceLock, TheLastOfAFixedCountOfPressesIsAlwaysCompared) {
    // One entry sequence and its outcome. With both flags false the lock is still waiting for
    // presses.
    struct Case {
        const char* name;
        std::vector<int> presses;
        bool opens;
        bool blinks;
    };
    const Case cases[] = {
        {"the answer 2, 0, 1 opens on the third", {2, 0, 1}, true, false},
        {"a wrong third press blinks", {2, 0, 0}, false, true},
        {"a wrong first press is found only at the third", {1, 0, 1}, false, true},
        {"the same button three times", {2, 2, 2}, false, true},
        {"two presses wait", {2, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lock = OpenLock<LockSequeseSpriteBase>("LockSequeseSpriteBase");
        ASSERT_NE(lock, nullptr);
        ClearEffects();
        for (int p : c.presses) {
            TapTrigger(*lock, p);
        }
        // Checked before any time is stepped, while the first button still shows its pressed
        // sprite even if the entry was wrong.
        EXPECT_EQ(Sprite(*lock, "B" + std::to_string(c.presses[0])), "PadDown" + std::to_string(c.presses[0]));
        EXPECT_EQ(Sprite(*lock, "M" + std::to_string(c.presses[0])), "PadDown" + std::to_string(c.presses[0]));
        EXPECT_EQ(lock->m_LockOpend, c.opens);
        EXPECT_EQ(CountEffect("Error"), c.blinks ? 1 : 0);
        rc.h->StepSeconds(1.0);
        if (c.blinks) {
            // After the blink the next press must fill the first place again, with every button
            // and mirror back to normal.
            EXPECT_EQ(lock->m_TouchIndex, 0);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(Sprite(*lock, "B" + std::to_string(i)), "Pad" + std::to_string(i));
                EXPECT_EQ(Sprite(*lock, "M" + std::to_string(i)), "Pad" + std::to_string(i));
            }
        }
        // Each case needs a lock of its own. The case that opens also saves FxThree, which would
        // make the next lock come up solved, so the save goes together with the object.
        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(lock->GetGameObject());
        DataMgr::DeleteData("FxThree");
        rc.h->StepFrames(1);
    }
}

TEST_F(SequenceLock, ASolvedFixedCountLockShowsItsAnswerButtonsPressedAndTheOthersNormal) {
    DataMgr::SaveDo("FxThree");
    auto* lock = MakeLock<LockSequeseSpriteBase>("LockSequeseSpriteBase");
    ASSERT_NE(lock, nullptr);
    // Repeats 2 and leaves out 1, so the display has to follow which buttons occur in the answer:
    // 0 and 2 pressed, 1 normal.
    lock->m_Key = {2, 2, 0};
    lock->Init({});
    Open(*lock);
    const char* expected[] = {"PadDown0", "Pad1", "PadDown2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite(*lock, "B" + std::to_string(i)), expected[i]);
        EXPECT_EQ(Sprite(*lock, "M" + std::to_string(i)), expected[i]);
    }
}

// ---- rotary dial ----

class PhoneLock : public SequenceLock {
protected:
    // The shipped text table, so a number that is also a text id would show its sentence if looked up.
    void SetUp() override {
        SequenceLock::SetUp();
        std::ifstream file(VK_SOURCE_DIR "/assets/bundles/vk_gamedatas/LanguageText.json");
        std::stringstream text;
        text << file.rdbuf();
        LanguageManager::Instance()->m_Data = Config_LanguageData::FromText(text.str(), "LanguageText");
        // Proves that the table is loaded and that 535 has a sentence of its own. Otherwise the
        // later check for the plain digits would pass even if the tip were looked up.
        ASSERT_NE(LanguageManager::GetText("535"), "535");
    }
    void TearDown() override {
        // The manager is a shared instance, so the table must be taken out again or it would reach
        // later tests.
        LanguageManager::Instance()->Reset();
        SequenceLock::TearDown();
    }
    // Brings the angle into 0 to 360. fmod keeps the sign, so -60 stays negative and needs the
    // added turn to become 300.
    [[nodiscard]] float DialAngle(const LockPhoneBase& lock) const {
        float z = std::fmod(lock.m_keyImage->gameObject().transform().LocalEulerAngles().z, 360.f);
        return z < 0 ? z + 360.f : z;
    }
    // The anticlockwise way from one angle to the other, from 0 up to 360: 350 to 10 gives 20.
    // Swap the arguments to measure a clockwise turn, as the checks on digit 5 do. An angle just
    // short of `from` reads as almost 360, not as a small negative number.
    [[nodiscard]] static float Turned(float from, float to) {
        float d = std::fmod(to - from, 360.f);
        return d < 0 ? d + 360.f : d;
    }
    [[nodiscard]] static std::string WrongNumberTip() { return LanguageManager::GetText("TopTips_1129"); }
};

TEST_F(PhoneLock, ADigitIsCheckedWhenTheDialIsBackAfterItsOutPauseAndReturn) {
    auto* lock = OpenLock<LockPhoneBase>("LockPhoneBase");
    ASSERT_NE(lock, nullptr);
    const float start = DialAngle(*lock);
    ClearEffects();
    TapTrigger(*lock, 0); // "5", 300 degrees clockwise: 1.5 s out, 0.5 s still, 1 s back
    EXPECT_EQ(CountEffect("TouchButton"), 2) << "the press and the dial each sound";
    EXPECT_EQ(TopTip(), "5");
    // Half of the way out. The wide limits ask only that the dial has left its start and not
    // arrived, not that it turns at an even speed.
    rc.h->StepSeconds(0.75);
    const float halfway = Turned(DialAngle(*lock), start);
    EXPECT_GT(halfway, 30.f) << "turning out";
    EXPECT_LT(halfway, 290.f) << "not there yet";
    // 1.75 s after the tap, inside the pause between 1.5 s and 2 s.
    rc.h->StepSeconds(1.0);
    EXPECT_NEAR(Turned(DialAngle(*lock), start), 300.f, 1.f) << "held out";
    EXPECT_TRUE(lock->isMove);
    // 2.35 s after the tap, with the return running until 3 s. The digit must not count before the
    // dial is home, which the step to 3.1 s then shows.
    rc.h->StepSeconds(0.6);
    EXPECT_EQ(lock->ClickNumber, 0) << "still on its way back";
    EXPECT_GT(Turned(DialAngle(*lock), start), 1.f);
    rc.h->StepSeconds(0.75);
    EXPECT_NEAR(Turned(start, DialAngle(*lock)), 0.f, 0.5f);
    EXPECT_EQ(lock->ClickNumber, 1);
    EXPECT_FALSE(lock->isMove);

    TapTrigger(*lock, 1);
    // Long enough for the shorter turn of the 3; a tap during the turn would not be dialled.
    rc.h->StepSeconds(2.3);
    TapTrigger(*lock, 0);
    EXPECT_EQ(TopTip(), "535") << "the digits themselves, although 535 is also a text id";
    EXPECT_FALSE(lock->m_LockOpend);
    rc.h->StepSeconds(3.1);
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxPhone"));
    EXPECT_TRUE(lock->isMove) << "a full number keeps the dial busy";
}

TEST_F(PhoneLock, AWrongDigitShowsTheTipAndStartsAgainAndATurnOfEitherWayTakesTime) {
    // The tip must exist and differ from its own id, or the comparisons with it below would prove
    // nothing.
    ASSERT_NE(WrongNumberTip(), "");
    ASSERT_NE(WrongNumberTip(), "TopTips_1129");
    auto* lock = OpenLock<LockPhoneBase>("LockPhoneBase");
    ASSERT_NE(lock, nullptr);
    const float start = DialAngle(*lock);
    TapTrigger(*lock, 0);
    rc.h->StepSeconds(3.1);
    ASSERT_EQ(lock->ClickNumber, 1);

    TapTrigger(*lock, 2); // "1": 100 degrees anticlockwise, 0.5 s out, 0.5 s still, 1/3 s back
    rc.h->StepSeconds(0.25);
    // Arguments the other way round from the digit 5, because this turn raises the angle.
    const float part = Turned(start, DialAngle(*lock));
    EXPECT_GT(part, 5.f) << "the turn runs, it does not jump";
    EXPECT_LT(part, 99.f);
    EXPECT_EQ(TopTip(), "51");
    // 1.45 s after the tap, just past the whole turn of about 1.33 s, so the digit has been
    // compared and refused.
    rc.h->StepSeconds(1.2);
    EXPECT_EQ(TopTip(), WrongNumberTip());
    EXPECT_EQ(lock->ClickNumber, 0);
    EXPECT_EQ(lock->m_MyKey, "");
    EXPECT_FALSE(lock->isMove);
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 2) << "the dial's own reset keeps the press count";

    // Triggers 0, 1, 0 dial 5, 3, 5. Each wait of 3.1 s covers the longest of these turns, the 3 s
    // of the 5.
    for (int i : {0, 1, 0}) {
        TapTrigger(*lock, i);
        rc.h->StepSeconds(3.1);
    }
    EXPECT_TRUE(lock->m_LockOpend) << "after the wrong digit, the number from its start";
}

TEST_F(PhoneLock, APressMidTurnCountsButDialsNothingAndClosingMidTurnStartsTheNextVisitFresh) {
    auto* lock = OpenLock<LockPhoneBase>("LockPhoneBase");
    ASSERT_NE(lock, nullptr);
    const float start = DialAngle(*lock);
    TapTrigger(*lock, 0);
    rc.h->StepSeconds(0.5);
    ClearEffects();
    // Half a second into the 1.5 s way out, so the dial is busy. The count of 2 includes the tap
    // that started the turn.
    TapTrigger(*lock, 1);
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 2);
    EXPECT_EQ(CountEffect("TouchButton"), 1) << "counted and sounded once, not dialled";
    EXPECT_EQ(lock->m_MyKey, "5");

    rc.h->StepSeconds(0.5);
    PopMgr::Instance()->ClosePop(lock);
    EXPECT_FALSE(lock->isMove);
    EXPECT_EQ(lock->m_MyKey, "");
    EXPECT_NEAR(Turned(start, DialAngle(*lock)), 0.f, 0.5f) << "the dial is back at its start at once";
    // The stopped turn had about 2 s left. Stepping 3 s goes past the moment when it would have
    // checked its digit.
    rc.h->StepSeconds(3.0);
    EXPECT_EQ(lock->ClickNumber, 0);
    EXPECT_NE(TopTip(), WrongNumberTip()) << "the stopped turn checks nothing";
    EXPECT_NEAR(Turned(start, DialAngle(*lock)), 0.f, 0.5f);

    Open(*lock);
    for (int i : {0, 1, 0}) {
        TapTrigger(*lock, i);
        rc.h->StepSeconds(3.1);
    }
    EXPECT_TRUE(lock->m_LockOpend);

    // A dial destroyed mid-turn takes its turn with it.
    Restart();
    DataMgr::DeleteData("FxPhone");
    auto* fresh = OpenLock<LockPhoneBase>("LockPhoneBase");
    ASSERT_NE(fresh, nullptr);
    TapTrigger(*fresh, 0);
    rc.h->StepSeconds(0.5);
    PopMgr::Instance()->CloseAllPop();
    engine::GameObject::Destroy(fresh->GetGameObject());
    // Steps past the end the turn would have had, so anything still acting on the destroyed lock
    // could show up in the error log.
    rc.h->StepSeconds(3.0);
    EXPECT_EQ(rc.h->Log().UnexpectedErrors(), std::vector<std::string>());
}

} // namespace

namespace {

// Answers are written as decimals one after the other; the set-up refuses the locks where two
// different press orders would be written alike.
TEST_F(SequenceLock, AnswersThatWouldReadAlikeAreRefusedAtSetUp) {
    auto* sequence = MakeLock<LockSequenceBase>("LockSequenceBase");
    ASSERT_NE(sequence, nullptr);
    // The untouched fixture has no faults, so the one found below comes from the added buttons.
    // With eleven buttons the last index is written 10, the same text as button 1 followed by
    // button 0.
    EXPECT_EQ(sequence->ConfigFaults(), std::vector<std::string>());
    for (int i = 0; i < 5; ++i) {
        sequence->m_Triggers.push_back(sequence->m_Triggers[0]);
    }
    EXPECT_EQ(sequence->ConfigFaults().size(), 1u) << "eleven buttons";

    auto* random = MakeLock<LockRandomSpriteBase>("LockRandomSpriteBase");
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->ConfigFaults(), std::vector<std::string>());
    // The number of buttons to draw is raised along with the list: seven copies on top of buttons
    // 0 to 3 make eleven.
    random->m_MaxCount = 11;
    for (int i = 0; i < 7; ++i) {
        random->m_Triggers.push_back(random->m_Triggers[0]);
    }
    EXPECT_EQ(random->ConfigFaults().size(), 1u);
}

} // namespace
