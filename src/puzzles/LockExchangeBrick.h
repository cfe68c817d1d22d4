#pragma once
#include "puzzles/LockBase.h"
#include "puzzles/LockLooks.h"

#include <vector>

// Tile swap: select a tile, press another and the two exchange pictures; opens when every tile shows
// its answer picture.
class LockExchangeBrick : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockExchangeBrick>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    // The start arrangement again; the press count stays.
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    int MidKey = 0;
    std::vector<int> key;      // the picture of each tile; the start comes from the template
    std::vector<int> TrueKey;  // the answer
    std::vector<int> ResetKey; // the start arrangement
    Images m_Image;            // the tiles
    LockLooks::Sprites m_Sprites;
    int m_NowSelect = -1;

private:
    void Draw(const std::vector<int>& pictures);
    bool m_StartKept = false;
};
