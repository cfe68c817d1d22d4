/*
 * Loads the mail rows and their words, then answers lookups by ID, by day and by word id.
 * MailManager passes each lookup on to its two tables. Init has to run first, since the rows are
 * found through an index built after loading.
 */
#include "story/MailManager.h"

#include "engine/core/Reflection.h"
#include "story/StoryTables.h"

void MailInfo::Reflect(engine::TypeBuilder<MailInfo>& t) {
    t.Field("ID", &MailInfo::ID);
    t.Field("Day", &MailInfo::Day);
    t.Field("Title", &MailInfo::Title);
    t.Field("Content", &MailInfo::Content);
    t.Field("ImageType", &MailInfo::ImageType);
}

void MailData::Reflect(engine::TypeBuilder<MailData>& t) {
    t.Field(std::string(StoryNames::kMailDataRows), &MailData::mailData);
}

void MailData::Init() {
    m_Dic = StoryTables::IndexRows(
        mailData, StoryNames::kMailDataTable, [](const MailInfo& row) { return row.ID; },
        [](const MailInfo&) { return false; });
}

// The index holds positions in mailData, so the rows must not be reordered after Init. The
// returned pointer is good only until the table is loaded again.
const MailInfo* MailData::GetMailInfoForId(int ID) const {
    auto it = m_Dic.find(ID);
    return it == m_Dic.end() ? nullptr : &mailData[it->second];
}

void MailWordInfo::Reflect(engine::TypeBuilder<MailWordInfo>& t) {
    StoryTables::ReflectLanguageColumns(t);
}

void MailWordData::Reflect(engine::TypeBuilder<MailWordData>& t) {
    t.Field(std::string(StoryNames::kMailWordRows), &MailWordData::mailWord);
}

std::string MailWordData::GetTipWord(const std::string& id) const {
    return StoryTables::WordOf(mailWord, id);
}

void MailManager::Reflect(engine::TypeBuilder<MailManager>& t) {
    t.Method("Init", &MailManager::Init);
}

// A table that fails to load is replaced by an empty one, so mail lookups then give null. Indexing
// follows the assignment, which replaces the old index along with the rows.
void MailManager::Init() {
    m_MailData = StoryTables::Load<MailData>(StoryNames::kMailDataTable, StoryNames::kLogConfigError)
                     .value_or(MailData());
    m_MailData.Init();
    m_MailWordData =
        StoryTables::Load<MailWordData>(StoryNames::kMailWordTable, StoryNames::kLogWordTableError)
            .value_or(MailWordData());
}

const MailInfo* MailManager::GetMailInfoForId(int ID) const {
    return m_MailData.GetMailInfoForId(ID);
}

// Days count from 0 and IDs from 1: day 0 reads the row with ID 1. The row's Day field plays no
// part, and Content of size 0 or 1 counts as no mail.
const MailInfo* MailManager::GetMailInfoForDay(int day) const {
    const MailInfo* mail = GetMailInfoForId(day + 1);
    return mail && mail->Content.size() > 1 ? mail : nullptr;
}

std::string MailManager::GetMailWord(const std::string& id) const {
    return m_MailWordData.GetTipWord(id);
}
