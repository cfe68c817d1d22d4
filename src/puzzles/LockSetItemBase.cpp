/*
 * Moves items between the bag and the lock's slots and opens the lock once every slot holds its
 * own item. m_MyKey is the live state: both set-ups read it from the save through ReadSlots, and
 * Place and TakeBack change it together with the save. A press goes to TakeBack if the slot is
 * full, to Place if a bag item is selected, and otherwise shows the tip if there is one. Slots and
 * items share their numbering, so slot k is right when it holds k.
 */
#include "puzzles/LockSetItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "shell/GameDataManager.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

constexpr float kFadeSeconds = 1.f;
constexpr const char* kSlotSuffix = "Set";

} // namespace

void LockSetItemBase::Reflect(engine::TypeBuilder<LockSetItemBase>& t) {
    t.Base<LockBase>();
    t.Field("m_ItemNames", &LockSetItemBase::m_ItemNames);
    t.Field("m_ItemImages", &LockSetItemBase::m_ItemImages);
    t.Field("m_ItemSprites", &LockSetItemBase::m_ItemSprites);
    t.Field("m_CanGet", &LockSetItemBase::m_CanGet);
    t.Field("m_TipsID", &LockSetItemBase::m_TipsID);
    t.Field("m_MyKey", &LockSetItemBase::m_MyKey);
}

std::vector<std::string> LockSetItemBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("an item-placing lock");
    if (m_ItemNames.size() < m_ItemImages.size()) {
        faults.push_back(where + ": " + std::to_string(m_ItemImages.size()) + " slots but only " +
                         std::to_string(m_ItemNames.size()) + " items; it can never be filled");
    }
    std::set<std::string> seen;
    for (const std::string& name : m_ItemNames) {
        // Place looks a name up by its first position, so with names {A, A} the item always counts
        // as 0 and slot 1 can never hold 1.
        if (!seen.insert(name).second) {
            faults.push_back(where + ": item " + name + " is listed twice; its later slot can never take it");
        }
    }
    return faults;
}

std::string LockSetItemBase::SlotKey(int i) const {
    // With m_OpreationName "Box", slot 2 is saved under "BoxSet2"; a changed suffix would leave
    // earlier saves unread.
    return m_OpreationName + kSlotSuffix + std::to_string(i);
}

void LockSetItemBase::ReadSlots() {
    m_MyKey.assign(m_ItemImages.size(), -1);
    for (size_t i = 0; i < m_MyKey.size(); ++i) {
        const std::string value = GetString(SlotKey(static_cast<int>(i)), "");
        if (value.empty()) {
            continue;
        }
        int k = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), k);
        // The whole text has to be a number: "3" reads as 3, while "3x" stops early and leaves the
        // slot empty.
        if (error != std::errc() || end != value.data() + value.size()) {
            continue;
        }
        if (k < 0 || static_cast<size_t>(k) >= m_ItemNames.size()) {
            engine::Log::Error(gameObject().Path() + ": slot " + std::to_string(i) + " was saved holding item " +
                               value + ", which it does not accept; it reads as empty");
            continue;
        }
        m_MyKey[i] = k;
    }
}

void LockSetItemBase::ShowFilled(int slot, bool touchable) {
    engine::Image* image = LockLooks::At(m_ItemImages, slot);
    if (!image) {
        return;
    }
    // Without m_CanGet a slot takes only its own item, so the image keeps the picture it already
    // has.
    if (m_CanGet) {
        LockLooks::ShowSprite(image, m_ItemSprites, m_MyKey[static_cast<size_t>(slot)], gameObject().Path(), true);
    }
    Extension::Visiable(image);
    if (!touchable) {
        image->SetRaycastTarget(false);
    }
}

void LockSetItemBase::CloseInit() {
    ReadSlots();
    for (size_t i = 0; i < m_MyKey.size(); ++i) {
        if (m_MyKey[i] != -1) {
            // A slot that takes only its own item is finished once filled, so its image stops
            // taking touches; with m_CanGet it stays touchable so the item can be taken back.
            ShowFilled(static_cast<int>(i), m_CanGet);
        }
    }
    LockBase::CloseInit();
}

void LockSetItemBase::OpenInit() {
    ReadSlots();
    // ShowFilled reads the member, so it is switched for the loop and put back before the base
    // set-up runs.
    const bool canGet = m_CanGet;
    m_CanGet = true; // the solved look shows every item's picture
    for (size_t i = 0; i < m_MyKey.size(); ++i) {
        if (m_MyKey[i] != -1) {
            ShowFilled(static_cast<int>(i), true);
        }
    }
    m_CanGet = canGet;
    LockBase::OpenInit();
}

void LockSetItemBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (index < 0 || static_cast<size_t>(index) >= m_MyKey.size()) {
        return;
    }
    if (m_MyKey[static_cast<size_t>(index)] != -1) {
        TakeBack(index);
        return;
    }
    if (GameServices::Get().bag->IsSelectItem()) {
        Place(index);
        return;
    }
    if (!m_TipsID.empty()) {
        ShowTop(m_TipsID);
    }
}

void LockSetItemBase::TakeBack(int slot) {
    const std::string& name = m_ItemNames[static_cast<size_t>(m_MyKey[static_cast<size_t>(slot)])];
    IBagWindow& bag = *GameServices::Get().bag;
    engine::Image* image = LockLooks::At(m_ItemImages, slot);
    if (bag.Exists()) {
        bag.GetItem(name, image ? image->rectTransform() : nullptr);
    } else {
        GameDataManager::SaveGetBagData(name);
    }
    SaveString(SlotKey(slot), "");
    m_MyKey[static_cast<size_t>(slot)] = -1;
    if (image) {
        Extension::Hide(image, kFadeSeconds);
    }
}

void LockSetItemBase::Place(int slot) {
    IBagWindow& bag = *GameServices::Get().bag;
    const std::string selected = bag.SelectedItemName();
    const auto found = std::find(m_ItemNames.begin(), m_ItemNames.end(), selected);
    // A selected item this lock does not accept stays in the bag, and nothing is saved.
    if (found == m_ItemNames.end()) {
        return;
    }
    const int f = static_cast<int>(found - m_ItemNames.begin());
    engine::Image* image = LockLooks::At(m_ItemImages, slot);
    if (m_CanGet) {
        LockLooks::ShowSprite(image, m_ItemSprites, f, gameObject().Path(), true);
    } else {
        // This return comes before the save and UseItem, so a wrong item is not used up and the
        // slot stays empty.
        if (f != slot) {
            return;
        }
        if (image) {
            image->SetRaycastTarget(false);
        }
    }
    if (image) {
        Extension::Show(image, kFadeSeconds);
    }
    SaveString(SlotKey(slot), std::to_string(f));
    bag.UseItem(true);
    m_MyKey[static_cast<size_t>(slot)] = f;
    if (AllPlaced()) {
        LockOpen();
    }
}

bool LockSetItemBase::AllPlaced() const {
    // With m_CanGet, items 1 and 0 in slots 0 and 1 fill both but do not open the lock; they have
    // to be taken back and swapped.
    for (size_t k = 0; k < m_MyKey.size(); ++k) {
        if (m_MyKey[k] != static_cast<int>(k)) {
            return false;
        }
    }
    // Without this, a lock with no slots would count as solved.
    return !m_MyKey.empty();
}
