// The puzzle base on the real root canvas: the press gate and limit, the opening (keys, items, sounds,
// the solved look and the close a second later), the failure blink, the skip through the real skip
// button, and locks that go away while their delays run.
#include "puzzles/LockBase.h"

#include "LockFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "ui/PopBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using locktest::LockTest;

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
// `std::count` returns a signed difference type; the cast lets the result be compared with the
// plain `int` expectations in the case tables.
int Count(const std::vector<std::string>& list, const std::string& name) {
    return static_cast<int>(std::count(list.begin(), list.end(), name));
}

// Follows one lock through two sessions. What the first half saves, the operation key and the bag
// holding "A", is what the second half loads after `Restart`, so the order of the two halves
// matters.
TEST_F(LockTest, APlayedLockRefusesPastItsLimitOpensOnceClosesItselfAndLoadsSolved) {
    GameDataManager::SaveGetBagData("B");
    LockBase* lock = OpenLock("LockBase");
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->m_LockOpend);

    // Limit 3 while "FxClueRead" is not done: three presses count, the fourth is refused with the
    // default refusal dialogue, replayed on every refused press.
    ClearEffects();
    for (int i = 0; i < 3; ++i) {
        TapTrigger(*lock, i);
    }
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 3);
    EXPECT_EQ(Count(Effects(), "TouchButton"), 3);
    EXPECT_TRUE(ChatIds().empty());
    TapTrigger(*lock, 0);
    TapTrigger(*lock, 1);
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 3);
    EXPECT_EQ(ChatIds(), (std::vector<std::string>{"D1_001", "D1_001"}));
    // Five clicks are the three accepted presses plus the two refused ones, counted since
    // `ClearEffects`. The click sound therefore does not tell whether the gate let a press
    // through; the touch count does.
    EXPECT_EQ(Count(Effects(), "TouchButton"), 5) << "a refused press still clicks";

    // The reset button of the pop layer starts the count again.
    rc.root->ShowResetBtn([lock] { lock->LockReset(); });
    rc.h->Tap(std::string(vktest::kRegion) + "ResetButton");
    for (int i = 0; i < 3; ++i) {
        TapTrigger(*lock, i);
    }
    // A count of 3 and not 6 shows that the reset put it back to zero, and the dialogue list still
    // at two entries shows that none of the three new presses was refused.
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 3);
    EXPECT_EQ(ChatIds().size(), 2u);

    // Opening: keys and items at once, triggers dead, every skip and reset control hidden, the sound.
    rc.root->ShowSkipBtn(30, lock->SkipAction());
    // Both buttons are put up again just before opening, so that finding them inactive afterwards
    // is the work of `LockOpen`.
    rc.root->ShowResetBtn([lock] { lock->LockReset(); });
    ClearEffects();
    lock->LockOpen();
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxLock"));
    EXPECT_TRUE(Saved("FxLockDoor"));
    EXPECT_TRUE(Saved("FxLockHint"));
    EXPECT_FALSE(Saved("FxLockUseSkip"));
    // The bag held "B" from the start of the test. Opening takes that item out and puts "A" in, so
    // the file holds the gift alone.
    EXPECT_EQ(BagFile(), (std::vector<std::string>{"A"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(rc.h->ReadRaycastTarget(PathIn(*lock, "T" + std::to_string(i))));
    }
    for (const char* call :
         {"controls.HideSkipBtn()", "controls.HideReset()", "controls.HideGamesArePlayed()"}) {
        EXPECT_TRUE(fake->rec.Has(call)) << call;
    }
    EXPECT_FALSE(rc.h->ReadActive(std::string(vktest::kRegion) + "SkipButton"));
    EXPECT_FALSE(rc.h->ReadActive(std::string(vktest::kRegion) + "ResetButton"));
    EXPECT_EQ(Effects(), (std::vector<std::string>{"Unlocking"}));
    TapTrigger(*lock, 1);
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 3) << "a press after opening reached the lock";

    // The solved look and the close come a second later, with the second sound.
    rc.h->StepSeconds(0.8);
    EXPECT_TRUE(lock->m_IsOpen);
    EXPECT_FALSE(Has(Effects(), "OpenBox"));
    const std::string shackle = PathIn(*lock, "Shackle");
    const std::string openShackle = PathIn(*lock, "OpenShackle");
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(shackle), 1.f);
    rc.h->StepSeconds(0.3);
    EXPECT_TRUE(Has(Effects(), "OpenBox"));
    EXPECT_FALSE(lock->m_IsOpen);
    EXPECT_TRUE(PopMgr::Instance()->OpenedPops().empty());
    // The shackle was still fully visible at 0.83 s, so the images change after the delay. This
    // wait takes the clock to about 2.2 s, by when both have reached their final alpha, although
    // the pop has already closed.
    rc.h->StepSeconds(1.1);
    EXPECT_FLOAT_EQ(lock->m_HideImages[0]->GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(lock->m_ShowImages[0]->GetColor().a, 1.f);

    // After a restart the lock loads solved: solved look at once, nothing bound, nothing played or given.
    Restart();
    lock = OpenLock("LockBase");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_FALSE(lock->CanOpen());
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(PathIn(*lock, "Shackle")), 0.f);
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(PathIn(*lock, "OpenShackle")), 1.f);
    ClearEffects();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(rc.h->ReadRaycastTarget(PathIn(*lock, "T" + std::to_string(i))));
        lock->m_Triggers[i]->SetRaycastTarget(true); // even where a press lands, no listener is there
        TapTrigger(*lock, i);
    }
    // Opening a lock that loaded solved must do nothing. The wait runs past the one-second delay
    // so that a late sound or close would show up too, and the single "A" in the bag proves the
    // gift was not given twice.
    lock->LockOpen();
    rc.h->StepSeconds(1.2);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0);
    EXPECT_EQ(BagFile(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(lock->m_IsOpen) << "a lock that loads solved does not close itself";
}

// One setting of the gate and what five presses give. The limit binds while `maxTouch` is above
// zero and a key in `restriction` is still undone; `precondition` refuses from the first press
// until its keys are done. Both hold comma-separated keys.
struct GateCase {
    const char* name;
    int maxTouch;
    const char* restriction;
    const char* precondition;
    const char* chatId;
    const char* tipId;
    std::vector<const char*> done; // keys saved before the presses
    int accepted;                  // of five presses
    std::vector<std::string> chats;
    const char* tip; // shown by the last press; "" for none
};

TEST_F(LockTest, ThePressGateAcceptsAndRefusesAsItsKeysAndLimitSay) {
    // In "restriction half done" the limit is 2 and FxClue2 is missing, so presses one and two
    // count and the other three each play D1_001, the default used when `chatId` is empty. In
    // "FxA,,FxB" the empty entry is not treated as an undone key: with FxA and FxB saved, five
    // presses pass.
    const GateCase cases[] = {
        {"no limit", 0, "FxClueRead", "", "", "", {}, 5, {}, ""},
        {"empty restriction", 2, "", "", "", "", {}, 5, {}, ""},
        {"restriction keys done", 2, "FxClueRead,FxClue2", "", "", "", {"FxClueRead", "FxClue2"}, 5, {}, ""},
        {"restriction half done",
         2,
         "FxClueRead,FxClue2",
         "",
         "",
         "",
         {"FxClueRead"},
         2,
         {"D1_001", "D1_001", "D1_001"},
         ""},
        {"precondition with an empty entry, half done",
         0,
         "",
         "FxA,,FxB",
         "FxNotYet",
         "",
         {"FxA"},
         0,
         std::vector<std::string>(5, "FxNotYet"),
         ""},
        {"precondition with an empty entry, done",
         0,
         "",
         "FxA,,FxB",
         "FxNotYet",
         "",
         {"FxA", "FxB"},
         5,
         {},
         ""},
        // The refusal dialogue was seen and is saved: the tip shows instead.
        {"seen refusal shows the tip", 0, "", "FxA", "FxSeen", "630", {"FxSeen"}, 0, {}, "630"},
        {"seen refusal without a tip shows nothing", 0, "", "FxA", "FxSeen", "", {"FxSeen"}, 0, {}, ""},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        LockBase* lock = MakeLock("LockBase");
        ASSERT_NE(lock, nullptr);
        lock->m_TouchNumber.m_MaxTouchCount = c.maxTouch;
        lock->m_TouchNumber.m_RestrictionName = c.restriction;
        lock->m_completeLastOpreationNameTouch = c.precondition;
        lock->m_TouchFailChatId = c.chatId;
        lock->m_TouchFailTipsId = c.tipId;
        // With this flag a refusal dialogue whose id is already saved is not played again. FxSeen
        // is in `done`, so it gives way to the tip, while FxNotYet is not and plays on each of the
        // five presses.
        lock->m_TouchFailedChatIsSave = true;
        for (const char* key : c.done) {
            DataMgr::SaveDo(key);
        }
        lock->Init({});
        Open(*lock);
        // The tip and the recorded dialogues outlive a case, so both are cleared before the
        // presses; otherwise a tip from the case before could satisfy or spoil the check on
        // `TopTip`.
        rc.root->HideTopText();
        fake->rec.chats.clear();
        // The five presses land on triggers 0, 1, 2, 0 and 1. They share one count, so the limit
        // belongs to the lock and not to a single trigger.
        for (int press = 0; press < 5; ++press) {
            TapTrigger(*lock, press % 3);
        }
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, c.accepted);
        EXPECT_EQ(ChatIds(), c.chats);
        // Comparing with a `std::string` compares the text; two `const char*` values would compare
        // as pointers.
        EXPECT_EQ(TopTip(), c.tip == std::string() ? "" : LanguageManager::GetText(c.tip));

        PopMgr::Instance()->ClosePop(lock);
        engine::GameObject::Destroy(lock->GetGameObject());
        // Saved keys are shared between cases. If FxClue2 stayed behind from "restriction keys
        // done", the half-done case after it would find both keys saved and accept five presses
        // instead of two.
        for (const char* key : c.done) {
            DataMgr::DeleteData(key);
        }
        rc.h->StepFrames(1);
    }
}

// A lock whose lights a blink switches, recorded with the time they switched.
class BlinkProbeLock : public LockBase {
public:
    // Appends to a list instead of keeping the last state, so an extra or missing switch shows as
    // a wrong length. The base method is not called, so the probe changes no real lights.
    void SetLightActive(bool isActive) override { lights.push_back(isActive); }
    std::vector<bool> lights;
};

TEST_F(LockTest, TheFailureBlinkBlocksTouchesForItsWholeLengthAndCallsBackBeforeLettingThemIn) {
    LockBase* lock = OpenLock("LockBase");
    ASSERT_NE(lock, nullptr);
    // The probe is a second lock component on the same object and runs the blink, while presses
    // are still counted on `lock`. The triggers are handed over by hand because the test does not
    // call `Init` on the probe.
    auto* probe = lock->gameObject().AddComponent<BlinkProbeLock>();
    probe->m_Triggers = lock->m_Triggers;
    bool calledBack = false;
    // Starts as true so that the final check fails if the callback never runs, not just if it runs
    // too late.
    bool touchesWhenCalled = true;
    ClearEffects();
    probe->FlickerAction([&] {
        calledBack = true;
        touchesWhenCalled = TouchGates::CanTouch();
    });
    EXPECT_EQ(Effects(), (std::vector<std::string>{"Error"}));

    struct Moment {
        double at; // seconds since the blink started
        std::vector<bool> lights;
        bool canTouch;
        bool calledBack;
    };
    // The lists are cumulative: lights on by 0.1 s, off by 0.4 s, on again by 0.7 s, then no
    // further switch. Touches stay blocked after the last switch, until some point between 0.85 s
    // and 1.0 s, which is why 0.85 has a row of its own.
    const Moment moments[] = {
        {0.1, {true}, false, false},
        {0.4, {true, false}, false, false},
        {0.7, {true, false, true}, false, false},
        {0.85, {true, false, true}, false, false},
        {1.0, {true, false, true}, true, true},
    };
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        rc.h->StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(probe->lights, m.lights);
        EXPECT_EQ(TouchGates::CanTouch(), m.canTouch);
        EXPECT_EQ(calledBack, m.calledBack);
        if (!m.canTouch) {
            const int before = lock->m_TouchNumber.m_TouchCount;
            TapTrigger(*lock, 0);
            // The table holds absolute times but `StepSeconds` takes a length, so the time a tap
            // uses must be added here. Left out, the three taps before the 0.85 s row would push
            // that check to about 0.95 s.
            now += 2.0 / 60; // a tap is two frames
            EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, before) << "a press got through the blink";
        }
    }
    EXPECT_FALSE(touchesWhenCalled) << "the callback ran after touches came back";
    TapTrigger(*lock, 0);
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 1);
}

// `opens` counts the calls made by the test itself; a call made from inside a callback comes on
// top of it.
struct OpenTwiceCase {
    const char* name;
    bool solvedBeforeLoad;
    bool reenterBefore;   // the before-callback opens again
    bool reenterComplete; // the complete-callback opens again
    int opens;            // direct LockOpen calls
    int itemsA;           // "A" in the bag afterwards
    int unlockingSounds;
};

TEST_F(LockTest, OpeningRunsOnceHoweverOftenAndFromWhereverItIsCalled) {
    const OpenTwiceCase cases[] = {
        {"twice", false, false, false, 2, 1, 1},
        {"again from the before-callback", false, true, false, 1, 1, 1},
        {"again from the complete-callback", false, false, true, 1, 1, 1},
        {"solved at load", true, false, false, 2, 0, 0},
    };
    for (const OpenTwiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        LockBase* lock = MakeLock("LockBase");
        ASSERT_NE(lock, nullptr);
        if (c.solvedBeforeLoad) {
            DataMgr::SaveDo("FxLock");
        }
        int callbacks = 0;
        // Both listeners hold `c` and `callbacks` by reference, so the lock must be destroyed
        // before this pass of the loop ends. A repeated opening would raise the count: one opening
        // gives two callbacks, one before and one on completion, and a lock solved at load gives
        // none.
        lock->m_CompleteBeforeCall.m_CallBackEvent.AddListener(std::function<void()>([&, lock] {
            ++callbacks;
            if (c.reenterBefore) {
                lock->LockOpen();
            }
        }));
        lock->m_CompleteCall.m_CallBackEvent.AddListener(std::function<void()>([&, lock] {
            ++callbacks;
            if (c.reenterComplete) {
                lock->LockOpen();
            }
        }));
        lock->Init({});
        Open(*lock);
        ClearEffects();
        for (int i = 0; i < c.opens; ++i) {
            lock->LockOpen();
        }
        rc.h->StepSeconds(1.2);
        EXPECT_EQ(Count(BagFile(), "A"), c.itemsA);
        EXPECT_EQ(CountEffect("Unlocking"), c.unlockingSounds);
        EXPECT_EQ(CountEffect("OpenBox"), c.unlockingSounds);
        EXPECT_EQ(callbacks, 2 * c.unlockingSounds);

        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(lock->GetGameObject());
        DataMgr::DeleteData("FxLock");
        GameDataManager::ClearBagData();
        rc.h->StepFrames(1);
    }
}

// The bag file must end up the same with and without the bag window; only the route differs. "C"
// stays in front because nothing removes it, "B" goes, and the duplicate "A" is given twice. An
// unknown gift is logged and skipped, and deleting an item that is not in the bag changes nothing.
TEST_F(LockTest, ItemsGoThroughTheBagWindowOrStraightToTheBagFileWithoutOne) {
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "bag window" : "no bag window");
        GameDataManager::ClearBagData();
        GameDataManager::SaveGetBagData("C");
        GameDataManager::SaveGetBagData("B");
        fake->rec.bagExists = window;
        fake->rec.calls.clear();
        LockBase* lock = MakeLock("LockBase");
        ASSERT_NE(lock, nullptr);
        lock->m_GetItemNames = {"A", "NoSuchItem", "A"};
        lock->m_DeleteItemNames = {"NotInBag", "B"};
        lock->Init({});
        lock->LockOpen();
        EXPECT_EQ(BagFile(), (std::vector<std::string>{"C", "A", "A"}));
        EXPECT_EQ(fake->rec.Has("bag.GetItem(A)"), window);
        EXPECT_FALSE(fake->rec.Has("bag.GetItem(NoSuchItem)"));
        EXPECT_TRUE(rc.h->Log().Contains("没有对应要获得的道具:NoSuchItem"));
        EXPECT_TRUE(lock->m_LockOpend) << "an unknown gift stops nothing";
        engine::GameObject::Destroy(lock->GetGameObject());
        // With this key left saved, the lock of the second pass would load solved and hand out
        // nothing.
        DataMgr::DeleteData("FxLock");
        rc.h->StepFrames(1);
    }
}

struct SkipCase {
    const char* name;
    int gold;
    bool preconditionDone;
    bool openedBefore;
    bool opens;
    int goldAfter;
    bool goldShortDialog;
};

// The price is 30: 100 gold becomes 70 when the lock opens, and 20 gold brings up the shortage
// dialogue and stays 20. When the lock refuses to open, the gold is untouched and no use of the
// skip is saved.
TEST_F(LockTest, TheSkipButtonChargesOnlyForALockItOpens) {
    const SkipCase cases[] = {
        {"opens", 100, true, false, true, 70, false},
        {"opening key not done", 100, false, false, false, 100, false},
        {"already open", 100, true, true, false, 100, false},
        {"too little gold", 20, true, false, false, 20, true},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataManager::SetGold(c.gold);
        fake->rec.calls.clear();
        LockBase* lock = MakeLock("LockBase");
        ASSERT_NE(lock, nullptr);
        lock->m_completeLastOpreationNameComplete = "FxPowerOn";
        if (c.preconditionDone) {
            DataMgr::SaveDo("FxPowerOn");
        }
        lock->Init({});
        Open(*lock);
        if (c.openedBefore) {
            lock->LockOpen();
            DataMgr::DeleteData("FxLock"); // the key alone does not make a second opening
        }
        // The button is shown after the optional opening above because `LockOpen` hides it; the
        // other way round there would be nothing to tap in the "already open" case.
        rc.root->ShowSkipBtn(30, lock->SkipAction());
        rc.h->Tap(std::string(vktest::kRegion) + "SkipButton");
        EXPECT_EQ(GameDataManager::Gold(), c.goldAfter);
        EXPECT_EQ(Saved("FxLockUseSkip"), c.opens);
        EXPECT_EQ(lock->IsSkip(), c.opens);
        EXPECT_EQ(Saved("FxLock"), c.opens);
        EXPECT_EQ(fake->rec.Has("confirm.ShowGoldNotEnough()"), c.goldShortDialog);
        EXPECT_EQ(rc.h->ReadActive(std::string(vktest::kRegion) + "SkipButton"), !c.opens)
            << "the button goes only with an opening";

        // The button stays up in the cases that do not open, and its action belongs to this lock,
        // so it is taken down before the lock is destroyed.
        rc.root->HideSkipBtn();
        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(lock->GetGameObject());
        for (const char* key : {"FxPowerOn", "FxLock", "FxLockUseSkip"}) {
            DataMgr::DeleteData(key);
        }
        rc.h->StepFrames(1);
    }
}

// A plain close-up that stays open under or after a lock.
PopBase* OtherPop(engine::testing::Harness& h) {
    engine::GameObject* go = engine::GameObject::Create("OtherPop", nullptr, true);
    go->rectTransform()->SetSizeDelta({500, 300});
    go->AddComponent<engine::Image>();
    auto* pop = go->AddComponent<PopBase>();
    pop->m_IsMoveScene = false;
    pop->Init({});
    PopMgr::Instance()->OpenPop(pop);
    h.StepFrames(1);
    return pop;
}

// Searches the open pops by name instead of holding the pointer from `OtherPop`, so it can be
// asked without knowing whether that pop is still there.
bool OtherPopOpen() {
    auto open = PopMgr::Instance()->OpenedPops();
    return std::any_of(open.begin(), open.end(),
                       [](PopBase* p) { return p->gameObject().Name() == "OtherPop"; });
}

// The delayed close must act on its own lock or not at all. In the two destroyed cases the other
// pop is already open when the lock goes; in the third the lock is closed but still exists, and
// the other pop opens in its place while the delay runs.
TEST_F(LockTest, ALockThatGoesAwayWhileItOpensClosesNoOtherPop) {
    enum class Away { Destroyed, DestroyedBagPop, ClosedThenOtherOpens };
    for (Away away : {Away::Destroyed, Away::DestroyedBagPop, Away::ClosedThenOtherOpens}) {
        SCOPED_TRACE(static_cast<int>(away));
        if (away != Away::ClosedThenOtherOpens) {
            OtherPop(*rc.h);
        }
        LockBase* lock = MakeLock("LockBase");
        ASSERT_NE(lock, nullptr);
        lock->m_IsBagPop = away == Away::DestroyedBagPop;
        lock->Init({});
        Open(*lock);
        fake->rec.calls.clear();
        lock->LockOpen();
        // Half a second is inside the one-second delay, so the lock goes away with its close still
        // pending. The later step brings the clock to at least 1.5 s, past the moment when that
        // close would come.
        rc.h->StepSeconds(0.5);
        if (away == Away::ClosedThenOtherOpens) {
            PopMgr::Instance()->ClosePop(lock);
            OtherPop(*rc.h);
        } else {
            engine::GameObject::Destroy(lock->GetGameObject());
        }
        rc.h->StepSeconds(1.0);
        EXPECT_TRUE(OtherPopOpen());
        EXPECT_FALSE(fake->rec.Has("bagPops.CloseBagPopOf(LockBase(Clone))"));
        EXPECT_FALSE(fake->rec.Has("bagPops.ClosePop()"));

        PopMgr::Instance()->CloseAllPop();
        PopMgr::Instance()->ClearAll();
        for (auto* go : {rc.h->Find(std::string(locktest::kPopLayer) + "OtherPop"),
                         rc.h->Find(std::string(locktest::kPopLayer) + "LockBase(Clone)")}) {
            // In the destroyed cases the lock is no longer there to be found, so the lookup may
            // give null; after the closed case it still exists and has to be removed here.
            if (go) {
                engine::GameObject::Destroy(go);
            }
        }
        DataMgr::DeleteData("FxLock");
        rc.h->StepFrames(1);
    }
}

TEST_F(LockTest, ABagPopLockClosesItselfThroughTheBagPopManager) {
    LockBase* lock = MakeLock("LockBase");
    ASSERT_NE(lock, nullptr);
    lock->m_IsBagPop = true;
    lock->Init({});
    Open(*lock);
    lock->LockOpen();
    rc.h->StepSeconds(1.1);
    // The bag-pop manager is told which pop to close by name. A bare `ClosePop` names no pop, so
    // the lock must not use it for itself.
    EXPECT_TRUE(fake->rec.Has("bagPops.CloseBagPopOf(LockBase(Clone))"));
    EXPECT_FALSE(fake->rec.Has("bagPops.ClosePop()"));
}

TEST_F(LockTest, ALockDestroyedMidBlinkLetsTouchesInAndSkipsItsCallback) {
    LockBase* lock = OpenLock("LockBase");
    ASSERT_NE(lock, nullptr);
    bool calledBack = false;
    lock->FlickerAction([&] { calledBack = true; });
    // At 0.4 s the blink is under way and holds touches blocked. Destroying the lock must lift
    // that block, or the screen would stay dead with nothing left to release it, and the caller's
    // callback must be dropped.
    rc.h->StepSeconds(0.4);
    EXPECT_FALSE(TouchGates::CanTouch());
    PopMgr::Instance()->ClosePop(lock);
    engine::GameObject::Destroy(lock->GetGameObject());
    rc.h->StepSeconds(1.0);
    EXPECT_TRUE(TouchGates::CanTouch());
    EXPECT_FALSE(calledBack);
}

TEST_F(LockTest, AnOpeningKeptWaitingChangesNothingAndALockWithoutANameSaysSo) {
    LockBase* lock = MakeLock("LockBase");
    ASSERT_NE(lock, nullptr);
    lock->m_completeLastOpreationNameComplete = "FxPowerOn";
    lock->Init({});
    Open(*lock);
    GameDataManager::SaveGetBagData("B");
    ClearEffects();
    EXPECT_FALSE(lock->CanOpen());
    lock->LockOpen();
    // Waits beyond the one-second delay, so the checks below also cover a late sound or close. "B"
    // still in the bag shows that the refused opening neither took nor gave an item.
    rc.h->StepSeconds(1.2);
    EXPECT_FALSE(lock->m_Value());
    EXPECT_FALSE(lock->m_LockOpend);
    EXPECT_EQ(BagFile(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(rc.h->ReadRaycastTarget(PathIn(*lock, "T0")));
    EXPECT_TRUE(lock->m_IsOpen);

    // Once the key is done the same lock opens.
    DataMgr::SaveDo("FxPowerOn");
    // The key is saved after `Init` and the same lock now opens, so the condition is read when
    // asked and not stored at load.
    EXPECT_TRUE(lock->CanOpen());
    lock->LockOpen();
    EXPECT_TRUE(lock->m_Value());

    struct Fault {
        const char* name;
        const char* operation;
        const char* openingKey;
        const char* logged; // part of the error line
    };
    // The first row also has an empty opening key and still expects one fault, so an empty key is
    // allowed. The opening key is a single name: a comma in it is a fault, unlike in the press
    // gate's key lists. The log is not cleared between rows, so each fragment must be one the
    // other row does not print.
    const Fault faults[] = {
        {"no operation name", "", "", "has no operation name"},
        {"a comma in the opening key", "FxOther", "FxA,FxB", "FxA,FxB"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        LockBase* bad = MakeLock("LockBase");
        ASSERT_NE(bad, nullptr);
        bad->m_OpreationName = f.operation;
        bad->m_completeLastOpreationNameComplete = f.openingKey;
        EXPECT_EQ(bad->ConfigFaults().size(), 1u);
        bad->Init({});
        EXPECT_TRUE(rc.h->Log().Contains(f.logged));
        engine::GameObject::Destroy(bad->GetGameObject());
    }
}

} // namespace
