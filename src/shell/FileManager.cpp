/*
 * Reads, writes and deletes save files in the data folder, and shields a file whose content could
 * not be understood from being replaced. Reading strips the byte-order mark and decodes Base64;
 * undecodable content is copied aside, and when that fails or the bytes cannot be read, the path
 * joins a held list. WriteFile and DeleteFile consult that list before they touch the disk, so a
 * file must be read before it is written for this to help. Failures come back as empty text or
 * false, not as exceptions raised here.
 */
#include "shell/FileManager.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "sdk/Tools.h"
#include "shell/DataBase.h"
#include "shell/SaveKeys.h"

#include <algorithm>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// What the atomic write puts after the target's name while it writes.
constexpr std::string_view kTemporaryMark = ".tmp";

std::string Concat(std::string_view a, std::string_view b) {
    std::string s(a);
    s.append(b);
    return s;
}

// Full paths, so another data folder (a restarted run) starts with nothing held.
std::vector<std::string>& Held() {
    static std::vector<std::string> held;
    return held;
}

// ReadFile, WriteFile and DeleteFile call this before they build a path, so a refused name never
// reaches the disk.
bool CheckName(const std::string& FileName) {
    if (!FileName.empty() && engine::Files::IsSafeRelative(FileName)) {
        return true;
    }
    engine::Log::Error("save file name refused: \"" + FileName + "\"");
    return false;
}

} // namespace

std::string FileManager::PathOf(const std::string& FileName) {
    return engine::Files::Join(engine::Paths::DataDir(), FileName);
}

std::string FileManager::ReadFile(const std::string& FileName) {
    if (!CheckName(FileName)) {
        return {};
    }
    std::string path = PathOf(FileName);
    // Tested before reading, so a file that was never saved is not taken for an unreadable one and
    // held, which would block its first write.
    if (!engine::Files::Exists(path)) {
        return {};
    }
    std::optional<std::string> bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) {
        // Nothing could be read, so nothing could be copied aside either: leave the file alone.
        engine::Log::Error(Concat(SaveKeys::kLogSaveUnreadable, FileName));
        // From here on WriteFile returns false for this name, and SaveRecord::Write drops it from
        // the retry list.
        Hold(FileName);
        return {};
    }
    std::string_view text = *bytes;
    // The mark is optional: text without it, or shorter than three bytes, simply fails the
    // comparison and is decoded whole.
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
    }
    // A blank file counts as empty, not damaged: no copy is made and the next save may replace it.
    if (engine::Trim(text).empty()) {
        return {};
    }
    std::optional<std::string> decoded = Z_SDK::Tools::TryBase64Decode(text); // bad UTF-8 becomes U+FFFD
    if (!decoded) {
        engine::Log::Error(Concat(SaveKeys::kLogSaveBadBase64, FileName));
        // The copy must be made now: the caller gets empty text, starts fresh, and its next save
        // would replace the original.
        KeepDamagedCopy(FileName);
        return {};
    }
    return std::move(*decoded);
}

bool FileManager::WriteFile(const std::string& FileName, std::string_view Text, bool isBase64) {
    if (!CheckName(FileName)) {
        return false;
    }
    // Refused without a log line; ReadFile and KeepDamagedCopy already log when they hold a file.
    if (IsHeld(FileName)) {
        return false;
    }
    // The mark stays outside the Base64 because ReadFile strips it before decoding. The text "{}"
    // becomes the three mark bytes followed by "e30=", seven bytes in all.
    std::string bytes(kBom);
    // ReadFile expects Base64, so plain text written with isBase64 false is not meant to be read
    // back through it.
    if (isBase64) {
        bytes += Z_SDK::Tools::Base64Encode(Text);
    } else {
        bytes.append(Text);
    }
    if (!engine::Files::WriteAtomic(PathOf(FileName), bytes)) {
        engine::Log::Error(Concat(SaveKeys::kLogSaveWriteFailed, FileName));
        return false;
    }
    return true;
}

bool FileManager::SaveFile(const std::string& saveFileName, const SaveRecord& obj) {
    return WriteFile(saveFileName, obj.ToJson(), true);
}

bool FileManager::SaveFile(const std::string& saveFileName, const SaveJson::Json& obj) {
    return WriteFile(saveFileName, SaveJson::Write(obj), true);
}

void FileManager::DeleteFile(const std::string& FileName) {
    if (!CheckName(FileName)) {
        return;
    }
    std::string path = PathOf(FileName);
    if (IsHeld(FileName)) {
        return;
    }
    // Deleting a file that does not exist is no error and logs nothing.
    if (engine::Files::Exists(path) && !engine::Files::Delete(path)) {
        engine::Log::Error(Concat(SaveKeys::kLogSaveDeleteFailed, FileName));
    }
}

bool FileManager::KeepDamagedCopy(const std::string& FileName) {
    if (std::optional<std::string> aside =
            engine::Files::KeepAside(PathOf(FileName), SaveKeys::kDamagedSuffix)) {
        engine::Log::Warning(Concat(SaveKeys::kLogSaveKeptAside, *aside));
        return true;
    }
    engine::Log::Error(Concat(SaveKeys::kLogSaveNotKeptAside, FileName));
    // Without a copy the original is the only one left, so later writes and deletes must be
    // refused.
    Hold(FileName);
    return false;
}

void FileManager::Hold(const std::string& FileName) {
    // Keeps each path in the list once, so HeldFiles does not repeat a name.
    if (!IsHeld(FileName)) {
        Held().push_back(PathOf(FileName));
    }
}

bool FileManager::IsHeld(const std::string& FileName) {
    const std::string path = PathOf(FileName);
    return std::find(Held().begin(), Held().end(), path) != Held().end();
}

std::vector<std::string> FileManager::HeldFiles() {
    std::vector<std::string> names;
    const std::string& dir = engine::Paths::DataDir();
    for (const std::string& path : Held()) {
        // Accepts the data folder with or without a trailing slash: a path whose directory is
        // "/data" matches both "/data" and "/data/".
        if (engine::Files::DirectoryOf(path) == dir || engine::Files::DirectoryOf(path) + "/" == dir) {
            names.push_back(engine::Files::FileName(path));
        }
    }
    return names;
}

// Makes every held file writable again, so it belongs before the new run reads its saves; later it
// would drop that run's own holds.
void FileManager::ForgetHeld() {
    Held().clear();
}

void FileManager::RemoveStaleTemporaries(std::string_view prefix) {
    for (const std::string& path : engine::Files::ListFiles(engine::Paths::DataDir())) {
        std::string name = engine::Files::FileName(path);
        // Both tests are needed: with prefix "save", "save1.tmp7" is deleted while "save1" and
        // "other.tmp7" stay. An empty prefix would match every name.
        if (engine::StartsWith(name, prefix) && name.find(kTemporaryMark) != std::string::npos) {
            engine::Files::Delete(path);
        }
    }
}
