#pragma once
#include "engine/core/Math.h"
#include "puzzles/LockBase.h"

#include <vector>

// Sliding pieces: a pressed piece steps into the first empty neighbouring cell, in a fixed order that
// includes diagonals; opens when the board matches the answer.
class LockChessMoveBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockChessMoveBase>& t);

    static constexpr int kEmpty = 0;
    static constexpr int kNoCell = -1;

    void OpenInit() override;
    void Btn_TriggerClick(int index) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // The cell piece `cell` moves to when pressed: the first empty neighbour in the order of its column
    // (first column: right, up, up-right, down, down-right; last: the mirror of that; others: right,
    // left, up, up-left, up-right, down, down-left, down-right). -1 when none is empty.
    [[nodiscard]] int TargetCell(int cell) const;
    [[nodiscard]] engine::Vec2 CellPosition(int cell) const;

    std::vector<engine::Ref<engine::RectTransform>> m_MoveTrans; // piece p is entry p - 1
    int m_ColCount = 3;
    engine::Vec2 m_RegionPos; // cell 0
    engine::Vec2 m_Distance;  // cell pitch
    std::vector<int> m_Key;   // the answer board
    std::vector<int> m_MyKey; // the board: 0 empty, -1 no cell, p >= 1 a piece

private:
    [[nodiscard]] engine::RectTransform* Piece(int p) const;
};
