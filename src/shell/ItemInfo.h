#pragma once
#include "engine/assets/Asset.h"

#include <string>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// What a bag item does when the player taps it.
enum class ItemType {
    Normal = 0,
    BagPop = 1, // opens its close-up pop-up
    Tip = 2,    // shows its big picture
    Combi = 3,  // hosts a combination
    Split = 4,  // can be split into parts
};
void RegisterItemTypeNames();

// A bag item at run time. The sprites are shared handles, so an item keeps its pictures even after its
// chapter's texture bundle has been unloaded.
class ItemInfo {
public:
    static void Reflect(engine::TypeBuilder<ItemInfo>& t);

    ItemInfo() = default;
    ItemInfo(std::string itemName, ItemType itemType)
        : m_ItemName(std::move(itemName)), m_ItemType(itemType) {}
    ItemInfo(std::string itemName, engine::AssetHandle<engine::Sprite> sprite, ItemType itemType,
             engine::AssetHandle<engine::Sprite> bigSprite)
        : m_ItemName(std::move(itemName)), m_ItemType(itemType), m_Sprite(std::move(sprite)),
          m_BigSprite(std::move(bigSprite)) {}

    std::string m_ItemName;
    ItemType m_ItemType = ItemType::Normal;
    engine::AssetHandle<engine::Sprite> m_Sprite;
    engine::AssetHandle<engine::Sprite> m_BigSprite;
    std::vector<std::string> m_SecondaryCompound;
    std::string m_compoundName;
    std::string m_ChatId;
};

// One combination or split of bag items, set in scene data.
class CSInfo {
public:
    static void Reflect(engine::TypeBuilder<CSInfo>& t);

    std::string m_Part1Name;
    bool m_Destroy1 = true;
    std::string m_Part2Name;
    bool m_Destroy2 = true;
    std::vector<std::string> m_CombiName; // the resulting items
};

// One chapter of the patient dossier, set in scene data.
class SectionData {
public:
    static void Reflect(engine::TypeBuilder<SectionData>& t);

    std::string m_PatientName;                // the patient's character id
    std::vector<std::string> UnlockCondition; // progress keys unlocking the pictures and entries
    std::vector<engine::AssetHandle<engine::Sprite>> UnlockImageSprite; // case-history pictures
    std::vector<std::string> EnterScene;
    std::vector<std::string> m_ChatId;
};

// An int array as one element of an array of arrays in chapter data.
class CustomArrays {
public:
    static void Reflect(engine::TypeBuilder<CustomArrays>& t);

    // Array becomes a new 4-element array, or one of `index` elements.
    void CustomArray() { Array.assign(4, 0); }
    void CustomArray(int index) { Array.assign(index > 0 ? static_cast<size_t>(index) : 0, 0); }

    // The element at `index`; 0 (logged) outside the array.
    [[nodiscard]] int Item(int index) const;
    void SetItem(int index, int value);

    std::vector<int> Array;
};
