#pragma once
#include "shell/DataBase.h"

#include <memory>
#include <string>
#include <vector>

// The bag of the open chapter: item names in the order they were added; a name may stand twice.
// Every change writes the file.
class Save_BagData : public SaveRecord {
public:
    // A missing or damaged file gives an empty bag on the same name; never null.
    [[nodiscard]] static std::unique_ptr<Save_BagData> Create(const std::string& fileName);

    // A new empty bag on the file name, without reading the file.
    [[nodiscard]] static std::unique_ptr<Save_BagData> CreateEmpty(const std::string& fileName);

    [[nodiscard]] int Count() const { return static_cast<int>(m_Items.size()); }
    [[nodiscard]] bool HaveBagData(const std::string& ItemName) const;
    [[nodiscard]] const std::vector<std::string>& GetBagItems() const { return m_Items; }
    void AddBagData(const std::string& BagName);
    // Removes the first occurrence, if any, and writes the file.
    bool RemoveBagData(const std::string& BagName);
    void ClearData();
    bool SaveData();
    [[nodiscard]] std::string ToJson() const override;

private:
    std::vector<std::string> m_Items;
};
