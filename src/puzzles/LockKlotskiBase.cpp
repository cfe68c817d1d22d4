/*
 * Runs a board of sliding blocks, kept both as block positions and as a grid of occupied cells.
 * DragBegin measures the free run around a block and turns it into limits, DragMove holds the
 * block within them, and DragEnd rounds the offset to whole cells, updates position and grid and
 * tests for the win. The three share m_Dragged, m_trans, m_regionPos and the limits, so they serve
 * one drag at a time, in that order, on a board that BuildBoard has set up.
 */
#include "puzzles/LockKlotskiBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "puzzles/DragBase.h"
#include "puzzles/LockKlotskiDragItem.h"

#include <algorithm>
#include <cmath>

namespace {

// A release closer than this (canvas units) to where the drag began puts the block back.
constexpr float kDeadZone = 10.f;

// Whole cells for a release offset: away from zero, so any move past the dead zone commits a cell. The
// drag's clamp to [low, high] (positions, from `origin`) already keeps it within the free cells; the
// bound only guards the rounding.
int CellsFor(float offset, float pitch, float origin, float low, float high) {
    // With pitch 100, origin 200, low 100 and high 400, the bounds are -1 and 2 cells. An offset
    // of 130 becomes 2; 200.01, a hair past the limit, rounds up to 3 and is cut back to 2.
    const int n = static_cast<int>(offset > 0 ? std::ceil(offset / pitch) : std::floor(offset / pitch));
    const auto lowest = static_cast<int>(std::lround((low - origin) / pitch));
    const auto highest = static_cast<int>(std::lround((high - origin) / pitch));
    // Taking in 0 keeps the lower bound at or below the upper one, as clamp requires, and leaves
    // staying put possible.
    return std::clamp(n, std::min(0, lowest), std::max(0, highest));
}

} // namespace

void LockKlotskiBase::Reflect(engine::TypeBuilder<LockKlotskiBase>& t) {
    t.Base<LockBase>();
    t.Field("m_SizeX", &LockKlotskiBase::m_SizeX);
    t.Field("m_SizeY", &LockKlotskiBase::m_SizeY);
    t.Field("m_GridSize", &LockKlotskiBase::m_GridSize);
    t.Field("m_TargetX", &LockKlotskiBase::m_TargetX);
    t.Field("m_TargetY", &LockKlotskiBase::m_TargetY);
}

std::vector<std::string> LockKlotskiBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a block board");
    // Returns at once, since a negative size cast to size_t would ask for an enormous grid below.
    if (m_SizeX <= 0 || m_SizeY <= 0 || m_GridSize <= 0) {
        faults.push_back(where + ": the board needs a positive size and pitch");
        return faults;
    }
    std::vector<std::vector<int>> cells(static_cast<size_t>(m_SizeX), std::vector<int>(m_SizeY, 0));
    for (size_t i = 0; i < m_Triggers.size(); ++i) {
        const engine::Image* trigger = m_Triggers[i].Get();
        const auto* block = trigger ? trigger->GetComponent<LockKlotskiDragItem>() : nullptr;
        const std::string which = where + ": block " + std::to_string(i);
        if (!block) {
            faults.push_back(which + " has no LockKlotskiDragItem");
            continue;
        }
        // The drag scans follow a single row or column from the block's first cell, which speaks
        // for the whole block only when it is one cell thick.
        if (block->m_SizeX > 1 && block->m_SizeY > 1) {
            faults.push_back(which + " is more than one cell thick; its inner cells would never be tested");
            continue;
        }
        for (int k = 0; k < std::max(block->m_SizeX, block->m_SizeY); ++k) {
            // A wide block advances in x, otherwise in y: size 3 by 1 at (1, 2) covers (1, 2), (2,
            // 2) and (3, 2).
            const int x = block->m_PosX + (block->m_SizeX > 1 ? k : 0);
            const int y = block->m_PosY + (block->m_SizeX > 1 ? 0 : k);
            if (x < 0 || y < 0 || x >= m_SizeX || y >= m_SizeY) {
                faults.push_back(which + " lies off the board");
                break;
            }
            // The count rises within the test, so the first block on a cell passes and a later one
            // is reported.
            if (cells[x][y]++ != 0) {
                faults.push_back(which + " overlaps another block at (" + std::to_string(x) + "," +
                                 std::to_string(y) + ")");
            }
        }
    }
    if (m_Triggers.empty()) {
        faults.push_back(where + ": the board has no blocks; its first block is the one to bring home");
    }
    return faults;
}

void LockKlotskiBase::CloseInit() {
    LockBase::CloseInit();
    BuildBoard();
    // BuildBoard keeps an empty entry for a trigger without a block, so the front entry belongs to
    // the first trigger and never to a later one. With a null target TestWin does not open the
    // lock.
    m_TargetItem = m_AllItems.empty() ? nullptr : m_AllItems.front();
}

void LockKlotskiBase::OpenInit() {
    LockBase::OpenInit();
    BuildBoard();
}

// A cell off the board counts as free, so a scan needs its own limit to stop at the edge.
bool LockKlotskiBase::IsOccupied(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(m_CheckBoard.size()) ||
        y >= static_cast<int>(m_CheckBoard[x].size())) {
        return false;
    }
    return m_CheckBoard[x][y] != 0;
}

void LockKlotskiBase::SetCell(int x, int y, int value) {
    if (x < 0 || y < 0 || x >= static_cast<int>(m_CheckBoard.size()) ||
        y >= static_cast<int>(m_CheckBoard[x].size())) {
        return; // a template block off the board: the content check names it
    }
    m_CheckBoard[x][y] = value;
}

// Works from the block's current position: clear with 0 before changing it, mark with 1
// afterwards.
void LockKlotskiBase::MarkRow(const LockKlotskiDragItem& block, int value) {
    for (int k = 0; k < block.m_SizeX; ++k) {
        SetCell(block.m_PosX + k, block.m_PosY, value);
    }
}

void LockKlotskiBase::MarkColumn(const LockKlotskiDragItem& block, int value) {
    SetCell(block.m_PosX, block.m_PosY, value);
    for (int k = 1; k < block.m_SizeY; ++k) {
        SetCell(block.m_PosX, block.m_PosY + k, value);
    }
}

void LockKlotskiBase::BuildBoard() {
    // A fresh grid drops the marks of earlier positions when the board is built again.
    m_CheckBoard.assign(static_cast<size_t>(std::max(0, m_SizeX)),
                        std::vector<int>(static_cast<size_t>(std::max(0, m_SizeY)), 0));
    m_AllItems.clear();
    for (const auto& ref : m_Triggers) {
        engine::Image* trigger = ref.Get();
        LockKlotskiDragItem* block = trigger ? trigger->GetComponent<LockKlotskiDragItem>() : nullptr;
        m_AllItems.emplace_back(block);
        if (!block) {
            continue;
        }
        // Runs before the marking, so the marks follow the position the block has after its Init.
        block->Init(this);
        MarkRow(*block, 1);
        MarkColumn(*block, 1);
    }
}

void LockKlotskiBase::DragBegin(LockKlotskiDragItem& block) {
    m_Dragged = &block;
    m_trans = block.rectTransform();
    if (!m_trans) {
        return;
    }
    // The starting slot: limits, release offset and snapping are all measured from here, and a
    // short drag returns to it.
    m_regionPos = m_trans->AnchoredPosition();
    const int type = block.m_MoveType;
    if (type == LockKlotskiDragItem::kAlongRow || type == LockKlotskiDragItem::kBothWays) {
        int left = 0;
        // The scans start just outside the block, because its own cells are marked as occupied. A
        // block 2 wide at column 1 of an otherwise empty row of 6 has 1 free cell on the left and
        // 3 on the right; at x = 150 with pitch 100 its limits are 50 and 450.
        for (int x = block.m_PosX - 1; x >= 0 && !IsOccupied(x, block.m_PosY); --x) {
            ++left;
        }
        int right = 0;
        for (int x = block.m_PosX + block.m_SizeX; x < m_SizeX && !IsOccupied(x, block.m_PosY); ++x) {
            ++right;
        }
        minX = m_regionPos.x - m_GridSize * static_cast<float>(left);
        maxX = m_regionPos.x + m_GridSize * static_cast<float>(right);
    }
    if (type == LockKlotskiDragItem::kAlongColumn || type == LockKlotskiDragItem::kBothWays) {
        int up = 0;
        for (int y = block.m_PosY - 1; y >= 0 && !IsOccupied(block.m_PosX, y); --y) {
            ++up;
        }
        int down = 0;
        for (int y = block.m_PosY + block.m_SizeY; y < m_SizeY && !IsOccupied(block.m_PosX, y); ++y) {
            ++down;
        }
        // Rows count downwards while y grows upwards, so free cells below lower minY and those
        // above raise maxY.
        minY = m_regionPos.y - m_GridSize * static_cast<float>(down);
        maxY = m_regionPos.y + m_GridSize * static_cast<float>(up);
    }
}

void LockKlotskiBase::DragMove(LockKlotskiDragItem& block, engine::Vec2 delta) {
    engine::RectTransform* rect = m_trans.Get();
    // The limits belong to the block that DragBegin recorded; another block must not be moved by
    // them.
    if (m_Dragged.Get() != &block || !rect) {
        return;
    }
    const engine::Vec2 d = DragBase::CanvasDelta(delta);
    // Each step adds to the already clamped position, so travel beyond a limit is not stored up
    // and the block follows at once when the drag turns back.
    engine::Vec2 at = rect->AnchoredPosition();
    const int type = block.m_MoveType;
    if (type == LockKlotskiDragItem::kAlongRow || type == LockKlotskiDragItem::kBothWays) {
        at.x = std::clamp(at.x + d.x, minX, std::max(minX, maxX));
    }
    if (type == LockKlotskiDragItem::kAlongColumn || type == LockKlotskiDragItem::kBothWays) {
        at.y = std::clamp(at.y + d.y, minY, std::max(minY, maxY));
    }
    rect->SetAnchoredPosition(at);
}

void LockKlotskiBase::SettleAlongRow(LockKlotskiDragItem& block, float dx) {
    const int n = CellsFor(dx, m_GridSize, m_regionPos.x, minX, maxX);
    m_regionPos.x += m_GridSize * static_cast<float>(n);
    // Writes both coordinates of the slot, which also takes back any drift along the other axis.
    m_trans->SetAnchoredPosition(m_regionPos);
    // MarkRow reads m_PosX, so clearing has to come before the change and marking after it.
    MarkRow(block, 0);
    block.m_PosX += n;
    MarkRow(block, 1);
}

void LockKlotskiBase::SettleAlongColumn(LockKlotskiDragItem& block, float dy) {
    const int n = CellsFor(dy, m_GridSize, m_regionPos.y, minY, maxY);
    m_regionPos.y += m_GridSize * static_cast<float>(n);
    m_trans->SetAnchoredPosition(m_regionPos);
    MarkColumn(block, 0);
    block.m_PosY -= n; // up the screen is up the board: the row index falls
    MarkColumn(block, 1);
}

void LockKlotskiBase::DragEnd(LockKlotskiDragItem& block) {
    engine::RectTransform* rect = m_trans.Get();
    if (m_Dragged.Get() != &block || !rect) {
        return;
    }
    // Cleared ahead of the early returns, so a put-back block also needs a new DragBegin before it
    // moves again.
    m_Dragged = nullptr;
    const engine::Vec2 d = rect->AnchoredPosition() - m_regionPos;
    // The comparison is strict: an offset of 9.9 goes back to the slot, 10 goes on to settle.
    const bool smallX = std::abs(d.x) < kDeadZone;
    const bool smallY = std::abs(d.y) < kDeadZone;
    switch (block.m_MoveType) {
    case LockKlotskiDragItem::kAlongRow:
        if (smallX) {
            rect->SetAnchoredPosition(m_regionPos);
            return;
        }
        SettleAlongRow(block, d.x);
        break;
    case LockKlotskiDragItem::kAlongColumn:
        if (smallY) {
            rect->SetAnchoredPosition(m_regionPos);
            return;
        }
        SettleAlongColumn(block, d.y);
        break;
    case LockKlotskiDragItem::kBothWays:
        // An offset of (40, 12) settles vertically although the sideways move is longer; (40, 5)
        // settles along the row.
        if (smallX && smallY) {
            rect->SetAnchoredPosition(m_regionPos);
            return;
        }
        // One axis only: the vertical one whenever it left the dead zone.
        if (smallX || !smallY) {
            SettleAlongColumn(block, d.y);
        } else {
            SettleAlongRow(block, d.x);
        }
        break;
    default:
        break;
    }
    // A block that was put back has returned before this, as its position is unchanged.
    TestWin();
}

// Compares the target's own first cell, so its position must be updated by the settling step
// before this runs.
void LockKlotskiBase::TestWin() {
    const LockKlotskiDragItem* target = m_TargetItem.Get();
    if (target && target->m_PosX == m_TargetX && target->m_PosY == m_TargetY) {
        LockOpen();
    }
}
