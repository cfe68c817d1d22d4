#pragma once
#include "shell/ConfigTable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Tables the game ships loaders for but does not load today: hint pictures, map positions and analytics
// key points. They follow the same reading rules as the other tables; a later row with an id already
// seen replaces the earlier one.

class Config_TipData : public ConfigTable {
public:
    class TipInfo {
    public:
        std::string ID;
        std::string PicName;
        int UseGold = 0;
        int UseGold_Free = 0;
        std::string Condition;
        std::string InScene;
        std::string Des;
    };

    [[nodiscard]] static std::unique_ptr<Config_TipData> Create(const std::string& fileName,
                                                                std::string* duplicateId = nullptr);
    [[nodiscard]] static std::unique_ptr<Config_TipData>
    FromText(std::string_view text, const std::string& fileName, std::string* duplicateId = nullptr);
    // Null for an empty or unknown id.
    [[nodiscard]] const TipInfo* GetTipInfoByID(const std::string& id) const;

    std::vector<TipInfo> TipsData;

private:
    std::map<std::string, size_t> m_DataDic;
};

class Config_MapData : public ConfigTable {
public:
    class MapInfo {
    public:
        std::string ID; // "<chapter>_<name>"
        std::string PosX;
        std::string PosY;
        std::string Width;
        std::string Height;
        int Scene = 0;
    };

    [[nodiscard]] static std::unique_ptr<Config_MapData> Create(const std::string& fileName,
                                                                std::string* duplicateId = nullptr);
    [[nodiscard]] static std::unique_ptr<Config_MapData>
    FromText(std::string_view text, const std::string& fileName, std::string* duplicateId = nullptr);
    // The rows whose id, before its first "_", is the chapter number; each id once, in table order.
    [[nodiscard]] std::vector<const MapInfo*> GetMapNameByChapter(int Chapter) const;

    std::vector<MapInfo> mapData;
};

class Config_AnalysisLevel : public ConfigTable {
public:
    class AnalysisLevel {
    public:
        int Level = 0;
        std::string KeyPoint;
    };

    [[nodiscard]] static std::unique_ptr<Config_AnalysisLevel> Create(const std::string& fileName,
                                                                      std::string* duplicateId = nullptr);
    [[nodiscard]] static std::unique_ptr<Config_AnalysisLevel>
    FromText(std::string_view text, const std::string& fileName, std::string* duplicateId = nullptr);
    // -1 for an empty or unknown key.
    [[nodiscard]] int GetLevelByKeyPoint(const std::string& KeyPoint) const;

    std::vector<AnalysisLevel> analysisLevel;

private:
    std::map<std::string, size_t> m_DataDic;
};
