#pragma once
#include "shell/ConfigJson.h"
#include "shell/DataBase.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Shared steps of the configuration table loaders. Every table comes from a text asset in vk_gamedatas
// whose JSON root holds one array of rows; see ConfigJson for how members are read.
//
// A table whose ids must be unique fails to load on a repeated id: that is an authoring error of the
// shipped data. The loaders log it and, when the caller passes `duplicateId`, hand the id back so the
// start-up can stop with a message that names the table and the id.
class ConfigTable : public DataBase {
public:
    // The table's text; nothing, with the error "==" name " : 加载失败!==", when the asset is missing or
    // its text is empty.
    [[nodiscard]] static std::optional<std::string> LoadText(const std::string& fileName);

    // Loads the asset and parses it with T::FromText.
    template <typename T>
    [[nodiscard]] static std::unique_ptr<T> CreateFrom(const std::string& fileName,
                                                       std::string* duplicateId) {
        std::optional<std::string> text = LoadText(fileName);
        if (!text) {
            return nullptr;
        }
        return T::FromText(*text, fileName, duplicateId);
    }

protected:
    static void ReportDuplicate(std::string_view logLine, const std::string& id, std::string* duplicateId);
};
