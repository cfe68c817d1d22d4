/*
 * Builds the character table and finds characters by id or by chapter. Three members work
 * together: roleData keeps each row read, m_RoleDataDic maps an id to its latest row, and
 * m_IndexOrder lists each id once by first appearance. Lookups go through the map, so a replaced
 * row stays in roleData but is no longer found.
 */
#include "shell/Config_RoleData.h"

#include "engine/core/Log.h"
#include "shell/ContentNames.h"
#include "shell/LanguageManager.h"

std::unique_ptr<Config_RoleData> Config_RoleData::Create(const std::string& fileName,
                                                         std::string* duplicateId) {
    return CreateFrom<Config_RoleData>(fileName, duplicateId);
}

std::unique_ptr<Config_RoleData> Config_RoleData::FromText(std::string_view text, const std::string& fileName,
                                                           std::string* duplicateId) {
    std::optional<ConfigJson::Json> root = ConfigJson::Parse(text, fileName);
    if (!root) {
        return nullptr;
    }
    auto table = std::make_unique<Config_RoleData>();
    table->m_DataFileName = fileName;
    size_t index = 0;
    for (const ConfigJson::Json* row : ConfigJson::Rows(*root, ContentNames::kRoleDataRows, fileName)) {
        ConfigJson::Where at{fileName, index++};
        RoleInfo info;
        ConfigJson::Text(*row, "ID", info.ID, at);
        ConfigJson::Text(*row, "NameID", info.NameID, at);
        ConfigJson::Int(*row, "Location", info.Location, at);
        ConfigJson::Text(*row, "Gender", info.Gender, at);
        ConfigJson::Text(*row, "Age", info.Age, at);
        ConfigJson::Text(*row, "Info", info.Info, at);
        ConfigJson::Text(*row, "Hint", info.Hint, at);
        ConfigJson::Int(*row, "EndDay", info.EndDay, at);
        ConfigJson::Int(*row, "InChapter", info.InChapter, at);
        // Only a new id joins the order list. Rows A, B, A give the order A, B, with A mapped to
        // position 2 and three rows stored.
        if (table->m_RoleDataDic.count(info.ID) > 0) {
            // A repeat is not logged here, and only the first one is handed back, provided the
            // caller's string starts empty.
            if (duplicateId && duplicateId->empty()) {
                *duplicateId = info.ID; // the later row wins; only the content check minds
            }
        } else {
            table->m_IndexOrder.push_back(info.ID);
        }
        // Assignment, not insert: it must overwrite the position of an earlier row with this id.
        table->m_RoleDataDic[info.ID] = table->roleData.size();
        table->roleData.push_back(std::move(info));
    }
    return table;
}

const Config_RoleData::RoleInfo* Config_RoleData::GetRoleInfoById(const std::string& id) const {
    if (id.empty()) {
        return nullptr;
    }
    auto it = m_RoleDataDic.find(id);
    return it == m_RoleDataDic.end() ? nullptr : &roleData[it->second];
}

int Config_RoleData::GetRoleInfoByLocation(const std::string& id) const {
    const RoleInfo* info = GetRoleInfoById(id);
    // A result of 0 does not tell an unknown id from a character whose Location is 0.
    return info ? info->Location : 0;
}

std::string Config_RoleData::GetRoleNameById(const std::string& id, bool isToLanguage) const {
    const RoleInfo* info = GetRoleInfoById(id);
    if (!info) {
        engine::Log::Error(std::string(ContentNames::kLogNoRole) + id);
        return {};
    }
    return isToLanguage ? LanguageManager::GetText(info->NameID) : info->NameID;
}

const Config_RoleData::RoleInfo* Config_RoleData::GetRoleByChapter(int chapter) const {
    if (chapter == 0) {
        return GetRoleInfoById(std::string(ContentNames::kTutorialRole));
    }
    // Walking the ids instead of roleData passes over replaced rows. If A is first in chapter 1
    // and a later A row says chapter 2, chapter 1 no longer finds A, while chapter 2 finds it at
    // its original place in the order.
    for (const std::string& id : m_IndexOrder) {
        // at() finds its entry because FromText adds each listed id to the map in the same pass.
        const RoleInfo& info = roleData[m_RoleDataDic.at(id)];
        if (info.InChapter == chapter) {
            return &info;
        }
    }
    return nullptr;
}
