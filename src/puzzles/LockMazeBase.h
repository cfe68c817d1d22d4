#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "puzzles/LockBase.h"

#include <string>
#include <vector>

class IBagWindow;

// One cell of a maze: which sides the token may leave by.
struct MazePointInfo {
    static void Reflect(engine::TypeBuilder<MazePointInfo>& t);
    static constexpr int kUp = 0;
    static constexpr int kDown = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 3;

    std::vector<bool> m_CanMove = std::vector<bool>(4, false); // up, down, left, right
};

// A maze on a grid: four arrow triggers (0 up, 1 down, 2 left, 3 right) move a token one cell where the
// side is open; the lock opens when the token reaches the finish. The token may first have to be placed
// from the bag with a place button. Chapter mazes derive from it and reuse its grid.
class LockMazeBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockMazeBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    // The token back on the start cell (a running move is finished first); the press count stays.
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // The place button: the right item selected places the token, else the tip.
    void Btn_SetItem();

    // Cell i's token position: m_RegionPos + (m_OffsetDis.x * column, -m_OffsetDis.y * row).
    [[nodiscard]] engine::Vec2 CellPosition(int i) const;
    // The cell one step from `cell` that way, or -1 off the grid.
    [[nodiscard]] int Neighbour(int cell, int direction) const;
    // Whether the token may leave `cell` that way; a cell without a record has no open side.
    [[nodiscard]] bool CanLeave(int cell, int direction) const;

    engine::Ref<engine::Image> m_ItemImage;        // the token
    engine::Ref<engine::RectTransform> m_ItemTrans; // the token's rectangle
    std::vector<MazePointInfo> m_MazeInfos;        // one per cell, row by row from the top left
    int m_ColDount = 1;                             // cells per row
    int m_FinishIndex = 0;
    int m_NowIndex = 0;
    engine::Vec2 m_RegionPos; // the token on cell 0
    engine::Vec2 m_OffsetDis; // cell pitch
    bool m_NeedToSet = false;
    engine::Ref<engine::Image> m_SetTrigger; // the place button
    std::string m_SetItemName;
    std::string m_SetFloatingTextId; // shown as it is written
    IBagWindow* m_Bag = nullptr;
    int m_initIndex = 0;

protected:
    // The token stands on `cell` at once.
    void PlaceToken(int cell);
    [[nodiscard]] std::string Where() const;

private:
    engine::Tween m_Move;
};
