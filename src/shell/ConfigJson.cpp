/*
 * Reads configuration tables from JSON into plain fields. Parse turns the text into a document,
 * Rows picks out the row objects, and the typed readers each copy one member into the caller's
 * variable. That variable holds the default beforehand and is written only after the whole value
 * has converted, so a failed read leaves it untouched. Conversion rules sit in AsInt and AsText,
 * which the single-value and list readers share.
 */
#include "shell/ConfigJson.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "shell/SaveJson.h"

#include <cmath>
#include <limits>

namespace {

std::string Describe(std::string_view name, ConfigJson::Where where) {
    return "member \"" + std::string(name) + "\" of row " + std::to_string(where.row) + " in table \"" +
           std::string(where.table) + "\"";
}

// Gives nothing for a value that has no whole-number reading, which the callers turn into a
// warning. A number written as 2.0 is taken as 2, while 2.5 is refused; booleans, arrays and
// objects are refused too.
std::optional<int> AsInt(const ConfigJson::Json& v) {
    if (v.is_number_integer()) {
        long long n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range is tested before the cast because converting a double that doesn't fit into
        // int is undefined behaviour. The finite test keeps out infinity, which would pass the
        // comparison with its own truncation.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= std::numeric_limits<int>::max()) {
            return static_cast<int>(d);
        }
        return std::nullopt;
    }
    if (v.is_string()) {
        return engine::ParseInt(v.get_ref<const std::string&>());
    }
    return std::nullopt;
}

// The number 5 becomes "5". Booleans, arrays, objects and null give nothing, so a list holding a
// null entry counts as mistyped even though a null member is merely absent.
std::optional<std::string> AsText(const ConfigJson::Json& v) {
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_number_integer()) {
        return std::to_string(v.get<long long>());
    }
    if (v.is_number_float()) {
        return engine::FormatFloat(v.get<double>());
    }
    return std::nullopt;
}

} // namespace

std::optional<ConfigJson::Json> ConfigJson::Parse(std::string_view text, std::string_view table) {
    // The false argument turns exceptions off: bad text comes back as a discarded value, which has
    // to be tested before the document is used.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error("table \"" + std::string(table) + "\" is not valid JSON; it is not loaded");
        return std::nullopt;
    }
    if (doc.is_null()) {
        engine::Log::Error("table \"" + std::string(table) + "\" holds only null; it is not loaded");
        return std::nullopt;
    }
    return doc;
}

// The pointers refer into root, so they hold only while the caller keeps that document alive and
// unchanged. File order is kept.
std::vector<const ConfigJson::Json*> ConfigJson::Rows(const Json& root, std::string_view member,
                                                      std::string_view table) {
    std::vector<const Json*> rows;
    if (!root.is_object()) {
        engine::Log::Warning("table \"" + std::string(table) + "\" is not a JSON object; it has no rows");
        return rows;
    }
    const Json* list = Find(root, member);
    if (list == nullptr || list->is_null()) {
        return rows;
    }
    if (!list->is_array()) {
        engine::Log::Warning("member \"" + std::string(member) + "\" of table \"" + std::string(table) +
                             "\" is not an array; the table has no rows");
        return rows;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& row = (*list)[i];
        if (!row.is_object()) {
            engine::Log::Warning("row " + std::to_string(i) + " of table \"" + std::string(table) +
                                 "\" is not an object; it is skipped");
            continue;
        }
        rows.push_back(&row);
    }
    return rows;
}

// Null means the row has no such member. A member holding JSON null is still returned, so callers
// test for both.
const ConfigJson::Json* ConfigJson::Find(const Json& row, std::string_view name) {
    return SaveJson::FindMember(row, name);
}

void ConfigJson::Text(const Json& row, std::string_view name, std::string& out, Where where) {
    const Json* v = Find(row, name);
    if (v == nullptr || v->is_null()) {
        return;
    }
    if (auto text = AsText(*v)) {
        out = std::move(*text);
        return;
    }
    Mistyped(name, where, "text");
}

void ConfigJson::Int(const Json& row, std::string_view name, int& out, Where where) {
    const Json* v = Find(row, name);
    if (v == nullptr || v->is_null()) {
        return;
    }
    if (auto n = AsInt(*v)) {
        out = *n;
        return;
    }
    Mistyped(name, where, "a whole number");
}

// Entries are gathered in a separate list and handed over at the end, so one bad entry keeps the
// whole default instead of leaving half a list. Numbers inside an array are accepted as text:
// ["a", 5] gives "a" and "5".
void ConfigJson::TextList(const Json& row, std::string_view name, std::vector<std::string>& out,
                          Where where) {
    const Json* v = Find(row, name);
    if (v == nullptr || v->is_null()) {
        return;
    }
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        // An empty text replaces the default with an empty list, unlike an absent or null member,
        // which keeps it.
        out = s.empty() ? std::vector<std::string>{} : engine::Split(s, ',');
        return;
    }
    if (!v->is_array()) {
        Mistyped(name, where, "a list of texts");
        return;
    }
    std::vector<std::string> list;
    for (const Json& e : *v) {
        auto text = AsText(e);
        if (!text) {
            Mistyped(name, where, "a list of texts");
            return;
        }
        list.push_back(std::move(*text));
    }
    out = std::move(list);
}

// Both forms give the same result: "1,2,3" and [1, 2, 3] each yield three numbers. A single part
// that doesn't parse, as in "1,x", drops the entire list and keeps the default.
void ConfigJson::IntList(const Json& row, std::string_view name, std::vector<int>& out, Where where) {
    const Json* v = Find(row, name);
    if (v == nullptr || v->is_null()) {
        return;
    }
    std::vector<int> list;
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (!s.empty()) {
            for (const std::string& part : engine::Split(s, ',')) {
                std::optional<int> n = engine::ParseInt(part);
                if (!n) {
                    Mistyped(name, where, "a list of whole numbers");
                    return;
                }
                list.push_back(*n);
            }
        }
        // Reached for an empty text too, with nothing gathered, so the default is cleared.
        out = std::move(list);
        return;
    }
    if (!v->is_array()) {
        Mistyped(name, where, "a list of whole numbers");
        return;
    }
    for (const Json& e : *v) {
        // Array entries follow the same rules as a single number, so 3.0 and a text of digits are
        // also accepted here.
        std::optional<int> n = AsInt(e);
        if (!n) {
            Mistyped(name, where, "a list of whole numbers");
            return;
        }
        list.push_back(*n);
    }
    out = std::move(list);
}

// Only logs. The default survives because the callers return without having written to their
// output.
void ConfigJson::Mistyped(std::string_view name, Where where, std::string_view expected) {
    engine::Log::Warning(Describe(name, where) + " is not " + std::string(expected) +
                         "; the default is kept");
}
