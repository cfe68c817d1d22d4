#pragma once
#include "shell/ConfigTable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bag item table ("BagItem"): every item the bag can hold, indexed by item name.
class Config_BagData : public ConfigTable {
public:
    class Config_BagInfo {
    public:
        std::string ID; // not used for lookups
        std::string Name;
        std::string Type = "0"; // decimal text of ItemType
        std::string PicName;
        std::string BigPicName; // empty for none
        int HostCompound = 0;
        std::vector<std::string> SecondaryCompound; // the items that combine with this one
        std::string CompoundName;                   // what the combination yields
        std::string ChatId;                         // dialogue started when the combination completes
    };

    // Null when the asset is missing or broken, or when two rows share a name (then `duplicateId` gets it).
    [[nodiscard]] static std::unique_ptr<Config_BagData> Create(const std::string& fileName,
                                                                std::string* duplicateId = nullptr);
    [[nodiscard]] static std::unique_ptr<Config_BagData>
    FromText(std::string_view text, const std::string& fileName, std::string* duplicateId = nullptr);

    // Null, with the warning "没有道具: " name " 的信息", for a name no row has.
    [[nodiscard]] const Config_BagInfo* GetConfig_BagInfo(const std::string& ItemName) const;

    std::vector<Config_BagInfo> bagItem; // file order; rows without a name are kept but not indexed

private:
    std::map<std::string, size_t> m_DataDic;
};
