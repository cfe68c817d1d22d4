/*
 * Lets water run through a 6 by 4 grid of turning pipe blocks and opens the lock when every block
 * is complete. The flow is one recursive template, FlowStep, run over two kinds of grid: LockGrid
 * works on the live blocks, PlainGrid on a bare array of sides, so both give the same verdict.
 * Water flags and visited marks are only ever added to by the flow, so ClearFlow has to run before
 * each CanConnect. CanConnect floods from the corner, lets the blocks judge and tint themselves,
 * and tests for the win.
 */
#include "puzzles/VKMBathroomWaterpipeLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "puzzles/PuzzleNames.h"
#include "shell/SoundManager.h"
#include "ui/CoroutineManager.h"

#include <algorithm>

namespace {

constexpr float kTurnSeconds = 0.2f;
constexpr std::string_view kScrewWrench = "ScrewWrench";
constexpr std::array<float, 4> kWrenchTimes{0.5f, 1.5f, 2.5f, 3.5f};

// The enum value is the index into every array of sides or water flags, so LaserType and Sides()
// must keep the same order.
constexpr size_t Side(LaserType d) {
    return static_cast<size_t>(d);
}

// The side water moving `d` comes in through.
constexpr LaserType Opposite(LaserType d) {
    switch (d) {
    case LaserType::Top:
        return LaserType::Bottom;
    case LaserType::Bottom:
        return LaserType::Top;
    case LaserType::Left:
        return LaserType::Right;
    case LaserType::Right:
        return LaserType::Left;
    }
    return d;
}

// Entry of water moving `d` into a block of these sides: the entry side is flagged wet (also when the
// block was reached before) and the other openings come back, top, bottom, left, right.
std::optional<std::vector<LaserType>> Enter(const std::array<int, 4>& sides, std::array<int, 4>& wet,
                                            LaserType d) {
    // Example: sides {1, 0, 0, 1} are open at the top and right. Water moving Left comes in
    // through Right, so flag 3 is set and {Top} is returned.
    const LaserType in = Opposite(d);
    // No value means the water is stopped at this side. An empty list is different: the water got
    // in, but the block has no further opening.
    if (sides[Side(in)] != 1) {
        return std::nullopt;
    }
    wet[Side(in)] = 1;
    std::vector<LaserType> out;
    for (LaserType e : {LaserType::Top, LaserType::Bottom, LaserType::Left, LaserType::Right}) {
        if (e != in && sides[Side(e)] == 1) {
            out.push_back(e);
        }
    }
    return out;
}

// The flow step into the neighbour of (x, y), over any grid that can find a block's sides and water.
template <typename G>
bool FlowStep(G& grid, LaserType d, int x, int y) {
    // Rows count downwards from the top, hence Top takes one off y.
    switch (d) {
    case LaserType::Top:
        --y;
        break;
    case LaserType::Bottom:
        ++y;
        break;
    case LaserType::Left:
        --x;
        break;
    case LaserType::Right:
        ++x;
        break;
    }
    // The range test has to stand before Has, which in the live grid indexes the array without a
    // check.
    if (x < 0 || y < 0 || x >= VKMBathroomWaterpipeLock::RowNumber ||
        y >= VKMBathroomWaterpipeLock::ListNumber || !grid.Has(x, y)) {
        return false;
    }
    // Enter comes before the visited test because it also flags the side. When water meets a block
    // a second time, from another side, that side still becomes wet although the step returns
    // false. In a ring of pipes this is how the last joint gets its flags: each of the two blocks
    // is flagged by the step that comes from the other.
    auto next = grid.Enter(x, y, d);
    if (!next || grid.Visited(x, y)) {
        return false;
    }
    // Marked before going deeper, otherwise water in a closed ring would run round without end.
    grid.Visit(x, y);
    for (LaserType e : *next) {
        // An opening counts as wet only when the step through it arrives. One that faces the edge,
        // a closed side or an empty cell stays dry, and that alone keeps the block from being
        // complete.
        if (FlowStep(grid, e, x, y)) {
            grid.Wet(x, y, e);
        }
    }
    return true;
}

// A plain grid of sides, for checks that must not touch a live lock.
struct PlainGrid {
    // Held by reference, so the caller's sides must outlive the grid; the water and the visited
    // marks are the grid's own.
    const VKMBathroomWaterpipeLock::Grid& sides;
    VKMBathroomWaterpipeLock::Grid wet{};
    std::array<bool, VKMBathroomWaterpipeLock::kBlocks> visited{};
    static size_t At(int x, int y) {
        // The same numbering as the triggers, row by row: (2, 1) is 2 + 6 * 1 = 8.
        return static_cast<size_t>(x + VKMBathroomWaterpipeLock::RowNumber * y);
    }
    bool Has(int, int) const { return true; }
    auto Enter(int x, int y, LaserType d) { return ::Enter(sides[At(x, y)], wet[At(x, y)], d); }
    bool Visited(int x, int y) const { return visited[At(x, y)]; }
    void Visit(int x, int y) { visited[At(x, y)] = true; }
    void Wet(int x, int y, LaserType e) { wet[At(x, y)][Side(e)] = 1; }
};

// The complete test of one block: water on some side, and every side equal to its water flag.
bool Complete(const std::array<int, 4>& sides, const std::array<int, 4>& wet) {
    // The test for water is needed because a block with four closed sides equals its dry flags and
    // would otherwise count as complete. An opening left dry fails the comparison: sides {1, 0, 0,
    // 1} against water {1, 0, 0, 0}.
    return std::any_of(wet.begin(), wet.end(), [](int w) { return w != 0; }) && sides == wet;
}

} // namespace

// The live lock's blocks as a grid.
struct LockGrid {
    VKMBathroomWaterpipeLock& lock;
    VKMBathroomWaterpipeBlock* Block(int x, int y) const {
        return lock.m_Items[static_cast<size_t>(x)][static_cast<size_t>(y)].Get();
    }
    bool Has(int x, int y) const { return Block(x, y) != nullptr; }
    // Follows the pointer without a test, so Has must have said yes for this cell first; FlowStep
    // keeps that order.
    auto Enter(int x, int y, LaserType d) { return Block(x, y)->SwitchDir(d); }
    bool Visited(int x, int y) const { return lock.PassPos[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    void Visit(int x, int y) { lock.PassPos[static_cast<size_t>(x)][static_cast<size_t>(y)] = true; }
    void Wet(int x, int y, LaserType e) { Block(x, y)->m_UnblockedIndex[Side(e)] = 1; }
};

// ---- block

void VKMBathroomWaterpipeBlock::Reflect(engine::TypeBuilder<VKMBathroomWaterpipeBlock>& t) {
    t.Field("m_BlockLockType", &VKMBathroomWaterpipeBlock::m_BlockLockType);
    t.Field("m_BlockType", &VKMBathroomWaterpipeBlock::m_BlockType);
    t.Field("m_DirTop", &VKMBathroomWaterpipeBlock::m_DirTop);
    t.Field("m_DirBottom", &VKMBathroomWaterpipeBlock::m_DirBottom);
    t.Field("m_DirLeft", &VKMBathroomWaterpipeBlock::m_DirLeft);
    t.Field("m_DirRight", &VKMBathroomWaterpipeBlock::m_DirRight);
    t.Field("m_Trans", &VKMBathroomWaterpipeBlock::m_Trans);
    t.Field("m_MaxRotateCount", &VKMBathroomWaterpipeBlock::m_MaxRotateCount);
    t.Method("SetCompleteRotate", &VKMBathroomWaterpipeBlock::SetCompleteRotate);
    t.Method("UpdateLightImage", &VKMBathroomWaterpipeBlock::UpdateLightImage);
    t.Method("LightRed", &VKMBathroomWaterpipeBlock::LightRed);
}

engine::Color VKMBathroomWaterpipeBlock::Colour(size_t i) const {
    return i < m_color.size() ? m_color[i] : PuzzleNames::kTintWhite;
}

void VKMBathroomWaterpipeBlock::TintPipe(engine::Color c) {
    engine::Image* pipe = m_Trans ? m_Trans->GetComponent<engine::Image>() : nullptr;
    if (pipe) {
        // Only red, green and blue change; the pipe keeps its own transparency.
        c.a = pipe->GetColor().a;
        pipe->SetColor(c);
    }
}

void VKMBathroomWaterpipeBlock::Init(std::vector<engine::Color> color) {
    m_color = std::move(color);
    m_BgImage = GetComponent<engine::Image>();
    if (auto* bg = m_BgImage.Get()) {
        engine::Color c = Colour(0);
        c.a = bg->GetColor().a;
        bg->SetColor(c);
    }
    // The start is the template's: a later set-up must not start from a played orientation.
    if (!m_StartKept) {
        m_StartKept = true;
        m_initRotate = m_Trans ? m_Trans->LocalEulerAngles() : engine::Vec3{};
        m_initDirTop = m_DirTop;
        m_initDirBottom = m_DirBottom;
        m_initDirLeft = m_DirLeft;
        m_initDirRight = m_DirRight;
    }
}

void VKMBathroomWaterpipeBlock::Reset() {
    TintPipe(PuzzleNames::kTintWhite);
    m_DirTop = m_initDirTop;
    m_DirBottom = m_initDirBottom;
    m_DirLeft = m_initDirLeft;
    m_DirRight = m_initDirRight;
    if (auto* trans = m_Trans.Get()) {
        // A turn still running would carry the picture off its start angle afterwards.
        engine::CompleteTweens(trans);
        trans->SetLocalEulerAngles(m_initRotate);
    }
    m_UnblockedIndex = {0, 0, 0, 0};
}

void VKMBathroomWaterpipeBlock::BlockRotate(int power) {
    // Each side takes the value of its neighbour anticlockwise, and top is saved because it is
    // overwritten first. Open at the top and right, {1, 0, 0, 1}, becomes open at the bottom and
    // right, {0, 1, 0, 1}.
    const int top = m_DirTop;
    m_DirTop = m_DirLeft;
    m_DirLeft = m_DirBottom;
    m_DirBottom = m_DirRight;
    m_DirRight = top;
    if (auto* trans = m_Trans.Get()) {
        engine::CompleteTweens(trans);
        engine::RotateTo(*trans, {0, 0, static_cast<float>(power)}, kTurnSeconds,
                         engine::RotateMode::LocalAxisAdd);
    }
}

void VKMBathroomWaterpipeBlock::InitColor() {
    TintPipe(PuzzleNames::kTintWhite);
    m_isLight = false;
    m_UnblockedIndex = {0, 0, 0, 0};
}

std::optional<std::vector<LaserType>> VKMBathroomWaterpipeBlock::SwitchDir(LaserType dir) {
    return Enter(Sides(), m_UnblockedIndex, dir);
}

void VKMBathroomWaterpipeBlock::SetBlockColor() {
    const bool wet =
        std::any_of(m_UnblockedIndex.begin(), m_UnblockedIndex.end(), [](int w) { return w != 0; });
    m_IsComplete = Complete(Sides(), m_UnblockedIndex);
    if (!wet) {
        TintPipe(PuzzleNames::kTintWhite);
    } else {
        TintPipe(Colour(m_IsComplete ? 1 : 0));
    }
}

// Turns the picture only. The four sides stay as they are, so the flow sees no change.
void VKMBathroomWaterpipeBlock::SetCompleteRotate(int power) {
    TintPipe(Colour(1));
    if (auto* trans = m_Trans.Get()) {
        trans->Rotate({0, 0, static_cast<float>(power)});
    }
}

void VKMBathroomWaterpipeBlock::UpdateLightImage() {
    TintPipe(Colour(1));
}

void VKMBathroomWaterpipeBlock::LightRed() {
    TintPipe(Colour(0));
}

// A side of 2 or 3 can never equal a water flag, which is 0 or 1, so one such side is enough to
// keep Complete false for good.
bool VKMBathroomWaterpipeBlock::CanRotate() const {
    const auto sides = Sides();
    return std::none_of(sides.begin(), sides.end(), [](int s) { return s == 2 || s == 3; });
}

// ---- lock

void VKMBathroomWaterpipeLock::Reflect(engine::TypeBuilder<VKMBathroomWaterpipeLock>& t) {
    t.Base<LockBase>();
    t.Field("m_MaxKey", &VKMBathroomWaterpipeLock::m_MaxKey);
    t.Field("m_BlockColor", &VKMBathroomWaterpipeLock::m_BlockColor);
    t.Field("m_CompObject", &VKMBathroomWaterpipeLock::m_CompObject);
    t.Method("PlayerSound", &VKMBathroomWaterpipeLock::PlayerSound);
}

VKMBathroomWaterpipeBlock* VKMBathroomWaterpipeLock::BlockOf(size_t trigger) const {
    // Null covers three cases: an index past the triggers, an empty trigger and an image without a
    // pipe block. Callers have to test for it unless they have already checked the full set.
    engine::Image* image = trigger < m_Triggers.size() ? m_Triggers[trigger].Get() : nullptr;
    return image ? image->GetComponent<VKMBathroomWaterpipeBlock>() : nullptr;
}

VKMBathroomWaterpipeLock::Grid VKMBathroomWaterpipeLock::StartSides() const {
    Grid sides{};
    // The sides are read as they stand, so this gives the start layout only while no block has
    // been turned. A trigger without a block keeps four closed sides.
    for (size_t i = 0; i < static_cast<size_t>(kBlocks); ++i) {
        if (const auto* block = BlockOf(i)) {
            sides[i] = block->Sides();
        }
    }
    return sides;
}

std::array<bool, VKMBathroomWaterpipeLock::kBlocks>
VKMBathroomWaterpipeLock::CompleteBlocks(const Grid& sides) {
    PlainGrid grid{sides};
    // The same two first steps as the live CanConnect; if one changes, the other must follow or
    // the checks will judge a different puzzle.
    FlowStep(grid, LaserType::Bottom, 0, 0);
    FlowStep(grid, LaserType::Right, 0, 0);
    std::array<bool, kBlocks> done{};
    for (size_t i = 0; i < done.size(); ++i) {
        done[i] = Complete(sides[i], grid.wet[i]);
    }
    done[0] = true; // the source
    return done;
}

std::vector<std::string> VKMBathroomWaterpipeLock::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a pipe lock");
    if (m_MaxKey <= 0) {
        faults.push_back(where + ": m_MaxKey must be above 0 (it is " + std::to_string(m_MaxKey) + ")");
    }
    // Colour falls back to white for a missing entry, so with one colour a complete pipe would
    // look the same as a dry one.
    if (m_BlockColor.size() < 2) {
        faults.push_back(where + ": needs two block colours, part-filled and complete");
    }
    bool everyBlock = m_Triggers.size() == static_cast<size_t>(kBlocks);
    for (size_t i = 0; i < static_cast<size_t>(kBlocks) && everyBlock; ++i) {
        everyBlock = BlockOf(i) != nullptr;
    }
    if (!everyBlock) {
        faults.push_back(where + ": needs " + std::to_string(kBlocks) + " triggers, each with a pipe block");
        // Ends here because the loop below uses each block without testing for null.
        return faults;
    }
    // Starts at 1: the source counts as complete whatever its sides are, so a fixed side there
    // does no harm.
    for (size_t i = 1; i < static_cast<size_t>(kBlocks); ++i) {
        if (!BlockOf(i)->CanRotate()) {
            faults.push_back(where + ": block " + std::to_string(i) +
                             " has a fixed side (2 or 3); it can never be complete, so the lock never opens");
        }
    }
    const auto done = CompleteBlocks(StartSides());
    if (std::all_of(done.begin(), done.end(), [](bool d) { return d; })) {
        faults.push_back(where + ": the grid starts solved; it would open as soon as it is set up");
    }
    return faults;
}

void VKMBathroomWaterpipeLock::ComputePower() {
    // Whole-number division, negative for clockwise: 4 gives -90. BlockRotate shifts the sides by
    // a quarter turn whatever the power is, so picture and sides agree only at 90 degrees; a value
    // of 0 or less falls back to that.
    m_Power = m_MaxKey > 0 ? -360 / m_MaxKey : -90;
}

void VKMBathroomWaterpipeLock::OpenInit() {
    LockBase::OpenInit();
    ComputePower();
    if (auto* comp = m_CompObject.Get()) {
        comp->SetActive(true);
    }
}

void VKMBathroomWaterpipeLock::CloseInit() {
    LockBase::CloseInit();
    ComputePower();
    // Emptied first so that a trigger that has no block now leaves an empty cell, not the block of
    // an earlier set-up.
    for (auto& column : m_Items) {
        column.fill(nullptr);
    }
    for (size_t i = 0; i < m_Triggers.size() && i < static_cast<size_t>(kBlocks); ++i) {
        VKMBathroomWaterpipeBlock* block = BlockOf(i);
        if (!block) {
            continue;
        }
        // Triggers run row by row: number 13 is 13 % 6 = 1 across and 13 / 6 = 2 down.
        block->Block_X = static_cast<int>(i) % RowNumber;
        block->Block_Y = static_cast<int>(i) / RowNumber;
        m_Items[static_cast<size_t>(block->Block_X)][static_cast<size_t>(block->Block_Y)] = block;
        block->Init(m_BlockColor);
    }
    // Comes after the grid is filled, as ClearFlow and the flow reach the blocks only through
    // m_Items.
    ClearFlow();
    CanConnect();
}

void VKMBathroomWaterpipeLock::ClearFlow() {
    for (auto& column : m_Items) {
        for (auto& ref : column) {
            if (auto* block = ref.Get()) {
                block->InitColor();
            }
        }
    }
    for (auto& column : PassPos) {
        column.fill(false);
    }
}

void VKMBathroomWaterpipeLock::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (index >= 0) {
        if (auto* block = BlockOf(static_cast<size_t>(index))) {
            block->BlockRotate(m_Power);
        }
    }
    // The flow is worked out afresh after each press, since a turn can cut off blocks that were
    // wet before.
    ClearFlow();
    CanConnect();
}

bool VKMBathroomWaterpipeLock::CanConnect(LaserType m_Dir, int Pos_X, int Pos_Y) {
    LockGrid grid{*this};
    return FlowStep(grid, m_Dir, Pos_X, Pos_Y);
}

void VKMBathroomWaterpipeLock::CanConnect() {
    // Both steps leave the source without looking at its own sides. They share the visited marks,
    // so the second run does not walk again through what the first has reached.
    CanConnect(LaserType::Bottom, 0, 0);
    CanConnect(LaserType::Right, 0, 0);
    bool all = true;
    for (auto& column : m_Items) {
        for (auto& ref : column) {
            if (auto* block = ref.Get()) {
                block->SetBlockColor();
            }
        }
    }
    // Has to follow the loop above, because SetBlockColor writes m_IsComplete for the source too.
    // Its tint stays as the flow left it.
    if (auto* source = m_Items[0][0].Get()) {
        source->m_IsComplete = true;
    }
    for (auto& column : m_Items) {
        for (auto& ref : column) {
            const auto* block = ref.Get();
            // An empty cell counts as not complete, so a grid with a block missing does not open.
            all = all && block && block->m_IsComplete;
        }
    }
    if (all) {
        LockOpen();
    }
}

void VKMBathroomWaterpipeLock::LockOpen() {
    if (!CanOpen()) {
        return;
    }
    if (auto* comp = m_CompObject.Get()) {
        comp->SetActive(true);
    }
    LockBase::LockOpen();
}

void VKMBathroomWaterpipeLock::LockReset() {
    for (auto& column : m_Items) {
        for (auto& ref : column) {
            if (auto* block = ref.Get()) {
                block->Reset();
            }
        }
    }
    // Reset has dried the blocks but leaves PassPos alone; with the old marks still set, the new
    // flow would stop at the first blocks.
    ClearFlow();
    CanConnect();
}

void VKMBathroomWaterpipeLock::PlayerSound() {
    CoroutineManager* delays = CoroutineManager::Instance();
    if (!delays) {
        return;
    }
    // Only the name is captured: the clicks play on even when the close-up has gone.
    for (float at : kWrenchTimes) {
        delays->DelayStart(at, [] { SoundManager::Effect(std::string(kScrewWrench)); });
    }
}
