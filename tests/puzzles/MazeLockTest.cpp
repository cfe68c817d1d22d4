// The grid maze played by taps on the real root canvas: moves and their saved cell, closed sides and
// the press limit, the finish, the edges of the grid, the reset mid-move and the token placed from the
// bag.
#include "LockFixture.h"
#include "puzzles/LockMazeBase.h"
#include "shell/DataMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using locktest::LockTest;

// Arrow triggers.
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

// These helpers read the save files and the canvas rather than the lock's own fields, so a check
// sees what a restart or the player would see.
class MazeLock : public LockTest {
protected:
    [[nodiscard]] std::string SavedValue(const std::string& key) const {
        auto record = TemplateData::Create<Save_MissionData>(GameDataManager::MissionFileName());
        return record->GetData(key, "<none>");
    }
    // Measured in the same anchored space as CellPosition, so the two can be compared directly;
    // during a move it gives a point between two cells.
    [[nodiscard]] engine::Vec2 Token(const LockMazeBase& lock) const {
        return rc.h->ReadAnchoredPosition(PathIn(lock, "Token"));
    }
    [[nodiscard]] bool InBag(const std::string& name) const {
        auto bag = BagFile();
        return std::find(bag.begin(), bag.end(), name) != bag.end();
    }
};

// The route is 5, 6, 10, 14, 15: on four columns a step right adds 1 to the cell and a step down
// adds 4. The cell and its save change at the press, while the token takes up to 0.15 s to follow.
TEST_F(MazeLock, AMoveOnFourColumnsSavesItsCellAndTheFinishOpensAtThePress) {
    auto* lock = OpenLock<LockMazeBase>("LockMazeBase");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(Token(*lock), lock->CellPosition(5));
    EXPECT_EQ(lock->CellPosition(5), (engine::Vec2{-70, 70})) << "row 1, column 1";

    TapTrigger(*lock, kRight);
    EXPECT_EQ(lock->m_NowIndex, 6);
    EXPECT_EQ(SavedValue("FxMazePos"), "6");
    rc.h->StepSeconds(0.15);
    // Cells stand 80 apart: column 1 is at x -70, so column 2 is at x 10, and y stays 70 within
    // row 1.
    EXPECT_EQ(Token(*lock), (engine::Vec2{10, 70}));

    // The second press comes with no time stepped in between, so it starts from cell 10 while the
    // token is still on its way there.
    TapTrigger(*lock, kDown);
    TapTrigger(*lock, kDown);
    EXPECT_EQ(SavedValue("FxMazePos"), "14");
    EXPECT_FALSE(lock->m_LockOpend);
    TapTrigger(*lock, kRight);
    EXPECT_TRUE(lock->m_LockOpend) << "at the press";
    EXPECT_NE(Token(*lock), lock->CellPosition(15)) << "before the move ends";
    EXPECT_TRUE(Saved("FxMaze"));
    rc.h->StepSeconds(0.15);
    EXPECT_EQ(Token(*lock), lock->CellPosition(15));

    // The old lock pointer is of no use after this, because the engine and canvas are built anew;
    // only the data folder carries over.
    Restart();
    auto* solved = OpenLock<LockMazeBase>("LockMazeBase");
    ASSERT_NE(solved, nullptr);
    EXPECT_EQ(Token(*solved), solved->CellPosition(15)) << "solved at load: on the finish, visible";
    // No item was placed in this test, so the solved state alone makes the token visible and turns
    // the place button off.
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*solved, "Token")), 1.f, 0.01f);
    EXPECT_FALSE(rc.h->ReadRaycastTarget(PathIn(*solved, "Place")));
}

// Three presses use up the limit: right to 6, right against the closed side, down to 10. The
// closed side moves nothing but still costs a press, so the fourth press is the one refused.
TEST_F(MazeLock, AClosedSideCountsTowardThePressLimitAndTheResetKeepsTheCount) {
    auto* lock = MakeLock<LockMazeBase>("LockMazeBase");
    ASSERT_NE(lock, nullptr);
    // The limit is set between MakeLock and Init, since OpenLock would initialise the lock before
    // the fields could be changed.
    lock->m_TouchNumber.m_RestrictionName = "FxMazeHint";
    lock->m_TouchNumber.m_MaxTouchCount = 3;
    lock->Init({});
    Open(*lock);

    TapTrigger(*lock, kRight);
    // Drops the sound of the first move, so that the count of 1 below belongs to the press on the
    // closed side alone.
    ClearEffects();
    TapTrigger(*lock, kRight); // 6's right side is closed
    EXPECT_EQ(lock->m_NowIndex, 6);
    EXPECT_EQ(CountEffect("TouchButton"), 1) << "a closed side still sounds";
    EXPECT_EQ(SavedValue("FxMazePos"), "6");
    TapTrigger(*lock, kDown);
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 3);
    TapTrigger(*lock, kDown);
    EXPECT_EQ(lock->m_NowIndex, 10) << "the fourth press is refused";
    EXPECT_EQ(ChatIds(), (std::vector<std::string>{"D1_001"}));

    lock->LockReset();
    EXPECT_EQ(lock->m_NowIndex, 5);
    EXPECT_EQ(Token(*lock), lock->CellPosition(5));
    // The right side of cell 5 is open, as the first press showed, so only the used-up count can
    // hold the token here.
    TapTrigger(*lock, kRight);
    EXPECT_EQ(lock->m_NowIndex, 5) << "the maze reset leaves a reached limit reached";
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 3);
}

// A move left running after the reset would carry the token on to cell 6 while the lock stands on
// 5. The position is therefore checked twice: at once, and again after 0.2 s, longer than a move
// lasts.
TEST_F(MazeLock, AResetMidMoveFinishesTheMoveFirstSoTheTokenStaysOnTheStart) {
    auto* lock = OpenLock<LockMazeBase>("LockMazeBase");
    ASSERT_NE(lock, nullptr);
    TapTrigger(*lock, kRight);
    lock->LockReset();
    EXPECT_EQ(Token(*lock), lock->CellPosition(5));
    rc.h->StepSeconds(0.2);
    EXPECT_EQ(Token(*lock), lock->CellPosition(5));

    // A press during a move finishes it too: the token never lags behind its cell.
    TapTrigger(*lock, kRight);
    // Pressed with the move to 6 still running; the token must end on 10, which is 5 + 1 + 4.
    TapTrigger(*lock, kDown);
    rc.h->StepSeconds(0.15);
    EXPECT_EQ(Token(*lock), lock->CellPosition(10));
}

// Plain index arithmetic would let some of these presses through: right from 3 gives 4, the first
// cell of the next row, and left from 4 gives 3, the last cell of the row above. Each such press
// must leave the cell and the save alone yet count as one press.
TEST_F(MazeLock, ASideOffTheGridOrACellWithoutARecordIsAClosedSide) {
    struct Case {
        const char* name;
        int start;
        int cells;                 // records kept
        std::vector<bool> sides;   // the start cell's, when given
        int press;
        const char* logged;        // at the press; "" for none
    };
    // The sides are listed in the order of the arrow triggers: up, down, left, right. With 6
    // records only cells 0 to 5 have one, so cell 6 cannot be entered from 5, and cell 7 has no
    // sides to read at all.
    const Case cases[] = {
        {"right from the last column", 3, 16, {false, false, false, true}, kRight, "cell 3 opens right off the grid"},
        {"up from the top row", 2, 16, {true, false, false, false}, kUp, "cell 2 opens up off the grid"},
        {"left from the first column", 4, 16, {false, false, true, false}, kLeft, "cell 4 opens left off the grid"},
        {"down from the bottom row", 13, 16, {false, true, false, false}, kDown, "cell 13 opens down off the grid"},
        {"into a cell without a record", 5, 6, {}, kRight, "cell 5 opens right off the grid"},
        {"from a cell without a record", 7, 6, {}, kRight, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lock = MakeLock<LockMazeBase>("LockMazeBase");
        ASSERT_NE(lock, nullptr);
        // Keeping 16 records changes nothing; 6 cuts the list off after cell 5.
        lock->m_MazeInfos.resize(static_cast<size_t>(c.cells));
        if (!c.sides.empty()) {
            lock->m_MazeInfos[static_cast<size_t>(c.start)].m_CanMove = c.sides;
        }
        lock->m_initIndex = c.start;
        rc.h->Log().Clear();
        lock->Init({});
        EXPECT_FALSE(lock->ConfigFaults().empty()) << "the set-up reports the fault";
        Open(*lock);
        // The set-up reports faults of its own, so the log is emptied again here; otherwise a
        // message from Init could pass for the one expected at the press.
        rc.h->Log().Clear();
        TapTrigger(*lock, c.press);
        EXPECT_EQ(lock->m_NowIndex, c.start);
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 1);
        // No case writes the cell, so the key stays absent from one case to the next and the cases
        // can share one save file.
        EXPECT_EQ(SavedValue("FxMazePos"), "<none>");
        if (std::string(c.logged).empty()) {
            EXPECT_EQ(rc.h->Log().UnexpectedErrors(), std::vector<std::string>());
        } else {
            EXPECT_TRUE(rc.h->Log().Contains(std::string("LockMazeBase(Clone): ") + c.logged));
        }
        PopMgr::Instance()->CloseAllPop();
        // Every case's lock has the same name and so the same screen path; the old one must be
        // gone before the next is opened and tapped.
        engine::GameObject::Destroy(lock->GetGameObject());
        rc.h->StepFrames(1);
    }
}

TEST_F(MazeLock, TheConfigCheckNamesEverySideThatLeavesTheGrid) {
    auto* lock = MakeLock<LockMazeBase>("LockMazeBase");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->ConfigFaults(), std::vector<std::string>()) << "the fixture's maze is closed at its edges";
    // Cell 0 is the top left corner, so up and left both leave the grid and must be reported
    // separately; cell 15 is the bottom right corner.
    lock->m_MazeInfos[0].m_CanMove = {true, false, true, false};
    lock->m_MazeInfos[15].m_CanMove = {false, true, false, false};
    // One past the last cell, as the cells run from 0 to 15.
    lock->m_FinishIndex = 16;
    const std::vector<std::string> faults = lock->ConfigFaults();
    const auto has = [&](const std::string& fragment) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has("cell 0 opens up off the grid"));
    EXPECT_TRUE(has("cell 0 opens left off the grid"));
    EXPECT_TRUE(has("cell 15 opens down off the grid"));
    EXPECT_TRUE(has("the finish 16 is not one of its 16 cells"));
}

TEST_F(MazeLock, ThePlaceButtonTakesOnlyTheRightItemAndStaysPlacedOverARestart) {
    GameDataManager::BagData()->AddBagData("A");
    GameDataManager::BagData()->AddBagData("B");
    auto* lock = OpenLock<LockMazeBase>("LockMazeBase");
    ASSERT_NE(lock, nullptr);
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*lock, "Token")), 0.f, 0.01f);

    fake->rec.selected = "B";
    rc.h->Tap(PathIn(*lock, "Place"));
    EXPECT_EQ(TopTip(), "535") << "the tip is shown as written, not looked up";
    // A refused item costs nothing: it stays in the bag and stays selected, and no placement is
    // saved.
    EXPECT_TRUE(InBag("B"));
    EXPECT_EQ(fake->rec.selected, "B");
    EXPECT_FALSE(fake->rec.Has("bag.UseItem(true)"));
    EXPECT_FALSE(Saved("FxMazeSetItem"));

    fake->rec.selected = "A";
    rc.h->Tap(PathIn(*lock, "Place"));
    EXPECT_TRUE(Saved("FxMazeSetItem"));
    EXPECT_FALSE(InBag("A"));
    EXPECT_FALSE(rc.h->ReadRaycastTarget(PathIn(*lock, "Place")));
    rc.h->StepSeconds(0.5);
    const float fading = rc.h->ReadAlpha(PathIn(*lock, "Token"));
    EXPECT_GT(fading, 0.05f);
    EXPECT_LT(fading, 0.95f) << "the token fades in over a second";
    // This makes 1.1 s since the tap, just past the one-second fade.
    rc.h->StepSeconds(0.6);
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*lock, "Token")), 1.f, 0.01f);

    // Saves cell 6, so that opening on 5 after the restart shows that the saved cell is ignored,
    // while the saved placement is kept.
    TapTrigger(*lock, kRight);
    Restart();
    auto* again = OpenLock<LockMazeBase>("LockMazeBase");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_NowIndex, 5) << "the saved cell is never read back";
    EXPECT_EQ(Token(*again), again->CellPosition(5));
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*again, "Token")), 1.f, 0.01f);
    EXPECT_FALSE(rc.h->ReadRaycastTarget(PathIn(*again, "Place")));
    rc.h->Tap(PathIn(*again, "Place"));
    EXPECT_NE(TopTip(), "535") << "the placed token's button is not bound again";
}

} // namespace
