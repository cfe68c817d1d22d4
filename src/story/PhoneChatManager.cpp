/*
 * Loads the phone call table and finds a call by its day. The manager's Init loads the rows and
 * then has PhoneChatData index them; lookups before that find nothing.
 */
#include "story/PhoneChatManager.h"

#include "engine/core/Reflection.h"
#include "story/StoryTables.h"

void PhoneChatInfo::Reflect(engine::TypeBuilder<PhoneChatInfo>& t) {
    t.Field("ID", &PhoneChatInfo::ID);
    t.Field("Day", &PhoneChatInfo::Day);
    t.Field("IsNewPatient", &PhoneChatInfo::IsNewPatient);
    t.Field("Say", &PhoneChatInfo::Say);
    t.Field("ChatId", &PhoneChatInfo::ChatId);
    t.Field("RoleId", &PhoneChatInfo::RoleId);
}

void PhoneChatData::Reflect(engine::TypeBuilder<PhoneChatData>& t) {
    t.Field(std::string(StoryNames::kPhoneChatRows), &PhoneChatData::phoneChat);
}

void PhoneChatData::Init() {
    // The map holds positions in phoneChat, not pointers, so the index survives a copy of the
    // whole object, but changing the order of the rows requires another Init.
    m_Dic = StoryTables::IndexRows(
        phoneChat, StoryNames::kPhoneChatTable, [](const PhoneChatInfo& row) { return row.Day; },
        [](const PhoneChatInfo& row) { return row.ChatId.empty(); });
}

const PhoneChatInfo* PhoneChatData::GetPhoneChatInfo(int day) const {
    auto it = m_Dic.find(day);
    return it == m_Dic.end() ? nullptr : &phoneChat[it->second];
}

void PhoneChatManager::Reflect(engine::TypeBuilder<PhoneChatManager>& t) {
    t.Method("Init", &PhoneChatManager::Init);
}

void PhoneChatManager::Init() {
    // A failed load gives an empty table, so each lookup returns null.
    phoneChatData = StoryTables::Load<PhoneChatData>(StoryNames::kPhoneChatTable, StoryNames::kLogConfigError)
                        .value_or(PhoneChatData());
    phoneChatData.Init();
}

const PhoneChatInfo* PhoneChatManager::GetPhoneChatInfo(int day) const {
    return phoneChatData.GetPhoneChatInfo(day);
}

const PhoneChatInfo* PhoneChatManager::GetPhoneChatInfoForDay(int day) const {
    // Story day 0 reads the row with Day 1.
    return GetPhoneChatInfo(day + 1);
}
