#include "shell/DataBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "shell/FileManager.h"
#include "shell/SaveKeys.h"

#include <algorithm>
#include <vector>

std::string DataBase::LoadSaveFile(const std::string& fileName) {
    return FileManager::ReadFile(fileName);
}

namespace {

constexpr double kFirstRetryWait = 1.0;
constexpr double kLongestRetryWait = 60.0;

// Records whose last write failed; a record leaves the list when it is written or destroyed.
std::vector<SaveRecord*>& Pending() {
    // Never destroyed: records held by other statics leave it in their destructors at exit.
    static auto* pending = new std::vector<SaveRecord*>();
    return *pending;
}

} // namespace

SaveRecord::~SaveRecord() {
    SetPending(false);
}

bool SaveRecord::Write() {
    if (FileManager::IsHeld(m_DataFileName)) {
        SetPending(false); // the file there must survive this run: nothing to retry
        return false;
    }
    const bool wasPending = m_WritePending;
    const bool written = FileManager::SaveFile(m_DataFileName, *this);
    if (written && wasPending) {
        engine::Log::Info(std::string(SaveKeys::kLogSaveWrittenLate) + m_DataFileName);
    }
    SetPending(!written);
    return written;
}

void SaveRecord::SetPending(bool pending) {
    auto& list = Pending();
    auto at = std::find(list.begin(), list.end(), this);
    if (!pending) {
        if (at != list.end()) {
            list.erase(at);
        }
        m_WritePending = false;
        return;
    }
    const double now = engine::Time::RealTimeSinceStartup();
    m_RetryWait = m_WritePending ? std::min(m_RetryWait * 2, kLongestRetryWait) : kFirstRetryWait;
    m_RetryAt = now + m_RetryWait;
    m_WritePending = true;
    if (at == list.end()) {
        list.push_back(this);
    }
}

void SaveRecord::RetryPendingWrites(bool atQuit) {
    const double now = engine::Time::RealTimeSinceStartup();
    std::vector<SaveRecord*> due;
    for (SaveRecord* record : Pending()) {
        if (atQuit || record->m_RetryAt <= now) {
            due.push_back(record);
        }
    }
    for (SaveRecord* record : due) { // Write changes the list
        if (!record->Write() && atQuit && record->m_WritePending) {
            engine::Log::Error(std::string(SaveKeys::kLogSaveWriteFailedAtQuit) + record->m_DataFileName);
        }
    }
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
    // Moved out, not copied: a large save would be built twice.
    return data != nullptr ? std::move(const_cast<SaveJson::Json&>(*data)) : SaveJson::Json();
}

void SaveRecord::ReportDamaged(const std::string& fileName) {
    engine::Log::Error(std::string(SaveKeys::kLogSaveBadJson) + fileName);
    FileManager::KeepDamagedCopy(fileName);
}
