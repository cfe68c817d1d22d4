/*
 * Gives the bag, combination, dossier and array data types their reflected names, and holds the
 * bounds-checked access to CustomArrays. The names registered here tie stored data to the members,
 * so a string and the data that uses it have to change together.
 */
#include "shell/ItemInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

void RegisterItemTypeNames() {
    // A new ItemType value needs its own pair here, or it has no name to be read or written by.
    engine::EnumNames<ItemType>::Set({{"Normal", ItemType::Normal},
                                      {"BagPop", ItemType::BagPop},
                                      {"Tip", ItemType::Tip},
                                      {"Combi", ItemType::Combi},
                                      {"Split", ItemType::Split}});
}

void ItemInfo::Reflect(engine::TypeBuilder<ItemInfo>& t) {
    t.Field("m_ItemName", &ItemInfo::m_ItemName);
    t.Field("m_ItemType", &ItemInfo::m_ItemType);
    t.Field("m_Sprite", &ItemInfo::m_Sprite);
    t.Field("m_BigSprite", &ItemInfo::m_BigSprite);
    t.Field("m_SecondaryCompound", &ItemInfo::m_SecondaryCompound);
    t.Field("m_compoundName", &ItemInfo::m_compoundName);
    t.Field("m_ChatId", &ItemInfo::m_ChatId);
}

void CSInfo::Reflect(engine::TypeBuilder<CSInfo>& t) {
    // The two parts are registered with their own destroy flags, so one ingredient can be used up
    // while the other stays.
    t.Field("m_Part1Name", &CSInfo::m_Part1Name);
    t.Field("m_Destroy1", &CSInfo::m_Destroy1);
    t.Field("m_Part2Name", &CSInfo::m_Part2Name);
    t.Field("m_Destroy2", &CSInfo::m_Destroy2);
    t.Field("m_CombiName", &CSInfo::m_CombiName);
}

void SectionData::Reflect(engine::TypeBuilder<SectionData>& t) {
    t.Field("m_PatientName", &SectionData::m_PatientName);
    t.Field("UnlockCondition", &SectionData::UnlockCondition);
    t.Field("UnlockImageSprite", &SectionData::UnlockImageSprite);
    t.Field("EnterScene", &SectionData::EnterScene);
    t.Field("m_ChatId", &SectionData::m_ChatId);
}

void CustomArrays::Reflect(engine::TypeBuilder<CustomArrays>& t) {
    t.Field("Array", &CustomArrays::Array);
}

int CustomArrays::Item(int index) const {
    // An array of 4 accepts 0 to 3; -1 and 4 are logged and read as 0, and an empty array rejects
    // every index. Since 0 may also be a stored value, only the log tells the two apart.
    if (index < 0 || static_cast<size_t>(index) >= Array.size()) {
        engine::Log::Error("CustomArrays: index " + std::to_string(index) + " is outside an array of " +
                           std::to_string(Array.size()) + "; reads 0");
        return 0;
    }
    return Array[static_cast<size_t>(index)];
}

void CustomArrays::SetItem(int index, int value) {
    // Writing never grows the array; CustomArray has to give it its size first.
    if (index < 0 || static_cast<size_t>(index) >= Array.size()) {
        engine::Log::Error("CustomArrays: index " + std::to_string(index) + " is outside an array of " +
                           std::to_string(Array.size()) + "; nothing is set");
        return;
    }
    Array[static_cast<size_t>(index)] = value;
}
