#pragma once
#include "shell/DataBase.h"

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A key-value save record: string keys in the order they were first added (a loaded record keeps the
// file's order), each with a text value. Every change is written through to the file at once.
class TemplateData : public SaveRecord {
public:
    using Entry = std::pair<std::string, ValueItem>;

    // Reads the file into a new record of type T. A missing or damaged file gives an empty record on
    // the same name (damage is logged); never null.
    template <typename T>
    [[nodiscard]] static std::unique_ptr<T> Create(const std::string& fileName) {
        static_assert(std::is_base_of_v<TemplateData, T>);
        auto record = std::make_unique<T>();
        record->Load(fileName);
        return record;
    }

    // A new empty record on the file name, without reading the file.
    template <typename T>
    [[nodiscard]] static std::unique_ptr<T> CreateEmpty(const std::string& fileName) {
        static_assert(std::is_base_of_v<TemplateData, T>);
        auto record = std::make_unique<T>();
        record->m_DataFileName = fileName;
        return record;
    }

    // The stored text, or `defaultValue` when the key is absent (or holds null).
    [[nodiscard]] std::string GetData(const std::string& key, const std::string& defaultValue) const;
    // The stored item, null when the key is absent.
    [[nodiscard]] const ValueItem* Find(const std::string& key) const;
    // Refuses an empty key; an unchanged value is not written again; otherwise replaces the value in
    // place or appends the key, then writes the record.
    bool SaveData(const std::string& key, const std::string& value);
    // Writes the whole record.
    bool SaveData();
    // True when the key was there. With `isSave` the record is written either way.
    bool RemoveData(const std::string& key, bool isSave);
    // Removes the last entry, shows its key as floating text and writes; an empty record is left alone.
    void DeleteLastData();
    void Clear(bool isSave);

    [[nodiscard]] const std::vector<Entry>& Entries() const { return m_Entries; }
    [[nodiscard]] size_t Count() const { return m_Entries.size(); }
    [[nodiscard]] std::string ToJson() const override;

private:
    void Load(const std::string& fileName);
    void Reindex(size_t from);

    std::vector<Entry> m_Entries;
    std::unordered_map<std::string, size_t> m_Index; // key -> position in m_Entries
};

// The record types only tell which file a record is.
class Save_SettingData : public TemplateData {};
class Save_GameData : public TemplateData {};
class Save_AnalysisData : public TemplateData {};
class Save_NegotiateData : public TemplateData {};
class Save_MissionData : public TemplateData {};
class Save_TipData : public TemplateData {};
class Save_AdData : public TemplateData {};
