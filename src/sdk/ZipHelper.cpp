/*
 * Reads and writes zip archives with libzip, on the calling thread or as pool jobs. A background
 * job owns copies of its paths and callback, runs the same pack or unpack routine as the direct
 * call, and queues the result for the main thread. Unpacking walks the entries in archive order,
 * filters and checks each name, then streams the data to disk; packing registers the files first
 * and writes the archive when it is closed. Open archives and entries sit in unique_ptrs, so early
 * returns release them.
 */
#include "sdk/ZipHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/WallClock.h"
#include "sdk/Loom.h"
#include "sdk/SdkUtilNames.h"

#include <zip.h>

#include <array>
#include <memory>
#include <set>

namespace Z_SDK {
namespace {

using engine::Files;
using engine::Log;

constexpr size_t kChunk = 2048;

// Discards instead of closing: an archive dropped on an error path gives up its pending changes,
// so a half-built pack is not written over the target.
struct ZipDiscard {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipEntry = std::unique_ptr<zip_file_t, ZipFileClose>;

std::string ZipError(zip_t* z) {
    return z ? zip_strerror(z) : "no archive";
}

// A failed zip_open leaves a code but no archive to ask, so the message comes from a temporary
// zip_error_t. The text is copied out before zip_error_fini frees it.
std::string OpenError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// System litter and nested archives; the test is on the whole name, folders included.
bool IsSkipped(std::string_view name) {
    // These are case-sensitive substring tests: "inner.zip" and "my.zipped/a.txt" are both
    // skipped, while "A.ZIP" passes.
    return name.find("__MACOSX") != std::string_view::npos ||
           name.find(".DS_Store") != std::string_view::npos || name.find(".zip") != std::string_view::npos;
}

bool StaysInside(std::string_view name) {
    return Files::IsSafeRelative(name);
}

void Report(const ZipHelper::Callback& callBack, bool ok) {
    if (callBack) {
        callBack(ok);
    }
}

// The result reaches the caller on the main thread, in a later frame.
void ReportOnMainThread(ZipHelper::Callback callBack, bool ok) {
    Loom::QueueOnMainThread([callBack = std::move(callBack), ok] { Report(callBack, ok); });
}

// Background work runs on the engine's pool, which joins what runs and drops what waits when the
// engine goes; the result still comes back through the main-thread queue.
void RunInBackground(std::function<void()> work) {
    // A worker can only queue into a queue that exists; it is made here, on the main thread.
    Loom::Initialize();
    // Without an engine there is no pool, so the work is finished before this function returns;
    // its result still goes through the main-thread queue.
    if (!engine::Engine::HasCurrent()) {
        Log::Warning("ZipHelper: no engine runs, so the job runs on the calling thread");
        work();
        return;
    }
    engine::Engine::Current().Service<engine::ThreadPool>().Run(
        [work = std::move(work)](const std::atomic<bool>&) { work(); });
}

bool WriteEmptyArchive(const std::string& path) {
    // End of central directory with no entries: what a zip writer leaves for an empty folder.
    static constexpr char kEmpty[22] = {'P', 'K', 5, 6};
    // The first four bytes are the record's signature and the other 18 are zero, which says no
    // entries and no comment. The explicit size matters, because a plain char pointer would be cut
    // at the first zero byte.
    return Files::WriteAtomic(path, std::string_view(kEmpty, sizeof kEmpty));
}

bool Pack(const std::string& dirPath, const std::string& zipFilePath, time_t now) {
    if (dirPath.empty()) {
        Log::Info(std::string(kZipEmptyFolder));
        return false;
    }
    if (!Files::IsDirectory(dirPath)) {
        Log::Info(std::string(kZipMissingFolder));
        return false;
    }
    std::string target = zipFilePath;
    if (target.empty()) {
        std::string folder = dirPath;
        // One separator is dropped, so "data/" and "data" both give "data.zip"; otherwise the name
        // would land inside the folder as "data/.zip".
        if (folder.back() == '\\' || folder.back() == '/') {
            folder.pop_back();
        }
        target = folder + ".zip";
    }
    const auto files = Files::ListFiles(dirPath);
    // libzip by default leaves no file behind for an archive without entries, so an empty folder
    // takes its own route.
    if (files.empty()) {
        if (!WriteEmptyArchive(target)) {
            Log::Warning("ZipHelper: cannot write " + target);
            return false;
        }
        return true;
    }
    int openError = 0;
    ZipArchive archive(zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
    if (!archive) {
        Log::Warning("ZipHelper: cannot create " + target + ": " + OpenError(openError));
        return false;
    }
    for (const auto& file : files) {
        // Start 0 and length -1 mean the whole file. The contents are read during zip_close, so
        // the files must stay in place until then.
        zip_source_t* source = zip_source_file(archive.get(), file.c_str(), 0, -1);
        if (!source) {
            Log::Warning("ZipHelper: cannot read " + file + ": " + ZipError(archive.get()));
            return false;
        }
        const std::string name = Files::FileName(file);
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it
            // still belongs to this function.
            zip_source_free(source);
            Log::Warning("ZipHelper: cannot add " + name + ": " + ZipError(archive.get()));
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // DOS entry times are local; libzip converts the stamp with the device zone.
        if (zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_mtime(archive.get(), at, now, 0) != 0) {
            Log::Warning("ZipHelper: cannot set up " + name + ": " + ZipError(archive.get()));
            return false;
        }
    }
    // libzip writes a temporary file and renames it over the target here.
    if (zip_close(archive.get()) != 0) {
        // A failed zip_close leaves the archive open, so its error can still be read here and the
        // unique_ptr discards it afterwards.
        Log::Warning("ZipHelper: writing " + target + " failed: " + ZipError(archive.get()));
        return false;
    }
    archive.release(); // zip_close freed it
    return true;
}

time_t LocalNow() {
    // Milliseconds are cut to whole seconds, so 1999 gives 1.
    return static_cast<time_t>(engine::WallClock::NowUtcMs() / 1000);
}

// Extracts one entry through a 2048-byte buffer into an atomically replaced file.
bool ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& path, std::string& error) {
    ZipEntry entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        error = "cannot open entry " + std::to_string(index) + ": " + ZipError(archive);
        return false;
    }
    engine::AtomicFileWriter out(path);
    if (!out.IsOpen()) {
        error = "cannot create " + path;
        return false;
    }
    std::array<char, kChunk> buffer{};
    while (true) {
        zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
        // Tested before the cast to size_t below, which would turn -1 into a huge length.
        if (n < 0) {
            error = "reading entry " + std::to_string(index) + " failed: " + zip_file_strerror(entry.get());
            return false;
        }
        if (n == 0) {
            break;
        }
        if (!out.Write(std::string_view(buffer.data(), static_cast<size_t>(n)))) {
            error = "writing " + path + " failed";
            return false;
        }
    }
    // A write error can still surface here, so the entry counts as extracted only after Commit
    // succeeds.
    if (!out.Commit()) {
        error = "writing " + path + " failed";
        return false;
    }
    return true;
}

} // namespace

void ZipHelper::UnZip(const std::string& zipPath, const std::string& targetDir, Callback callBack) {
    Log::Info(std::string(kZipMainUnZip));
    Report(callBack, _UnZip(zipPath, targetDir, "", true) == 0);
}

void ZipHelper::AsyncUnZip(const std::string& zipPath, const std::string& targetDir, Callback callBack) {
    RunInBackground([zipPath, targetDir, callBack = std::move(callBack)]() mutable {
        Log::Info(std::string(kZipAsyncUnZip));
        ReportOnMainThread(std::move(callBack), _UnZip(zipPath, targetDir, "", true) == 0);
    });
}

void ZipHelper::AsyncZip(const std::string& dirPath, const std::string& zipFilePath, Callback callBack) {
    // The clock is read here: the engine's clocks belong to the main thread.
    RunInBackground([dirPath, zipFilePath, now = LocalNow(), callBack = std::move(callBack)]() mutable {
        Log::Info(std::string(kZipAsyncZip));
        ReportOnMainThread(std::move(callBack), Pack(dirPath, zipFilePath, now));
    });
}

// A hard failure stops the job at once, but a refused name is only remembered: the remaining
// entries are still extracted and the result is 1 at the end.
int ZipHelper::_UnZip(const std::string& ZipFile, const std::string& TargetDirectory,
                      const std::string& Password, bool OverWrite) {
    auto fail = [](const std::string& why) {
        Log::Warning(std::string(kZipUnZipError) + why);
        return 1;
    };
    if (!Files::IsDirectory(TargetDirectory) && !Files::CreateDirectories(TargetDirectory)) {
        return fail("cannot create " + TargetDirectory);
    }
    const std::string base = TargetDirectory + "/";
    int openError = 0;
    ZipArchive archive(zip_open(ZipFile.c_str(), ZIP_RDONLY, &openError));
    if (!archive) {
        return fail(ZipFile + ": " + OpenError(openError));
    }
    // Set before any entry is opened, since zip_fopen_index uses the archive's default password
    // for encrypted entries.
    if (!Password.empty() && zip_set_default_password(archive.get(), Password.c_str()) != 0) {
        return fail(ZipFile + ": " + ZipError(archive.get()));
    }
    bool refused = false;
    std::set<std::string> extracted;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!raw) {
            return fail(ZipFile + ": entry " + std::to_string(i) + ": " + ZipError(archive.get()));
        }
        const std::string name = raw;
        if (name.empty() || IsSkipped(name)) {
            continue;
        }
        // The whole archive name is tested before a folder is created or a path is built from it.
        if (!StaysInside(name)) {
            Log::Warning(std::string(kZipUnZipError) + "entry '" + name + "' of " + ZipFile +
                         " would land outside " + TargetDirectory + ", refused");
            refused = true;
            continue;
        }
        const size_t slash = name.rfind('/');
        // "a/b/c.txt" splits into folder "a/b/" and file "c.txt", while the folder entry "a/b/"
        // leaves the file empty. A bare "c.txt" gets folder "/", so its path holds a double slash,
        // which the file system reads as one.
        const std::string folder = (slash == std::string::npos ? std::string() : name.substr(0, slash)) + "/";
        std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
        // Renaming comes before the duplicate test, so an entry already stored under the new name
        // counts as the same file.
        if (file == kZipAndroidName) {
            file = kZipAndroidRename;
        }
        // Comes before the empty-name exit below, so a folder entry still creates its folder.
        if (!Files::IsDirectory(base + folder) && !Files::CreateDirectories(base + folder)) {
            return fail("cannot create " + base + folder);
        }
        // insert reports false for a repeated name: after "a/x.png", the entry "b/x.png" is not
        // written, though folder "b" has been made. The empty test runs first and keeps "" out of
        // the set.
        if (file.empty() || !extracted.insert(file).second) {
            continue;
        }
        const std::string path = base + folder + file;
        // The name is already in the set, so keeping an existing file also rules out later entries
        // with that file name.
        if (!OverWrite && Files::Exists(path)) {
            continue;
        }
        std::string error;
        if (!ExtractEntry(archive.get(), index, path, error)) {
            return fail(ZipFile + ": " + error);
        }
    }
    return refused ? 1 : 0;
}

bool ZipHelper::_ZipFile(const std::string& dirPath, const std::string& zipFilePath) {
    return Pack(dirPath, zipFilePath, LocalNow());
}

} // namespace Z_SDK
