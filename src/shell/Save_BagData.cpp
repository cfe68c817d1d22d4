/*
 * Keeps a list of item names in memory and mirrors it to one save file. Create reads the list
 * once; after that, lookups use memory alone, and adding, removing or clearing changes the vector
 * first and then calls Write. ToJson gives the list as a single member holding an array of
 * strings.
 */
#include "shell/Save_BagData.h"

#include "shell/SaveJson.h"
#include "shell/SaveKeys.h"

#include <algorithm>

std::unique_ptr<Save_BagData> Save_BagData::CreateEmpty(const std::string& fileName) {
    auto bag = std::make_unique<Save_BagData>();
    bag->m_DataFileName = fileName;
    return bag;
}

std::unique_ptr<Save_BagData> Save_BagData::Create(const std::string& fileName) {
    auto bag = CreateEmpty(fileName);
    std::optional<SaveJson::Json> data = ReadDataMember(fileName);
    // An absent list and a null one both count as an empty bag and are not reported here, unlike a
    // member of another type.
    if (!data || data->is_null()) {
        return bag;
    }
    bool ok = data->is_array();
    // Stops at the first element that is not a string. With ["a", 3, "b"], "a" is already in the
    // bag when ok turns false, which is why the list is cleared below.
    for (size_t i = 0; ok && i < data->size(); ++i) {
        ok = (*data)[i].is_string();
        if (ok) {
            bag->m_Items.push_back((*data)[i].get<std::string>());
        }
    }
    if (!ok) {
        ReportDamaged(fileName);
        bag->m_Items.clear();
    }
    return bag;
}

bool Save_BagData::HaveBagData(const std::string& ItemName) const {
    return std::find(m_Items.begin(), m_Items.end(), ItemName) != m_Items.end();
}

void Save_BagData::AddBagData(const std::string& BagName) {
    m_Items.push_back(BagName);
    Write();
}

bool Save_BagData::RemoveBagData(const std::string& BagName) {
    // Finds one match only: removing A from A, B, A leaves B, A.
    auto it = std::find(m_Items.begin(), m_Items.end(), BagName);
    if (it != m_Items.end()) {
        m_Items.erase(it);
    }
    Write();
    return true;
}

void Save_BagData::ClearData() {
    m_Items.clear();
    Write();
}

bool Save_BagData::SaveData() {
    return Write();
}

std::string Save_BagData::ToJson() const {
    std::string out = "{\"";
    out += SaveKeys::kDataMember;
    out += "\":[";
    for (size_t i = 0; i < m_Items.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        SaveJson::AppendString(out, m_Items[i]);
    }
    out += "]}";
    return out;
}
