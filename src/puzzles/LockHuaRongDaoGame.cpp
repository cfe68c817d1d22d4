/*
 * Keeps the map of free cells for a sliding board and decides when the large piece has escaped.
 * The positions themselves live in the HeroChess pieces, so whoever moves one has to report both
 * the cells it leaves and the cells it enters through SetFree. The escape test reads the large
 * piece's position alone, not the map.
 */
#include "puzzles/LockHuaRongDaoGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "puzzles/HeroChess.h"

void LockHuaRongDaoGame::Reflect(engine::TypeBuilder<LockHuaRongDaoGame>& t) {
    t.Base<LockBase>();
    t.Field("m_CaoCaoHero", &LockHuaRongDaoGame::m_CaoCaoHero);
}

// The map is filled from the fixed start and not from the pieces, so it is right only while the
// template's layout matches; ConfigFaults compares the two.
LockHuaRongDaoGame::LockHuaRongDaoGame() {
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            m_Checkerboard[x][y] = FreeAtStart(x, y);
        }
    }
}

bool LockHuaRongDaoGame::FreeAtStart(int x, int y) {
    // The template's pieces cover every other cell.
    return y == 2 && (x == 0 || x == 1);
}

// The bounds are tested before the array is read, so a caller may ask about a neighbour across the
// edge: column -1 or row 5 gives false.
bool LockHuaRongDaoGame::IsFree(int x, int y) const {
    return x >= 0 && y >= 0 && x < kColumns && y < kRows && m_Checkerboard[x][y];
}

void LockHuaRongDaoGame::SetFree(int x, int y, bool free) {
    if (x >= 0 && y >= 0 && x < kColumns && y < kRows) {
        m_Checkerboard[x][y] = free;
    }
}

std::vector<std::string> LockHuaRongDaoGame::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a 4 x 5 board");
    if (!m_CaoCaoHero || m_CaoCaoHero->m_Type != HeroChess::kSquare) {
        faults.push_back(where + ": the board names no 2 x 2 piece to bring to the exit");
    }
    // The pieces must cover the 18 cells a new board marks taken, each once.
    std::array<std::array<int, kRows>, kColumns> covered{};
    for (const HeroChess* piece : gameObject().GetComponentsInChildren<HeroChess>(true)) {
        const auto cells = piece->Cells(piece->m_NowPosX, piece->m_NowPosY);
        if (cells.empty()) {
            faults.push_back(where + ": piece " + piece->gameObject().Name() + " has an unknown type");
        }
        if (piece->m_BagPop.Get() != this) {
            faults.push_back(where + ": piece " + piece->gameObject().Name() + " belongs to another board");
        }
        for (const auto& [x, y] : cells) {
            // One report per piece: its remaining cells go uncounted, so the coverage test below
            // can name them as well.
            if (x < 0 || y < 0 || x >= kColumns || y >= kRows) {
                faults.push_back(where + ": piece " + piece->gameObject().Name() + " lies off the board");
                break;
            }
            ++covered[x][y];
        }
    }
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            // Gaps and overlaps both fail: (0, 0) wants exactly 1, and (0, 2) wants 0.
            const int want = FreeAtStart(x, y) ? 0 : 1;
            if (covered[x][y] != want) {
                faults.push_back(where + ": cell (" + std::to_string(x) + "," + std::to_string(y) +
                                 ") is covered " + std::to_string(covered[x][y]) + " times, should be " +
                                 std::to_string(want));
            }
        }
    }
    return faults;
}

void LockHuaRongDaoGame::FreezePieces() {
    for (HeroChess* piece : gameObject().GetComponentsInChildren<HeroChess>(true)) {
        DragBase::SetTouchable(piece->GetComponent<engine::Image>(), false);
    }
}

void LockHuaRongDaoGame::OpenInit() {
    FreezePieces();
    LockBase::OpenInit();
}

void LockHuaRongDaoGame::LockOpen() {
    // Asked before freezing, so that a refused opening leaves the board playable.
    if (!CanOpen()) {
        return;
    }
    // Taken out of play first: moving the 2 x 2 piece out and back would otherwise reach the exit again.
    FreezePieces();
    LockBase::LockOpen();
}

// Compares stored cells, so a move must have written m_NowPosX and m_NowPosY before calling this.
void LockHuaRongDaoGame::ChargeCaoCaoEscape() {
    const HeroChess* hero = m_CaoCaoHero.Get();
    if (hero && hero->m_NowPosX == kExitX && hero->m_NowPosY == kExitY) {
        LockOpen();
    }
}
