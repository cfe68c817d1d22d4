#pragma once
#include "shell/ConfigTable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The character table ("RoleData"), indexed by character id. A later row with an id already seen
// replaces the earlier one in the index, keeping the earlier one's place in the index order.
class Config_RoleData : public ConfigTable {
public:
    class RoleInfo {
    public:
        std::string ID;     // "Role01", "Role04", ...
        std::string NameID; // text id of the name
        int Location = 0;   // a position number for the negotiation window
        std::string Gender; // text id
        std::string Age;    // shown as written
        std::string Info;   // text id of the description
        std::string Hint;   // text id of the dossier hint
        int EndDay = 0;     // the story day the patient's chapter ends on
        int InChapter = 0;
    };

    // Null when the asset is missing or broken. `duplicateId` gets the first repeated id, if any.
    [[nodiscard]] static std::unique_ptr<Config_RoleData> Create(const std::string& fileName,
                                                                 std::string* duplicateId = nullptr);
    [[nodiscard]] static std::unique_ptr<Config_RoleData>
    FromText(std::string_view text, const std::string& fileName, std::string* duplicateId = nullptr);

    // Null for an empty or unknown id.
    [[nodiscard]] const RoleInfo* GetRoleInfoById(const std::string& id) const;
    // 0 for an unknown id.
    [[nodiscard]] int GetRoleInfoByLocation(const std::string& id) const;
    // The name's text id, or with `isToLanguage` its text; the empty text and an error for an unknown id.
    [[nodiscard]] std::string GetRoleNameById(const std::string& id, bool isToLanguage) const;
    // Chapter 0: the tutorial's character "Role04". Otherwise the first character, in index order, of
    // that chapter. Null when there is none.
    [[nodiscard]] const RoleInfo* GetRoleByChapter(int chapter) const;

    std::vector<RoleInfo> roleData;

private:
    std::vector<std::string> m_IndexOrder; // ids in the order they were first seen
    std::map<std::string, size_t> m_RoleDataDic;
};
