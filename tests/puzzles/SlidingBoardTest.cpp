// The sliding-block boards played by finger paths on both window sizes and camera modes: where a
// released block settles, the board that opens when its target block comes home, and the 4 x 5 board
// solved move by move, opening once.
#include "DragFixture.h"
#include "engine/core/GameObject.h"
#include "puzzles/HeroChess.h"
#include "puzzles/LockHuaRongDaoGame.h"
#include "puzzles/LockKlotskiBase.h"
#include "puzzles/LockKlotskiDragItem.h"
#include "shell/DataMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using droptest::DragTest;
using engine::Vec2;

// Grid steps here are 80 and 100 units, so this slack absorbs float error without letting a wrong
// cell pass.
constexpr float kNear = 0.05f;

class SlidingBoard : public DragTest {};

struct Release {
    const char* name;
    const char* block;
    std::vector<Vec2> path; // canvas units from the block's centre; the first is the press
    int cellX;
    int cellY;
    Vec2 at;                 // where it settles
    bool targetHome = false; // the target cell is where the target block already stands
    bool opens = false;
};

TEST_P(SlidingBoard, AReleasedBlockSettlesOnWholeCellsRoundedAwayFromZero) {
    // One cell is 100 units and the board is 5 wide by 4 high. The release point counts, not the
    // farthest point: out to 20 and back to 9 is in the dead zone, while 11 is past it and rounds
    // up to one cell, and 150 rounds up to two. Rows count downwards while y grows upwards, so Row
    // in row 2 stands at y 150 - 2 * 100 = -50, and being two cells wide it can go no further than
    // column 3.
    const Release cases[] = {
        {"9 right goes back", "Row", {{0, 0}, {20, 0}, {9, 0}}, 0, 2, {-150, -50}},
        {"11 right moves one cell", "Row", {{0, 0}, {20, 0}, {11, 0}}, 1, 2, {-50, -50}},
        {"150 right moves two cells", "Row", {{0, 0}, {150, 0}}, 2, 2, {50, -50}},
        {"a row block ignores the other axis", "Row", {{0, 0}, {60, 80}}, 1, 2, {-50, -50}},
        {"400 right stops at the board's edge", "Row", {{0, 0}, {400, 0}}, 3, 2, {150, -50}},
        {"a block does not pass another", "Target", {{0, 0}, {300, 0}}, 1, 1, {-50, 50}},
        {"down to the last row and no further", "Bar", {{0, 0}, {0, -400}}, 3, 2, {100, -100}},
        {"both ways (4, 3) goes back", "Free", {{0, 0}, {20, 0}, {4, 3}}, 2, 3, {0, -150}},
        {"both ways (4, 30) moves up", "Free", {{0, 0}, {4, 30}}, 2, 2, {0, -50}},
        {"both ways (30, 4) moves right", "Free", {{0, 0}, {30, 4}}, 3, 3, {100, -150}},
        {"both ways (30, 30) moves up only", "Free", {{0, 0}, {30, 30}}, 2, 2, {0, -50}},
        {"a fixed block never moves", "Stone", {{0, 0}, {100, 60}}, 0, 3, {-200, -150}},
        {"a fixed block's release still tests the target",
         "Stone",
         {{0, 0}, {100, 0}},
         0,
         3,
         {-200, -150},
         true,
         true},
        {"a release in the dead zone tests nothing",
         "Row",
         {{0, 0}, {20, 0}, {9, 0}},
         0,
         2,
         {-150, -50},
         true,
         false},
    };
    for (const Release& c : cases) {
        SCOPED_TRACE(c.name);
        auto* board = MakeLock<LockKlotskiBase>("LockKlotskiBase");
        ASSERT_NE(board, nullptr);
        // With the target cell moved to (0, 1) the win condition holds before the drag, so whether
        // the board opens shows just whether the release ran the check.
        if (c.targetHome) {
            board->m_TargetX = 0;
            board->m_TargetY = 1;
        }
        board->Init({});
        Open(*board);
        engine::GameObject& block = Piece(*board, c.block);
        DragPiece(block, c.path);
        const auto* item = block.GetComponent<LockKlotskiDragItem>();
        EXPECT_EQ(item->m_PosX, c.cellX);
        EXPECT_EQ(item->m_PosY, c.cellY);
        EXPECT_NEAR(block.rectTransform()->AnchoredPosition().x, c.at.x, kNear);
        EXPECT_NEAR(block.rectTransform()->AnchoredPosition().y, c.at.y, kNear);
        EXPECT_EQ(Saved("FxKlotski"), c.opens);
        // The board follows the block: its old cells are free, its new ones taken.
        EXPECT_TRUE(board->IsOccupied(c.cellX, c.cellY));
        Close(board);
        // One case opens the board and saves this key; left in place, it would make the dead-zone
        // case after it read as opened.
        DataMgr::DeleteData("FxKlotski");
    }
}

TEST_P(SlidingBoard, TheTargetBlockOnItsCellOpensTheBoardAndItsBlocksStopTakingTouches) {
    auto* board = OpenLock<LockKlotskiBase>("LockKlotskiBase");
    ASSERT_NE(board, nullptr);
    DragPiece(Piece(*board, "Target"), {{0, 0}, {300, 0}});
    EXPECT_EQ(Piece(*board, "Target").GetComponent<LockKlotskiDragItem>()->m_PosX, 1)
        << "the bar is in the way";
    // The drag takes the bar down to its last row and clears cell (3, 1), which the target block
    // has to cross. The target then goes from column 1 to column 3, the last where a block two
    // cells wide fits.
    DragPiece(Piece(*board, "Bar"), {{0, 0}, {0, -250}});
    EXPECT_FALSE(board->IsOccupied(3, 1));
    EXPECT_FALSE(Saved("FxKlotski"));
    DragPiece(Piece(*board, "Target"), {{0, 0}, {300, 0}});
    EXPECT_EQ(Piece(*board, "Target").GetComponent<LockKlotskiDragItem>()->m_PosX, 3);
    EXPECT_TRUE(Saved("FxKlotski"));
    EXPECT_EQ(CountEffect("Unlocking"), 1);
    // Row has not been dragged in this test, so a touch at its centre would still reach it if
    // solving had blocked the target block alone.
    engine::GameObject& row = Piece(*board, "Row");
    EXPECT_NE(rc.h->HitAt(RectCentre(row)), &row) << "a solved board's blocks take no drags";
}

INSTANTIATE_TEST_SUITE_P(Screens, SlidingBoard, droptest::kScreens, droptest::ScreenName);

class FourByFive : public SlidingBoard {
protected:
    // Drags a piece 60 units one way: past the dead zone, within one pitch.
    void Push(const LockBase& board, const std::string& piece, Vec2 direction) {
        // The pitch here is 80 units, and one drag moves a piece one cell at most, so a route of
        // two cells needs two calls.
        DragPiece(Piece(board, piece), {{0, 0}, direction * 60.f});
    }
    static std::pair<int, int> CellOf(const LockBase& board, const std::string& piece) {
        const auto* chess = Piece(board, piece).GetComponent<HeroChess>();
        return {chess->m_NowPosX, chess->m_NowPosY};
    }
};

const Vec2 kLeft{-1, 0};
const Vec2 kRight{1, 0};
// Canvas y grows upwards and rows count downwards, so a push up lowers the row: SmallA goes from
// (2, 3) to (2, 2).
const Vec2 kUp{0, 1};

TEST_P(FourByFive, TheScriptedSolutionOpensOnceOnTheLastMoveAndThePiecesStayPut) {
    auto* board = OpenLock<LockHuaRongDaoGame>("LockHuaRongDaoGame");
    ASSERT_NE(board, nullptr);
    struct Step {
        const char* piece;
        Vec2 direction;
        std::pair<int, int> cell; // where it arrives
    };
    // Hero is 2 x 2 at (0, 3) and needs (2, 3) and (2, 4) empty to go right. SmallC goes two cells
    // left, not one, so that (1, 2) is left for SmallA; SmallB can then climb from (2, 4) to (2,
    // 2), and the way is open.
    const Step solution[] = {{"SmallC", kLeft, {1, 2}}, {"SmallC", kLeft, {0, 2}}, {"SmallA", kUp, {2, 2}},
                             {"SmallB", kUp, {2, 3}},   {"SmallA", kLeft, {1, 2}}, {"SmallB", kUp, {2, 2}},
                             {"Hero", kRight, {1, 3}}};
    ClearEffects();
    for (const Step& s : solution) {
        SCOPED_TRACE(s.piece);
        EXPECT_FALSE(Saved("FxHuaRongDao"));
        Push(*board, s.piece, s.direction);
        EXPECT_EQ(CellOf(*board, s.piece), s.cell);
    }
    EXPECT_TRUE(Saved("FxHuaRongDao"));
    EXPECT_EQ(CountEffect("Unlocking"), 1);
    EXPECT_FALSE(board->IsFree(1, 3));
    EXPECT_TRUE(board->IsFree(0, 3)) << "the cells the 2 x 2 piece left";
    EXPECT_TRUE(board->IsFree(0, 4));

    // Out and back in again gives nothing more: the pieces take no more drags.
    Push(*board, "Hero", kLeft);
    // Cells (0, 3) and (0, 4) are free, so the piece has room to go left; it stays because the
    // drag is refused.
    EXPECT_EQ(CellOf(*board, "Hero"), std::make_pair(1, 3));
    board->ChargeCaoCaoEscape();
    EXPECT_EQ(CountEffect("Unlocking"), 1);
}

TEST_P(FourByFive, ADragPastFiveUnitsMovesOneCellAndADiagonalTakesTheOpenAxis) {
    struct Case {
        const char* name;
        const char* piece;
        std::vector<Vec2> path;
        std::pair<int, int> cell;
        Vec2 at;
    };
    // Column 2 is x 40 and column 1 is x -40. The drag to (-30, 40) leans more up than left, but
    // the cell above SmallC is taken, so it goes left. TallA covers rows 1 and 2 after its move,
    // which puts its centre between y 80 and y 0, at 40.
    const Case cases[] = {
        {"4 units left goes back", "SmallC", {{0, 0}, {-20, 0}, {-4, 0}}, {2, 2}, {40, 0}},
        {"6 units left moves a cell", "SmallC", {{0, 0}, {-20, 0}, {-6, 0}}, {1, 2}, {-40, 0}},
        {"far left still moves one cell", "SmallC", {{0, 0}, {-300, 0}}, {1, 2}, {-40, 0}},
        {"up and left with up blocked moves left", "SmallC", {{0, 0}, {-30, 40}}, {1, 2}, {-40, 0}},
        {"a blocked piece stays", "SmallA", {{0, 0}, {0, 60}}, {2, 3}, {40, -80}},
        {"the tall piece down into the gap", "TallA", {{0, 0}, {10, -70}}, {0, 1}, {-120, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case, since a piece moved by one would change what blocks the next.
        auto* board = OpenLock<LockHuaRongDaoGame>("LockHuaRongDaoGame");
        ASSERT_NE(board, nullptr);
        engine::GameObject& piece = Piece(*board, c.piece);
        DragPiece(piece, c.path);
        EXPECT_EQ(CellOf(*board, c.piece), c.cell);
        EXPECT_NEAR(piece.rectTransform()->AnchoredPosition().x, c.at.x, kNear);
        EXPECT_NEAR(piece.rectTransform()->AnchoredPosition().y, c.at.y, kNear);
        EXPECT_FALSE(Saved("FxHuaRongDao"));
        Close(board);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FourByFive, droptest::kScreens, droptest::ScreenName);

} // namespace
