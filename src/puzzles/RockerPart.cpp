/*
 * Moves a joystick knob from cell to cell on a grid, one step per drag. A drag begins by noting
 * the resting position, follows the finger along one axis and ends with a tween back or on to the
 * neighbouring cell; a completed step is reported to the lock. m_RegionPos and the row and column
 * indices describe the same cell and must change together, with CalculateMinMax called afterwards
 * to move the drag box.
 */
#include "puzzles/RockerPart.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "puzzles/LockRockerBase.h"

#include <cmath>

void RockerPart::Reflect(engine::TypeBuilder<RockerPart>& t) {
    t.Base<DragBase>();
    t.Field("m_Lock", &RockerPart::m_Lock);
    t.Field("m_RowCount", &RockerPart::m_RowCount);
    t.Field("m_ColCount", &RockerPart::m_ColCount);
    t.Field("m_OffsetDis", &RockerPart::m_OffsetDis);
    t.Field("m_NowRowIndex", &RockerPart::m_NowRowIndex);
    t.Field("m_NowColIndex", &RockerPart::m_NowColIndex);
    t.Method("ResetRocker", &RockerPart::ResetRocker);
}

void RockerPart::Init() {
    DragBase::Init();
    // Both scale with the cell distance: at 100 the dead zone is 15 and the speed 200 units a
    // second, so a whole cell takes half a second.
    m_MinMoveDis = 0.15f * static_cast<float>(m_OffsetDis);
    m_MoveSpeed = 2.f * static_cast<float>(m_OffsetDis);
    // The cell and position found here are what ResetRocker returns to.
    m_DefaultRowIndex = m_NowRowIndex;
    m_DefaultColIndex = m_NowColIndex;
    const engine::RectTransform* own = m_trans();
    m_DefaultPos = m_RegionPos = own ? own->AnchoredPosition() : engine::Vec2{};
    m_Trigger = GetComponent<engine::Image>();
    CalculateMinMax();
}

void RockerPart::CalculateMinMax() {
    const auto pitch = static_cast<float>(m_OffsetDis);
    // Starts as a box of no size and grows one cell towards each side that has a neighbour. In the
    // top left corner of a 3 x 3 grid only right and down open up.
    m_Min = m_Max = m_RegionPos;
    if (m_NowColIndex < m_ColCount - 1) {
        m_Max.x += pitch;
    }
    if (m_NowColIndex > 0) {
        m_Min.x -= pitch;
    }
    if (m_NowRowIndex < m_RowCount - 1) {
        m_Min.y -= pitch; // the next row lies lower
    }
    if (m_NowRowIndex > 0) {
        m_Max.y += pitch;
    }
}

void RockerPart::OnBeginDrag(engine::PointerEventData& e) {
    DragBase::OnBeginDrag(e);
    m_Dragging = m_trans() && m_parent();
    if (!m_Dragging) {
        return; // logged by the base: the knob stays put
    }
    m_RegionPos = m_trans()->AnchoredPosition();
    m_NowPos = m_RegionPos;
    // Stays off through the tween after the release, so the knob cannot be grabbed between two
    // cells.
    SetTouchable(m_Trigger.Get(), false);
}

void RockerPart::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* own = m_trans();
    if (!m_Dragging || !own) {
        return;
    }
    DragBase::OnDrag(e);
    const engine::Vec2 d = m_NowPos - m_RegionPos;
    if (std::abs(d.x) > m_MinMoveDis || std::abs(d.y) > m_MinMoveDis) {
        // A pull of (40, 10) keeps its 40 and loses the 10; equal pulls go to the vertical axis.
        if (std::abs(d.x) > std::abs(d.y)) {
            m_NowPos.y = m_RegionPos.y;
        } else {
            m_NowPos.x = m_RegionPos.x;
        }
    }
    own->SetAnchoredPosition(m_NowPos);
}

void RockerPart::OnEndDrag(engine::PointerEventData& e) {
    DragBase::OnEndDrag(e);
    engine::RectTransform* own = m_trans();
    if (!m_Dragging || !own) {
        return;
    }
    m_Dragging = false;
    const engine::Vec2 d = m_NowPos - m_RegionPos;
    // The callback holds its own reference to the image, so it does not need the knob itself when
    // the tween ends.
    const engine::Ref<engine::Image> trigger = m_Trigger;
    auto touchable = [trigger] { SetTouchable(trigger.Get(), true); };
    const bool horizontal = std::abs(d.x) > std::abs(d.y);
    const float along = horizontal ? std::abs(d.x) : std::abs(d.y);
    // Too short for a step: the knob returns at the usual speed, a pull of 10 in 10 / 200 = 0.05
    // s, and the lock hears nothing.
    if (along < m_MinMoveDis) {
        engine::MoveAnchored(*own, m_RegionPos, along / m_MoveSpeed).OnComplete(touchable);
        return;
    }
    if (horizontal) {
        const int step = d.x > 0 ? 1 : -1;
        // No range check here: the drag box gives no room towards a missing neighbour, which keeps
        // the index inside the grid.
        m_NowColIndex += step;
        m_RegionPos.x += static_cast<float>(step * m_OffsetDis);
    } else {
        const int step = d.y > 0 ? 1 : -1; // up the screen is the row above
        m_NowRowIndex -= step;
        m_RegionPos.y += static_cast<float>(step * m_OffsetDis);
    }
    engine::Tween move =
        engine::MoveAnchored(*own, m_RegionPos, (static_cast<float>(m_OffsetDis) - along) / m_MoveSpeed);
    move.OnComplete(touchable);
    CalculateMinMax();
    if (LockRockerBase* lock = m_Lock.Get()) {
        // The lock gets the new cell as soon as the finger lifts, with the tween still running.
        // Row 1, column 2 of three columns is 2 + 3 * 1 = 5.
        lock->AddMyKey(CellNumber(m_NowRowIndex, m_NowColIndex), move);
    }
}

void RockerPart::ResetRocker() {
    // Needed because a drag or an unfinished tween may have left touches off.
    SetTouchable(m_Trigger.Get(), true);
    m_NowRowIndex = m_DefaultRowIndex;
    m_NowColIndex = m_DefaultColIndex;
    m_RegionPos = m_DefaultPos;
    if (engine::RectTransform* own = m_trans()) {
        own->SetAnchoredPosition(m_DefaultPos);
    }
    CalculateMinMax();
}
