#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file helpers over std::filesystem. Failures are logged and reported by the return value.
class Files {
public:
    // Regular files only: a folder, a device or an unreadable file gives nothing.
    [[nodiscard]] static std::optional<std::string> ReadAllBytes(const std::string& path);
    // As text: a UTF-8 byte-order mark is skipped.
    [[nodiscard]] static std::optional<std::string> ReadAllText(const std::string& path);
    // Plain truncating write (no temp file).
    static bool WriteAllBytes(const std::string& path, std::string_view bytes);
    static bool WriteAllText(const std::string& path, std::string_view text, bool withBom = false);
    // Temp file in the same folder, flushed, then renamed over the target: readers see the old or
    // the new content, never a torn file. Creates missing folders.
    static bool WriteAtomic(const std::string& path, std::string_view bytes);

    [[nodiscard]] static bool Exists(const std::string& path);
    [[nodiscard]] static bool IsFile(const std::string& path);
    [[nodiscard]] static bool IsDirectory(const std::string& path);
    // The path itself is a symbolic link (whatever it points at, if anything).
    [[nodiscard]] static bool IsSymlink(const std::string& path);
    static bool Delete(const std::string& path);
    static bool CreateDirectories(const std::string& path);
    // Sorted by name; full paths.
    [[nodiscard]] static std::vector<std::string> ListFiles(const std::string& dir, bool recursive = false);
    // Links to folders are listed too: test IsSymlink before walking into one.
    [[nodiscard]] static std::vector<std::string> ListDirectories(const std::string& dir);
    static bool RemoveDirectory(const std::string& dir, bool recursive);
    static bool CopyFile(const std::string& from, const std::string& to, bool overwrite);
    static bool CopyDirectory(const std::string& from, const std::string& to);
    // How many copies KeepAside keeps of one file.
    static constexpr int kKeptAsideCopies = 5;
    // Copies a damaged file beside itself as "<path><suffix>", the newest copy; earlier copies move to
    // "<path><suffix>.1" (the next older) up to ".4", and the oldest beyond that is dropped. The path
    // of the copy, or nothing when the file cannot be read or the copy cannot be written.
    static std::optional<std::string> KeepAside(const std::string& path, std::string_view suffix);
    // The folder exists (it is created when missing) and files can be made in it.
    [[nodiscard]] static bool IsWritableDirectory(const std::string& dir);

    [[nodiscard]] static std::string Join(std::string_view a, std::string_view b);
    [[nodiscard]] static std::string FileName(std::string_view path);
    [[nodiscard]] static std::string DirectoryOf(std::string_view path);
    // A relative path that stays inside its base: no "..", no root, no drive letter, no backslash tricks.
    [[nodiscard]] static bool IsSafeRelative(std::string_view path);
};

// A whole file written in pieces: the pieces go to a temporary file beside the target, which Commit
// flushes and renames over the target. Until then the target keeps its old content; a writer destroyed
// without a successful Commit removes its temporary file. Failures are logged and reported by the return
// values.
//   engine::AtomicFileWriter out(path);
//   while (more) { if (!out.Write(chunk)) break; }
//   bool ok = out.Commit();
class AtomicFileWriter {
public:
    // Creates missing folders and opens the temporary file.
    explicit AtomicFileWriter(std::string path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    bool Write(std::string_view bytes);
    bool Commit();

private:
    void Abandon();
    std::string m_path;
    std::string m_tmp;
    int m_fd = -1;
};

// Where things live: the data folder (saves, preferences), the built assets and the built-in resources.
class Paths {
public:
    [[nodiscard]] static const std::string& DataDir();
    static void SetDataDir(std::string dir);
    // $XDG_DATA_HOME/vellmark, else ~/.local/share/vellmark.
    [[nodiscard]] static std::string DefaultDataDir();
    [[nodiscard]] static const std::string& AssetsDir();
    static void SetAssetsDir(std::string dir);
    [[nodiscard]] static const std::string& ResourcesDir();
    static void SetResourcesDir(std::string dir);
    [[nodiscard]] static std::string WorkingDir();
};

} // namespace engine
