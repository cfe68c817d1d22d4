/*
 * Judges plain models of puzzle boards (mazes, chess-like and sliding pieces, pipes, turning
 * rings). The fault functions return readable lines about a bad set-up, while the solvers return a
 * list of moves, or nothing when they find none. The maze, chess and block solvers search breadth
 * first, recording for each new state its parent and the move that made it, then walk that record
 * back to list the moves. Rings are searched from both ends in turn, and pipes by placing blocks
 * with backtracking. SolveSlide and SolveRings run their own fault check before indexing with the
 * model's numbers; no state is kept between calls.
 */
#include "puzzles/check/PuzzleSolvers.h"

#include "puzzles/VKMBathroomWaterpipeLock.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <unordered_map>

namespace puzzlecheck {

namespace {

// Indexed by side number, so the order must match the cases in MazeNeighbour's switch and the four
// flags of each maze cell.
constexpr std::array<const char*, 4> kSideNames{"up", "down", "left", "right"};

// Steps as (columns, rows), rows counted down the screen.
struct Step {
    int dc;
    int dr;
};
constexpr Step kRight{1, 0}, kLeft{-1, 0}, kUp{0, -1}, kDown{0, 1};
constexpr Step kUpLeft{-1, -1}, kUpRight{1, -1}, kDownLeft{-1, 1}, kDownRight{1, 1};
// The order is a rule of the move, since ChessTarget takes the first free cell it meets. The two
// edge lists are the inner order without the steps that would leave the board sideways.
constexpr std::array<Step, 5> kFirstColumnOrder{kRight, kUp, kUpRight, kDown, kDownRight};
constexpr std::array<Step, 5> kLastColumnOrder{kLeft, kUp, kUpLeft, kDown, kDownLeft};
constexpr std::array<Step, 8> kInnerOrder{kRight, kLeft, kUp, kUpLeft, kUpRight, kDown, kDownLeft, kDownRight};

// Boards past this many states are reported unsolved rather than searched for ever.
constexpr size_t kChessStateCap = 2'000'000;
// Complete pipe layouts tried against the flow before giving up.
constexpr size_t kPipeLayoutCap = 200'000;

// Walks parent links back from `at`, then reverses them so the moves read from the start onwards.
// Both states must be on record, or the lookup throws. The start's own entry, stored by the
// callers with move -1, is not read because the loop stops there.
template <typename State>
std::vector<int> PathTo(const std::map<State, std::pair<State, int>>& from, State at, const State& start) {
    std::vector<int> moves;
    while (at != start) {
        const auto& [parent, move] = from.at(at);
        moves.push_back(move);
        at = parent;
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

} // namespace

// Gives the cell index next to `cell`, or -1 when there is none. It looks at the grid's shape
// alone; whether the side is open is left to the callers.
int MazeNeighbour(const MazeModel& m, int cell, int side) {
    if (m.columns <= 0 || cell < 0) {
        return -1;
    }
    int row = cell / m.columns;
    int column = cell % m.columns;
    switch (side) {
    case 0: --row; break;
    case 1: ++row; break;
    case 2: --column; break;
    case 3: ++column; break;
    default: return -1;
    }
    // The column test stops a step from wrapping into another row: with 3 columns, cell 5 is row
    // 1, column 2, and a step right would otherwise give 3 + 1 * 3 = 6, the first cell of the next
    // row. The bottom edge is caught by the size test below, which also copes with a last row that
    // is not full.
    if (row < 0 || column < 0 || column >= m.columns) {
        return -1;
    }
    const int next = column + row * m.columns;
    return next < static_cast<int>(m.open.size()) ? next : -1;
}

std::vector<std::string> MazeFaults(const MazeModel& m) {
    std::vector<std::string> faults;
    const int cells = static_cast<int>(m.open.size());
    // Returns at once because the remainder by `columns` comes next and must not divide by zero.
    // The later faults are gathered together, so one run can report several.
    if (m.columns <= 0) {
        faults.emplace_back("a maze needs at least one column");
        return faults;
    }
    if (cells % m.columns != 0) {
        faults.push_back("a maze needs one record per cell of its full rows; it has " + std::to_string(cells) +
                         " for " + std::to_string(m.columns) + " columns");
    }
    if (m.start < 0 || m.start >= cells || m.finish < 0 || m.finish >= cells) {
        faults.push_back("the start " + std::to_string(m.start) + " or the finish " + std::to_string(m.finish) +
                         " is not one of its " + std::to_string(cells) + " cells");
    }
    for (int cell = 0; cell < cells; ++cell) {
        for (int side = 0; side < 4; ++side) {
            if (m.open[static_cast<size_t>(cell)][static_cast<size_t>(side)] && MazeNeighbour(m, cell, side) < 0) {
                faults.push_back("cell " + std::to_string(cell) + " opens " + kSideNames[static_cast<size_t>(side)] +
                                 " off the grid");
            }
        }
    }
    return faults;
}

// Breadth-first search, so the path found has the fewest steps; it lists side numbers, not cells.
// Equal start and finish give an empty path, which is a solution and differs from nullopt.
std::optional<std::vector<int>> SolveMaze(const MazeModel& m) {
    const int cells = static_cast<int>(m.open.size());
    if (m.start < 0 || m.start >= cells || m.finish < 0 || m.finish >= cells) {
        return std::nullopt;
    }
    std::map<int, std::pair<int, int>> from;
    std::deque<int> queue{m.start};
    from[m.start] = {m.start, -1};
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        if (cell == m.finish) {
            return PathTo(from, cell, m.start);
        }
        for (int side = 0; side < 4; ++side) {
            const int next = MazeNeighbour(m, cell, side);
            // Only the side of the cell being left is consulted, so a passage open from one cell
            // alone can be walked in that direction and not back. Marking a cell when it is queued
            // keeps it from being queued twice.
            if (next >= 0 && m.open[static_cast<size_t>(cell)][static_cast<size_t>(side)] && !from.contains(next)) {
                from[next] = {cell, side};
                queue.push_back(next);
            }
        }
    }
    return std::nullopt;
}

// Finds where a pressed piece would go: the first neighbour in the fixed order that holds 0. On a
// 3 x 3 board with cells 1 and 5 free, a press on cell 4 gives 5, because right is tried before
// up. It does not check that the pressed cell holds a piece; ChessPress does.
int ChessTarget(const std::vector<int>& board, int columns, int cell) {
    if (columns <= 0 || cell < 0 || static_cast<size_t>(cell) >= board.size()) {
        return -1;
    }
    const int column = cell % columns;
    const int row = cell / columns;
    std::span<const Step> order = kInnerOrder;
    if (column == 0) {
        order = kFirstColumnOrder;
    } else if (column == columns - 1) {
        order = kLastColumnOrder;
    }
    for (Step s : order) {
        const int c = column + s.dc;
        const int r = row + s.dr;
        if (c < 0 || c >= columns || r < 0) {
            continue;
        }
        const int next = r * columns + c;
        if (static_cast<size_t>(next) < board.size() && board[static_cast<size_t>(next)] == 0) {
            return next;
        }
    }
    return -1;
}

// Returns the board after a press, or an equal copy when nothing can move; SolveChess relies on
// that to skip idle presses. Values above 0 can move and 0 is free, so a negative cell neither
// moves nor takes a piece.
std::vector<int> ChessPress(const std::vector<int>& board, int columns, int cell) {
    std::vector<int> next = board;
    if (cell < 0 || static_cast<size_t>(cell) >= board.size() || board[static_cast<size_t>(cell)] <= 0) {
        return next;
    }
    const int target = ChessTarget(board, columns, cell);
    if (target >= 0) {
        next[static_cast<size_t>(target)] = board[static_cast<size_t>(cell)];
        next[static_cast<size_t>(cell)] = 0;
    }
    return next;
}

// Breadth-first over whole boards, so the answer uses the fewest presses and lists the pressed
// cells. Pieces with equal values are interchangeable, since boards are compared by value. A
// nullopt can mean mismatched sizes, no solution, or the state cap reached.
std::optional<std::vector<int>> SolveChess(const ChessModel& m) {
    if (m.columns <= 0 || m.board.size() != m.answer.size()) {
        return std::nullopt;
    }
    std::map<std::vector<int>, std::pair<std::vector<int>, int>> from;
    std::deque<std::vector<int>> queue{m.board};
    from[m.board] = {m.board, -1};
    while (!queue.empty() && from.size() < kChessStateCap) {
        std::vector<int> board = std::move(queue.front());
        queue.pop_front();
        if (board == m.answer) {
            return PathTo(from, board, m.board);
        }
        for (int cell = 0; cell < static_cast<int>(board.size()); ++cell) {
            std::vector<int> next = ChessPress(board, m.columns, cell);
            if (next != board && !from.contains(next)) {
                from[next] = {board, cell};
                queue.push_back(std::move(next));
            }
        }
    }
    return std::nullopt;
}

// Checks that the target exists and that blocks lie on the board without overlapping; `thin` adds
// the rule that one side of each block is 1. SolveSlide needs an empty result, because its search
// indexes cells and the target unchecked.
std::vector<std::string> SlideFaults(const SlideModel& m, bool thin) {
    std::vector<std::string> faults;
    if (m.columns <= 0 || m.rows <= 0) {
        faults.emplace_back("a board needs at least one row and one column");
        return faults;
    }
    if (m.target >= m.blocks.size()) {
        faults.emplace_back("the board has no target block");
    }
    // Holds for each cell the index of the block that first claimed it, or -1, so an overlap can
    // name the other block.
    std::vector<int> owner(static_cast<size_t>(m.columns * m.rows), -1);
    for (size_t b = 0; b < m.blocks.size(); ++b) {
        const SlideBlock& k = m.blocks[b];
        const std::string name = "block " + std::to_string(b);
        if (k.w <= 0 || k.h <= 0 || k.x < 0 || k.y < 0 || k.x + k.w > m.columns || k.y + k.h > m.rows) {
            faults.push_back(name + " lies outside the " + std::to_string(m.columns) + " x " +
                             std::to_string(m.rows) + " board");
            // A block outside the board must not reach the cell loop, where its coordinates would
            // index past `owner`.
            continue;
        }
        if (thin && k.w != 1 && k.h != 1) {
            faults.push_back(name + " is " + std::to_string(k.w) + " x " + std::to_string(k.h) +
                             "; blocks must be one cell thick");
        }
        for (int y = k.y; y < k.y + k.h; ++y) {
            for (int x = k.x; x < k.x + k.w; ++x) {
                int& o = owner[static_cast<size_t>(y * m.columns + x)];
                if (o >= 0) {
                    faults.push_back(name + " overlaps block " + std::to_string(o));
                    // Moves the outer loop past its end as well, so a block reports one overlap at
                    // most instead of a line for each shared cell.
                    y = k.y + k.h;
                    break;
                }
                o = static_cast<int>(b);
            }
        }
    }
    return faults;
}

std::vector<std::string> FourByFiveFaults(const SlideModel& m) {
    std::vector<std::string> faults;
    if (m.columns != 4 || m.rows != 5) {
        faults.emplace_back("the board must be 4 x 5");
    }
    // Sums areas only, so overlaps are left to SlideFaults. One 2 x 2 piece, five 1 x 2 and four
    // single cells give 4 + 10 + 4 = 18 of the 20 cells.
    int cells = 0;
    for (const SlideBlock& k : m.blocks) {
        cells += k.w * k.h;
    }
    if (cells != 18) {
        faults.push_back("the pieces cover " + std::to_string(cells) + " cells; they must cover 18, leaving two free");
    }
    if (m.target >= m.blocks.size() || m.blocks[m.target].w != 2 || m.blocks[m.target].h != 2) {
        faults.emplace_back("the piece that must escape is not 2 x 2");
    }
    return faults;
}

namespace {

// A layout's search key: the board's cells, each holding the class (size and ways it moves) of the block
// on it, the target its own class. Blocks of one size tile their cells one way only, so the key names the layout up to
// which of them stands where.
struct SlideKeys {
    // Class 0 is left for an empty cell, 1 is the target and the others count from 2. Blocks with
    // the same size and directions share a class, so layouts that differ by swapping such blocks
    // are searched once.
    std::vector<int> classOf; // per block
    int bits = 1;
    size_t cells = 0;
    int columns = 1;

    explicit SlideKeys(const SlideModel& m) : cells(static_cast<size_t>(m.columns * m.rows)), columns(m.columns) {
        std::vector<std::array<int, 4>> sizes; // size and the ways it moves
        for (size_t b = 0; b < m.blocks.size(); ++b) {
            if (b == m.target) {
                classOf.push_back(1);
                continue;
            }
            const SlideBlock& k = m.blocks[b];
            const std::array<int, 4> size{k.w, k.h, k.alongRow ? 1 : 0, k.alongColumn ? 1 : 0};
            auto it = std::find(sizes.begin(), sizes.end(), size);
            if (it == sizes.end()) {
                sizes.push_back(size);
                it = sizes.end() - 1;
            }
            classOf.push_back(2 + static_cast<int>(it - sizes.begin()));
        }
        // Finds the fewest bits that hold the highest class, which is the number of kinds plus 1.
        // Four kinds give 5, so 3 bits, and a 20-cell board needs 60 and fits a word. Seven kinds
        // give 8, so 4 bits and 80, which calls for the text key.
        while ((1 << bits) <= static_cast<int>(sizes.size()) + 1) {
            ++bits;
        }
    }
    [[nodiscard]] bool FitsWord() const { return cells * static_cast<size_t>(bits) <= 64; }

    template <typename Put>
    void Fill(const std::vector<SlideBlock>& blocks, Put put) const {
        for (size_t b = 0; b < blocks.size(); ++b) {
            const SlideBlock& k = blocks[b];
            for (int y = k.y; y < k.y + k.h; ++y) {
                for (int x = k.x; x < k.x + k.w; ++x) {
                    put(static_cast<size_t>(y * columns + x), classOf[b]);
                }
            }
        }
    }
    // Requires FitsWord, as a larger board would shift past the 64 bits, and blocks that do not
    // overlap, as the classes are combined with a bitwise or.
    [[nodiscard]] uint64_t Word(const std::vector<SlideBlock>& blocks) const {
        uint64_t key = 0;
        Fill(blocks, [&](size_t cell, int c) { key |= static_cast<uint64_t>(c) << (cell * static_cast<size_t>(bits)); });
        return key;
    }
    [[nodiscard]] std::string Text(const std::vector<SlideBlock>& blocks) const {
        std::string key(cells, '\0');
        Fill(blocks, [&](size_t cell, int c) { key[cell] = static_cast<char>(c); });
        return key;
    }
};

// Breadth-first by single-cell slides, so the result has the fewest such steps; a slide of two
// cells counts as two. There is no state cap: it ends at the goal or when the reachable layouts
// run out. One layout is queued per key, so the block indices in the recorded moves stay
// consistent along the path.
template <typename Key, typename KeyOf>
std::optional<std::vector<SlideMove>> SearchSlide(const SlideModel& m, KeyOf keyOf) {
    const size_t cells = static_cast<size_t>(m.columns * m.rows);
    struct Node {
        Key parent;
        SlideMove move;
    };
    std::unordered_map<Key, Node> from;
    const Key startKey = keyOf(m.blocks);
    from.emplace(startKey, Node{startKey, {}});
    std::deque<std::pair<Key, std::vector<SlideBlock>>> queue;
    queue.emplace_back(startKey, m.blocks);
    std::vector<char> full(cells);
    constexpr std::array<std::pair<int, int>, 4> kDirs{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    while (!queue.empty()) {
        auto [key, blocks] = std::move(queue.front());
        queue.pop_front();
        if (blocks[m.target].x == m.goalX && blocks[m.target].y == m.goalY) {
            std::vector<SlideMove> moves;
            for (Key at = key; at != startKey;) {
                const Node& n = from.at(at);
                moves.push_back(n.move);
                at = n.parent;
            }
            std::reverse(moves.begin(), moves.end());
            return moves;
        }
        // Rebuilt for each layout taken from the queue. It stays valid while the moves are tried,
        // because each trial is undone before the next.
        std::fill(full.begin(), full.end(), 0);
        for (const SlideBlock& k : blocks) {
            for (int y = k.y; y < k.y + k.h; ++y) {
                for (int x = k.x; x < k.x + k.w; ++x) {
                    full[static_cast<size_t>(y * m.columns + x)] = 1;
                }
            }
        }
        auto freeCell = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < m.columns && y < m.rows && !full[static_cast<size_t>(y * m.columns + x)];
        };
        for (size_t b = 0; b < blocks.size(); ++b) {
            // Must be a copy: the block is moved in place to build the next key and then restored
            // from it.
            const SlideBlock k = blocks[b];
            for (const auto& [dx, dy] : kDirs) {
                if ((dx != 0 && !k.alongRow) || (dy != 0 && !k.alongColumn)) {
                    continue;
                }
                // The strip of cells the block slides into must be free.
                bool open = true;
                // Only the cells just ahead are tested, since the block's own cells are marked
                // full. A block 2 wide at x = 1 checks column 3 going right and column 0 going
                // left.
                if (dx != 0) {
                    const int x = dx < 0 ? k.x - 1 : k.x + k.w;
                    for (int y = k.y; y < k.y + k.h && open; ++y) {
                        open = freeCell(x, y);
                    }
                } else {
                    const int y = dy < 0 ? k.y - 1 : k.y + k.h;
                    for (int x = k.x; x < k.x + k.w && open; ++x) {
                        open = freeCell(x, y);
                    }
                }
                if (!open) {
                    continue;
                }
                blocks[b].x += dx;
                blocks[b].y += dy;
                Key next = keyOf(blocks);
                // The emplace fails for a known key, so a later route cannot replace the earlier,
                // no longer one. The key is copied into the map, which leaves `next` usable for
                // the queue.
                if (from.emplace(next, Node{key, {b, dx, dy}}).second) {
                    queue.emplace_back(std::move(next), blocks);
                }
                blocks[b] = k;
            }
        }
    }
    return std::nullopt;
}

} // namespace

// A faulty board yields nullopt, just like an unsolvable one. Thickness is not required here, as
// the search handles blocks of any size. The compact word key is used when the board fits it, and
// the text key otherwise.
std::optional<std::vector<SlideMove>> SolveSlide(const SlideModel& m) {
    if (!SlideFaults(m, false).empty()) {
        return std::nullopt;
    }
    const SlideKeys keys(m);
    if (keys.FitsWord()) {
        return SearchSlide<uint64_t>(m, [&](const std::vector<SlideBlock>& b) { return keys.Word(b); });
    }
    return SearchSlide<std::string>(m, [&](const std::vector<SlideBlock>& b) { return keys.Text(b); });
}

// Sides are indexed top, bottom, left, right, and this is one quarter turn clockwise. A bend {1,
// 0, 1, 0} joining top and left becomes {1, 0, 0, 1}, joining top and right; four turns restore
// the block.
PipeSides PipeTurn(const PipeSides& s) {
    // Top takes left, left takes bottom, bottom takes right, right takes top.
    return {s[2], s[3], s[1], s[0]};
}

// Asks the lock class itself which blocks are complete, so the check and the lock share one rule.
bool PipeSolved(const PipeGrid& g) {
    const auto done = VKMBathroomWaterpipeLock::CompleteBlocks(g);
    return std::all_of(done.begin(), done.end(), [](bool d) { return d; });
}

std::vector<std::string> PipeFaults(const PipeGrid& g) {
    std::vector<std::string> faults;
    // Starts at 1 because block 0 is the source, which is exempt from the rule on fixed sides.
    for (size_t i = 1; i < g.size(); ++i) {
        if (std::any_of(g[i].begin(), g[i].end(), [](int s) { return s != 0 && s != 1; })) {
            faults.push_back("block " + std::to_string(i) +
                             " has a fixed side (2 or 3); it can never be complete, so the lock never opens");
        }
    }
    if (PipeSolved(g)) {
        faults.emplace_back("the grid starts solved; it would open as soon as it is set up");
    }
    return faults;
}

namespace {

// Places blocks 1 to 23 row by row, dropping a branch as soon as a side fails to match, and turns
// the source last. The first layout that passes is kept, which need not be the one with the fewest
// presses in total.
struct PipeSearch {
    static constexpr int W = 6;
    static constexpr int H = 4;
    const PipeGrid& start;
    // The distinct rotations of each block, fewest presses first.
    std::array<std::vector<std::pair<PipeSides, int>>, 24> options;
    PipeGrid grid{};
    std::array<int, 24> turns{};
    size_t layouts = 0;
    std::optional<std::array<int, 24>> found;

    explicit PipeSearch(const PipeGrid& g) : start(g) {
        for (size_t i = 0; i < 24; ++i) {
            PipeSides s = g[i];
            for (int t = 0; t < 4; ++t) {
                auto& o = options[i];
                // Skips rotations that look the same, which would only repeat branches. A straight
                // pipe keeps turns 0 and 1, a cross keeps turn 0 alone.
                if (std::none_of(o.begin(), o.end(), [&](const auto& e) { return e.first == s; })) {
                    o.emplace_back(s, t);
                }
                s = PipeTurn(s);
            }
        }
    }

    // Block i's sides meet the edge and the blocks already placed (left and above); the source's sides
    // are left to the flow.
    [[nodiscard]] bool Fits(int i, const PipeSides& s) const {
        const int x = i % W;
        const int y = i / W;
        if ((y == 0 && s[0] != 0) || (y == H - 1 && s[1] != 0) || (x == 0 && s[2] != 0) || (x == W - 1 && s[3] != 0)) {
            return false;
        }
        // Block 0 is not placed yet when blocks 1 and 6 are tested, so its sides are not compared.
        // Right and lower neighbours need no test here, as they compare themselves with this block
        // when their turn comes.
        if (x > 0 && i - 1 != 0 && s[2] != grid[static_cast<size_t>(i - 1)][3]) {
            return false;
        }
        if (y > 0 && i - W != 0 && s[0] != grid[static_cast<size_t>(i - W)][1]) {
            return false;
        }
        return true;
    }

    void Place(int i) {
        if (found || layouts >= kPipeLayoutCap) {
            return;
        }
        // All other blocks are set, so each source rotation is tried against the full solved test.
        // The cap counts these layouts once each, whatever the number of source rotations.
        if (i == 24) {
            ++layouts;
            for (const auto& [sides, t] : options[0]) {
                grid[0] = sides;
                turns[0] = t;
                if (PipeSolved(grid)) {
                    found = turns;
                    return;
                }
            }
            return;
        }
        for (const auto& [sides, t] : options[static_cast<size_t>(i)]) {
            if (Fits(i, sides)) {
                // Nothing is undone when a branch fails: Fits reads only blocks to the left and
                // above, and those are rewritten before they are read again.
                grid[static_cast<size_t>(i)] = sides;
                turns[static_cast<size_t>(i)] = t;
                Place(i + 1);
                if (found) {
                    return;
                }
            }
        }
    }
};

} // namespace

// Gives the presses for each block, 0 to 3. A nullopt means a fixed side outside the source, no
// layout that works, or the layout cap reached.
std::optional<std::array<int, 24>> SolvePipe(const PipeGrid& g) {
    for (size_t i = 1; i < g.size(); ++i) {
        if (std::any_of(g[i].begin(), g[i].end(), [](int s) { return s != 0 && s != 1; })) {
            return std::nullopt;
        }
    }
    PipeSearch search(g);
    search.Place(1);
    return search.found;
}

// Shifts colours one place towards the front of the ring, the first going to the end: colours 4,
// 5, 6 along a ring become 5, 6, 4. Dot indices are not checked here, so they must have passed
// RingFaults.
void RingTurn(std::vector<int>& colours, const std::vector<int>& ring) {
    if (ring.empty()) {
        return;
    }
    const int first = colours[static_cast<size_t>(ring[0])];
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        colours[static_cast<size_t>(ring[i])] = colours[static_cast<size_t>(ring[i + 1])];
    }
    colours[static_cast<size_t>(ring.back())] = first;
}

std::vector<std::string> RingFaults(const RingModel& m) {
    std::vector<std::string> faults;
    if (m.start.size() != m.answer.size()) {
        faults.emplace_back("the start and the answer have different numbers of dots");
        return faults;
    }
    for (size_t r = 0; r < m.rings.size(); ++r) {
        for (int d : m.rings[r]) {
            if (d < 0 || static_cast<size_t>(d) >= m.start.size()) {
                faults.push_back("ring " + std::to_string(r + 1) + " names dot " + std::to_string(d) +
                                 ", which does not exist");
                return faults;
            }
        }
    }
    // Adds the start and subtracts the answer, leaving 0 for a colour that balances. Balanced
    // counts are necessary but do not prove that the turns can reach the answer; SolveRings tests
    // that.
    std::map<int, int> count;
    for (int c : m.start) {
        ++count[c];
    }
    for (int c : m.answer) {
        --count[c];
    }
    for (const auto& [colour, diff] : count) {
        if (diff != 0) {
            faults.push_back("colour " + std::to_string(colour) + " has " + std::to_string(diff > 0 ? diff : -diff) +
                             (diff > 0 ? " more" : " fewer") + " dots at the start than in the answer; turns never change the counts");
        }
    }
    return faults;
}

// Searches from the start and the answer in turn, one level each, until they share a state.
// `bound` limits the total turns, so 6 allows three levels from each side. A backward turn counts
// as one there but may take several presses, and the result lists presses as ring indices from 0.
std::optional<std::vector<int>> SolveRings(const RingModel& m, int bound) {
    if (!RingFaults(m).empty()) {
        return std::nullopt;
    }
    // Handled first because the search only compares newly made states, and would miss that the
    // two ends already meet.
    if (m.start == m.answer) {
        return std::vector<int>{};
    }
    // Moves: 2 r turns ring r on, 2 r + 1 turns it back (ring size - 1 presses).
    using State = std::vector<int>;
    const int moves = static_cast<int>(m.rings.size()) * 2;
    auto apply = [&](State t, int move) {
        const auto& ring = m.rings[static_cast<size_t>(move / 2)];
        // With n distinct dots in a ring, n turns restore it, so n - 1 turns undo one. `presses`
        // repeats this count and must agree with it for the listed presses to reproduce the path.
        const size_t times = move % 2 == 0 ? 1 : (ring.empty() ? 0 : ring.size() - 1);
        for (size_t k = 0; k < times; ++k) {
            RingTurn(t, ring);
        }
        return t;
    };
    auto presses = [&](std::vector<int>& out, int move) {
        const auto& ring = m.rings[static_cast<size_t>(move / 2)];
        const size_t times = move % 2 == 0 ? 1 : (ring.empty() ? 0 : ring.size() - 1);
        out.insert(out.end(), times, move / 2);
    };
    std::map<State, std::pair<State, int>> ahead;
    std::map<State, std::pair<State, int>> back;
    ahead[m.start] = {m.start, -1};
    back[m.answer] = {m.answer, -1};
    std::vector<State> aheadFront{m.start};
    std::vector<State> backFront{m.answer};
    auto meet = [&](const State& s) {
        std::vector<int> out;
        for (int move : PathTo(ahead, s, m.start)) {
            presses(out, move);
        }
        // On towards the answer: each step back there was a move from the answer's side; undo it.
        State at = s;
        while (at != m.answer) {
            const auto& [parent, move] = back.at(at);
            // Flipping the lowest bit swaps a turn with its reverse: move 5 turns ring 2 back, and
            // 5 ^ 1 = 4 turns it on.
            presses(out, move ^ 1);
            at = parent;
        }
        return out;
    };
    for (int depth = 0; depth < bound; ++depth) {
        const bool forward = depth % 2 == 0;
        auto& seen = forward ? ahead : back;
        auto& other = forward ? back : ahead;
        auto& front = forward ? aheadFront : backFront;
        std::vector<State> next;
        for (const State& s : front) {
            for (int move = 0; move < moves; ++move) {
                State t = apply(s, move);
                if (seen.contains(t)) {
                    continue;
                }
                // Recorded before the meeting test, because `meet` looks the shared state up in
                // both maps.
                seen[t] = {s, move};
                if (other.contains(t)) {
                    return meet(t);
                }
                next.push_back(std::move(t));
            }
        }
        front = std::move(next);
    }
    return std::nullopt;
}

} // namespace puzzlecheck
