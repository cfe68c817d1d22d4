#pragma once
// Offline solvers and data rules over small puzzle models. A lock family fills its model from its live
// fields (see ContentCheck.cpp); chapter puzzles that share a family's rules fill the same model and
// call the same functions. Every solver returns the presses that solve the model from its start, or
// nothing when no solution exists within its bound.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace puzzlecheck {

// A grid maze: per cell, the sides (up, down, left, right) the token may leave by.
struct MazeModel {
    int columns = 1;
    std::vector<std::array<bool, 4>> open; // one per cell, row by row from the top left
    int start = 0;
    int finish = 0;
};
// The cell one step from `cell` that way (0 up, 1 down, 2 left, 3 right), or -1 off the grid.
[[nodiscard]] int MazeNeighbour(const MazeModel& m, int cell, int side);
// Faults that keep the maze from working: sides open off the grid, start or finish outside it.
[[nodiscard]] std::vector<std::string> MazeFaults(const MazeModel& m);
// The shortest list of arrow presses (0 up, 1 down, 2 left, 3 right) from the start to the finish.
[[nodiscard]] std::optional<std::vector<int>> SolveMaze(const MazeModel& m);

// Sliding pieces on a board: 0 empty, -1 no cell, p >= 1 a piece.
struct ChessModel {
    int columns = 1;
    std::vector<int> board;
    std::vector<int> answer;
};
// The cell the piece on `cell` moves to when pressed, in the game's fixed neighbour order (first
// column: right, up, up-right, down, down-right; last: the mirror; others: right, left, up, up-left,
// up-right, down, down-left, down-right); -1 when no neighbour is empty.
[[nodiscard]] int ChessTarget(const std::vector<int>& board, int columns, int cell);
// The board after pressing `cell` (unchanged when that press moves nothing).
[[nodiscard]] std::vector<int> ChessPress(const std::vector<int>& board, int columns, int cell);
// The shortest list of pressed cells that turns the board into the answer (breadth-first search).
[[nodiscard]] std::optional<std::vector<int>> SolveChess(const ChessModel& m);

// Sliding blocks on a board (Klotski and the 4 x 5 board): rectangles in cells, (x, y) the top-left cell,
// rows counted down the screen. A move slides one block one cell; a longer drag is several moves.
struct SlideBlock {
    int x = 0;
    int y = 0;
    int w = 1;
    int h = 1;
    bool alongRow = true;    // may move left and right
    bool alongColumn = true; // may move up and down
    bool operator==(const SlideBlock&) const = default;
};
struct SlideModel {
    int columns = 4;
    int rows = 5;
    std::vector<SlideBlock> blocks;
    size_t target = 0; // the block that must reach the goal
    int goalX = 0;
    int goalY = 0;
};
struct SlideMove {
    size_t block = 0;
    int dx = 0;
    int dy = 0;
    bool operator==(const SlideMove&) const = default;
};
// Faults of the layout: blocks outside the board or overlapping, no target block; with `thin`, blocks
// thicker than one cell.
[[nodiscard]] std::vector<std::string> SlideFaults(const SlideModel& m, bool thin);
// The 4 x 5 board's own rules: the layout covers exactly 18 cells and the target is the one 2 x 2 piece.
[[nodiscard]] std::vector<std::string> FourByFiveFaults(const SlideModel& m);
// The fewest one-cell moves that bring the target to the goal (breadth-first; blocks of one size are
// interchangeable, so a layout is searched once whichever of them stands where).
[[nodiscard]] std::optional<std::vector<SlideMove>> SolveSlide(const SlideModel& m);

// The 6 x 4 water pipes: sides (top, bottom, left, right) per block x + 6 y; 1 open, 0 closed, 2 and 3
// fixed. The game's own flow (VKMBathroomWaterpipeLock::CompleteBlocks) judges a layout.
using PipeSides = std::array<int, 4>;
using PipeGrid = std::array<PipeSides, 24>;
// One press: a quarter turn clockwise.
[[nodiscard]] PipeSides PipeTurn(const PipeSides& s);
// Every block complete under the game's flow.
[[nodiscard]] bool PipeSolved(const PipeGrid& g);
// Faults of the layout itself: fixed sides outside the source, solved at start.
[[nodiscard]] std::vector<std::string> PipeFaults(const PipeGrid& g);
// Presses per block (0 to 3) that leave every block complete. Searches the rotations whose openings all
// meet an opening of their neighbour (or the source) and never the edge, and keeps the first the game's
// flow opens.
[[nodiscard]] std::optional<std::array<int, 24>> SolvePipe(const PipeGrid& g);

// Dot rings: each ring lists its dots in ring order; a turn gives each listed dot the colour of the
// next one, the last the first's. Dots shared by two rings appear in both lists.
struct RingModel {
    std::vector<std::vector<int>> rings;
    std::vector<int> start;
    std::vector<int> answer;
};
// The bound of SolveRings in turns either way (a turn back is ring size - 1 presses), searched from
// both ends, half each.
inline constexpr int kRingTurnBound = 12;
void RingTurn(std::vector<int>& colours, const std::vector<int>& ring);
// Faults: dots outside the colour list, different colour counts in start and answer.
[[nodiscard]] std::vector<std::string> RingFaults(const RingModel& m);
// The presses (ring indexes) from the start to the answer within `bound` turns either way, by a
// bidirectional breadth-first search.
[[nodiscard]] std::optional<std::vector<int>> SolveRings(const RingModel& m, int bound = kRingTurnBound);

} // namespace puzzlecheck
