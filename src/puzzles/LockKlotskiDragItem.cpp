/*
 * Hands the three drag events of one block to its board, which does the moving itself. Every
 * handler asks m_Lock for the board anew, so before Init, or whenever that reference yields null,
 * a drag does nothing. The block keeps no drag state of its own here.
 */
#include "puzzles/LockKlotskiDragItem.h"

#include "engine/core/Reflection.h"
#include "engine/input/PointerEventData.h"
#include "puzzles/LockKlotskiBase.h"

void LockKlotskiDragItem::Reflect(engine::TypeBuilder<LockKlotskiDragItem>& t) {
    t.Field("m_TargetPos", &LockKlotskiDragItem::m_TargetPos);
    t.Field("m_PosX", &LockKlotskiDragItem::m_PosX);
    t.Field("m_PosY", &LockKlotskiDragItem::m_PosY);
    t.Field("m_SizeX", &LockKlotskiDragItem::m_SizeX);
    t.Field("m_SizeY", &LockKlotskiDragItem::m_SizeY);
    t.Field("m_MoveType", &LockKlotskiDragItem::m_MoveType);
}

void LockKlotskiDragItem::Init(LockKlotskiBase* board) {
    m_Lock = board;
}

void LockKlotskiDragItem::OnBeginDrag(engine::PointerEventData&) {
    if (LockKlotskiBase* board = m_Lock.Get()) {
        board->DragBegin(*this);
    }
}

void LockKlotskiDragItem::OnDrag(engine::PointerEventData& e) {
    // Only the pointer's movement since the last event goes on, not its position.
    if (LockKlotskiBase* board = m_Lock.Get()) {
        board->DragMove(*this, e.delta);
    }
}

void LockKlotskiDragItem::OnEndDrag(engine::PointerEventData&) {
    if (LockKlotskiBase* board = m_Lock.Get()) {
        board->DragEnd(*this);
    }
}
