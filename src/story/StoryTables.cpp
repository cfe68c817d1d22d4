/*
 * Fetches table text from the data bundle, checks that it is a JSON object and answers small
 * questions about the cells read from it. The template readers in the header go through LoadText
 * and ParseError before they build a record. Lists are cut by SplitList alone, so AllDone and
 * HasEntry agree on what an entry is.
 */
#include "story/StoryTables.h"

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "shell/ContentNames.h"
#include "shell/DataBase.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"

#include <exception>

namespace StoryTables {

std::optional<std::string> LoadText(std::string_view table) {
    const std::string name(table);
    std::shared_ptr<engine::TextAsset> asset =
        DataBase::Load<engine::TextAsset>(AssetBundleNames::vk_gamedatas, name);
    if (!asset || asset->Text().empty()) {
        // A chapter without this content yet plays on with the table empty.
        engine::Log::Warning(std::string(ContentNames::kLogLoadFailedHead) + name +
                             std::string(ContentNames::kLogLoadFailedTail) + " (read as empty)");
        return std::nullopt;
    }
    // A copy, so the caller can keep the text after the asset handle is gone.
    return std::string(asset->Text());
}

std::string ParseError(std::string_view text) {
    // The parser throws on malformed text; its message becomes the reason that Parse logs.
    try {
        JsonUtil::Json j = JsonUtil::Json::parse(text);
        return j.is_object() ? std::string() : std::string("the root is not a table object");
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::vector<std::string> SplitList(std::string_view list) {
    return engine::Split(list, ',');
}

bool AllDone(std::string_view list) {
    for (const std::string& key : SplitList(list)) {
        // For "a,,b" just a and b are looked up, and an empty list gives true.
        if (!key.empty() && !DataMgr::IsDo(key)) {
            return false;
        }
    }
    return true;
}

bool HasEntry(std::string_view list, std::string_view key) {
    for (const std::string& entry : SplitList(list)) {
        // Whole entries are compared: "1_1" is not found in "1_10,1_2", though a substring search
        // would match it.
        if (entry == key) {
            return true;
        }
    }
    return false;
}

int ReadInt(std::string_view text, std::string_view table, std::string_view row) {
    if (std::optional<int> value = engine::ParseInt(text)) {
        return *value;
    }
    engine::Log::Warning("table \"" + std::string(table) + "\" row " + std::string(row) + ": \"" +
                         std::string(text) + "\" is not a whole number; read as 0");
    return 0;
}

void WarnRepeat(std::string_view table, const std::string& key) {
    engine::Log::Warning("table \"" + std::string(table) + "\" holds the key \"" + key +
                         "\" more than once; the first row is used");
}

std::string WordIn(const LanguageInfo* row) {
    // Null is accepted so a failed lookup gives an empty text. The language is read on each call,
    // so a switch shows at the next one.
    return row ? row->Column(GameDataManager::Language()) : std::string();
}

} // namespace StoryTables
