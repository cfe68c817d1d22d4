/*
 * Reads a table row's language cells and picks one by language id; both getters return references
 * into the row, so a result lasts only while the row lives and its cells stay unchanged.
 */
#include "shell/LanguageInfo.h"

const std::string& LanguageInfo::Column(int language) const {
    switch (language) {
    case 1:
        return Ch;
    case 3:
        return Ja;
    case 4:
        return Ch_TW;
    default:
        return En;
    }
}

const std::string& LanguageInfo::TextIn(int language) const {
    const std::string& text = Column(language);
    return text.empty() ? En : text;
}

void LanguageInfo::ReadColumns(const ConfigJson::Json& row, ConfigJson::Where where) {
    ConfigJson::Text(row, "ID", ID, where);
    ConfigJson::Text(row, "Ch", Ch, where);
    ConfigJson::Text(row, "En", En, where);
    ConfigJson::Text(row, "Ja", Ja, where);
    ConfigJson::Text(row, "Ch_TW", Ch_TW, where);
}
