#pragma once
#include "puzzles/LockBase.h"

#include <vector>

class HanoiTowerPart;

// One column of the tower puzzle: a vertical layout whose children are its parts, the first child on top.
struct LockHaoiTowerInfo {
    static void Reflect(engine::TypeBuilder<LockHaoiTowerInfo>& t);

    engine::Ref<engine::RectTransform> m_VerticalLayout;
    std::vector<int> m_Key;                           // the answer, part keys bottom up; empty: ends empty
    std::vector<engine::Ref<HanoiTowerPart>> m_MyKey; // the parts in the column now, bottom up
    engine::Vec2 m_MaxPos;                            // the drop zone, world coordinates
    engine::Vec2 m_MinPos;
};

// Parts stacked in columns; the player drags a column's top part onto any column (no size rule). It opens
// when every column holds exactly its answer, bottom up. Nothing of the arrangement is saved.
class LockHanoiTowerBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockHanoiTowerBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    void LockOpen() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // A part was released: onto the column under it, or back to its slot.
    void ChargeMove(HanoiTowerPart& part);
    // Every column holds its answer: opens.
    void ChargeCorrect();

    std::vector<LockHaoiTowerInfo> m_Infos;           // left to right
    std::vector<engine::Ref<HanoiTowerPart>> m_Parts; // index = the part's key
    engine::Ref<engine::RectTransform> m_Trans;

private:
    // The drop zones where the columns stand now on screen.
    void UpdateZones();
    // The column a world point falls into, or -1.
    [[nodiscard]] int ColumnAt(engine::Vec2 world) const;
};
