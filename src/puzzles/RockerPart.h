#pragma once
#include "puzzles/DragBase.h"

class LockRockerBase;

// The joystick's knob on a grid of m_RowCount x m_ColCount cells m_OffsetDis apart (row 0 on top). A
// drag may reach one cell around; outside a dead zone it locks to one axis; the release tweens it back
// or on to the next cell. The knob takes no touches while it moves.
class RockerPart : public DragBase {
public:
    static void Reflect(engine::TypeBuilder<RockerPart>& t);

    void Init() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // The drag box: one cell around the current one, inside the grid.
    void CalculateMinMax();
    // Back on the start cell, touchable.
    void ResetRocker();

    // The number of a cell, row by row.
    [[nodiscard]] int CellNumber(int row, int column) const { return column + m_ColCount * row; }

    engine::Ref<LockRockerBase> m_Lock;
    int m_RowCount = 3;
    int m_ColCount = 3;
    int m_OffsetDis = 100;
    int m_NowRowIndex = 1;
    int m_NowColIndex = 1;
    engine::Ref<engine::Image> m_Trigger;
    float m_MinMoveDis = 15;
    float m_MoveSpeed = 200;
    int m_DefaultRowIndex = 1;
    int m_DefaultColIndex = 1;
    engine::Vec2 m_DefaultPos;
    engine::Vec2 m_RegionPos;

private:
    bool m_Dragging = false;
};
