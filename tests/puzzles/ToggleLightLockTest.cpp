// The lights-out lock played by taps on the real root canvas: what each switch list does, the press
// that opens it, the reset and a second set-up.
#include "LockFixture.h"
#include "puzzles/ToggleLightLockBase.h"
#include "shell/DataMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using locktest::LockTest;

// PathIn is made public here so that the free function below can call it on the fixture.
class ToggleLightLock : public LockTest {
public:
    using LockTest::PathIn;
};

// What the lights show once their 1 s fades have run: 1 lit, 0 dark.
std::vector<int> Shown(const ToggleLightLock& t, engine::testing::Harness& h,
                       const ToggleLightLockBase& lock) {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) {
        // A light part of the way through a fade counts as dark, so callers step past the fade
        // first, except where the lights must be lit at once.
        out.push_back(h.ReadAlpha(t.PathIn(lock, "L" + std::to_string(i) + "/Lit")) > 0.99f ? 1 : 0);
    }
    return out;
}

struct ToggleCase {
    const char* name;
    std::vector<int> start;
    std::vector<int> answer;
    std::vector<std::vector<int>> lists;
    std::vector<int> presses;
    std::vector<int> end; // the lights after the presses
    int openingPress;     // 1-based; 0: stays closed
    bool openingKeyDone = true;
};

TEST_F(ToggleLightLock, EachPressSwitchesItsLightAndItsListAndTheMatchingPressOpens) {
    // A press switches its own light and each light its list names, so a light met twice ends as
    // it began. From {1, 0, 0} with the lists {1}, {0, 2} and {}, press 0 gives {0, 1, 0} and
    // press 2 gives {0, 1, 1}, the answer, so the lock opens on the second of four presses. A
    // start equal to the answer does not open by itself; it takes a press that ends on the match.
    const ToggleCase cases[] = {
        {"an empty list switches only its own light", {0, 0, 0}, {1, 1, 1}, {{}, {}, {}}, {1}, {0, 1, 0}, 0},
        {"a list naming the pressed light switches it back",
         {0, 0, 0},
         {1, 1, 1},
         {{0}, {}, {}},
         {0, 0},
         {0, 0, 0},
         0},
        {"a light listed twice ends as it was", {0, 0, 0}, {1, 1, 1}, {{1, 1}, {}, {}}, {0}, {1, 0, 0}, 0},
        {"a start equal to the answer opens on the press that restores it",
         {1, 0, 0},
         {1, 0, 0},
         {{}, {}, {}},
         {1, 1},
         {1, 1, 1},
         2},
        {"the press that reaches the answer opens, later presses do nothing",
         {1, 0, 0},
         {0, 1, 1},
         {{1}, {0, 2}, {}},
         {0, 2, 1, 0},
         {1, 1, 1},
         2},
        {"a list switches several lights", {1, 0, 0}, {1, 1, 1}, {{1}, {0, 2}, {}}, {1}, {0, 1, 1}, 0},
        {"a matching pattern waits for the opening key, unlit",
         {0, 0, 0},
         {0, 1, 0},
         {{}, {}, {}},
         {1},
         {0, 1, 0},
         0,
         false},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lock = MakeLock<ToggleLightLockBase>("ToggleLightLockBase");
        ASSERT_NE(lock, nullptr);
        lock->m_MyKey = c.start;
        lock->m_Key = c.answer;
        // List i belongs to light i. Lists the template brings would otherwise stay in front of
        // the case's own, and the presses would use the wrong ones.
        lock->m_meterBoxInfo.clear();
        for (const auto& list : c.lists) {
            lock->m_meterBoxInfo.push_back({list});
        }
        if (!c.openingKeyDone) {
            lock->m_completeLastOpreationNameComplete = "FxPowerOn";
        }
        lock->Init({});
        Open(*lock);
        rc.h->StepSeconds(1.0);
        EXPECT_EQ(Shown(*this, *rc.h, *lock), c.start);

        int openedAt = 0;
        for (size_t p = 0; p < c.presses.size(); ++p) {
            TapTrigger(*lock, c.presses[p]);
            if (openedAt == 0 && lock->m_LockOpend) {
                // Set once, at the first press that finds the lock open, and counted from 1 so
                // that 0 can mean closed.
                openedAt = static_cast<int>(p) + 1;
                // Lit at once, before the fades of the press that opened it end.
                EXPECT_EQ(Shown(*this, *rc.h, *lock), (std::vector<int>{1, 1, 1}));
            }
        }
        EXPECT_EQ(openedAt, c.openingPress);
        EXPECT_EQ(Saved("FxLights"), c.openingPress != 0);
        rc.h->StepSeconds(1.1);
        // An opened lock shows its three lights lit whatever the answer was, so the end pattern is
        // compared just for the cases that stay closed.
        if (c.openingPress == 0) {
            EXPECT_EQ(lock->m_MyKey, c.end);
            EXPECT_EQ(Shown(*this, *rc.h, *lock), c.end);
        }

        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(lock->GetGameObject());
        DataMgr::DeleteData("FxLights");
        rc.h->StepFrames(1);
    }
}

TEST_F(ToggleLightLock, AResetAndASecondSetUpGoBackToTheStartPatternWithOneListenerPerLight) {
    auto* lock = OpenLock<ToggleLightLockBase>("ToggleLightLockBase");
    ASSERT_NE(lock, nullptr);
    const std::vector<int> start{1, 0, 0};
    TapTrigger(*lock, 2);
    TapTrigger(*lock, 0);
    rc.h->StepSeconds(1.1);
    // Press 2 switches its own light, giving {1, 0, 1}; press 0 switches lights 0 and 1, giving
    // {0, 1, 1}.
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 2);

    rc.root->ShowResetBtn([lock] { lock->LockReset(); });
    ClearEffects();
    rc.h->Tap(std::string(vktest::kRegion) + "ResetButton");
    EXPECT_EQ(CountEffect("TouchButton"), 2) << "the reset button and the lock's reset each click";
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0);
    rc.h->StepSeconds(0.5);
    // Light 1 was lit and is dark in the start pattern, so half a second into the fade it must lie
    // between the two; an instant reset would already read 0.
    EXPECT_LT(rc.h->ReadAlpha(PathIn(*lock, "L1/Lit")), 0.99f);
    EXPECT_GT(rc.h->ReadAlpha(PathIn(*lock, "L1/Lit")), 0.01f) << "the lights fade back over a second";
    rc.h->StepSeconds(0.6);
    EXPECT_EQ(lock->m_MyKey, start);
    EXPECT_EQ(Shown(*this, *rc.h, *lock), start);

    // Set up again after play: the start pattern stays the template's, and a press switches once.
    TapTrigger(*lock, 2);
    lock->Init({});
    EXPECT_EQ(lock->m_MyKey, start);
    // One switch from {1, 0, 0} gives {1, 0, 1}, while a second listener left by the repeated
    // set-up would switch light 2 back and leave {1, 0, 0}.
    TapTrigger(*lock, 2);
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 2) << "one press before the set-up, one after";
}

} // namespace
