#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// One analytics level: reached when the progress key `condition` is first saved.
class LevelInfo {
public:
    static void Reflect(engine::TypeBuilder<LevelInfo>& t);
    int ID = 0;      // the level reported to analytics
    std::string say; // a description for the table's authors
    std::string condition;
};

// The table "statisticsLevel", read by the engine's record reader (exact member names).
class LevelData {
public:
    static void Reflect(engine::TypeBuilder<LevelData>& t);
    // Indexes the rows by condition (rows without one are left out). False, with the index empty and the
    // repeated condition in `duplicate`, when two rows share one.
    bool BuildIndex(std::string* duplicate = nullptr);
    [[nodiscard]] const LevelInfo* GetLevelInfoByID(const std::string& condition) const;

    std::vector<LevelInfo> statisticsLevel;

private:
    std::map<std::string, size_t> m_Dic;
};

// Holds the analytics level table for the run, on a persistent object "LevelManager".
class LevelManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelManager>& t);

    // Made on first use; null, with the warning " LevelManager is NUll", while no scene runs.
    [[nodiscard]] static LevelManager* Instance();

    // Loads "statisticsLevel" from vk_gamedatas. A missing table leaves the index empty; a repeated
    // condition empties it and stops the start-up.
    void Init();
    [[nodiscard]] const LevelInfo* GetLevelInfoByID(const std::string& condition) const;

    LevelData statisticsLevelData;

private:
    static inline engine::Ref<LevelManager> m_Instance;
};
