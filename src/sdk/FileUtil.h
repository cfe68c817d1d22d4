#pragma once
#include <string>

namespace Z_SDK {

// The SDK's whole-file text operations and folder-tree helpers. Texts are UTF-8, written without a
// byte-order mark (a mark at the start of a file read is skipped). Whole-file writes are atomic: a
// reader sees the old or the new text, never a torn file. Nothing throws: text reads give "" and
// writes false on failure, after a warning; folder operations log and report false.
class FileUtil {
public:
    // Creates the folder (up to the last "/") when missing. A path without "/" is refused.
    static bool WriteFileByPath(const std::string& FilePath, const std::string& Text);
    // Under the persistent data folder: folder + "//" + FileName.
    static bool WriteFile(const std::string& FileName, const std::string& Text);
    // FilePath + FileName joined as they are (the caller supplies the separator).
    static bool WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text);
    // "" for a missing file, without a log line.
    [[nodiscard]] static std::string ReadFileByPath(const std::string& FilePath);
    [[nodiscard]] static std::string ReadFile(const std::string& FileName);
    static void DeleteFileByPath(const std::string& path);
    // Persistent data folder + "/" + FileName.
    static void DeleteFile(const std::string& FileName);
    // Working folder + "//" + name.
    static void WriteFileInProject(const std::string& fielName, const std::string& Text);
    [[nodiscard]] static std::string ReadFileInProject(const std::string& fielName);

    // Empties a folder tree and, with isDeleteRoot, removes the folder. A folder "res" directly inside a
    // folder "Android" is left alone; its parent then cannot be removed, which ends the operation with
    // false (what was deleted before stays deleted). A missing folder is no failure.
    static bool DeleteDirectory(const std::string& directoryPath, bool isDeleteRoot);
    // Deletes the files directly in a folder, and its sub-folders with isDeleteChildDirectory.
    static bool DeleteDirAllFiles(const std::string& directoryPath, bool isDeleteChildDirectory);
    // The recursive worker of the two above.
    static bool DeleteAllFile(const std::string& dir, bool deleteDir);
    // Copies the files directly in a folder (replacing), and its sub-folders with CopyChildFolder.
    static bool CopyFolder(const std::string& sourcePath, const std::string& destPath, bool CopyChildFolder);
    // Without overwrite an existing target is a failure.
    static bool CopyFile(const std::string& sourceFileName, const std::string& destFileName, bool overwrite);
    // Copies a whole tree into aimPath (a "/" is appended when missing); a failure logs "无法复制!" and
    // stops, keeping what was copied.
    static void CopyDir(const std::string& srcPath, const std::string& aimPath);
};

} // namespace Z_SDK

// The older twin of the text operations: writes with a byte-order mark and does not create folders;
// failures are error lines. Nothing in the game calls it.
class FileUtils {
public:
    static bool WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text);
    static bool WriteFile(const std::string& FileName, const std::string& Text);
    // Logs "存储路径: " and the full path first.
    [[nodiscard]] static std::string ReadFile(const std::string& FileName);
    static void DeleteFile(const std::string& FileName);
    // Removes the whole tree, "Android/res" included.
    static void DeleteDirectory(const std::string& directoryPath);
};
