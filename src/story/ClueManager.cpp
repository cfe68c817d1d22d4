/*
 * Loads the clue table and its word table, answers lookups on them, and records a clue when it is
 * found. Lookups hand out pointers into ClueData's row list, so they hold only while that list is
 * left unchanged; running ClueManager::Init again replaces it. ShowClue is where the parts meet:
 * it finds the row, saves its marks, shows the banner, checks whether the chapter is complete and
 * opens the close-up if asked.
 */
#include "story/ClueManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "story/AchievementManager.h"
#include "story/StoryTables.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"

void ClueInfo::Reflect(engine::TypeBuilder<ClueInfo>& t) {
    t.Field("ID", &ClueInfo::ID);
    t.Field("Name", &ClueInfo::Name);
    t.Field("CompleteName", &ClueInfo::CompleteName);
    t.Field("UnlockName", &ClueInfo::UnlockName);
    t.Field("InSection", &ClueInfo::InSection);
    t.Field("ImageName", &ClueInfo::ImageName);
    t.Field("TipsImageName", &ClueInfo::TipsImageName);
    t.Field("TipsTitleName", &ClueInfo::TipsTitleName);
    t.Field("UseGold", &ClueInfo::UseGold);
    t.Field("CloseUp", &ClueInfo::CloseUp);
}

void ClueData::Reflect(engine::TypeBuilder<ClueData>& t) {
    t.Field(std::string(StoryNames::kClueDataRows), &ClueData::clueData);
}

void ClueData::Init() {
    // Indexes the rows by CompleteName and passes along a test for rows that have none. The index
    // holds positions in clueData, so reordering or removing rows means building it again.
    m_Dic = StoryTables::IndexRows(
        clueData, StoryNames::kClueDataTable, [](const ClueInfo& row) { return row.CompleteName; },
        [](const ClueInfo& row) { return row.CompleteName.empty(); });
}

// Scans in table order, so the first row wins if an ID occurs twice; null means no such row.
const ClueInfo* ClueData::GetClueInfoForId(int ID) const {
    for (const ClueInfo& row : clueData) {
        if (row.ID == ID) {
            return &row;
        }
    }
    return nullptr;
}

// The index is keyed by CompleteName, so `name` is matched against that column and not against
// Name. An unknown name gives null.
const ClueInfo* ClueData::GetClueInfoForName(const std::string& name) const {
    auto it = m_Dic.find(name);
    return it == m_Dic.end() ? nullptr : &clueData[it->second];
}

const ClueInfo* ClueData::GetClueInfoForCompleteName(const std::string& name) const {
    if (name.empty()) {
        return nullptr; // such rows are never found
    }
    for (const ClueInfo& row : clueData) {
        if (row.CompleteName == name) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<const ClueInfo*> ClueData::GetClueForMission(int mission) const {
    std::vector<const ClueInfo*> rows;
    for (const ClueInfo& row : clueData) {
        if (row.InSection == mission) {
            rows.push_back(&row);
        }
    }
    return rows;
}

int ClueData::GetClueCountForMission(int mission) const {
    return static_cast<int>(GetClueForMission(mission).size());
}

int ClueData::GetClueCompleteCountForMission(int mission) const {
    int found = 0;
    for (const ClueInfo* row : GetClueForMission(mission)) {
        // The whole condition picks the 1 or 0, so a section of four clues with two marked gives
        // 2.
        found += !row->CompleteName.empty() && DataMgr::IsDo(row->CompleteName) ? 1 : 0;
    }
    return found;
}

void ClueWordInfo::Reflect(engine::TypeBuilder<ClueWordInfo>& t) {
    StoryTables::ReflectLanguageColumns(t);
}

void ClueWordData::Reflect(engine::TypeBuilder<ClueWordData>& t) {
    t.Field(std::string(StoryNames::kClueWordRows), &ClueWordData::clueWord);
}

std::string ClueWordData::GetTipWord(const std::string& id) const {
    return StoryTables::WordOf(clueWord, id);
}

void ClueManager::Reflect(engine::TypeBuilder<ClueManager>& t) {
    t.Method("Init", &ClueManager::Init);
}

void ClueManager::Init() {
    // A table that fails to load becomes an empty one, so later lookups simply find nothing.
    m_ClueData = StoryTables::Load<ClueData>(StoryNames::kClueDataTable, StoryNames::kLogConfigError)
                     .value_or(ClueData());
    // Must follow the load, because the index is built from the rows just read.
    m_ClueData.Init();
    m_ClueWordData =
        StoryTables::Load<ClueWordData>(StoryNames::kClueWordTable, StoryNames::kLogWordTableError)
            .value_or(ClueWordData());
}

const ClueInfo* ClueManager::GetClueInfoForId(int ID) const {
    return m_ClueData.GetClueInfoForId(ID);
}

const ClueInfo* ClueManager::GetClueInfoForName(const std::string& name) const {
    return m_ClueData.GetClueInfoForName(name);
}

const ClueInfo* ClueManager::GetClueInfoForCompleteName(const std::string& name) const {
    // Goes through the index, which is keyed by CompleteName, and so avoids the row scan of
    // ClueData's method of the same name.
    return m_ClueData.GetClueInfoForName(name);
}

std::vector<const ClueInfo*> ClueManager::GetClueForMission(int mission) const {
    return m_ClueData.GetClueForMission(mission);
}

int ClueManager::GetClueCountForMission(int mission) const {
    return m_ClueData.GetClueCountForMission(mission);
}

int ClueManager::GetClueCompleteCountForMission(int mission) const {
    return m_ClueData.GetClueCompleteCountForMission(mission);
}

std::string ClueManager::GetClueWord(const std::string& id) const {
    return m_ClueWordData.GetTipWord(id);
}

void ClueManager::ShowClue(const std::string& completeName, bool isShowPop) {
    const ClueInfo* row = GetClueInfoForCompleteName(completeName);
    // An unknown name ends here: nothing is saved and no pop opens.
    if (!row) {
        return;
    }
    // The row lives in the table, which nothing changes after start-up.
    if (!DataMgr::IsDo(row->Name)) {
        // Name guards against a second banner, while CompleteName is what the counting looks at.
        // Both are saved before the count below, which is meant to include this clue.
        GameDataManager::SaveDoMissionData(row->Name, "1");
        GameDataManager::SaveDoMissionData(completeName, "1");
        const int mission = GameDataManager::LastMission();
        const int found = GetClueCompleteCountForMission(mission);
        const int total = GetClueCountForMission(mission);
        if (UIRoot* root = UIRoot::Instance.Get()) {
            // The banner text comes from the language table with a placeholder, which is replaced
            // by the clue's title from the word table.
            const std::string content = engine::ReplaceAll(
                LanguageManager::GetText(std::string(StoryNames::kClueBannerContentTextId)),
                StoryNames::kNamePlaceholder, GetClueWord(row->Name));
            root->ShowAchievement(LanguageManager::GetText(std::string(StoryNames::kClueBannerTitleTextId)),
                                  content);
        }
        // A chapter without clues has nothing to find all of.
        if (total > 0 && found >= total) {
            if (AchievementManager* achievements = AchievementManager::Existing()) {
                achievements->AchievementComplete(std::string(StoryNames::kClueAll));
            }
        }
    }
    // Outside the first-time block, so a clue found earlier can still show its close-up again; a
    // row without one opens nothing.
    if (isShowPop && !row->CloseUp.empty()) {
        (void)PopMgr::Instance()->OpenBagPop(row->CloseUp);
    }
}
