#include "shell/SaveJson.h"

#include "engine/core/Strings.h"

namespace SaveJson {
namespace {

void AppendUnicodeEscape(std::string& out, unsigned code) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    out.push_back(kHex[(code >> 12) & 0xF]);
    out.push_back(kHex[(code >> 8) & 0xF]);
    out.push_back(kHex[(code >> 4) & 0xF]);
    out.push_back(kHex[code & 0xF]);
}

void AppendValidString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\b':
            out += "\\b";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\f':
            out += "\\f";
            continue;
        case '\r':
            out += "\\r";
            continue;
        default:
            break;
        }
        if (c < 0x20) {
            AppendUnicodeEscape(out, c);
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) {
            AppendUnicodeEscape(out, 0x85); // NEL
            ++i;
        } else if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(s[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
            AppendUnicodeEscape(out, static_cast<unsigned char>(s[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
            i += 2;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.push_back('"');
}

void AppendValue(std::string& out, const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: {
        out.push_back('{');
        bool first = true;
        for (const auto& [name, member] : value.items()) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            AppendString(out, name);
            out.push_back(':');
            AppendValue(out, member);
        }
        out.push_back('}');
        break;
    }
    case Json::value_t::array: {
        out.push_back('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            AppendValue(out, element);
        }
        out.push_back(']');
        break;
    }
    case Json::value_t::string:
        AppendString(out, value.get_ref<const std::string&>());
        break;
    case Json::value_t::discarded:
        out += "null";
        break;
    default: // null, booleans and numbers have one spelling
        out += value.dump();
        break;
    }
}

} // namespace

void AppendString(std::string& out, std::string_view s) {
    if (engine::IsValidUtf8(s)) {
        AppendValidString(out, s);
    } else {
        AppendValidString(out, engine::SanitizeUtf8(s));
    }
}

std::string Write(const Json& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

Json Parse(std::string_view text) {
    // Every later step (copy, walk, write) recurses, so a hostile depth is refused here; nothing
    // below the bound is even built.
    bool tooDeep = false;
    Json::parser_callback_t bound = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if (depth > kMaxDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    Json doc = Json::parse(text.begin(), text.end(), bound, false);
    if (tooDeep) {
        return Json(Json::value_t::discarded);
    }
    return doc;
}

const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto exact = object.find(name);
    if (exact != object.end()) {
        return &*exact;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (engine::EqualsIgnoreCase(it.key(), name)) {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace SaveJson
