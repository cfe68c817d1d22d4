/*
 * Turns save records into JSON text and back. Write walks the value recursively and sends names
 * and strings through AppendString, which repairs bad UTF-8 before anything is escaped. Parse lets
 * the library's event parser drive LinearBuilder, which keeps a stack of open containers and puts
 * each value straight into its place in the tree. Parse also bounds the nesting, which keeps the
 * recursion in Write shallow for parsed values. FindMember then looks up members in the result.
 */
#include "shell/SaveJson.h"

#include "engine/core/Strings.h"

#include <memory>
#include <unordered_set>
#include <vector>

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

// Expects valid UTF-8. There 0xC2 and 0xE2 occur only as the first byte of a character, so the
// byte comparisons below cannot match in the middle of one. In the switch, "continue" moves on to
// the next byte, and only the default case reaches the checks after it.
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
            // U+0085 is the two bytes C2 85; the second is skipped here, or it would be written
            // again as a stray byte.
            ++i;
        } else if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(s[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
            AppendUnicodeEscape(out, static_cast<unsigned char>(s[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
            // E2 80 A8 is U+2028 and E2 80 A9 is U+2029; the two bytes after the first are already
            // covered by the escape.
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
        // dump() would spell a discarded value as "<discarded>", which is not JSON and would make
        // the whole text unreadable.
        out += "null";
        break;
    default: // null, booleans and numbers have one spelling
        out += value.dump();
        break;
    }
}

} // namespace

void AppendString(std::string& out, std::string_view s) {
    // Checking first lets valid text be written without making a repaired copy.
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

namespace {

// Builds the document in one pass. The library's own builder finds each member by a linear search of
// its object, which made a 100,000-key save take seconds; here every open object keeps an index of its
// names. A repeated name keeps its first place and takes the later value, as the library does.
class LinearBuilder final : public nlohmann::json_sax<Json> {
public:
    // Each event returns true to let the parser go on; a false stops it and makes sax_parse fail.
    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool value) override { return Put(Json(value)); }
    bool number_integer(number_integer_t value) override { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
    bool string(string_t& value) override { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return Open(Json::value_t::object); }
    bool start_array(std::size_t) override { return Open(Json::value_t::array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // The parser reports a name right before its value, so the slot set here is the one Target()
    // hands out next. For a repeated name it is the slot of the earlier value, which is then
    // overwritten.
    bool key(string_t& name) override {
        Frame& top = m_Open.back();
        // Taken as its plain vector base, because the ordered map's own insertion searches all
        // members first.
        auto& members = static_cast<Json::object_t::Container&>(*top.value->get_ptr<Json::object_t*>());
        top.slot = &members[IndexOf(top, members, name)].second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Returning false without throwing lets Parse answer a discarded value for malformed text.
        return false;
    }

    bool tooDeep = false;
    Json root;

private:
    struct NameHash {
        // Points to the vector itself and not to its elements, so the index stays usable when the
        // vector grows and moves them.
        const Json::object_t::Container* members;
        std::size_t operator()(std::size_t i) const { return std::hash<std::string>()((*members)[i].first); }
    };
    struct NameEqual {
        const Json::object_t::Container* members;
        bool operator()(std::size_t a, std::size_t b) const { return (*members)[a].first == (*members)[b].first; }
    };
    using NameIndex = std::unordered_set<std::size_t, NameHash, NameEqual>;

    // An open container. The pointers lead into the tree and stay valid because only the innermost
    // open container gains elements; its parents cannot move it until it is closed.
    struct Frame {
        Json* value = nullptr;
        Json* slot = nullptr; // where the object's next value goes
        std::unique_ptr<NameIndex> names;
    };

    // Where the next value lands: the root, an array's end, or the slot its key chose.
    Json* Target() {
        if (m_Open.empty()) {
            return &root;
        }
        Frame& top = m_Open.back();
        if (top.value->is_array()) {
            auto& elements = *top.value->get_ptr<Json::array_t*>();
            // Adds a null element for the caller to overwrite at once.
            elements.emplace_back();
            return &elements.back();
        }
        return top.slot;
    }

    // Small objects (most save records) are searched; a large one gets its name index once it grows.
    // The index holds positions only and reads the names from the members, so no name is copied.
    static std::size_t IndexOf(Frame& top, Json::object_t::Container& members, string_t& name) {
        constexpr std::size_t kIndexFrom = 16;
        if (top.names == nullptr) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == name) {
                    return i;
                }
            }
            members.emplace_back(std::move(name), Json());
            // The 16th distinct name builds the index over positions 0 to 15; from the next name
            // on, the set replaces the search.
            if (members.size() == kIndexFrom) {
                top.names = std::make_unique<NameIndex>(0, NameHash{&members}, NameEqual{&members});
                for (std::size_t i = 0; i < members.size(); ++i) {
                    top.names->insert(i);
                }
            }
            return members.size() - 1;
        }
        // The name has to be in the members before the insert, since the set hashes it by
        // position. With 20 members and a name already at position 3, the trial entry goes to 20,
        // the set refuses it, the entry is removed and 3 is returned.
        members.emplace_back(std::move(name), Json());
        auto [at, added] = top.names->insert(members.size() - 1);
        if (!added) { // a repeated name: back to its first place
            members.pop_back();
            return *at;
        }
        return members.size() - 1;
    }

    bool Put(Json&& value) {
        *Target() = std::move(value);
        return true;
    }

    bool Open(Json::value_t type) {
        // Every later step (copy, walk, write) recurses, so a hostile depth is refused here; nothing
        // below the bound is even built.
        if (static_cast<int>(m_Open.size()) > kMaxDepth) {
            // The outermost container opens at size 0, so with 64 open another still fits, and
            // with 65 open the next is refused.
            tooDeep = true;
            return false;
        }
        // The target must be found before the push, because Target() reads the top frame, which is
        // still the parent here.
        Json* at = Target();
        *at = Json(type);
        m_Open.push_back(Frame{at, nullptr, nullptr});
        return true;
    }

    bool Close() {
        // Only the frame and its name index go; the container was built in place in the tree.
        m_Open.pop_back();
        return true;
    }

    std::vector<Frame> m_Open;
};

} // namespace

Json Parse(std::string_view text) {
    LinearBuilder builder;
    // The last argument makes the parser strict: anything but white space after the value fails
    // the parse.
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
    if (!ok || builder.tooDeep) {
        return Json(Json::value_t::discarded);
    }
    return std::move(builder.root);
}

const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    // The exact name wins wherever it stands: with "Data" before "data", asking for "data" finds
    // the second. The pointer returned leads into `object` and lasts only while that is left
    // unchanged.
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
