/*
 * Loads key and value pairs from a save file, keeps them in a list in file order, and finds them
 * through an index from key to list position. Load streams the text through RecordReader, then
 * merges repeated keys; a damaged record leaves list and index empty. Every change has to keep the
 * two in step, and most changes end in Write. ToJson writes the list back in its order.
 */
#include "shell/TemplateData.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "shell/GameDataHooks.h"
#include "shell/SaveJson.h"
#include "shell/SaveKeys.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// Reads a key-value record straight from its text, without building the document: a 100,000-key save
// would otherwise be built as a tree of small objects and then copied again. It reads exactly what
// the document would give: the member named "data" (else the first named so without regard to
// case), in it each key's "Value" (the same rule), a repeated name taking the later value.
class RecordReader final : public nlohmann::json_sax<SaveJson::Json> {
public:
    using Json = SaveJson::Json;
    using Entry = TemplateData::Entry;

    // One candidate for a member chosen by name: the exact name, or the first equal without case.
    enum class Shape { Absent, Null, Bad, Object };
    // The exact and the loose name each fill their own candidate, because "Data" may come before
    // "data" in the text; Load chooses once both are read. The two vectors grow together, one flag
    // per entry.
    struct Candidate {
        Shape shape = Shape::Absent;
        std::vector<Entry> entries;
        std::vector<bool> bad; // per entry: neither null nor an object with a readable value
    };

    // The plain values all go to Scalar, which decides by depth what they mean.
    bool null() override { return Scalar(Json(nullptr)); }
    bool boolean(bool value) override { return Scalar(Json(value)); }
    bool number_integer(number_integer_t value) override { return Scalar(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(Json(value)); }
    bool string(string_t& value) override { return Scalar(Json(std::move(value))); }
    bool binary(binary_t&) override { return Scalar(Json()); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        // Depth counts the open containers. In {"data":{"coin":{"Value":"5"}}} the key "data"
        // arrives at depth 1, "coin" at 2 and "Value" at 3; keys elsewhere are passed over.
        if (m_Depth == 1) {
            m_Data = Pick(name, SaveKeys::kDataMember, m_DataExact, m_DataLoose, m_DataLooseName);
            // Starting from a fresh candidate drops what an earlier member of the same name had
            // read, so the last one counts.
            if (m_Data != nullptr) {
                *m_Data = Candidate{};
            }
        } else if (m_Depth == 2 && m_Data != nullptr && m_Data->shape == Shape::Object) {
            // A repeated key is simply appended again; Load merges the repeats afterwards.
            m_Data->entries.emplace_back(std::move(name), ValueOf{});
            m_Data->bad.push_back(false);
            // The slots belong to one entry. Without this reset an entry lacking "Value" would
            // take over the value of the entry before it.
            m_ValueExact = m_ValueLoose = ValueSlot{};
            m_ValueLooseName.clear();
        } else if (m_Depth == 3 && InEntry()) {
            m_Value = Pick(name, SaveKeys::kValueMember, m_ValueExact, m_ValueLoose, m_ValueLooseName);
            // Marked present at the key, before the value arrives, so a null value still counts as
            // found.
            if (m_Value != nullptr) {
                *m_Value = ValueSlot{true, false, {}};
            }
        }
        return true;
    }

    // Returning false ends the parse without an exception; Load sees the failure and reports the
    // file.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool rootIsObject = false;
    bool tooDeep = false;
    Candidate m_DataExact, m_DataLoose;

private:
    using ValueOf = DataBase::ValueItem;
    struct ValueSlot {
        bool present = false;
        bool bad = false;
        std::optional<std::string> value;
    };

    template <typename Slot>
    static Slot* Pick(const std::string& name, std::string_view wanted, Slot& exact, Slot& loose,
                      std::string& looseName) {
        // The exact name has its own slot. Of the other spellings the first one is kept: for
        // "DATA", "Data", "DATA" the third replaces the first and the second gives null, which
        // means its value is ignored.
        if (name == wanted) {
            return &exact;
        }
        if (engine::EqualsIgnoreCase(name, wanted) && (looseName.empty() || looseName == name)) {
            looseName = name; // only the first such name counts; its repeats replace it
            return &loose;
        }
        return nullptr;
    }

    [[nodiscard]] bool InEntry() const { return m_Data != nullptr && m_Data->shape == Shape::Object && m_EntryOpen; }

    bool Scalar(Json&& value) {
        // The depth is that of the container around the value: 1 is a top-level member, 2 a whole
        // entry, 3 a member of an entry. A plain value as the root matches no case, and
        // rootIsObject stays false, so Load rejects it.
        switch (m_Depth) {
        case 1:
            if (m_Data != nullptr) {
                m_Data->shape = value.is_null() ? Shape::Null : Shape::Bad;
            }
            break;
        case 2:
            if (m_Data != nullptr && m_Data->shape == Shape::Object) {
                if (value.is_null()) {
                    // A null entry keeps its key but holds no value, so GetData answers the
                    // default for it.
                    m_Data->entries.back().second.Value.reset();
                } else {
                    m_Data->bad.back() = true; // an entry that is neither an object nor null
                }
            }
            break;
        case 3:
            if (InEntry() && m_Value != nullptr) {
                m_Value->value = Text(value);
                m_Value->bad = !m_Value->value && !value.is_null();
            }
            break;
        default:
            break;
        }
        return true;
    }

    // A value as the files may hold it: text, null, or (hand-edited) a number or bool kept as its text.
    static std::optional<std::string> Text(const Json& value) {
        if (value.is_string()) {
            return value.get<std::string>();
        }
        if (value.is_boolean()) {
            return std::string(value.get<bool>() ? SaveKeys::kTrue : SaveKeys::kFalse);
        }
        if (value.is_number()) {
            // The text is made from the parsed number, not copied from the file: 1.50 becomes
            // "1.5".
            return value.dump();
        }
        return std::nullopt;
    }

    bool Open(bool isObject) {
        // Every later step would recurse, so a hostile depth is refused as the document parse refuses it.
        if (m_Depth > SaveJson::kMaxDepth) {
            tooDeep = true;
            return false;
        }
        switch (m_Depth) {
        case 0:
            rootIsObject = isObject;
            break;
        case 1:
            if (m_Data != nullptr) {
                m_Data->shape = isObject ? Shape::Object : Shape::Bad;
            }
            break;
        case 2:
            if (m_Data != nullptr && m_Data->shape == Shape::Object) {
                // Only an object opens an entry. The contents of a list in its place also arrive
                // at depth 3, and InEntry keeps them out.
                if (isObject) {
                    m_EntryOpen = true;
                } else {
                    m_Data->bad.back() = true;
                }
            }
            break;
        case 3:
            if (InEntry() && m_Value != nullptr) {
                m_Value->bad = true; // a value that is an object or a list
            }
            break;
        default:
            break;
        }
        // Ignored containers are counted too, or Close would lose track of the level it returns
        // to.
        ++m_Depth;
        return true;
    }

    bool Close() {
        // Lowered first, so the tests below see the level returned to: 2 means an entry has ended,
        // 3 a container nested in an entry, 1 the member chosen as data.
        --m_Depth;
        if (m_Depth == 2 && InEntry()) {
            m_EntryOpen = false;
            // The exact name wins whenever it is present, even with null:
            // {"Value":null,"value":"x"} gives no value.
            const ValueSlot& chosen = m_ValueExact.present ? m_ValueExact : m_ValueLoose;
            if (chosen.bad) {
                m_Data->bad.back() = true;
            } else if (chosen.present) {
                m_Data->entries.back().second.Value = chosen.value;
            } // without a "Value" member the value is empty text
        } else if (m_Depth == 3) {
            m_Value = nullptr;
        } else if (m_Depth == 1) {
            m_Data = nullptr;
        }
        return true;
    }

    int m_Depth = 0;
    Candidate* m_Data = nullptr; // the candidate the current top-level member fills, if any
    std::string m_DataLooseName;
    bool m_EntryOpen = false;
    ValueSlot m_ValueExact, m_ValueLoose;
    // The slot that the current member of the open entry fills; null when that member is not the
    // value.
    ValueSlot* m_Value = nullptr;
    std::string m_ValueLooseName;
};

} // namespace

void TemplateData::Load(const std::string& fileName) {
    m_DataFileName = fileName;
    m_Entries.clear();
    m_Index.clear();
    const std::string text = LoadSaveFile(fileName);
    // Empty text is treated as a new record, with no report from here.
    if (text.empty()) {
        return;
    }
    RecordReader reader;
    // The final true makes the parse strict: anything but white space after the document makes it
    // fail.
    const bool parsed = SaveJson::Json::sax_parse(text.begin(), text.end(), &reader,
                                                  nlohmann::detail::input_format_t::json, true);
    if (!parsed || reader.tooDeep || !reader.rootIsObject) {
        ReportDamaged(fileName);
        return;
    }
    // An exact member wins by being there at all, so {"data":null,"Data":{}} is read as null and
    // loads as an empty record.
    RecordReader::Candidate& data =
        reader.m_DataExact.shape != RecordReader::Shape::Absent ? reader.m_DataExact : reader.m_DataLoose;
    if (data.shape == RecordReader::Shape::Absent || data.shape == RecordReader::Shape::Null) {
        return;
    }
    if (data.shape == RecordReader::Shape::Bad) {
        ReportDamaged(fileName);
        return;
    }
    m_Entries.reserve(data.entries.size());
    m_Index.reserve(data.entries.size());
    std::vector<bool> bad;
    bad.reserve(data.entries.size());
    // Merges repeated keys: each keeps its first position and takes its last value. With a=1, b=2,
    // a=3 the third entry finds a at position 0, and the result is a=3, b=2.
    for (size_t i = 0; i < data.entries.size(); ++i) {
        Entry& entry = data.entries[i];
        // The key is copied into the index, so the entry can be moved afterwards. The size before
        // the append is the new entry's position.
        auto [at, added] = m_Index.emplace(entry.first, m_Entries.size());
        if (added) {
            m_Entries.push_back(std::move(entry));
            bad.push_back(data.bad[i]);
        } else { // a repeated name: the later value
            m_Entries[at->second].second = std::move(entry.second);
            // The flag goes with the value, so an unreadable value replaced by a later readable
            // one does no harm.
            bad[at->second] = data.bad[i];
        }
    }
    // Judged only after the merge. One unreadable entry empties the whole record rather than
    // leaving part of it.
    if (std::find(bad.begin(), bad.end(), true) != bad.end()) {
        ReportDamaged(fileName);
        m_Entries.clear();
        m_Index.clear();
    }
}

void TemplateData::Reindex(size_t from) {
    // After an erase the later entries have moved down by one, while those before it are right
    // already. Removing b from a, b, c moves c from 2 to 1.
    for (size_t i = from; i < m_Entries.size(); ++i) {
        m_Index[m_Entries[i].first] = i;
    }
}

std::string TemplateData::GetData(const std::string& key, const std::string& defaultValue) const {
    const ValueItem* item = Find(key);
    // The default stands in for an unknown key and for a null value; a stored empty text is
    // returned as it is.
    return item != nullptr && item->Value ? *item->Value : defaultValue;
}

const DataBase::ValueItem* TemplateData::Find(const std::string& key) const {
    auto it = m_Index.find(key);
    // The pointer leads into the list, so use it before the next change to the record.
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
}

bool TemplateData::SaveData(const std::string& key, const std::string& value) {
    if (key.empty()) {
        engine::Log::Warning(SaveKeys::kLogEmptyKey);
        return false;
    }
    auto it = m_Index.find(key);
    if (it != m_Index.end()) {
        std::optional<std::string>& stored = m_Entries[it->second].second.Value;
        // A null entry does not equal any text, so saving an empty text over it is a real change
        // and is written.
        if (stored && *stored == value) {
            engine::Log::Warning(std::string(SaveKeys::kLogRepeatSave) + value);
            if (WritePending()) {
                Write(); // an earlier write failed: this call is the retry
            }
            return true;
        }
        stored = value;
    } else {
        // The index entry is made before the append, while the size still equals the position the
        // new entry will get.
        m_Index.emplace(key, m_Entries.size());
        ValueItem item;
        item.Value = value;
        m_Entries.emplace_back(key, std::move(item));
    }
    Write();
    // True says the value is held in memory; a write that failed stays pending for a later call.
    return true;
}

bool TemplateData::SaveData() {
    return Write();
}

bool TemplateData::RemoveData(const std::string& key, bool isSave) {
    if (m_DataFileName.empty()) {
        return false;
    }
    bool removed = false;
    auto it = m_Index.find(key);
    if (it != m_Index.end()) {
        // The position is copied out because erasing the index entry ends the iterator. Without
        // Reindex after the list erase, every later key would point one place too far.
        size_t at = it->second;
        m_Index.erase(it);
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
        Reindex(at);
        removed = true;
    } else {
        engine::Log::Warning(std::string(SaveKeys::kLogRemoveFile) + m_DataFileName +
                             std::string(SaveKeys::kLogRemoveAbsentKey) + key);
    }
    // Passing false lets a caller remove several keys and then write once with SaveData().
    if (isSave) {
        Write();
    }
    return removed;
}

void TemplateData::DeleteLastData() {
    if (m_Entries.empty()) {
        return;
    }
    // Copied because pop_back destroys the original, which is still needed for the message. The
    // last entry is the key added latest, since saving an existing key keeps its place; nothing
    // follows it, so no reindexing is needed.
    std::string key = m_Entries.back().first;
    m_Index.erase(key);
    m_Entries.pop_back();
    GameDataHooks::ShowFloatingText(key);
    Write();
}

void TemplateData::Clear(bool isSave) {
    m_Entries.clear();
    m_Index.clear();
    if (isSave) {
        Write();
    }
}

std::string TemplateData::ToJson() const {
    std::string out;
    // A rough size to save reallocations, not a limit: 100 entries reserve 3216 characters.
    out.reserve(16 + m_Entries.size() * 32);
    out += "{\"";
    out += SaveKeys::kDataMember;
    out += "\":{";
    bool first = true;
    for (const auto& [key, item] : m_Entries) {
        if (!first) {
            out.push_back(',');
        }
        first = false;
        SaveJson::AppendString(out, key);
        out += ":{\"";
        out += SaveKeys::kValueMember;
        out += "\":";
        // Null is written as null and not as empty text, so the difference survives the next Load.
        if (item.Value) {
            SaveJson::AppendString(out, *item.Value);
        } else {
            out += "null";
        }
        out.push_back('}');
    }
    out += "}}";
    return out;
}
