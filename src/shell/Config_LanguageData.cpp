/*
 * Builds the interface text table and returns texts by id in a language the caller chooses.
 * FromText fills the rows and their index together and gives up on the first repeated id.
 * GetLanguageById builds on GetLanguageInfoById and adds the error line, so a caller that wants to
 * probe for an id quietly can use the latter.
 */
#include "shell/Config_LanguageData.h"

#include "engine/core/Log.h"
#include "shell/ContentNames.h"

std::unique_ptr<Config_LanguageData> Config_LanguageData::Create(const std::string& fileName,
                                                                 std::string* duplicateId) {
    return CreateFrom<Config_LanguageData>(fileName, duplicateId);
}

std::unique_ptr<Config_LanguageData>
Config_LanguageData::FromText(std::string_view text, const std::string& fileName, std::string* duplicateId) {
    std::optional<ConfigJson::Json> root = ConfigJson::Parse(text, fileName);
    if (!root) {
        return nullptr;
    }
    auto table = std::make_unique<Config_LanguageData>();
    table->m_DataFileName = fileName;
    size_t index = 0;
    for (const ConfigJson::Json* row : ConfigJson::Rows(*root, ContentNames::kLanguageTextRows, fileName)) {
        LanguageInfo info;
        info.ReadColumns(*row, ConfigJson::Where{fileName, index++});
        // Empty ids are checked like others, so a second row with an empty ID also fails the load.
        if (table->m_DataDic.count(info.ID) > 0) {
            ReportDuplicate(ContentNames::kLogDuplicateLanguageId, info.ID, duplicateId);
            return nullptr;
        }
        table->m_DataDic[info.ID] = table->languageText.size();
        table->languageText.push_back(std::move(info));
    }
    return table;
}

const LanguageInfo* Config_LanguageData::GetLanguageInfoById(const std::string& id) const {
    auto it = m_DataDic.find(id);
    return it == m_DataDic.end() ? nullptr : &languageText[it->second];
}

std::string Config_LanguageData::GetLanguageById(const std::string& id, int nowLanguage) const {
    const LanguageInfo* info = GetLanguageInfoById(id);
    if (!info) {
        engine::Log::Error(std::string(ContentNames::kLogNoLanguageText) + id);
        return {};
    }
    // Returned by value, so the caller's text does not depend on the table's lifetime.
    return info->TextIn(nowLanguage);
}
