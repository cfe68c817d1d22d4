#pragma once
#include "shell/ConfigTable.h"
#include "shell/LanguageInfo.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The interface text table ("LanguageText"), indexed by text id. LanguageManager wraps it.
class Config_LanguageData : public ConfigTable {
public:
    // Null when the asset is missing or broken, or when two rows share an id (then `duplicateId` gets it).
    [[nodiscard]] static std::unique_ptr<Config_LanguageData> Create(const std::string& fileName,
                                                                     std::string* duplicateId = nullptr);
    [[nodiscard]] static std::unique_ptr<Config_LanguageData>
    FromText(std::string_view text, const std::string& fileName, std::string* duplicateId = nullptr);

    [[nodiscard]] const LanguageInfo* GetLanguageInfoById(const std::string& id) const;
    // The text in the language (English where that cell is empty); for an unknown id the empty text and
    // the error "没找到对应的多语言数据 ID:" id.
    [[nodiscard]] std::string GetLanguageById(const std::string& id, int nowLanguage) const;

    std::vector<LanguageInfo> languageText;

private:
    std::map<std::string, size_t> m_DataDic;
};
