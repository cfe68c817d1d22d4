// The water-pipe lock played by taps on the real root canvas: a press list found by hand opens it, a
// loop never does, four turns bring a block back, the tints follow the water, the reset ends running
// turns, and the wrench clicks keep their times.
#include "LockFixture.h"
#include "engine/core/Transform.h"
#include "puzzles/PuzzleNames.h"
#include "puzzles/VKMBathroomWaterpipeLock.h"
#include "shell/DataMgr.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using locktest::LockTest;
using Lock = VKMBathroomWaterpipeLock;

// Presses per block (row by row) that join every pipe of the fixture into one tree from the tap.
constexpr std::array<int, 24> kSolution{0, 3, 1, 2, 1, 3, 2, 1, 3, 1, 2, 0,
                                        1, 2, 3, 2, 3, 1, 2, 1, 2, 3, 1, 3};

enum class Tint { White, Part, Complete };

class PipeLock : public LockTest {
protected:
    [[nodiscard]] std::string Block(const Lock& lock, int i) const {
        return PathIn(lock, "B" + std::to_string(i));
    }
    [[nodiscard]] std::string Pipe(const Lock& lock, int i) const { return Block(lock, i) + "/Pipe"; }
    void Press(const Lock& lock, int i, int times = 1) {
        for (int k = 0; k < times; ++k) {
            TapTrigger(lock, i);
        }
    }
    // Every press of the list but the last, then the last; answers whether it opened only on the last.
    bool PlaySolution(const Lock& lock) {
        int last = 0;
        for (int i = 0; i < 24; ++i) {
            if (kSolution[i] > 0) {
                last = i;
            }
        }
        bool early = false;
        for (int i = 0; i < 24; ++i) {
            Press(lock, i, i == last ? kSolution[i] - 1 : kSolution[i]);
            early = early || lock.m_LockOpend;
        }
        Press(lock, last);
        return !early;
    }
    [[nodiscard]] Tint TintOf(const Lock& lock, int i) const {
        const engine::Color c = rc.h->ReadColor(Pipe(lock, i));
        const engine::Color part = lock.m_BlockColor[0];
        const engine::Color done = lock.m_BlockColor[1];
        auto same = [&](engine::Color k) { return c.r == k.r && c.g == k.g && c.b == k.b; };
        EXPECT_TRUE(same(PuzzleNames::kTintWhite) || same(part) || same(done)) << "block " << i;
        return same(done) ? Tint::Complete : (same(part) ? Tint::Part : Tint::White);
    }
};

TEST_F(PipeLock, ThePressListOpensTheLockOnItsLastPressWithTheCompletionShownAtOnce) {
    auto* lock = OpenLock<Lock>("VKMBathroomWaterpipeLock");
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(rc.h->ReadActive(PathIn(*lock, "Done")));
    EXPECT_TRUE(PlaySolution(*lock)) << "opened before the list was done";
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxPipes"));
    EXPECT_TRUE(rc.h->ReadActive(PathIn(*lock, "Done"))) << "shown with the opening, not a second later";
    for (int i = 1; i < 24; ++i) {
        EXPECT_EQ(TintOf(*lock, i), Tint::Complete) << "block " << i;
    }
    EXPECT_FALSE(rc.h->ReadRaycastTarget(Block(*lock, 0)));
}

TEST_F(PipeLock, ALoopWhoseEveryOpeningIsJoinedOpensLikeATree) {
    // The loop runs (2,0) (3,0) (4,0) (4,1) (3,1) (2,1). The water's second arrival at (2,0) is turned
    // back, but it wets the side it came in by, and (2,0) then sends water into (3,0) from the other side:
    // every opening of the loop ends wet, so the loop does not keep the lock shut.
    auto* lock = OpenLock<Lock>("VKMBathroomWaterpipeLockLoop");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(PlaySolution(*lock)) << "opened before the list was done";
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(rc.h->ReadActive(PathIn(*lock, "Done")));
    for (int i : {2, 3, 4, 8, 9, 10}) {
        EXPECT_EQ(TintOf(*lock, i), Tint::Complete) << "block " << i;
    }
}

TEST_F(PipeLock, TheTintsFollowTheWaterAndKeepThePipesAlpha) {
    struct Case {
        const char* name;
        std::vector<int> extra; // presses after the press list
        std::vector<std::pair<int, Tint>> tints;
    };
    const Case cases[] = {
        {"all joined",
         {},
         {{1, Tint::Complete}, {7, Tint::Complete}, {23, Tint::Complete}, {0, Tint::White}}},
        {"the corner at (0,3) turned away: (0,2) reaches a dry opening",
         {18},
         {{12, Tint::Part}, {18, Tint::White}, {22, Tint::White}, {6, Tint::Complete}, {23, Tint::Complete}}},
        {"the pipe next to the tap turned across: nothing behind it gets water",
         {1},
         {{1, Tint::White}, {2, Tint::White}, {3, Tint::White}, {7, Tint::Complete}, {12, Tint::Complete}}},
        {"an end cap at (4,1) turned to face the edge of (3,1)",
         {10},
         {{10, Tint::White}, {9, Tint::Part}, {8, Tint::Complete}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lock = MakeLock<Lock>("VKMBathroomWaterpipeLock");
        ASSERT_NE(lock, nullptr);
        lock->m_completeLastOpreationNameComplete =
            "FxWaterOn"; // never opens, so every block stays pressable
        lock->Init({});
        Open(*lock);
        PlaySolution(*lock);
        for (int i : c.extra) {
            Press(*lock, i);
        }
        for (const auto& [block, tint] : c.tints) {
            EXPECT_EQ(TintOf(*lock, block), tint) << "block " << block;
        }
        EXPECT_FLOAT_EQ(rc.h->ReadColor(Pipe(*lock, 7)).a, 0.6f) << "a tint keeps the picture's alpha";
        EXPECT_FALSE(lock->m_LockOpend);
        EXPECT_FALSE(rc.h->ReadActive(PathIn(*lock, "Done"))) << "shown only for an opening that happens";
        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(lock->GetGameObject());
        rc.h->StepFrames(1);
    }
}

TEST_F(PipeLock, FourTurnsBringABlockBackAndAPressDuringATurnFinishesItFirst) {
    auto* lock = OpenLock<Lock>("VKMBathroomWaterpipeLock");
    ASSERT_NE(lock, nullptr);
    auto* block = lock->m_Items[2][1].Get(); // a tee
    ASSERT_NE(block, nullptr);
    const auto sides = block->Sides();
    const float angle = rc.h->ReadRotation(Pipe(*lock, 8));
    Press(*lock, 8);
    EXPECT_EQ(block->Sides(), (std::array<int, 4>{sides[2], sides[3], sides[1], sides[0]})) << "clockwise";
    Press(*lock, 8); // within the 0.2 s turn
    rc.h->StepSeconds(0.3);
    EXPECT_NEAR(rc.h->ReadRotation(Pipe(*lock, 8)), std::fmod(angle + 180.f, 360.f), 0.01f);
    Press(*lock, 8, 2);
    rc.h->StepSeconds(0.3);
    EXPECT_EQ(block->Sides(), sides);
    EXPECT_NEAR(rc.h->ReadRotation(Pipe(*lock, 8)), angle, 0.01f);
}

TEST_F(PipeLock, TheResetMidTurnRestoresTheTemplateOrientationAndKeepsThePressCount) {
    auto* lock = OpenLock<Lock>("VKMBathroomWaterpipeLock");
    ASSERT_NE(lock, nullptr);
    std::vector<float> angles;
    std::vector<Tint> tints;
    for (int i = 0; i < 24; ++i) {
        angles.push_back(rc.h->ReadRotation(Pipe(*lock, i)));
        tints.push_back(TintOf(*lock, i));
    }
    const auto start = lock->StartSides();
    Press(*lock, 1);
    Press(*lock, 6, 3);
    Press(*lock, 13); // turning when the reset comes
    rc.root->ShowResetBtn([lock] { lock->LockReset(); });
    rc.h->Tap(std::string(vktest::kRegion) + "ResetButton");
    rc.h->StepSeconds(0.3);
    EXPECT_EQ(lock->StartSides(), start);
    for (int i = 0; i < 24; ++i) {
        EXPECT_NEAR(rc.h->ReadRotation(Pipe(*lock, i)), angles[i], 0.01f) << "block " << i;
        EXPECT_EQ(TintOf(*lock, i), tints[i]) << "block " << i;
    }
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 5);
    // A second set-up keeps the template's start, not the played one.
    Press(*lock, 2);
    lock->Init({});
    lock->LockReset();
    EXPECT_EQ(lock->StartSides(), start);
}

TEST_F(PipeLock, TheWrenchClicksAtHalfASecondAndThenEverySecond) {
    auto* lock = OpenLock<Lock>("VKMBathroomWaterpipeLock");
    ASSERT_NE(lock, nullptr);
    ClearEffects();
    rc.h->Tap(PathIn(*lock, "Wrench")); // bound to PlayerSound in the template; runs as the finger lifts
    // Heard so far, just before and just after each click.
    const std::pair<double, int> marks[] = {{0.45, 0}, {0.55, 1}, {1.45, 1}, {1.55, 2}, {2.45, 2},
                                            {2.55, 3}, {3.45, 3}, {3.55, 4}, {6.0, 4}};
    double now = 0;
    for (const auto& [at, count] : marks) {
        rc.h->StepSeconds(at - now);
        now = at;
        EXPECT_EQ(CountEffect("ScrewWrench"), count) << "at " << at << " s";
    }
}

TEST_F(PipeLock, KeptLayoutsBehaveAsBuiltAndTheContentCheckRefusesThem) {
    // A fixed side: the press still turns the block, and the check names it.
    auto* fixed = MakeLock<Lock>("VKMBathroomWaterpipeLock");
    ASSERT_NE(fixed, nullptr);
    auto* block = fixed->m_Triggers[5]->GetComponent<VKMBathroomWaterpipeBlock>();
    block->m_DirTop = 2;
    const auto faults = fixed->ConfigFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("block 5 has a fixed side"), std::string::npos);
    fixed->Init({});
    Open(*fixed);
    TapTrigger(*fixed, 5);
    EXPECT_EQ(block->m_DirRight, 2) << "turned all the same";
    PopMgr::Instance()->CloseAllPop();

    // A grid that starts solved opens as it is set up, and the check says so.
    auto* solved = MakeLock<Lock>("VKMBathroomWaterpipeLock");
    ASSERT_NE(solved, nullptr);
    for (int i = 0; i < 24; ++i) {
        auto* b = solved->m_Triggers[i]->GetComponent<VKMBathroomWaterpipeBlock>();
        for (int k = 0; k < kSolution[i]; ++k) {
            b->BlockRotate(-90);
        }
    }
    const auto solvedFaults = solved->ConfigFaults();
    ASSERT_EQ(solvedFaults.size(), 1u);
    EXPECT_NE(solvedFaults[0].find("starts solved"), std::string::npos);
    solved->Init({});
    EXPECT_TRUE(solved->m_LockOpend);
    EXPECT_TRUE(Saved("FxPipes"));
}

TEST_F(PipeLock, DestroyedMidTurnNothingTouchesThePipes) {
    auto* lock = OpenLock<Lock>("VKMBathroomWaterpipeLock");
    ASSERT_NE(lock, nullptr);
    Press(*lock, 3);
    rc.h->Tap(PathIn(*lock, "Wrench"));
    engine::GameObject::Destroy(lock->GetGameObject());
    rc.h->StepSeconds(4.0);
    EXPECT_EQ(CountEffect("ScrewWrench"), 4) << "the clicks need nothing of the close-up";
}

} // namespace
