#pragma once
#include "shell/ConfigJson.h"

#include <string>

// One text in the game's four languages: the row of the interface text table, and the base of the
// dialogue lines and of the progress managers' word tables.
class LanguageInfo {
public:
    std::string ID;
    std::string Ch;    // simplified Chinese, language 1
    std::string En;    // English, language 2 and any unknown language
    std::string Ja;    // Japanese, language 3
    std::string Ch_TW; // traditional Chinese, language 4

    // The column of a language id: 1 Ch, 3 Ja, 4 Ch_TW, any other En.
    [[nodiscard]] const std::string& Column(int language) const;
    // The column of the language, or English when that cell is empty: the tables are written in English
    // and simplified Chinese first, and an English line reads better than a bare id.
    [[nodiscard]] const std::string& TextIn(int language) const;

    // Fills the five members from a table row (see ConfigJson for the member rules).
    void ReadColumns(const ConfigJson::Json& row, ConfigJson::Where where);
};
