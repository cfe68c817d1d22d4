/*
 * Drives one sliding piece on a grid of cells whose free or taken state lives in the board,
 * m_BagPop. OnBeginDrag asks the board which neighbouring moves are open and sizes the drag box to
 * match. OnDrag follows the pointer inside that box, and OnEndDrag turns the final offset into one
 * cell step or puts the piece back. Move then updates the board, the piece's cell and its anchored
 * position together, so these three stay in step. m_Pos holds the position at the start of the
 * drag, and offsets are measured from it.
 */
#include "puzzles/HeroChess.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "puzzles/LockHuaRongDaoGame.h"

#include <algorithm>
#include <cmath>

namespace {

// Inside this offset (canvas units) from where the drag began the piece follows the finger freely and
// a release puts it back.
constexpr float kDeadZone = 5.f;

} // namespace

void HeroChess::Reflect(engine::TypeBuilder<HeroChess>& t) {
    t.Base<DragBase>();
    t.Field("m_BagPop", &HeroChess::m_BagPop);
    t.Field("m_RegionPos", &HeroChess::m_RegionPos);
    t.Field("m_RegionX", &HeroChess::m_RegionX);
    t.Field("m_RegionY", &HeroChess::m_RegionY);
    t.Field("m_Type", &HeroChess::m_Type);
    t.Field("m_NowPosX", &HeroChess::m_NowPosX);
    t.Field("m_NowPosY", &HeroChess::m_NowPosY);
    t.Field("m_interval", &HeroChess::m_interval);
    t.Field("m_interval_y", &HeroChess::m_interval_y);
    t.Method("ResetInfo", &HeroChess::ResetInfo);
}

std::vector<std::pair<int, int>> HeroChess::Cells(int x, int y) const {
    switch (m_Type) {
    case kTall:
        return {{x, y}, {x, y + 1}};
    case kSquare:
        return {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    case kWide:
        return {{x, y}, {x + 1, y}};
    case kSmall:
        return {{x, y}};
    default:
        return {};
    }
}

// The piece's own cells count as taken on the board, so they are left out of the test. A tall
// piece at (1, 1) going down would cover (1, 2) and (1, 3); the first is its own, so only (1, 3)
// is asked about. No range is checked here: cells off the board go to IsFree as well, and the
// edges rest on its answer.
bool HeroChess::CanMove(int dx, int dy) const {
    const LockHuaRongDaoGame* board = m_BagPop.Get();
    const auto own = Cells(m_NowPosX, m_NowPosY);
    // An unknown type covers no cells, and without this test the loop would find nothing blocked
    // and report the move as possible.
    if (!board || own.empty()) {
        return false;
    }
    for (const auto& cell : Cells(m_NowPosX + dx, m_NowPosY + dy)) {
        const bool mine = std::find(own.begin(), own.end(), cell) != own.end();
        if (!mine && !board->IsFree(cell.first, cell.second)) {
            return false;
        }
    }
    return true;
}

void HeroChess::OnBeginDrag(engine::PointerEventData& e) {
    DragBase::OnBeginDrag(e);
    m_CanMoveLeft = m_CanMoveRight = m_CanMoveUp = m_CanMoveDown = false;
    engine::RectTransform* own = m_trans();
    m_Dragging = own && m_BagPop && m_parent(); // without a parent rect the base logged: it stays put
    if (!m_Dragging) {
        return;
    }
    // The box starts with no size at the current position and grows one pitch on each open side.
    // At x 96 with only the left open and a pitch of 48, x may run from 48 to 96. This overwrites
    // any configured m_Min and m_Max.
    m_Pos = m_Min = m_Max = m_NowPos = own->AnchoredPosition();
    m_CanMoveLeft = CanMove(-1, 0);
    m_CanMoveRight = CanMove(1, 0);
    m_CanMoveUp = CanMove(0, -1);
    m_CanMoveDown = CanMove(0, 1);
    if (m_CanMoveLeft) {
        m_Min.x -= static_cast<float>(m_interval);
    }
    if (m_CanMoveRight) {
        m_Max.x += static_cast<float>(m_interval);
    }
    if (m_CanMoveUp) {
        m_Max.y += static_cast<float>(m_interval_y);
    }
    if (m_CanMoveDown) {
        m_Min.y -= static_cast<float>(m_interval_y);
    }
}

void HeroChess::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* own = m_trans();
    if (!m_Dragging || !own) {
        return;
    }
    // Adds up movements instead of using the base's grab offset. Since the sum is clamped each
    // time, travel beyond the box is forgotten and the piece reacts at once when the finger turns
    // back.
    m_NowPos += CanvasDelta(e.delta);
    m_NowPos.x = std::clamp(m_NowPos.x, m_Min.x, m_Max.x);
    m_NowPos.y = std::clamp(m_NowPos.y, m_Min.y, m_Max.y);
    // Measured before this event moves the piece, so the event that leaves the dead zone can still
    // place it diagonally, say at offset (9, 6). The next event sees 9 > 6 and returns y to its
    // start value. Equal offsets go to the vertical branch.
    const engine::Vec2 d = own->AnchoredPosition() - m_Pos;
    if (std::abs(d.x) < kDeadZone && std::abs(d.y) < kDeadZone) {
        own->SetAnchoredPosition(m_NowPos);
    } else if (std::abs(d.x) > std::abs(d.y)) {
        own->SetAnchoredPosition({m_NowPos.x, m_Pos.y});
    } else {
        own->SetAnchoredPosition({m_Pos.x, m_NowPos.y});
    }
}

void HeroChess::OnEndDrag(engine::PointerEventData&) {
    engine::RectTransform* own = m_trans();
    if (!m_Dragging || !own) {
        return;
    }
    m_Dragging = false;
    const engine::Vec2 d = own->AnchoredPosition() - m_Pos;
    if (std::abs(d.x) < kDeadZone && std::abs(d.y) < kDeadZone) {
        own->SetAnchoredPosition(m_Pos);
        return;
    }
    // The axis it left by first; the other axis when that way is shut.
    const bool left = d.x < 0 ? m_CanMoveLeft : false;
    const bool right = d.x >= 0 ? m_CanMoveRight : false;
    const bool down = d.y < 0 ? m_CanMoveDown : false;
    const bool up = d.y >= 0 ? m_CanMoveUp : false;
    int dx = 0;
    int dy = 0;
    const bool horizontalFirst = std::abs(d.x) > std::abs(d.y);
    // Picks at most one axis, so a release never moves the piece diagonally. An offset of (-20, 0)
    // with the left open gives dx -1.
    if (horizontalFirst ? (left || right) : !(down || up)) {
        dx = left ? -1 : (right ? 1 : 0);
    } else {
        // A downward offset is negative in anchored y but leads to the next higher row, hence +1.
        dy = down ? 1 : (up ? -1 : 0);
    }
    if (dx != 0 || dy != 0) {
        Move(dx, dy);
    } else {
        own->SetAnchoredPosition(m_Pos);
    }
    // Comes after Move, so the board's check runs with the new cell already in place.
    if (m_Type == kSquare) {
        if (LockHuaRongDaoGame* board = m_BagPop.Get()) {
            board->ChargeCaoCaoEscape();
        }
    }
}

// The landing spot is counted from m_Pos and not from where the finger let go, so the piece ends
// exactly one pitch away: from (100, 200), dy 1 with pitch 48 gives (100, 152).
void HeroChess::Move(int dx, int dy) {
    LockHuaRongDaoGame* board = m_BagPop.Get();
    engine::RectTransform* own = m_trans();
    if (!board || !own) {
        return;
    }
    // Old cells must be freed before the new ones are taken, because the two sets can overlap. A
    // tall piece going from (1, 1) to (1, 2) keeps cell (1, 2); in the reverse order that cell
    // would end up marked free under the piece.
    for (const auto& cell : Cells(m_NowPosX, m_NowPosY)) {
        board->SetFree(cell.first, cell.second, true);
    }
    m_NowPosX += dx;
    m_NowPosY += dy;
    for (const auto& cell : Cells(m_NowPosX, m_NowPosY)) {
        board->SetFree(cell.first, cell.second, false);
    }
    // Rows count downwards while the anchored y grows upwards.
    own->SetAnchoredPosition(
        {m_Pos.x + static_cast<float>(dx * m_interval), m_Pos.y - static_cast<float>(dy * m_interval_y)});
}

void HeroChess::ResetInfo() {
    m_NowPosX = m_RegionX;
    m_NowPosY = m_RegionY;
    // The start position and the start cell are separate settings and neither is derived from the
    // other, so they have to describe the same spot.
    m_Pos = m_RegionPos;
    if (engine::RectTransform* own = m_trans()) {
        own->SetAnchoredPosition(m_RegionPos);
    }
}
