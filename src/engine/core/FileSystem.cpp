/*
 * Reads, writes, lists and copies files through std::filesystem, streams and POSIX descriptors,
 * and keeps the process-wide folder settings. Filesystem calls take an error_code, so a failure
 * comes back as a result value instead of an exception. Writing has two routes: WriteAllBytes
 * truncates the target in place, while WriteAtomic passes through an AtomicFileWriter, whose open
 * descriptor marks that it still owns a temporary file. The text functions only add or strip a
 * byte-order mark around the byte functions.
 */
#include "engine/core/FileSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fsys = std::filesystem;

std::optional<std::string> Files::ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // In blocks: a character at a time costs milliseconds on a bundle of a few megabytes.
    std::string data;
    char block[64 * 1024];
    // The last read usually comes up short and puts the stream in a failed state, yet its bytes
    // still count, hence the gcount test. A file of 100,000 bytes arrives as 65,536 and then
    // 34,464; the next read yields 0 and ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        data.append(block, static_cast<size_t>(in.gcount()));
    }
    // End of file sets the eof and fail bits, so only the bad bit tells a real read error from a
    // normal finish.
    if (in.bad()) {
        Log::Error("read failed: " + path);
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    auto data = ReadAllBytes(path);
    // The size test comes first so that files under three bytes are not indexed past their end. A
    // file holding just the mark yields an empty string, not nullopt.
    if (data && data->size() >= 3 && static_cast<unsigned char>((*data)[0]) == 0xEF &&
        static_cast<unsigned char>((*data)[1]) == 0xBB && static_cast<unsigned char>((*data)[2]) == 0xBF) {
        data->erase(0, 3);
    }
    return data;
}

bool Files::WriteAllBytes(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fsys::path p(path);
    if (p.has_parent_path()) {
        // The error code is not examined here, because a folder that could not be made shows up as
        // a failed open below.
        fsys::create_directories(p.parent_path(), ec);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("cannot open for writing: " + path);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Log::Error("write failed: " + path);
        return false;
    }
    return true;
}

bool Files::WriteAllText(const std::string& path, std::string_view text, bool withBom) {
    if (!withBom) {
        return WriteAllBytes(path, text);
    }
    std::string data = "\xEF\xBB\xBF";
    data.append(text);
    return WriteAllBytes(path, data);
}

bool Files::WriteAtomic(const std::string& path, std::string_view bytes) {
    AtomicFileWriter out(path);
    // Each step runs only if the one before succeeded; on an early exit the writer's destructor
    // cleans up.
    return out.IsOpen() && out.Write(bytes) && out.Commit();
}

AtomicFileWriter::AtomicFileWriter(std::string path) : m_path(std::move(path)) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    fsys::path target(m_path);
    if (target.has_parent_path()) {
        fsys::create_directories(target.parent_path(), ec);
    }
    // The process id and the counter keep concurrent writers of one target apart: the first writer
    // in process 812 turns "save" into "save.tmp812_0". Staying in the target's folder keeps the
    // later rename within one directory.
    m_tmp = m_path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    m_fd = ::open(m_tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        Log::Error("atomic write: cannot create " + m_tmp);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    Abandon();
}

// Does nothing once m_fd is negative, so the destructor can call it after a Commit or a failed
// Write without touching a file that is no longer the writer's.
void AtomicFileWriter::Abandon() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_tmp.c_str());
        m_fd = -1;
    }
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (m_fd < 0) {
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // The system may accept fewer bytes than asked, so the loop carries on from the count
        // already written.
        ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            // Abandoning resets m_fd, which makes later Write and Commit calls return false, so a
            // partial file cannot replace the target.
            Abandon();
            Log::Error("atomic write: writing " + m_tmp + " failed");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (m_fd < 0) {
        return false;
    }
    int fd = m_fd;
    // From here the destructor has nothing left to abandon, so each failure path below must unlink
    // the temporary file itself.
    m_fd = -1;
    // The data is flushed before the rename, so that the target's name is not switched to content
    // that has yet to reach the disk.
    const bool synced = ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when the flush
    // failed.
    if (::close(fd) != 0 || !synced) {
        ::unlink(m_tmp.c_str());
        Log::Error("atomic write: flushing " + m_tmp + " failed");
        return false;
    }
    if (::rename(m_tmp.c_str(), m_path.c_str()) != 0) {
        ::unlink(m_tmp.c_str());
        Log::Error("atomic write: rename to " + m_path + " failed");
        return false;
    }
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fsys::exists(path, ec);
}

bool Files::IsFile(const std::string& path) {
    std::error_code ec;
    return fsys::is_regular_file(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fsys::is_directory(path, ec);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    // remove returns false for a path that does not exist, so deleting a missing file reports
    // false. An empty folder is removed too.
    return fsys::remove(path, ec) && !ec;
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fsys::create_directories(path, ec);
    // create_directories also returns false when the folder was already there, so the answer comes
    // from checking the folder itself.
    return !ec && fsys::is_directory(path, ec);
}

// A folder that cannot be opened sets the error code at once and produces an empty list.
std::vector<std::string> Files::ListFiles(const std::string& dir, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    if (recursive) {
        for (auto it = fsys::recursive_directory_iterator(dir, ec);
             !ec && it != fsys::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                out.push_back(it->path().string());
            }
        }
    } else {
        for (auto it = fsys::directory_iterator(dir, ec); !ec && it != fsys::directory_iterator();
             it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                out.push_back(it->path().string());
            }
        }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Files::ListDirectories(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fsys::directory_iterator(dir, ec); !ec && it != fsys::directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec)) {
            out.push_back(it->path().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A missing folder counts as success when recursive, since remove_all then removes nothing without
// an error, but as failure otherwise.
bool Files::RemoveDirectory(const std::string& dir, bool recursive) {
    std::error_code ec;
    if (recursive) {
        fsys::remove_all(dir, ec);
        return !ec;
    }
    return fsys::remove(dir, ec) && !ec;
}

bool Files::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    auto opt = overwrite ? fsys::copy_options::overwrite_existing : fsys::copy_options::skip_existing;
    fsys::path t(to);
    if (t.has_parent_path()) {
        fsys::create_directories(t.parent_path(), ec);
    }
    bool ok = fsys::copy_file(from, to, opt, ec);
    if (ec) {
        Log::Error("copy " + from + " -> " + to + " failed: " + ec.message());
        return false;
    }
    // With overwrite off, an existing target is skipped without an error and copy_file returns
    // false; that still counts as success.
    return ok || !overwrite;
}

bool Files::CopyDirectory(const std::string& from, const std::string& to) {
    std::error_code ec;
    fsys::create_directories(to, ec);
    fsys::copy(from, to, fsys::copy_options::recursive | fsys::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Error("copy folder " + from + " -> " + to + " failed: " + ec.message());
        return false;
    }
    return true;
}

// Joins with one slash where the two meet: "a/" and "/b" give "a/b". An empty side returns the
// other unchanged.
std::string Files::Join(std::string_view a, std::string_view b) {
    if (a.empty()) {
        return std::string(b);
    }
    if (b.empty()) {
        return std::string(a);
    }
    std::string out(a);
    if (out.back() != '/') {
        out += '/';
    }
    if (b.front() == '/') {
        b.remove_prefix(1);
    }
    out.append(b);
    return out;
}

// A path ending in a slash has an empty file name: "a/b/" gives "", while "a/b.txt" gives "b.txt".
std::string Files::FileName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Files::DirectoryOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

bool Files::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    if (path.size() >= 2 && path[1] == ':') {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole components are compared, so "a..b" passes, while "a/../b" is refused even though
        // it would resolve inside the base.
        if (part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

namespace {
std::string g_dataDir;
std::string g_assetsDir;
std::string g_resourcesDir;
} // namespace

// The default is filled in on first use. The reference is to the shared string itself, so a later
// SetDataDir changes what a holder of it reads.
const std::string& Paths::DataDir() {
    if (g_dataDir.empty()) {
        g_dataDir = DefaultDataDir();
    }
    return g_dataDir;
}

void Paths::SetDataDir(std::string dir) {
    g_dataDir = std::move(dir);
}

// A variable that is set but empty is treated as unset. With neither variable usable, the result
// is relative to the working directory.
std::string Paths::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/vellmark";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/vellmark";
    }
    return "vellmark-data";
}

const std::string& Paths::AssetsDir() {
    return g_assetsDir;
}
void Paths::SetAssetsDir(std::string dir) {
    g_assetsDir = std::move(dir);
}
const std::string& Paths::ResourcesDir() {
    return g_resourcesDir;
}
void Paths::SetResourcesDir(std::string dir) {
    g_resourcesDir = std::move(dir);
}

// Gives an empty string when the current directory cannot be determined.
std::string Paths::WorkingDir() {
    std::error_code ec;
    return fsys::current_path(ec).string();
}

} // namespace engine
