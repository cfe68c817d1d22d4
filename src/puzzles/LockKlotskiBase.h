#pragma once
#include "puzzles/LockBase.h"

#include <vector>

class LockKlotskiDragItem;

// A sliding-block board of m_SizeX x m_SizeY cells (x to the right, y downwards) whose blocks, one cell
// thick, slide along their row, their column or both. A released block settles on whole cells; the lock
// opens when the first trigger's block stands on the target cell. Nothing of the arrangement is saved.
class LockKlotskiBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockKlotskiBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // The block's own drag: begin, each move (the pointer's movement in screen pixels), release.
    void DragBegin(LockKlotskiDragItem& block);
    void DragMove(LockKlotskiDragItem& block, engine::Vec2 delta);
    void DragEnd(LockKlotskiDragItem& block);

    // The cell is on the board and occupied.
    [[nodiscard]] bool IsOccupied(int x, int y) const;

    int m_SizeX = 0;
    int m_SizeY = 0;
    float m_GridSize = 100;
    std::vector<engine::Ref<LockKlotskiDragItem>> m_AllItems;
    std::vector<std::vector<int>> m_CheckBoard; // [x][y]: 1 occupied, 0 free
    engine::Ref<LockKlotskiDragItem> m_TargetItem;
    int m_TargetX = 0;
    int m_TargetY = 0;
    engine::Ref<engine::RectTransform> m_trans;
    engine::Vec2 m_regionPos;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;

private:
    void BuildBoard();
    // Marks (1) or clears (0) the block's anchor row or anchor column.
    void MarkRow(const LockKlotskiDragItem& block, int value);
    void MarkColumn(const LockKlotskiDragItem& block, int value);
    void SettleAlongRow(LockKlotskiDragItem& block, float dx);
    void SettleAlongColumn(LockKlotskiDragItem& block, float dy);
    void SetCell(int x, int y, int value);
    void TestWin();
    // The block that began the drag now running; other blocks' moves are ignored meanwhile.
    engine::Ref<LockKlotskiDragItem> m_Dragged;
};
