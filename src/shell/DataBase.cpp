#include "shell/DataBase.h"

#include "engine/core/Log.h"
#include "shell/FileManager.h"
#include "shell/SaveKeys.h"

std::string DataBase::LoadSaveFile(const std::string& fileName) {
    return FileManager::ReadFile(fileName);
}

bool SaveRecord::Write() {
    m_WritePending = !FileManager::SaveFile(m_DataFileName, *this);
    return !m_WritePending;
}

std::optional<SaveJson::Json> SaveRecord::ReadDataMember(const std::string& fileName) {
    std::string text = LoadSaveFile(fileName);
    if (text.empty()) {
        return SaveJson::Json();
    }
    SaveJson::Json doc = SaveJson::Parse(text);
    if (!doc.is_object()) { // not JSON, JSON null, or another shape
        ReportDamaged(fileName);
        return std::nullopt;
    }
    const SaveJson::Json* data = SaveJson::FindMember(doc, SaveKeys::kDataMember);
    return data != nullptr ? *data : SaveJson::Json();
}

void SaveRecord::ReportDamaged(const std::string& fileName) {
    engine::Log::Error(std::string(SaveKeys::kLogSaveBadJson) + fileName);
    FileManager::KeepDamagedCopy(fileName);
}
