#pragma once
#include "puzzles/DragBase.h"

#include <utility>
#include <vector>

class LockHuaRongDaoGame;

// A piece of the 4 x 5 board. A drag opens its box one pitch only towards free cells, follows the finger
// inside a 5-unit dead zone and then along the axis it left by; the release moves it one cell.
class HeroChess : public DragBase {
public:
    static void Reflect(engine::TypeBuilder<HeroChess>& t);

    // Piece shapes, by m_Type.
    static constexpr int kTall = 0;   // 1 wide, 2 tall
    static constexpr int kSquare = 1; // 2 x 2
    static constexpr int kWide = 2;   // 2 wide, 1 tall
    static constexpr int kSmall = 3;  // 1 x 1

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Back on the start cell; the board's free cells are left as they are.
    void ResetInfo();

    // The cells the piece covers with its top-left cell at (x, y); empty for an unknown type.
    [[nodiscard]] std::vector<std::pair<int, int>> Cells(int x, int y) const;

    engine::Ref<LockHuaRongDaoGame> m_BagPop;
    engine::Vec2 m_RegionPos;
    int m_RegionX = 0;
    int m_RegionY = 0;
    int m_Type = 0;
    int m_NowPosX = 0;
    int m_NowPosY = 0;
    bool m_CanMoveLeft = false;
    bool m_CanMoveRight = false;
    bool m_CanMoveUp = false;
    bool m_CanMoveDown = false;
    engine::Vec2 m_Pos;
    int m_interval = 48;
    int m_interval_y = 48;

private:
    // Every cell the piece would cover after moving by (dx, dy) is free, its own cells aside.
    [[nodiscard]] bool CanMove(int dx, int dy) const;
    void Move(int dx, int dy);
    bool m_Dragging = false;
};
