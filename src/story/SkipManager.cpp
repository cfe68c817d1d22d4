/*
 * Answers what skipping a puzzle costs and how many of a chapter's puzzles are solved or skipped.
 * SkipManager loads the table into SkipData and forwards each query to it. Prices go through the
 * m_Dic index, while chapter counts scan the rows and ask DataMgr afresh each time, so no count is
 * stored.
 */
#include "story/SkipManager.h"

#include "engine/core/Reflection.h"
#include "shell/DataMgr.h"
#include "story/StoryTables.h"

void SkipInfo::Reflect(engine::TypeBuilder<SkipInfo>& t) {
    t.Field("ID", &SkipInfo::ID);
    t.Field("lockName", &SkipInfo::lockName);
    t.Field("useGold", &SkipInfo::useGold);
    t.Field("say", &SkipInfo::say);
    t.Field("InSection", &SkipInfo::InSection);
}

void SkipData::Reflect(engine::TypeBuilder<SkipData>& t) {
    t.Field(std::string(StoryNames::kSkipConsumeRows), &SkipData::skipConsume);
}

void SkipData::Init() {
    // The index holds positions in skipConsume, so changing the order or removing rows calls for
    // another Init.
    m_Dic = StoryTables::IndexRows(
        skipConsume, StoryNames::kSkipConsumeTable, [](const SkipInfo& row) { return row.lockName; },
        [](const SkipInfo& row) { return row.lockName.empty(); });
}

int SkipData::GetSkipInfoByNameForGold(const std::string& name) const {
    auto it = m_Dic.find(name);
    // The fallback of 1 covers only unlisted names; a listed row with useGold 0 returns 0.
    return it == m_Dic.end() ? 1 : skipConsume[it->second].useGold;
}

// The pointers lead into skipConsume and become invalid when the table is loaded again.
std::vector<const SkipInfo*> SkipData::GetSkipInfoForMisison(int mission) const {
    std::vector<const SkipInfo*> rows;
    for (const SkipInfo& row : skipConsume) {
        if (!row.lockName.empty() && row.InSection == mission) {
            rows.push_back(&row);
        }
    }
    return rows;
}

int SkipData::GetSkipCount(int mission) const {
    return static_cast<int>(GetSkipInfoForMisison(mission).size());
}

int SkipData::GetCompleteGameCount(int mission) const {
    int count = 0;
    // Goes by rows rather than by the index, so a lock name repeated within a chapter counts once
    // per row.
    for (const SkipInfo* row : GetSkipInfoForMisison(mission)) {
        count += DataMgr::IsDo(row->lockName) ? 1 : 0;
    }
    return count;
}

int SkipData::GetUseSkipCount(int mission) const {
    int count = 0;
    for (const SkipInfo* row : GetSkipInfoForMisison(mission)) {
        // A skip has its own key beside the lock's: lock "Door1" is looked up as "Door1UseSkip".
        count += DataMgr::IsDo(row->lockName + std::string(StoryNames::kUseSkipSuffix)) ? 1 : 0;
    }
    return count;
}

void SkipManager::Reflect(engine::TypeBuilder<SkipManager>& t) {
    t.Method("Init", &SkipManager::Init);
}

void SkipManager::Init() {
    skipData = StoryTables::Load<SkipData>(StoryNames::kSkipConsumeTable, StoryNames::kLogConfigError)
                   .value_or(SkipData());
    // The loaded object brings only its rows; without this call every price would be the fallback.
    skipData.Init();
}

int SkipManager::GetSkipInfoByNameForGold(const std::string& name) const {
    return skipData.GetSkipInfoByNameForGold(name);
}
int SkipManager::GetSkipCount(int mission) const {
    return skipData.GetSkipCount(mission);
}
int SkipManager::GetCompleteGameCount(int mission) const {
    return skipData.GetCompleteGameCount(mission);
}
int SkipManager::GetUseSkipCount(int mission) const {
    return skipData.GetUseSkipCount(mission);
}
