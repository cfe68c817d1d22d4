/*
 * Builds the dialogue line table and finds lines by id. Each row combines the language columns,
 * read by the LanguageInfo base, with the speaker and effect columns read here. A repeated id does
 * not stop the load, so the row vector may hold more lines than the index can reach.
 */
#include "shell/Config_ChatTextData.h"

#include "shell/ContentNames.h"
#include "shell/GameDataManager.h"

const std::string& Config_ChatTextData::ChatText::GetText() const {
    return TextIn(GameDataManager::Language());
}

std::unique_ptr<Config_ChatTextData> Config_ChatTextData::Create(const std::string& fileName,
                                                                 std::string* duplicateId) {
    return CreateFrom<Config_ChatTextData>(fileName, duplicateId);
}

std::unique_ptr<Config_ChatTextData>
Config_ChatTextData::FromText(std::string_view text, const std::string& fileName, std::string* duplicateId) {
    std::optional<ConfigJson::Json> root = ConfigJson::Parse(text, fileName);
    if (!root) {
        return nullptr;
    }
    auto table = std::make_unique<Config_ChatTextData>();
    table->m_DataFileName = fileName;
    size_t index = 0;
    for (const ConfigJson::Json* row : ConfigJson::Rows(*root, ContentNames::kChatTextsRows, fileName)) {
        ConfigJson::Where at{fileName, index++};
        ChatText line;
        // Has to run before the id test below, as no other call here fills line.ID.
        line.ReadColumns(*row, at);
        ConfigJson::Text(*row, "RoleID", line.RoleID, at);
        ConfigJson::Int(*row, "Shake", line.Shake, at);
        ConfigJson::Text(*row, "SoundName", line.SoundName, at);
        ConfigJson::Int(*row, "FaceType", line.FaceType, at);
        if (!line.ID.empty()) {
            // The caller's string doubles as the "already reported" flag, so it must arrive empty
            // to receive anything. With ids A, B, A, B it gets A, while both repeats are logged.
            if (table->m_DataDic.count(line.ID) > 0) {
                // The first row stays; the caller hears of the first repeat only.
                ReportDuplicate(ContentNames::kLogDuplicateChatTextId, line.ID,
                                duplicateId && duplicateId->empty() ? duplicateId : nullptr);
            } else {
                table->m_DataDic[line.ID] = table->chatTexts.size();
            }
        }
        // Repeats and lines without an id are stored too, which keeps each position equal to the
        // row's place in the sequence read.
        table->chatTexts.push_back(std::move(line));
    }
    return table;
}

const Config_ChatTextData::ChatText* Config_ChatTextData::GetChatTextById(const std::string& id) const {
    auto it = m_DataDic.find(id);
    return it == m_DataDic.end() ? nullptr : &chatTexts[it->second];
}
