#pragma once
#include "puzzles/LockBase.h"

#include <array>

class HeroChess;

// The fixed 4 x 5 sliding board (columns 0-3, rows 0-4 downwards) of typed pieces that move one cell per
// drag. It opens when the 2 x 2 piece stands at column 1, row 3, covering the middle of the bottom two
// rows. The free cells live in memory only; a new board has exactly (0, 2) and (1, 2) free.
class LockHuaRongDaoGame : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockHuaRongDaoGame>& t);

    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    static constexpr int kExitX = 1;
    static constexpr int kExitY = 3;

    LockHuaRongDaoGame();

    // Solved at load, nothing moves.
    void OpenInit() override;
    // Opens once; the pieces take no more touches from then on.
    void LockOpen() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // Opens when the 2 x 2 piece stands on the exit.
    void ChargeCaoCaoEscape();

    // A cell on the board that is free; off the board counts as taken.
    [[nodiscard]] bool IsFree(int x, int y) const;
    void SetFree(int x, int y, bool free);
    // Free on a new board: (0, 2) and (1, 2).
    [[nodiscard]] static bool FreeAtStart(int x, int y);

    engine::Ref<HeroChess> m_CaoCaoHero;
    std::array<std::array<bool, kRows>, kColumns> m_Checkerboard{}; // [x][y], true: free

private:
    void FreezePieces();
};
