/*
 * Builds three read-only lookup tables from JSON text: tips by ID, map rows by chapter, and levels
 * by key point. Each FromText parses the text, fills one struct per row and appends it to a vector
 * in file order. The tip and level tables also keep a map from key to vector position, which their
 * getters use, while the map table is searched from start to end. The getters for tips and maps
 * return pointers into those vectors, so the table must outlive their results.
 */
#include "shell/ConfigReserveTables.h"

#include "shell/ContentNames.h"

#include <set>

namespace {

// Later rows replace earlier ones; the caller hears of the first repeat.
void IndexReplacing(std::map<std::string, size_t>& index, const std::string& id, size_t row,
                    std::string* duplicateId) {
    // Only an empty string is filled in, so the caller passes one in and later repeats don't
    // overwrite the first. For rows A, B, A the index sends A to position 2 and the caller
    // receives "A".
    if (index.count(id) > 0 && duplicateId && duplicateId->empty()) {
        *duplicateId = id;
    }
    index[id] = row;
}

} // namespace

std::unique_ptr<Config_TipData> Config_TipData::Create(const std::string& fileName,
                                                       std::string* duplicateId) {
    return CreateFrom<Config_TipData>(fileName, duplicateId);
}

// Null means that the text could not be parsed. A document without usable rows still gives a
// table, just an empty one.
std::unique_ptr<Config_TipData> Config_TipData::FromText(std::string_view text, const std::string& fileName,
                                                         std::string* duplicateId) {
    std::optional<ConfigJson::Json> root = ConfigJson::Parse(text, fileName);
    if (!root) {
        return nullptr;
    }
    auto table = std::make_unique<Config_TipData>();
    table->m_DataFileName = fileName;
    size_t index = 0;
    for (const ConfigJson::Json* row : ConfigJson::Rows(*root, ContentNames::kTipsDataRows, fileName)) {
        ConfigJson::Where at{fileName, index++};
        // A fresh struct for each row keeps values from leaking over from the row before when a
        // member is absent.
        TipInfo info;
        ConfigJson::Text(*row, "ID", info.ID, at);
        ConfigJson::Text(*row, "PicName", info.PicName, at);
        ConfigJson::Int(*row, "UseGold", info.UseGold, at);
        ConfigJson::Int(*row, "UseGold_Free", info.UseGold_Free, at);
        ConfigJson::Text(*row, "Condition", info.Condition, at);
        ConfigJson::Text(*row, "InScene", info.InScene, at);
        ConfigJson::Text(*row, "Des", info.Des, at);
        // This must come before the append: the size is then the position the row is about to
        // take, and info.ID has not yet been moved away.
        IndexReplacing(table->m_DataDic, info.ID, table->TipsData.size(), duplicateId);
        table->TipsData.push_back(std::move(info));
    }
    return table;
}

// Null for an empty or unknown ID. When an ID repeats, the last row is returned, though the
// earlier ones stay in TipsData.
const Config_TipData::TipInfo* Config_TipData::GetTipInfoByID(const std::string& id) const {
    if (id.empty()) {
        return nullptr;
    }
    auto it = m_DataDic.find(id);
    return it == m_DataDic.end() ? nullptr : &TipsData[it->second];
}

std::unique_ptr<Config_MapData> Config_MapData::Create(const std::string& fileName,
                                                       std::string* duplicateId) {
    return CreateFrom<Config_MapData>(fileName, duplicateId);
}

// Repeated IDs are all stored and not reported to the caller; GetMapNameByChapter filters them out
// when it is asked.
std::unique_ptr<Config_MapData> Config_MapData::FromText(std::string_view text, const std::string& fileName,
                                                         std::string* /*duplicateId*/) {
    std::optional<ConfigJson::Json> root = ConfigJson::Parse(text, fileName);
    if (!root) {
        return nullptr;
    }
    auto table = std::make_unique<Config_MapData>();
    table->m_DataFileName = fileName;
    size_t index = 0;
    for (const ConfigJson::Json* row : ConfigJson::Rows(*root, ContentNames::kMapDataRows, fileName)) {
        ConfigJson::Where at{fileName, index++};
        MapInfo info;
        ConfigJson::Text(*row, "ID", info.ID, at);
        ConfigJson::Text(*row, "PosX", info.PosX, at);
        ConfigJson::Text(*row, "PosY", info.PosY, at);
        ConfigJson::Text(*row, "Width", info.Width, at);
        ConfigJson::Text(*row, "Height", info.Height, at);
        ConfigJson::Int(*row, "Scene", info.Scene, at);
        table->mapData.push_back(std::move(info));
    }
    return table;
}

// The chapter is the part of the ID before the first underscore, compared as a whole: for chapter
// 1, "1_2" matches and "10_1" doesn't. An ID without an underscore is compared in full, so "1"
// matches as well.
std::vector<const Config_MapData::MapInfo*> Config_MapData::GetMapNameByChapter(int Chapter) const {
    const std::string chapter = std::to_string(Chapter);
    std::vector<const MapInfo*> rows;
    std::set<std::string> seen;
    for (const MapInfo& info : mapData) {
        // The insert runs only for rows of this chapter and reports false for an ID already seen,
        // so the first row of a repeated ID wins here, in contrast to the indexed tables.
        if (info.ID.substr(0, info.ID.find('_')) == chapter && seen.insert(info.ID).second) {
            rows.push_back(&info);
        }
    }
    return rows;
}

std::unique_ptr<Config_AnalysisLevel> Config_AnalysisLevel::Create(const std::string& fileName,
                                                                   std::string* duplicateId) {
    return CreateFrom<Config_AnalysisLevel>(fileName, duplicateId);
}

std::unique_ptr<Config_AnalysisLevel>
Config_AnalysisLevel::FromText(std::string_view text, const std::string& fileName, std::string* duplicateId) {
    std::optional<ConfigJson::Json> root = ConfigJson::Parse(text, fileName);
    if (!root) {
        return nullptr;
    }
    auto table = std::make_unique<Config_AnalysisLevel>();
    table->m_DataFileName = fileName;
    size_t index = 0;
    for (const ConfigJson::Json* row : ConfigJson::Rows(*root, ContentNames::kAnalysisLevelRows, fileName)) {
        ConfigJson::Where at{fileName, index++};
        AnalysisLevel info;
        ConfigJson::Int(*row, "Level", info.Level, at);
        ConfigJson::Text(*row, "KeyPoint", info.KeyPoint, at);
        // Indexed by KeyPoint, not by Level, so several key points can share a level. The key is
        // read before the row is moved into the vector.
        IndexReplacing(table->m_DataDic, info.KeyPoint, table->analysisLevel.size(), duplicateId);
        table->analysisLevel.push_back(std::move(info));
    }
    return table;
}

// An empty or unknown key point gives -1, so callers should test for it before using the result as
// a level.
int Config_AnalysisLevel::GetLevelByKeyPoint(const std::string& KeyPoint) const {
    if (KeyPoint.empty()) {
        return -1;
    }
    auto it = m_DataDic.find(KeyPoint);
    return it == m_DataDic.end() ? -1 : analysisLevel[it->second].Level;
}
