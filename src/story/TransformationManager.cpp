/*
 * Loads the transformation table and its word table, and answers questions about a chapter's rows:
 * which belong to it, how many are done, and which one is still open. The manager passes row
 * queries to the data table, which scans its rows in table order on each call, so that order
 * decides what counts as first. Rows are handed out as pointers into the table's own vector and
 * hold only until Init replaces it. Progress is not kept here: DataMgr is asked about a row's
 * BeforeName each time.
 */
#include "story/TransformationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "shell/DataMgr.h"
#include "story/StoryTables.h"

void TransformationInfo::Reflect(engine::TypeBuilder<TransformationInfo>& t) {
    t.Field("ID", &TransformationInfo::ID);
    t.Field("BeforeName", &TransformationInfo::BeforeName);
    t.Field("Name", &TransformationInfo::Name);
    t.Field("InSection", &TransformationInfo::InSection);
    t.Field("TransformationTime", &TransformationInfo::TransformationTime);
    t.Field("TransformationComeTime", &TransformationInfo::TransformationComeTime);
    t.Field("TipsImageName", &TransformationInfo::TipsImageName);
    t.Field("TipsTitleName", &TransformationInfo::TipsTitleName);
    t.Field("UseGold", &TransformationInfo::UseGold);
}

void TransformationData::Reflect(engine::TypeBuilder<TransformationData>& t) {
    t.Field(std::string(StoryNames::kTransformationDataRows), &TransformationData::transformationData);
}

// Scans from the top, so of several rows with the same BeforeName the earliest wins. No match
// gives null. The pointer refers into transformationData and dangles once that vector is changed
// or reloaded.
const TransformationInfo* TransformationData::GetTransformationInfoForName(const std::string& name) const {
    for (const TransformationInfo& row : transformationData) {
        if (row.BeforeName == name) {
            return &row;
        }
    }
    return nullptr;
}

// Keeps table order, which the unlock and name queries of the manager rely on. An unknown chapter
// gives an empty list.
std::vector<const TransformationInfo*> TransformationData::GetTransformationForMission(int mission) const {
    std::vector<const TransformationInfo*> rows;
    for (const TransformationInfo& row : transformationData) {
        if (row.InSection == mission) {
            rows.push_back(&row);
        }
    }
    return rows;
}

int TransformationData::GetTransformationCountForMission(int mission) const {
    // Counts through the list query, so the total and the list can't disagree on which rows belong
    // to a chapter.
    return static_cast<int>(GetTransformationForMission(mission).size());
}

int TransformationData::GetTransformationCompleteCountForMission(int mission) const {
    int done = 0;
    for (const TransformationInfo* row : GetTransformationForMission(mission)) {
        // Rows are counted, not distinct names: with rows a, a, b and only a done, the result is
        // 2.
        done += DataMgr::IsDo(row->BeforeName) ? 1 : 0;
    }
    return done;
}

void TransformationWordInfo::Reflect(engine::TypeBuilder<TransformationWordInfo>& t) {
    StoryTables::ReflectLanguageColumns(t);
}

void TransformationWordData::Reflect(engine::TypeBuilder<TransformationWordData>& t) {
    t.Field(std::string(StoryNames::kTransformationWordRows), &TransformationWordData::transformationWord);
}

std::string TransformationWordData::GetTipWord(const std::string& id) const {
    return StoryTables::WordOf(transformationWord, id);
}

void TransformationManager::Reflect(engine::TypeBuilder<TransformationManager>& t) {
    t.Method("Init", &TransformationManager::Init);
}

void TransformationManager::Init() {
    // When the load yields no value, a default table without rows takes its place, so row queries
    // then answer null, zero or an empty list. The assignment also ends the life of row pointers
    // handed out before.
    m_TransformationData = StoryTables::Load<TransformationData>(StoryNames::kTransformationDataTable,
                                                                 StoryNames::kLogConfigError)
                               .value_or(TransformationData());
    m_TransformationData.Init();
    m_TransformationWordData = StoryTables::Load<TransformationWordData>(
                                   StoryNames::kTransformationWordTable, StoryNames::kLogWordTableError)
                                   .value_or(TransformationWordData());
}

const TransformationInfo* TransformationManager::GetTransformationInfoForName(const std::string& name) const {
    return m_TransformationData.GetTransformationInfoForName(name);
}

std::vector<const TransformationInfo*> TransformationManager::GetTransformationForMission(int mission) const {
    return m_TransformationData.GetTransformationForMission(mission);
}

int TransformationManager::GetTransformationCountForMission(int mission) const {
    return m_TransformationData.GetTransformationCountForMission(mission);
}

int TransformationManager::GetTransformationCompleteCountForMission(int mission) const {
    return m_TransformationData.GetTransformationCompleteCountForMission(mission);
}

const TransformationInfo* TransformationManager::GetTransformationForMissionUnlock(int mission) const {
    // Takes the first open row even if later ones are done: with rows A, B, C and A and C done, it
    // returns B. A chapter without rows also ends in the log line and null.
    for (const TransformationInfo* row : GetTransformationForMission(mission)) {
        if (!DataMgr::IsDo(row->BeforeName)) {
            return row;
        }
    }
    engine::Log::Info(std::string(StoryNames::kLogNoTransformationLeft));
    return nullptr;
}

std::string TransformationManager::GetTransformationNameForMission(int mission) const {
    const std::vector<const TransformationInfo*> rows = GetTransformationForMission(mission);
    // The emptiness test guards front(). The row is picked whether or not it is done, and its Name
    // is a word id that still has to go through the word table.
    return rows.empty() ? std::string() : GetTransformationWord(rows.front()->Name);
}

std::string TransformationManager::GetTransformationWord(const std::string& id) const {
    return m_TransformationWordData.GetTipWord(id);
}
