#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the rows of the configuration tables. A member is found by its exact name, else by the first
// member (in file order) equal to it without regard to ASCII case; a member that is absent or null keeps
// the row's default. A member of the wrong kind keeps the default too, with a warning naming the table,
// the row and the member. Numbers are accepted where text is expected (as decimal text) and digits where
// a number is expected, since table authors mix the two.
class ConfigJson {
public:
    using Json = nlohmann::ordered_json;

    // Where a value comes from, for the warnings.
    struct Where {
        std::string_view table;
        size_t row = 0;
    };

    // The whole table text as JSON; nothing (logged, naming the table) for text that is not JSON or is
    // the JSON null.
    [[nodiscard]] static std::optional<Json> Parse(std::string_view text, std::string_view table);
    // The array of row objects under `member` of the root object. Absent or null: no rows. Another kind:
    // no rows and a warning. Entries that are not objects are skipped with a warning.
    [[nodiscard]] static std::vector<const Json*> Rows(const Json& root, std::string_view member,
                                                       std::string_view table);

    [[nodiscard]] static const Json* Find(const Json& row, std::string_view name);

    static void Text(const Json& row, std::string_view name, std::string& out, Where where);
    static void Int(const Json& row, std::string_view name, int& out, Where where);
    // A JSON array of texts, or one text holding a ','-separated list (an empty text is no entries).
    static void TextList(const Json& row, std::string_view name, std::vector<std::string>& out, Where where);
    // A JSON array of numbers, or one text holding a ','-separated list of them.
    static void IntList(const Json& row, std::string_view name, std::vector<int>& out, Where where);

private:
    static void Mistyped(std::string_view name, Where where, std::string_view expected);
};
