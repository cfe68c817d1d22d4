#pragma once
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "sdk/JsonUtil.h"
#include "shell/LanguageInfo.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Reading the progress managers' tables from vk_gamedatas with the engine's record reader, and the small
// rules they share: key lists, the done tests, word tables and indexes by a unique key.
namespace StoryTables {

// The table's text from vk_gamedatas; nothing, with a warning, when the asset is missing or empty.
[[nodiscard]] std::optional<std::string> LoadText(std::string_view table);

// Why a text is not a JSON object; empty when it is one.
[[nodiscard]] std::string ParseError(std::string_view text);

// The text as a Data record. A text that does not read logs `errorLog` followed by the reason.
template <typename Data>
[[nodiscard]] std::optional<Data> Parse(std::string_view text, std::string_view errorLog) {
    std::string error = ParseError(text);
    std::optional<Data> data;
    if (error.empty()) {
        data = JsonUtil::FromJson_Engine<Data>(text);
        if (!data) {
            error = "the root is not a table object";
        }
    }
    if (!data) {
        engine::Log::Error(std::string(errorLog) + error);
    }
    return data;
}

// The table asset as a Data record; nothing when it is missing or does not read (logged).
template <typename Data>
[[nodiscard]] std::optional<Data> Load(std::string_view table, std::string_view errorLog) {
    std::optional<std::string> text = LoadText(table);
    if (!text) {
        return std::nullopt;
    }
    return Parse<Data>(*text, errorLog);
}

// A ','-separated list; the empty text is one empty entry.
[[nodiscard]] std::vector<std::string> SplitList(std::string_view list);

// Every entry done in the chapter save; an empty entry counts as done.
[[nodiscard]] bool AllDone(std::string_view list);
// Whether the list holds `key` as a whole entry.
[[nodiscard]] bool HasEntry(std::string_view list, std::string_view key);

// A text that a rule reads as an integer; 0, with a warning naming the table and the row, when it is
// not one.
[[nodiscard]] int ReadInt(std::string_view text, std::string_view table, std::string_view row);

void WarnRepeat(std::string_view table, const std::string& key);

// Indexes rows by a key, first row first, leaving out the rows `skip` refuses. A repeated key keeps the
// first row and logs a warning that names the table and the key.
template <typename Row, typename KeyOf, typename Skip>
auto IndexRows(const std::vector<Row>& rows, std::string_view table, KeyOf keyOf, Skip skip) {
    using Key = std::decay_t<std::invoke_result_t<KeyOf, const Row&>>;
    std::map<Key, size_t> index;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (skip(rows[i])) {
            continue;
        }
        const Key key = keyOf(rows[i]);
        if (!index.emplace(key, i).second) {
            if constexpr (std::is_same_v<Key, std::string>) {
                WarnRepeat(table, key);
            } else {
                WarnRepeat(table, std::to_string(key));
            }
        }
    }
    return index;
}

// Lists the four-language columns of a word-table row type derived from LanguageInfo.
template <typename Row>
void ReflectLanguageColumns(engine::TypeBuilder<Row>& t) {
    t.template Field<std::string>("ID", &Row::ID);
    t.template Field<std::string>("Ch", &Row::Ch);
    t.template Field<std::string>("En", &Row::En);
    t.template Field<std::string>("Ja", &Row::Ja);
    t.template Field<std::string>("Ch_TW", &Row::Ch_TW);
}

// The text of the first row with that id in the current language; empty when no row has it.
template <typename Row>
[[nodiscard]] std::string WordOf(const std::vector<Row>& rows, const std::string& id);
[[nodiscard]] std::string WordIn(const LanguageInfo* row);

template <typename Row>
std::string WordOf(const std::vector<Row>& rows, const std::string& id) {
    for (const Row& row : rows) {
        if (row.ID == id) {
            return WordIn(&row);
        }
    }
    return {};
}

} // namespace StoryTables
