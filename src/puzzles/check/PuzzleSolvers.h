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
