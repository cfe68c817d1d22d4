#pragma once
#include "puzzles/LockBase.h"

#include <vector>

class JigsawPart;

// A jigsaw: pieces dragged freely lock into place near their targets; with m_NeedSetAll a piece shows
// only once set from the bag (items named m_PartName + the piece number, from 1). Positions, placements
// and settings are saved, so a reopened jigsaw shows the player's progress. Opens when every piece is placed.
class LockJigsawBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockJigsawBase>& t);

    // The pieces restore their saved state first, then the base decides solved or not.
    using LockBase::Init;
    void Init(std::vector<std::string> paramter) override;
    // A jigsaw finished while its opening key was undone opens when shown with that key done.
    void Open() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // The set button: the selected bag item sets its piece.
    void Btn_SetPart();
    // Every piece placed: opens.
    void ChargeCorrect();

    std::vector<engine::Ref<JigsawPart>> m_Parts; // piece n is entry n - 1
    std::string m_PartName;
    bool m_NeedSetAll = false;

private:
    // The piece an item name sets, or -1 (logged) when the name gives none.
    [[nodiscard]] int PieceOf(const std::string& itemName) const;
    [[nodiscard]] bool AllPlaced() const;
};
