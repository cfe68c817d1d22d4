/*
 * Holds the two steps the table loaders share: fetching a table's text from the game data bundle,
 * and logging a repeated id while passing it to a caller that asked.
 */
#include "shell/ConfigTable.h"

#include "engine/core/Log.h"
#include "shell/ContentNames.h"

std::optional<std::string> ConfigTable::LoadText(const std::string& fileName) {
    std::shared_ptr<engine::TextAsset> asset =
        Load<engine::TextAsset>(AssetBundleNames::vk_gamedatas, fileName);
    if (!asset || asset->Text().empty()) {
        engine::Log::Error(std::string(ContentNames::kLogLoadFailedHead) + fileName +
                           std::string(ContentNames::kLogLoadFailedTail));
        return std::nullopt;
    }
    // The copy outlives the asset pointer, which ends with this function.
    return std::string(asset->Text());
}

void ConfigTable::ReportDuplicate(std::string_view logLine, const std::string& id, std::string* duplicateId) {
    engine::Log::Error(std::string(logLine) + id);
    if (duplicateId) {
        *duplicateId = id;
    }
}
