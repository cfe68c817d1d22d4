// The code-entry locks played by taps on their fixtures on the real root canvas: what each key types,
// the key that opens, the caps, the wrong-entry feedback with its timing and blocked input, the solved
// look after a restart, and locks destroyed while their feedback runs.
#include "LockFixture.h"
#include "engine/ui/Button.h"
#include "puzzles/LockClickBase.h"
#include "puzzles/LockEnglishWordBase.h"
#include "puzzles/LockInputBase.h"
#include "puzzles/LockSpritePassWordBase.h"
#include "puzzles/LockTextPassWordBase.h"
#include "puzzles/PasswordTextLock.h"
#include "shell/DataMgr.h"
#include "ui/TouchGates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using locktest::LockTest;

class CodeLocks : public LockTest {
protected:
    // Taps a named child that need not be among the lock's triggers, such as Delete, Clear or a
    // letter key.
    engine::GameObject* TapPart(const LockBase& lock, const std::string& child) {
        return rc.h->Tap(PathIn(lock, child));
    }
    [[nodiscard]] std::string Text(const LockBase& lock, const std::string& child) const {
        return rc.h->ReadText(PathIn(lock, child));
    }
    // One button that cannot be pressed makes this false. A lock without triggers counts as
    // enabled.
    [[nodiscard]] bool KeysEnabled(const LockBase& lock) const {
        for (const auto& trigger : lock.m_Triggers) {
            if (!trigger->GetComponent<engine::Button>()->Interactable()) {
                return false;
            }
        }
        return true;
    }
    // Counts the recorded chats that match both kind and id, so a test can tell "not yet" from
    // "once".
    [[nodiscard]] int ChatsOf(const std::string& kind, const std::string& id) const {
        int n = 0;
        for (const auto& c : fake->rec.chats) {
            n += c.kind == kind && c.id == id ? 1 : 0;
        }
        return n;
    }
    // Pop-ups are closed before the lock goes, and one frame is stepped so that the next row
    // starts after the destruction has been carried out.
    void Dispose(LockBase* lock) {
        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(lock->GetGameObject());
        rc.h->StepFrames(1);
    }
};

TEST_F(CodeLocks, TheKeypadOpensOnTheRightCodeOnceAndWaitsForConfirmWithoutAutoComplete) {
    struct Row {
        const char* name;
        bool autoComplete;
        std::vector<int> keys;
        int openingPress; // 1-based; 0: stays closed
        const char* display;
    };
    // Key 10 is backspace, 11 clear and 12 confirm. In the second row 10 finds nothing, 1 is
    // typed, 10 removes it, 10 again finds nothing, and 1, 2, 3, 4 then open the lock on press 8.
    // Without autoComplete the entry may grow past four, so a fifth key turns 1234 into the wrong
    // 12345.
    const Row rows[] = {
        {"the fourth right key opens; a later key is not taken", true, {1, 2, 3, 4, 12}, 4, "1234"},
        {"backspace on an empty entry does nothing", true, {10, 1, 10, 10, 1, 2, 3, 4}, 8, "1234"},
        {"clear starts the entry again", true, {1, 2, 11, 1, 2, 3, 4}, 7, "1234"},
        {"without autoComplete the right code waits for confirm", false, {1, 2, 3, 4, 12}, 5, "1234"},
        {"without autoComplete a fifth key makes a wrong full entry", false, {1, 2, 3, 4, 5}, 0, "12345"},
        {"confirm on a short entry does nothing", false, {1, 2, 12}, 0, "12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* lock = MakeLock<LockInputBase>("LockInputBase");
        ASSERT_NE(lock, nullptr);
        // Set between making the lock and Init, so the lock is initialised with the row's value.
        lock->autoComplete = row.autoComplete;
        lock->Init({});
        Open(*lock);
        ClearEffects();
        int openedAt = 0;
        for (size_t p = 0; p < row.keys.size(); ++p) {
            TapTrigger(*lock, row.keys[p]);
            // Keeps the first press after which the lock was open. The loop goes on, so the
            // remaining keys are still tapped on an opened lock.
            if (openedAt == 0 && lock->m_LockOpend) {
                openedAt = static_cast<int>(p) + 1;
            }
        }
        EXPECT_EQ(openedAt, row.openingPress);
        EXPECT_EQ(Text(*lock, "Display"), row.display);
        EXPECT_EQ(Text(*lock, "Slots/S0"), std::string(row.display).substr(0, 1));
        EXPECT_EQ(CountEffect("Unlocking"), row.openingPress ? 1 : 0);
        EXPECT_EQ(Saved("FxKeypad"), row.openingPress != 0);
        if (row.openingPress) {
            // In the first row five keys are tapped but only four are counted, because the lock
            // opened on the fourth.
            EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, row.openingPress) << "keys after opening are dead";
        }
        // The solved state was saved under this name; left in place, it would make the next row's
        // lock start out solved.
        DataMgr::DeleteData("FxKeypad");
        Dispose(lock);
    }
}

TEST_F(CodeLocks, AWrongKeypadCodeFlashesRedThreeTimesWithTheKeysOffThenClears) {
    auto* lock = OpenLock<LockInputBase>("LockInputBase");
    ASSERT_NE(lock, nullptr);
    // Taken before the wrong code, to compare with the colour after the flash.
    const engine::Color plain = rc.h->ReadColor(PathIn(*lock, "Display"));
    for (int key : {1, 2, 3, 5}) {
        TapTrigger(*lock, key);
    }
    // The fourth digit completes 1235, which is wrong, so the keys are off at once while the entry
    // stays visible in red.
    EXPECT_FALSE(KeysEnabled(*lock));
    EXPECT_EQ(Text(*lock, "Display"), "1235");
    EXPECT_EQ(Text(*lock, "Slots/S3"), "5");
    const engine::Color red = rc.h->ReadColor(PathIn(*lock, "Display"));
    EXPECT_FLOAT_EQ(red.r, 1.f);
    EXPECT_FLOAT_EQ(red.g, 0.f);

    // Frame by frame: the alpha dips to 0.5 and starts again from full three times, then the keys
    // come back.
    int restarts = 0;
    float lowest = 1;
    float last = rc.h->ReadAlpha(PathIn(*lock, "Display"));
    double keysBackAt = 0;
    for (int frame = 1; frame <= 60 && keysBackAt == 0; ++frame) {
        rc.h->StepFrames(1);
        // Halfway through the flash a key is tapped. The tap uses up frames of its own, so the
        // counter moves on by two to keep the measured time honest.
        if (frame == 18) {
            TapTrigger(*lock, 7); // a key during the flash is not taken
            frame += 2;
        }
        if (KeysEnabled(*lock)) {
            // At 60 frames a second, 36 frames make the expected 0.6 s. Leaving here means the
            // alpha of the frame that restores the keys is not read.
            keysBackAt = frame / 60.0;
            break;
        }
        const float a = rc.h->ReadAlpha(PathIn(*lock, "Display"));
        lowest = std::min(lowest, a);
        // The alpha falls gradually, so a jump up of more than 0.2 between two frames marks a new
        // dip.
        restarts += a > last + 0.2f ? 1 : 0;
        last = a;
    }
    // Three dips show only two jumps, because the third ends with the keys coming back and the
    // loop stops before reading that frame.
    EXPECT_EQ(restarts, 2);
    EXPECT_NEAR(lowest, 0.5f, 0.05f);
    EXPECT_NEAR(keysBackAt, 0.6, 0.04);
    // Four digits were counted; the 7 tapped during the flash was not.
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 4);
    EXPECT_TRUE(lock->stringList.empty());
    EXPECT_EQ(Text(*lock, "Display"), "");
    EXPECT_EQ(Text(*lock, "Slots/S0"), "");
    const engine::Color back = rc.h->ReadColor(PathIn(*lock, "Display"));
    EXPECT_FLOAT_EQ(back.g, plain.g);
    EXPECT_FLOAT_EQ(back.a, plain.a);

    // And it takes the right code after.
    for (int key : {1, 2, 3, 4}) {
        TapTrigger(*lock, key);
    }
    EXPECT_TRUE(Saved("FxKeypad"));
}

TEST_F(CodeLocks, TypedDigitsAndPicturesStopAtTheirCapAndIndexTenTypesTwoCharacters) {
    struct Row {
        const char* name;
        std::vector<int> keys;
        const char* entry;
        int openingPress;
        std::vector<int> pictureKeys; // the same play for the picture lock's answer "2101"; empty: keys
    };
    // The text lock's answer is 3012, and the cap is four characters. Keys 1, 2 and 10 give "12"
    // plus "10", so "1210". In the last row "301" plus "10" would make five, so key 10 is refused
    // whole and the 2 that follows completes the answer on press 5. The picture lock does the same
    // with 2, 1, 0, 10, 1.
    const Row rows[] = {
        {"the answer opens", {3, 0, 1, 2}, "3012", 4, {2, 1, 0, 1}},
        {"a wrong full entry stays without the blink", {1, 1, 1, 1}, "1111", 0, {}},
        {"a key past the cap is not typed", {1, 1, 1, 1, 2}, "1111", 0, {}},
        {"index 10 types two characters", {1, 2, 10}, "1210", 0, {}},
        {"two characters that would pass the cap are not typed",
         {3, 0, 1, 10, 2},
         "3012",
         5,
         {2, 1, 0, 10, 1}},
    };
    for (const char* family : {"LockTextPassWordBase", "LockSpritePassWordBase"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(family) + ": " + row.name);
            LockBase* lock = MakeLock(family);
            ASSERT_NE(lock, nullptr);
            auto* text = dynamic_cast<LockTextPassWordBase*>(lock);
            auto* pictures = dynamic_cast<LockSpritePassWordBase*>(lock);
            if (text) {
                // With the blink switched off a wrong full entry is not cleared, so it can still
                // be read at the end of the row.
                text->m_IsFlicker = false;
            } else {
                pictures->m_IsFlicker = false;
            }
            // The two families have different answers, so rows that open need their own picture
            // keys. Rows that stay wrong share the text keys, since neither answer is 1111 or
            // 1210.
            const std::vector<int>& keys = pictures && !row.pictureKeys.empty() ? row.pictureKeys : row.keys;
            lock->Init({});
            Open(*lock);
            int openedAt = 0;
            for (size_t p = 0; p < keys.size(); ++p) {
                TapTrigger(*lock, keys[p]);
                if (openedAt == 0 && lock->m_LockOpend) {
                    openedAt = static_cast<int>(p) + 1;
                }
            }
            // Long enough for a picture's fade and for either lock's blink to finish, so an entry
            // wrongly cleared by a blink would be noticed.
            rc.h->StepSeconds(1.1);
            EXPECT_EQ(openedAt, row.openingPress);
            // A key refused at the cap still counts as a touch, unlike a key tapped on an opened
            // or flashing keypad.
            EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, static_cast<int>(keys.size()));
            if (text) {
                EXPECT_EQ(text->m_CorrectKeys, row.entry);
                EXPECT_EQ(Text(*lock, "Entry"), row.entry);
            } else {
                // Rows with keys of their own all end in the picture answer 2101, whatever the
                // row's text entry says.
                EXPECT_EQ(pictures->m_CorrectKeys, row.pictureKeys.empty() ? row.entry : "2101");
            }
            DataMgr::DeleteData(lock->m_OpreationName);
            Dispose(lock);
        }
    }
}

TEST_F(CodeLocks, TypedPicturesFadeInSkipKeysWithoutAPictureAndDeleteTheirLastImage) {
    auto* lock = MakeLock<LockSpritePassWordBase>("LockSpritePassWordBase");
    ASSERT_NE(lock, nullptr);
    lock->m_IsFlicker = false;
    const std::string where = lock->gameObject().Path();
    lock->Init({});
    Open(*lock);
    // Cleared after opening, so the count further down sees only what the key presses log.
    rc.h->Log().Clear();
    TapTrigger(*lock, 2);
    TapTrigger(*lock, 1);
    rc.h->StepSeconds(0.5);
    EXPECT_EQ(rc.h->ReadSpriteName(PathIn(*lock, "Shown/P0")), "DialStar");
    EXPECT_EQ(rc.h->ReadSpriteName(PathIn(*lock, "Shown/P1")), "DialSun");
    // Half a second into a one-second fade the alpha should be near the middle; the wide bounds
    // leave room for the frames the tap takes.
    const float fading = rc.h->ReadAlpha(PathIn(*lock, "Shown/P1"));
    EXPECT_GT(fading, 0.2f);
    EXPECT_LT(fading, 0.9f) << "a picture fades in over a second";
    rc.h->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(PathIn(*lock, "Shown/P1")), 1.f);

    TapPart(*lock, "Delete");
    // Delete drops the last character and hides the image that belongs to it, while the first
    // picture stays fully visible.
    EXPECT_EQ(lock->m_CorrectKeys, "2");
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(PathIn(*lock, "Shown/P1")), 0.f);
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(PathIn(*lock, "Shown/P0")), 1.f);

    // Keys 10 and 3 have no picture: typed, left out of the pictures, said once.
    TapTrigger(*lock, 10);
    TapTrigger(*lock, 3);
    // "2" followed by "10" and "3" fills the entry with the wrong code 2103. It stays because the
    // blink is off.
    EXPECT_EQ(lock->m_CorrectKeys, "2103");
    // Two keys lacked a picture, yet only one log line starts with this lock's path.
    EXPECT_EQ(rc.h->Log().Count(where + ": "), 1);
    EXPECT_EQ(rc.h->ReadSpriteName(PathIn(*lock, "Shown/P1")), "DialSun") << "unchanged";
    TapPart(*lock, "Clear");
    EXPECT_EQ(lock->m_CorrectKeys, "");
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(PathIn(*lock, "Shown/P0")), 0.f);
}

TEST_F(CodeLocks, AWrongTypedTextBlinksForPointNineSecondsWithTouchesBlockedThenClears) {
    auto* lock = OpenLock<LockTextPassWordBase>("LockTextPassWordBase");
    ASSERT_NE(lock, nullptr);
    ClearEffects();
    // 1111 fills the entry with a wrong code. The error effect plays once and the global touch
    // gate closes at once.
    for (int key : {1, 1, 1, 1}) {
        TapTrigger(*lock, key);
    }
    EXPECT_EQ(CountEffect("Error"), 1);
    EXPECT_FALSE(TouchGates::CanTouch());
    EXPECT_TRUE(rc.h->ReadActive(PathIn(*lock, "Entry")));
    // The entry is hidden at this sample, shown again 0.3 s later, and cleared with touches free
    // again after another 0.25 s. The three samples together bracket the 0.9 s blink.
    rc.h->StepSeconds(0.4);
    EXPECT_FALSE(rc.h->ReadActive(PathIn(*lock, "Entry")));
    TapTrigger(*lock, 2); // blocked
    rc.h->StepSeconds(0.3);
    EXPECT_TRUE(rc.h->ReadActive(PathIn(*lock, "Entry")));
    EXPECT_EQ(lock->m_CorrectKeys, "1111");
    EXPECT_FALSE(TouchGates::CanTouch());
    rc.h->StepSeconds(0.25);
    EXPECT_TRUE(TouchGates::CanTouch());
    EXPECT_EQ(lock->m_CorrectKeys, "");
    EXPECT_EQ(Text(*lock, "Entry"), "");
    // Only the four digits that made the wrong entry count; the blocked tap did not reach the
    // lock.
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 4);

    // Delete and clear; a half-typed entry survives the reset button.
    TapTrigger(*lock, 3);
    TapTrigger(*lock, 0);
    TapTrigger(*lock, 1);
    // 3, 0, 1 loses its last digit and leaves 30, a half-typed entry for the reset below.
    TapPart(*lock, "Delete");
    EXPECT_EQ(Text(*lock, "Entry"), "30");
    rc.root->ShowResetBtn([lock] { lock->LockReset(); });
    rc.h->Tap(std::string(vktest::kRegion) + "ResetButton");
    EXPECT_EQ(lock->m_CorrectKeys, "30");
    // LockReset puts the touch count back to zero but leaves the typed text alone.
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0);
    TapPart(*lock, "Clear");
    EXPECT_EQ(Text(*lock, "Entry"), "");
}

TEST_F(CodeLocks, AWrongPictureCodeBlinksForPointSixSecondsThenClearsAndPlaysItsUnsavedDialogue) {
    auto* lock = OpenLock<LockSpritePassWordBase>("LockSpritePassWordBase");
    ASSERT_NE(lock, nullptr);
    ClearEffects();
    // 0000 is a full entry that differs from the answer 2101, so the fourth key starts the blink.
    for (int key : {0, 0, 0, 0}) {
        TapTrigger(*lock, key);
    }
    EXPECT_EQ(CountEffect("Error"), 1);
    EXPECT_FALSE(TouchGates::CanTouch());
    EXPECT_TRUE(rc.h->ReadActive(PathIn(*lock, "Wrong")));
    // The samples fall about 0.25, 0.45 and 0.65 s after the last key: image hidden, image back
    // with touches still blocked, blink over. The dialogue must be absent at the second sample and
    // present once at the third.
    rc.h->StepSeconds(0.25);
    EXPECT_FALSE(rc.h->ReadActive(PathIn(*lock, "Wrong")));
    rc.h->StepSeconds(0.2);
    EXPECT_TRUE(rc.h->ReadActive(PathIn(*lock, "Wrong")));
    EXPECT_EQ(ChatsOf("StartChatNoSave", "FxWrongPictures"), 0) << "not before the blink ends";
    EXPECT_FALSE(TouchGates::CanTouch());
    rc.h->StepSeconds(0.2);
    EXPECT_TRUE(TouchGates::CanTouch());
    EXPECT_EQ(ChatsOf("StartChatNoSave", "FxWrongPictures"), 1);
    EXPECT_TRUE(rc.h->ReadActive(PathIn(*lock, "Wrong"))) << "the blink image stays shown";
    EXPECT_EQ(lock->m_CorrectKeys, "");
    // Clearing the entry also makes all four typed pictures invisible.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(rc.h->ReadAlpha(PathIn(*lock, "Shown/P" + std::to_string(i))), 0.f);
    }
}

TEST_F(CodeLocks, StringKeysOpenInAnyCaseStopAtTheCapAndOnlyTheEnglishLockGatesDeleteAndClear) {
    struct Row {
        const char* name;
        std::vector<int> keys; // the fixture's keys: d O g G X OG
        const char* entry;
        bool opens;
    };
    // The answer is three letters and case is ignored, so "dOG" opens a lock whose solution reads
    // "Dog". X and OG fill "XOG", after which the d is refused. After "XX" the two letters of OG
    // would make four, so neither is typed.
    const Row rows[] = {
        {"mixed case opens", {0, 1, 3}, "dOG", true},
        {"a key of two letters", {0, 5}, "dOG", true},
        {"a key past the cap is not typed", {4, 5, 0}, "XOG", false},
        {"two letters that would pass the cap are not typed", {4, 4, 5}, "XX", false},
    };
    for (const char* family : {"PasswordTextLock", "LockEnglishWordBase"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(family) + ": " + row.name);
            auto* lock = OpenLock<PasswordTextLock>(family);
            ASSERT_NE(lock, nullptr);
            ClearEffects();
            for (int key : row.keys) {
                TapPart(*lock, "Key" + std::to_string(key));
            }
            EXPECT_EQ(lock->m_CorrectKeys, row.entry);
            EXPECT_EQ(Text(*lock, "Entry"), row.entry);
            EXPECT_EQ(lock->m_LockOpend, row.opens);
            // The effect plays for every tap, including those refused at the cap.
            EXPECT_EQ(CountEffect("TouchButton"), static_cast<int>(row.keys.size()));
            EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0) << "string keys are not counted";
            DataMgr::DeleteData(lock->m_OpreationName);
            Dispose(lock);
        }

        SCOPED_TRACE(std::string(family) + ": delete and clear while presses are refused");
        const bool english = std::string(family) == "LockEnglishWordBase";
        auto* lock = OpenLock<PasswordTextLock>(family);
        ASSERT_NE(lock, nullptr);
        // Two letters go in before the gate is set, so Delete and Clear have something to remove.
        TapPart(*lock, "Key4");
        TapPart(*lock, "Key4");
        // From here on a press is refused and answered with the tip named on the next line.
        lock->m_completeLastOpreationNameTouch = "FxPowerOn";
        lock->m_TouchFailTipsId = "FxNoPower";
        ClearEffects();
        TapPart(*lock, "Key0");
        EXPECT_EQ(lock->m_CorrectKeys, "XX") << "a key asks the gate in both";
        // Even the refused key plays its effect, so the effect alone does not show that a letter
        // was accepted.
        EXPECT_EQ(CountEffect("TouchButton"), 1);
        TapPart(*lock, "Delete");
        // The English lock asks the gate for Delete and Clear too, so XX survives both.
        // PasswordTextLock does not ask: Delete leaves X and Clear empties the entry.
        EXPECT_EQ(lock->m_CorrectKeys, english ? "XX" : "X");
        // The English lock's Delete plays the touch effect although it is refused;
        // PasswordTextLock's Delete removes a letter without one.
        EXPECT_EQ(CountEffect("TouchButton"), english ? 2 : 1);
        TapPart(*lock, "Clear");
        EXPECT_EQ(lock->m_CorrectKeys, english ? "XX" : "");
        EXPECT_EQ(Text(*lock, "Entry"), lock->m_CorrectKeys);
        EXPECT_EQ(TopTip(), "FxNoPower");
        Dispose(lock);
    }
}

TEST_F(CodeLocks, AWrongPressOrderFlashesTheTriggersBlackAndUntouchableForPointFourSeconds) {
    auto* lock = OpenLock<LockClickBase>("LockClickBase");
    ASSERT_NE(lock, nullptr);
    // The right order is 0, 2, 1, so the second press is already wrong. The lock still holds "01"
    // and judges the order only when the third press makes it full.
    for (int i : {0, 1}) {
        TapTrigger(*lock, i);
    }
    EXPECT_EQ(lock->m_MyKey, "01");
    TapTrigger(*lock, 2);
    EXPECT_EQ(lock->m_MyKey, "");
    EXPECT_FALSE(lock->m_LockOpend);
    // A trigger that is no raycast target lets the tap pass through, which is why the next tap is
    // not counted and the total stays at three.
    EXPECT_FALSE(rc.h->ReadRaycastTarget(PathIn(*lock, "T0")));
    TapTrigger(*lock, 0); // falls on the close-up behind
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 3);

    // Frame by frame: black, back, black, back, then touchable again about 0.4 s after the press.
    int blacks = 0;
    bool wasBlack = false;
    double backAt = 0;
    // Starts at 3 to allow for the frames already used by the tap above, so that backAt measures
    // from the wrong press.
    for (int frame = 3; frame <= 40 && backAt == 0; ++frame) {
        rc.h->StepFrames(1);
        const bool black = rc.h->ReadColor(PathIn(*lock, "T1")).r < 0.01f;
        // Counts changes into black rather than black frames, so the length of each flash does not
        // matter.
        blacks += black && !wasBlack ? 1 : 0;
        wasBlack = black;
        if (rc.h->ReadRaycastTarget(PathIn(*lock, "T1"))) {
            backAt = frame / 60.0;
        }
    }
    EXPECT_EQ(blacks, 2);
    EXPECT_NEAR(backAt, 0.4, 0.05);
    for (const char* t : {"T0", "T1", "T2"}) {
        EXPECT_TRUE(rc.h->ReadRaycastTarget(PathIn(*lock, t))) << t;
        // The triggers must return to their own tint of 0.8, not to full white.
        EXPECT_NEAR(rc.h->ReadColor(PathIn(*lock, t)).r, 0.8f, 0.001f) << t;
    }
    // After the flash the lock takes a fresh attempt, and the right order opens and saves it.
    for (int i : {0, 2, 1}) {
        TapTrigger(*lock, i);
    }
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxOrder"));
}

TEST_F(CodeLocks, AfterARestartASolvedCodeLockShowsItsAnswerAndBindsNothing) {
    const char* families[] = {"LockInputBase",    "LockTextPassWordBase", "LockSpritePassWordBase",
                              "PasswordTextLock", "LockEnglishWordBase",  "LockClickBase"};
    // The locks are made here only to learn the names they save under. Each is marked as done and
    // destroyed, so after the restart the saved data is the only trace of a solution.
    for (const char* family : families) {
        LockBase* lock = MakeLock(family);
        ASSERT_NE(lock, nullptr);
        DataMgr::SaveDo(lock->m_OpreationName);
        engine::GameObject::Destroy(lock->GetGameObject());
    }
    Restart();
    for (const char* family : families) {
        SCOPED_TRACE(family);
        LockBase* lock = OpenLock(family);
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->m_LockOpend);
        for (size_t i = 0; i < lock->m_Triggers.size(); ++i) {
            // A solved lock is dead in three ways: no click listener, no raycast target, and no
            // count when its triggers are tapped.
            EXPECT_EQ(lock->m_Triggers[i]->GetComponent<engine::Button>()->onClick.ListenerCount(), 0u);
            EXPECT_FALSE(lock->m_Triggers[i]->RaycastTarget());
            TapTrigger(*lock, static_cast<int>(i));
        }
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0);
        if (auto* text = dynamic_cast<LockTextPassWordBase*>(lock)) {
            // The answer is put back into the entry field of the lock, though the visible text is
            // not rewritten.
            EXPECT_EQ(text->m_CorrectKeys, "3012");
            EXPECT_EQ(Text(*lock, "Entry"), "") << "the text stays as the template has it";
        }
        if (dynamic_cast<LockSpritePassWordBase*>(lock)) {
            // These are the pictures of the answer 2101 in order: 2 is DialStar, 1 is DialSun and
            // 0 is DialMoon. They are fully visible at once, with no fade.
            const char* shown[] = {"DialStar", "DialSun", "DialMoon", "DialSun"};
            for (int i = 0; i < 4; ++i) {
                const std::string image = PathIn(*lock, "Shown/P" + std::to_string(i));
                EXPECT_EQ(rc.h->ReadSpriteName(image), shown[i]);
                EXPECT_FLOAT_EQ(rc.h->ReadAlpha(image), 1.f);
            }
        }
        if (dynamic_cast<PasswordTextLock*>(lock)) {
            EXPECT_EQ(Text(*lock, "Entry"), "Dog");
        }
        Dispose(lock);
    }
}

TEST_F(CodeLocks, ALockDestroyedWhileItsWrongEntryFeedbackRunsLeavesTouchesFree) {
    struct Row {
        const char* family;
        std::vector<int> keys;
        double destroyAfter;
    };
    // Each delay falls inside that lock's feedback: 0.3 of 0.6 s for the keypad and the pictures,
    // 0.45 of 0.9 s for the text, 0.2 of 0.4 s for the press order. The feedback is therefore cut
    // off partway.
    const Row rows[] = {
        {"LockInputBase", {1, 2, 3, 5}, 0.3},
        {"LockTextPassWordBase", {1, 1, 1, 1}, 0.45},
        {"LockSpritePassWordBase", {0, 0, 0, 0}, 0.3},
        {"LockClickBase", {1, 0, 2}, 0.2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.family);
        LockBase* lock = OpenLock(row.family);
        ASSERT_NE(lock, nullptr);
        for (int key : row.keys) {
            TapTrigger(*lock, key);
        }
        rc.h->StepSeconds(row.destroyAfter);
        Dispose(lock);
        // One second outlasts the longest feedback, so anything still scheduled for the destroyed
        // lock would have run by now.
        rc.h->StepSeconds(1.0);
        EXPECT_TRUE(TouchGates::CanTouch());
        // The picture lock's dialogue belongs to the end of its blink, so destroying it midway
        // must keep the dialogue from starting.
        EXPECT_EQ(ChatsOf("StartChatNoSave", "FxWrongPictures"), 0);
    }
}

} // namespace
