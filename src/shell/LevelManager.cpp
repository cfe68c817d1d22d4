/*
 * Loads the table that ties progress keys to analytics levels and answers lookups by key. Init
 * reads the text, parses it into rows and then has BuildIndex map each non-empty condition to its
 * row's position. Lookups go through that index alone, so rows changed after Init stay unseen or
 * misplaced until the index is built again.
 */
#include "shell/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "sdk/JsonUtil.h"
#include "shell/ConfigTable.h"
#include "shell/ContentNames.h"
#include "shell/GameDataHooks.h"

void LevelInfo::Reflect(engine::TypeBuilder<LevelInfo>& t) {
    t.Field("ID", &LevelInfo::ID);
    t.Field("say", &LevelInfo::say);
    t.Field("condition", &LevelInfo::condition);
}

void LevelData::Reflect(engine::TypeBuilder<LevelData>& t) {
    t.Field("statisticsLevel", &LevelData::statisticsLevel);
}

bool LevelData::BuildIndex(std::string* duplicate) {
    m_Dic.clear();
    for (size_t i = 0; i < statisticsLevel.size(); ++i) {
        const std::string& condition = statisticsLevel[i].condition;
        if (condition.empty()) {
            continue;
        }
        // emplace refuses a key already present. With the conditions "a", "" and "a", row 0 is
        // indexed, row 1 skipped and row 2 refused; the index is then emptied, so no lookup works
        // on half a table.
        if (!m_Dic.emplace(condition, i).second) {
            m_Dic.clear();
            if (duplicate) {
                *duplicate = condition;
            }
            return false;
        }
    }
    return true;
}

const LevelInfo* LevelData::GetLevelInfoByID(const std::string& condition) const {
    auto it = m_Dic.find(condition);
    return it == m_Dic.end() ? nullptr : &statisticsLevel[it->second];
}

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& t) {
    t.Method("Init", &LevelManager::Init);
}

LevelManager* LevelManager::Instance() {
    if (m_Instance) {
        return m_Instance.Get();
    }
    if (!engine::Scene::HasCurrent()) {
        engine::Log::Warning(std::string(ContentNames::kLogLevelManagerNull));
        return nullptr;
    }
    std::string name(ContentNames::kLevelManagerObject);
    if (engine::GameObject::FindAny(name)) {
        // Later calls find the manager through m_Instance and not by name, so the added number
        // does not affect them.
        name += std::to_string(engine::Random::Range(0, 1000));
    }
    engine::GameObject* host = engine::GameObject::Create(name);
    host->SetPersistent(true);
    m_Instance = host->AddComponent<LevelManager>();
    return m_Instance.Get();
}

void LevelManager::Init() {
    // Starting from an empty table means that the early returns below leave no rows from a
    // previous load.
    statisticsLevelData = LevelData();
    const std::string table(ContentNames::kStatisticsLevelTable);
    std::optional<std::string> text = ConfigTable::LoadText(table);
    if (!text) {
        return;
    }
    std::optional<LevelData> data = JsonUtil::FromJson_Engine<LevelData>(*text);
    if (!data) {
        engine::Log::Error("table \"" + table + "\" could not be read; no analytics levels this run");
        return;
    }
    statisticsLevelData = std::move(*data);
    std::string duplicate;
    if (!statisticsLevelData.BuildIndex(&duplicate)) {
        GameDataHooks::StopStartUp(table, duplicate);
    }
}

const LevelInfo* LevelManager::GetLevelInfoByID(const std::string& condition) const {
    return statisticsLevelData.GetLevelInfoByID(condition);
}
