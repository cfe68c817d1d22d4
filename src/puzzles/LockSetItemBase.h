#pragma once
#include "puzzles/LockBase.h"
#include "puzzles/LockLooks.h"

#include <string>
#include <vector>

// Item placing: slots take accepted items from the bag and give them back when pressed again; opens
// when every slot k holds item k. The slots are saved, so placed items stay over restarts.
class LockSetItemBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockSetItemBase>& t);

    void OpenInit() override;
    void CloseInit() override;
    void Btn_TriggerClick(int index) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // The save key of slot i.
    [[nodiscard]] std::string SlotKey(int i) const;
    // Every slot from its saved key; a missing, empty, non-numeric or unknown item reads as empty.
    void ReadSlots();

    std::vector<std::string> m_ItemNames; // the items accepted; item k
    Images m_ItemImages;                  // one per slot
    LockLooks::Sprites m_ItemSprites;     // picture k for item k
    bool m_CanGet = false; // any accepted item in any slot, showing its picture; else a slot takes only its own
    std::string m_TipsID;  // shown when an empty slot is pressed with nothing selected
    std::vector<int> m_MyKey; // the item in each slot, -1 empty

private:
    void ShowFilled(int slot, bool touchable);
    void TakeBack(int slot);
    void Place(int slot);
    [[nodiscard]] bool AllPlaced() const;
};
