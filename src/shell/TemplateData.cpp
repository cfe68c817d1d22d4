#include "shell/TemplateData.h"

#include "engine/core/Log.h"
#include "shell/GameDataHooks.h"
#include "shell/SaveJson.h"
#include "shell/SaveKeys.h"

namespace {

// A value as the files may hold it: text, null, or (hand-edited) a number or bool kept as its text.
bool ReadValue(const SaveJson::Json& item, DataBase::ValueItem& out) {
    if (item.is_null()) {
        out.Value.reset();
        return true;
    }
    if (!item.is_object()) {
        return false;
    }
    const SaveJson::Json* value = SaveJson::FindMember(item, SaveKeys::kValueMember);
    if (value == nullptr) {
        out.Value = std::string();
    } else if (value->is_null()) {
        out.Value.reset();
    } else if (value->is_string()) {
        out.Value = value->get<std::string>();
    } else if (value->is_boolean()) {
        out.Value = std::string(value->get<bool>() ? SaveKeys::kTrue : SaveKeys::kFalse);
    } else if (value->is_number()) {
        out.Value = value->dump();
    } else {
        return false;
    }
    return true;
}

} // namespace

void TemplateData::Load(const std::string& fileName) {
    m_DataFileName = fileName;
    m_Entries.clear();
    m_Index.clear();
    std::optional<SaveJson::Json> data = ReadDataMember(fileName);
    if (!data || data->is_null()) {
        return;
    }
    bool ok = data->is_object();
    for (auto it = data->begin(); ok && it != data->end(); ++it) {
        ValueItem item;
        ok = ReadValue(*it, item);
        auto [at, added] = m_Index.emplace(it.key(), m_Entries.size());
        if (added) {
            m_Entries.emplace_back(it.key(), std::move(item));
        } else {
            m_Entries[at->second].second = std::move(item); // a repeated name: the later value
        }
    }
    if (!ok) {
        ReportDamaged(fileName);
        m_Entries.clear();
        m_Index.clear();
    }
}

void TemplateData::Reindex(size_t from) {
    for (size_t i = from; i < m_Entries.size(); ++i) {
        m_Index[m_Entries[i].first] = i;
    }
}

std::string TemplateData::GetData(const std::string& key, const std::string& defaultValue) const {
    const ValueItem* item = Find(key);
    return item != nullptr && item->Value ? *item->Value : defaultValue;
}

const DataBase::ValueItem* TemplateData::Find(const std::string& key) const {
    auto it = m_Index.find(key);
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
        if (stored && *stored == value) {
            engine::Log::Warning(std::string(SaveKeys::kLogRepeatSave) + value);
            if (WritePending()) {
                Write(); // an earlier write failed: this call is the retry
            }
            return true;
        }
        stored = value;
    } else {
        m_Index.emplace(key, m_Entries.size());
        ValueItem item;
        item.Value = value;
        m_Entries.emplace_back(key, std::move(item));
    }
    Write();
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
        size_t at = it->second;
        m_Index.erase(it);
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
        Reindex(at);
        removed = true;
    } else {
        engine::Log::Warning(std::string(SaveKeys::kLogRemoveFile) + m_DataFileName +
                             std::string(SaveKeys::kLogRemoveAbsentKey) + key);
    }
    if (isSave) {
        Write();
    }
    return removed;
}

void TemplateData::DeleteLastData() {
    if (m_Entries.empty()) {
        return;
    }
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
