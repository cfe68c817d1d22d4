/*
 * Builds the bag item table from JSON and answers lookups by item name. FromText fills the rows in
 * file order together with a map from name to row position, and GetConfig_BagInfo goes through
 * that map to the row. A repeated name abandons the load, so the caller gets null rather than a
 * half-filled table.
 */
#include "shell/Config_BagData.h"

#include "engine/core/Log.h"
#include "shell/ContentNames.h"

std::unique_ptr<Config_BagData> Config_BagData::Create(const std::string& fileName,
                                                       std::string* duplicateId) {
    return CreateFrom<Config_BagData>(fileName, duplicateId);
}

std::unique_ptr<Config_BagData> Config_BagData::FromText(std::string_view text, const std::string& fileName,
                                                         std::string* duplicateId) {
    std::optional<ConfigJson::Json> root = ConfigJson::Parse(text, fileName);
    if (!root) {
        return nullptr;
    }
    auto table = std::make_unique<Config_BagData>();
    table->m_DataFileName = fileName;
    size_t index = 0;
    for (const ConfigJson::Json* row : ConfigJson::Rows(*root, ContentNames::kBagItemRows, fileName)) {
        ConfigJson::Where at{fileName, index++};
        Config_BagInfo info;
        ConfigJson::Text(*row, "ID", info.ID, at);
        ConfigJson::Text(*row, "Name", info.Name, at);
        ConfigJson::Text(*row, "Type", info.Type, at);
        ConfigJson::Text(*row, "PicName", info.PicName, at);
        ConfigJson::Text(*row, "BigPicName", info.BigPicName, at);
        ConfigJson::Int(*row, "HostCompound", info.HostCompound, at);
        ConfigJson::TextList(*row, "SecondaryCompound", info.SecondaryCompound, at);
        ConfigJson::Text(*row, "CompoundName", info.CompoundName, at);
        ConfigJson::Text(*row, "ChatId", info.ChatId, at);
        // Nameless rows skip the duplicate test; otherwise the second of them would count as a
        // repeat of the empty name and fail the load.
        if (!info.Name.empty()) {
            if (table->m_DataDic.count(info.Name) > 0) {
                ReportDuplicate(ContentNames::kLogDuplicateBagName, info.Name, duplicateId);
                return nullptr;
            }
            // Taken before the push, the size is the index this row is about to get: 0 for the
            // first row. It must also come before the move below, which gives up info.Name.
            table->m_DataDic[info.Name] = table->bagItem.size();
        }
        table->bagItem.push_back(std::move(info));
    }
    return table;
}

const Config_BagData::Config_BagInfo* Config_BagData::GetConfig_BagInfo(const std::string& ItemName) const {
    auto it = m_DataDic.find(ItemName);
    if (it == m_DataDic.end()) {
        engine::Log::Warning(std::string(ContentNames::kLogNoBagItemHead) + ItemName +
                             std::string(ContentNames::kLogNoBagItemTail));
        return nullptr;
    }
    // Points into bagItem, so it holds only while the table lives and the vector is not changed.
    return &bagItem[it->second];
}
