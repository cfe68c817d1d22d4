/*
 * Plays a sliding-piece board held in m_MyKey, where the position in the list is the cell and the
 * value is the piece. A press names a cell; the piece there is moved on screen and in the list,
 * and the lock opens once the list equals m_Key. The rectangles only follow the list and are never
 * read back to decide anything. A lock that loads solved places its pieces straight from m_Key.
 */
#include "puzzles/LockChessMoveBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "puzzles/LockLooks.h"
#include "puzzles/check/PuzzleSolvers.h"

namespace {

constexpr float kMoveSeconds = 0.1f;

} // namespace

void LockChessMoveBase::Reflect(engine::TypeBuilder<LockChessMoveBase>& t) {
    t.Base<LockBase>();
    t.Field("m_MoveTrans", &LockChessMoveBase::m_MoveTrans);
    t.Field("m_ColCount", &LockChessMoveBase::m_ColCount);
    t.Field("m_RegionPos", &LockChessMoveBase::m_RegionPos);
    t.Field("m_Distance", &LockChessMoveBase::m_Distance);
    t.Field("m_Key", &LockChessMoveBase::m_Key);
    t.Field("m_MyKey", &LockChessMoveBase::m_MyKey);
}

std::vector<std::string> LockChessMoveBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a sliding-piece lock");
    if (m_ColCount <= 0) {
        faults.push_back(where + ": a board needs at least one column");
    }
    if (m_Key.size() != m_MyKey.size()) {
        faults.push_back(where + ": the board has " + std::to_string(m_MyKey.size()) + " cells, the answer " +
                         std::to_string(m_Key.size()) + "; it can never match");
    }
    // Only values above 0 need a rectangle, since 0 and -1 stand for no piece. With 8 rectangles,
    // piece 9 is reported.
    for (int p : m_MyKey) {
        if (p > 0 && static_cast<size_t>(p) > m_MoveTrans.size()) {
            faults.push_back(where + ": piece " + std::to_string(p) + " has no rectangle");
        }
    }
    return faults;
}

engine::Vec2 LockChessMoveBase::CellPosition(int cell) const {
    return LockLooks::CellPosition(cell, m_ColCount, m_RegionPos, m_Distance);
}

// Pieces count from 1 and the list from 0, so piece 3 is entry 2. Testing p < 1 first keeps 0 and
// -1 from wrapping to a huge index in the cast; callers get null for them.
engine::RectTransform* LockChessMoveBase::Piece(int p) const {
    if (p < 1 || static_cast<size_t>(p) > m_MoveTrans.size()) {
        return nullptr;
    }
    return m_MoveTrans[static_cast<size_t>(p - 1)].Get();
}

int LockChessMoveBase::TargetCell(int cell) const {
    return puzzlecheck::ChessTarget(m_MyKey, m_ColCount, cell);
}

// The index is a cell, not a piece. With 3 columns, board 1,0,2 and answer 1,2,0, pressing cell 2
// finds piece 2; its left neighbour, cell 1, is empty, the board becomes 1,2,0 and the lock opens.
// A press that moves nothing still counts towards the press limit, because the base runs first.
void LockChessMoveBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (index < 0 || static_cast<size_t>(index) >= m_MyKey.size()) {
        return;
    }
    const int p = m_MyKey[static_cast<size_t>(index)];
    if (p == kEmpty || p == kNoCell) {
        return;
    }
    const int target = TargetCell(index);
    if (target < 0) {
        return;
    }
    if (engine::RectTransform* piece = Piece(p)) {
        // Finishes a slide still under way, so the new one starts from the piece's proper cell and
        // two tweens do not pull at it together.
        engine::CompleteTweens(piece);
        engine::MoveAnchored(*piece, CellPosition(target), kMoveSeconds);
    } else {
        engine::Log::Error(gameObject().Path() + ": piece " + std::to_string(p) + " has no rectangle");
    }
    // The list changes at once while the slide takes 0.1 s, so a quick next press already works on
    // the new board. It changes even when the piece has no rectangle.
    m_MyKey[static_cast<size_t>(target)] = p;
    m_MyKey[static_cast<size_t>(index)] = kEmpty;
    if (m_MyKey == m_Key) {
        LockOpen();
    }
}

void LockChessMoveBase::OpenInit() {
    LockBase::OpenInit();
    for (size_t cell = 0; cell < m_Key.size(); ++cell) {
        if (engine::RectTransform* piece = Piece(m_Key[cell])) {
            // A running slide is ended before the position is set; left alive, it would move the
            // piece away again.
            engine::CompleteTweens(piece);
            piece->SetAnchoredPosition(CellPosition(static_cast<int>(cell)));
        }
    }
}
