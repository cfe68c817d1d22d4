/*
 * Builds the dialogue paragraph table and answers two kinds of question: which paragraph has an
 * id, through the index, and how far a chapter's dialogues have come, by scanning the rows. The
 * chapter methods first turn the mission number into a section with SectionOf and compare it with
 * each row's NegotiateInSection. Progress itself is not kept here: DataMgr stores it under the
 * paragraph ids.
 */
#include "shell/Config_ChatData.h"

#include "shell/ContentNames.h"
#include "shell/DataMgr.h"

std::unique_ptr<Config_ChatData> Config_ChatData::Create(const std::string& fileName,
                                                         std::string* duplicateId) {
    return CreateFrom<Config_ChatData>(fileName, duplicateId);
}

std::unique_ptr<Config_ChatData> Config_ChatData::FromText(std::string_view text, const std::string& fileName,
                                                           std::string* duplicateId) {
    std::optional<ConfigJson::Json> root = ConfigJson::Parse(text, fileName);
    if (!root) {
        return nullptr;
    }
    auto table = std::make_unique<Config_ChatData>();
    table->m_DataFileName = fileName;
    size_t index = 0;
    for (const ConfigJson::Json* row : ConfigJson::Rows(*root, ContentNames::kChatDataRows, fileName)) {
        ConfigJson::Where at{fileName, index++};
        ChatDataInfo info;
        ConfigJson::Text(*row, "ID", info.ID, at);
        ConfigJson::TextList(*row, "ChatIDS", info.ChatIDS, at);
        ConfigJson::TextList(*row, "OverChoose", info.OverChoose, at);
        ConfigJson::TextList(*row, "UnlockCondition", info.UnlockCondition, at);
        ConfigJson::IntList(*row, "SuccessRate", info.SuccessRate, at);
        ConfigJson::Text(*row, "BreakID", info.BreakID, at);
        ConfigJson::TextList(*row, "ChooseLeftTipText", info.ChooseLeftTipText, at);
        ConfigJson::TextList(*row, "ChooseGetSetItem", info.ChooseGetSetItem, at);
        ConfigJson::Text(*row, "EndGetSetBagItem", info.EndGetSetBagItem, at);
        ConfigJson::Int(*row, "NegotiateInSection", info.NegotiateInSection, at);
        // An empty id gets no exemption here, unlike nameless rows in the bag table: two rows with
        // an empty ID are a duplicate and fail the load.
        if (table->m_DataDic.count(info.ID) > 0) {
            ReportDuplicate(ContentNames::kLogDuplicateChatId, info.ID, duplicateId);
            return nullptr;
        }
        // The index entry is written before the row is moved, while info.ID is still intact and
        // size() is still the row's own position.
        table->m_DataDic[info.ID] = table->chatData.size();
        table->chatData.push_back(std::move(info));
    }
    return table;
}

const Config_ChatData::ChatDataInfo* Config_ChatData::GetChatDataInfoById(const std::string& id) const {
    auto it = m_DataDic.find(id);
    return it == m_DataDic.end() ? nullptr : &chatData[it->second];
}

// Mission 0 gives 100 and mission 3 gives 3. Since other positive numbers pass unchanged, 100
// itself selects the same rows as 0.
int Config_ChatData::SectionOf(int mission) {
    if (mission < 0) {
        // For example, mission -1 passed through unchanged would select the rows left at the
        // default section.
        return -2; // no chapter; must not match the -1 of uncounted rows
    }
    return mission == 0 ? ContentNames::kTutorialChatSection : mission;
}

int Config_ChatData::GetChatCount(int mission) const {
    const int section = SectionOf(mission);
    int count = 0;
    for (const ChatDataInfo& info : chatData) {
        count += info.NegotiateInSection == section ? 1 : 0;
    }
    return count;
}

int Config_ChatData::GetChatCompleteCount(int mission) const {
    const int section = SectionOf(mission);
    int count = 0;
    for (const ChatDataInfo& info : chatData) {
        // The conditional covers the whole && expression, so a row adds 1 only if both tests hold,
        // and IsDo is asked only for rows of this section.
        count += info.NegotiateInSection == section && DataMgr::IsDo(info.ID) ? 1 : 0;
    }
    return count;
}

void Config_ChatData::TestChatCount(int mission) const {
    const int section = SectionOf(mission);
    for (const ChatDataInfo& info : chatData) {
        if (info.NegotiateInSection == section) {
            // Written for each matching row without asking IsDo first, under the same key that
            // GetChatCompleteCount reads.
            DataMgr::SaveDo(info.ID);
        }
    }
}
