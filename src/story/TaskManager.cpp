/*
 * Loads the table of analytics steps and tells which of them a progress key begins or finishes.
 * Init fills m_TaskData; the queries scan its rows in order and return copies of the names,
 * changing nothing. The begin side also reads the game save, so it has to be asked before the key
 * is saved.
 */
#include "story/TaskManager.h"

#include "engine/core/Reflection.h"
#include "shell/DataMgr.h"
#include "story/StoryTables.h"

void StatisticsMissionInfo::Reflect(engine::TypeBuilder<StatisticsMissionInfo>& t) {
    t.Field("ID", &StatisticsMissionInfo::ID);
    t.Field("name", &StatisticsMissionInfo::name);
    t.Field("begin", &StatisticsMissionInfo::begin);
    t.Field("finish", &StatisticsMissionInfo::finish);
    t.Field("beginSay", &StatisticsMissionInfo::beginSay);
    t.Field("finishSay", &StatisticsMissionInfo::finishSay);
}

void TaskData::Reflect(engine::TypeBuilder<TaskData>& t) {
    t.Field(std::string(StoryNames::kStatisticsMissionRows), &TaskData::statisticsMission);
}

void TaskManager::Reflect(engine::TypeBuilder<TaskManager>& t) {
    t.Method("Init", &TaskManager::Init);
}

void TaskManager::Init() {
    // A table that is missing or does not read becomes an empty record that replaces any earlier
    // rows, so later queries find no step.
    m_TaskData = StoryTables::Load<TaskData>(StoryNames::kStatisticsMissionTable, StoryNames::kLogConfigError)
                     .value_or(TaskData());
    m_TaskData.Init();
}

const std::vector<StatisticsMissionInfo>& TaskManager::GetStatisticsMission() const {
    return m_TaskData.statisticsMission;
}

// With begin keys "a,b" and a already done, asking for b gives true until b itself is done, while
// asking for a gives false.
bool TaskManager::isCompletedTask(const StatisticsMissionInfo& info, const std::string& begin) {
    bool named = false;
    for (const std::string& key : StoryTables::SplitList(info.begin)) {
        if (key == begin) {
            if (DataMgr::IsDoGame(key)) {
                return false;
            }
            named = true;
        } else if (!key.empty() && !DataMgr::IsDoGame(key)) { // an empty entry counts as done
            return false;
        }
    }
    // Still false when all the listed keys are done but `begin` is not among them.
    return named;
}

std::vector<std::string> TaskManager::BeginsOn(const std::string& key) const {
    std::vector<std::string> names;
    for (const StatisticsMissionInfo& row : m_TaskData.statisticsMission) {
        if (isCompletedTask(row, key)) {
            names.push_back(row.name);
        }
    }
    return names;
}

std::vector<std::string> TaskManager::FinishesOn(const std::string& key) const {
    std::vector<std::string> names;
    for (const StatisticsMissionInfo& row : m_TaskData.statisticsMission) {
        // The finish text is compared as one key, not as a list. The save is not consulted, so
        // asking again gives the same names.
        if (row.finish == key) {
            names.push_back(row.name);
        }
    }
    return names;
}
