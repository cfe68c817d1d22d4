#pragma once
#include "shell/SaveJson.h"

#include <string>
#include <string_view>
#include <vector>

class SaveRecord;

// Save files in the data folder: a UTF-8 byte-order mark, then Base64 of the UTF-8 text. Every write
// goes to a temporary file that is renamed over the old one, so a crash leaves the old or the new
// content, never a torn file. Nothing here throws.
class FileManager {
public:
    // The decoded text; empty for a missing, empty, unreadable or undecodable file (the last two are
    // logged; an undecodable file is kept aside before anything can replace it, an unreadable one is held).
    [[nodiscard]] static std::string ReadFile(const std::string& FileName);
    // Writes the byte-order mark, then `Text` or, with `isBase64`, its Base64 form. False (and an
    // error line) when the file could not be replaced, or is held; the old content is then still there.
    static bool WriteFile(const std::string& FileName, std::string_view Text, bool isBase64);
    // The compact JSON of the record or value, Base64-wrapped.
    static bool SaveFile(const std::string& saveFileName, const SaveRecord& obj);
    static bool SaveFile(const std::string& saveFileName, const SaveJson::Json& obj);
    static void DeleteFile(const std::string& FileName);

    [[nodiscard]] static std::string PathOf(const std::string& FileName);
    // Copies a file that is about to be read as empty to "<name>.damaged" (earlier copies move to
    // "<name>.damaged.1" and on, a few are kept), so the next save cannot destroy what a player might
    // still recover. When no copy can be made the file is held instead (false).
    static bool KeepDamagedCopy(const std::string& FileName);
    // A file that can be neither read nor kept aside is held: it is never written over or deleted in
    // this run, and its record lives in memory only.
    static void Hold(const std::string& FileName);
    [[nodiscard]] static bool IsHeld(const std::string& FileName);
    // The held files of this data folder, by name.
    [[nodiscard]] static std::vector<std::string> HeldFiles();
    // A new run forgets what the last one held.
    static void ForgetHeld();
    // Deletes temporary files that a write killed half-way left behind ("<name>.tmp..."), for the
    // save files whose names start with `prefix`. Only at start-up, when no write of ours is running.
    static void RemoveStaleTemporaries(std::string_view prefix);
};
