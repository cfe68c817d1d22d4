/*
 * Reads, writes, copies and deletes whole files and folder trees through the engine's file layer;
 * failure comes back as an empty text or false where a method returns a value. The name-based
 * FileUtil methods build a full path and end in the ByPath methods, which do the work. Both tree
 * deletions test the folder and then hand over to the recursive DeleteAllFile. FileUtils goes its
 * own way: it refuses a missing folder, puts a byte-order mark before the text and logs errors
 * instead of warnings.
 */
#include "sdk/FileUtil.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "sdk/SdkUtilNames.h"

namespace Z_SDK {
namespace {

using engine::Files;
using engine::Log;

// Joins the parts as they are: with data folder "D", separator "//" and name "a.txt" the path is
// "D//a.txt".
std::string InData(const std::string& sep, const std::string& name) {
    return engine::Paths::DataDir() + sep + name;
}

} // namespace

bool FileUtil::WriteFileByPath(const std::string& FilePath, const std::string& Text) {
    // In "D//a.txt" the last slash is at index 2, so the folder is "D/". A name may hold
    // sub-folders, which are created too: "D//x/a.txt" gives the folder "D//x".
    const size_t slash = FilePath.rfind('/');
    if (slash == std::string::npos) {
        Log::Warning("FileUtil: cannot write '" + FilePath + "': the path names no folder");
        return false;
    }
    const std::string folder = FilePath.substr(0, slash);
    // An empty folder part means a file directly under the root, such as "/a.txt", where there is
    // nothing to create.
    if (!folder.empty() && !Files::IsDirectory(folder) && !Files::CreateDirectories(folder)) {
        Log::Warning("FileUtil: cannot write '" + FilePath + "': the folder cannot be created");
        return false;
    }
    if (!Files::WriteAtomic(FilePath, Text)) {
        Log::Warning("FileUtil: writing '" + FilePath + "' failed");
        return false;
    }
    return true;
}

bool FileUtil::WriteFile(const std::string& FileName, const std::string& Text) {
    return WriteFileByPath(InData("//", FileName), Text);
}

// The caller's separator matters: "D/x" and "a.txt" write the file "D/xa.txt".
bool FileUtil::WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text) {
    return WriteFileByPath(FilePath + FileName, Text);
}

// A missing file is an ordinary case; only a file that exists and cannot be read warns. By the
// result alone a caller cannot tell either case from an empty file.
std::string FileUtil::ReadFileByPath(const std::string& FilePath) {
    if (!Files::IsFile(FilePath)) {
        return {};
    }
    auto text = Files::ReadAllText(FilePath);
    if (!text) {
        Log::Warning("FileUtil: reading '" + FilePath + "' failed, using ''");
        return {};
    }
    return *text;
}

std::string FileUtil::ReadFile(const std::string& FileName) {
    return ReadFileByPath(InData("//", FileName));
}

void FileUtil::DeleteFileByPath(const std::string& path) {
    // Absence counts as done, so deleting the same path twice logs nothing.
    if (Files::Exists(path) && !Files::Delete(path)) {
        Log::Warning("FileUtil: deleting '" + path + "' failed");
    }
}

// The single slash here and the double one in WriteFile lead to the same file, since a run of
// slashes inside a path counts as one.
void FileUtil::DeleteFile(const std::string& FileName) {
    DeleteFileByPath(InData("/", FileName));
}

// The result of the write is dropped, so a failure shows only in the log.
void FileUtil::WriteFileInProject(const std::string& fielName, const std::string& Text) {
    WriteFileByPath(engine::Paths::WorkingDir() + "//" + fielName, Text);
}

std::string FileUtil::ReadFileInProject(const std::string& fielName) {
    return ReadFileByPath(engine::Paths::WorkingDir() + "//" + fielName);
}

// DeleteAllFile gets true whatever isDeleteRoot says, so the sub-folders are deleted in both
// cases; the flag decides only about the folder itself.
bool FileUtil::DeleteDirectory(const std::string& directoryPath, bool isDeleteRoot) {
    if (!Files::IsDirectory(directoryPath)) {
        return true;
    }
    if (!DeleteAllFile(directoryPath, true)) {
        return false;
    }
    if (isDeleteRoot && !Files::RemoveDirectory(directoryPath, true)) {
        Log::Warning("FileUtil: removing folder '" + directoryPath + "' failed");
        return false;
    }
    return true;
}

bool FileUtil::DeleteDirAllFiles(const std::string& directoryPath, bool isDeleteChildDirectory) {
    if (!Files::IsDirectory(directoryPath)) {
        return true;
    }
    return DeleteAllFile(directoryPath, isDeleteChildDirectory);
}

// Works depth first: the files of dir, then each sub-folder, emptied by a recursive call and
// removed. The first failure returns false through every level at once, and nothing already
// deleted is restored.
bool FileUtil::DeleteAllFile(const std::string& dir, bool deleteDir) {
    // Both lists are taken before anything is deleted.
    const auto folders = Files::ListDirectories(dir);
    const auto files = Files::ListFiles(dir);
    for (const auto& file : files) {
        if (!Files::Delete(file)) {
            Log::Warning("FileUtil: deleting '" + file + "' failed");
            return false;
        }
    }
    // Without deleteDir the sub-folders stay with all they hold.
    if (!deleteDir) {
        return true;
    }
    // Tested on the last name of dir at each level of the recursion, so the exception holds at any
    // depth: "x/Android/res" is kept, "x/res" is not.
    const bool inAndroid = Files::FileName(dir) == "Android";
    for (const auto& folder : folders) {
        // The Android build keeps its resources here.
        if (inAndroid && Files::FileName(folder) == "res") {
            continue;
        }
        // This test must come before the recursive call, which would otherwise empty the folder
        // behind the link.
        if (Files::IsSymlink(folder)) {
            // A link may point anywhere, outside the tree too: remove the link, never what it points at.
            if (!Files::Delete(folder)) {
                Log::Warning("FileUtil: deleting the link '" + folder + "' failed");
                return false;
            }
            continue;
        }
        if (!DeleteAllFile(folder, true)) {
            return false;
        }
        // Removes only an empty folder, so a "res" kept one level down makes this fail and stops
        // the deletion instead of going away with its parent.
        if (!Files::RemoveDirectory(folder, false)) {
            Log::Warning("FileUtil: removing folder '" + folder + "' failed: it is not empty");
            return false;
        }
    }
    return true;
}

// A missing source counts as success and creates nothing. Sub-folders are copied with the flag set
// to true, so the whole tree below follows, and the first failure ends every level while the files
// already copied stay.
bool FileUtil::CopyFolder(const std::string& sourcePath, const std::string& destPath, bool CopyChildFolder) {
    if (!Files::IsDirectory(sourcePath)) {
        return true;
    }
    // Done even when the source is empty, so empty folders are reproduced too.
    if (!Files::CreateDirectories(destPath)) {
        Log::Warning("FileUtil: cannot create folder '" + destPath + "'");
        return false;
    }
    for (const auto& file : Files::ListFiles(sourcePath)) {
        if (!CopyFile(file, Files::Join(destPath, Files::FileName(file)), true)) {
            return false;
        }
    }
    if (CopyChildFolder) {
        for (const auto& folder : Files::ListDirectories(sourcePath)) {
            if (!CopyFolder(folder, Files::Join(destPath, Files::FileName(folder)), true)) {
                return false;
            }
        }
    }
    return true;
}

// A missing source and a refused overwrite each warn; when the copy itself fails, false is
// returned without a log line from here.
bool FileUtil::CopyFile(const std::string& sourceFileName, const std::string& destFileName, bool overwrite) {
    if (!Files::IsFile(sourceFileName)) {
        Log::Warning("FileUtil: cannot copy '" + sourceFileName + "': no such file");
        return false;
    }
    if (!overwrite && Files::Exists(destFileName)) {
        Log::Warning("FileUtil: cannot copy to '" + destFileName + "': the file exists");
        return false;
    }
    return Files::CopyFile(sourceFileName, destFileName, overwrite);
}

void FileUtil::CopyDir(const std::string& srcPath, const std::string& aimPath) {
    auto fail = [&](const std::string& what) { Log::Warning(std::string(kCopyDirFailed) + " " + what); };
    // An empty target would otherwise become the file system's root.
    if (aimPath.empty() || !Files::IsDirectory(srcPath)) {
        fail(srcPath + " -> '" + aimPath + "'");
        return;
    }
    // Both "out" and "out/" become "out/", so names can be appended directly below.
    const std::string aim = aimPath.back() == '/' ? aimPath : aimPath + "/";
    if (!Files::CreateDirectories(aim)) {
        fail(aim);
        return;
    }
    // Sub-folders go before this folder's own files, so a file that fails below leaves the
    // sub-trees already copied in place.
    for (const auto& folder : Files::ListDirectories(srcPath)) {
        CopyDir(folder, aim + Files::FileName(folder));
    }
    for (const auto& file : Files::ListFiles(srcPath)) {
        if (!Files::CopyFile(file, aim + Files::FileName(file), true)) {
            fail(file);
            return;
        }
    }
}

} // namespace Z_SDK

namespace {

std::string DataPath(const std::string& sep, const std::string& name) {
    return engine::Paths::DataDir() + sep + name;
}

} // namespace

bool FileUtils::WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text) {
    const std::string path = FilePath + FileName;
    const std::string folder = engine::Files::DirectoryOf(path);
    if (!folder.empty() && !engine::Files::IsDirectory(folder)) {
        engine::Log::Error("FileUtils: cannot write '" + path + "': the folder does not exist");
        return false;
    }
    // The UTF-8 byte-order mark. It is written for an empty Text as well, which gives a file of
    // three bytes.
    std::string bytes = "\xEF\xBB\xBF";
    bytes += Text;
    if (!engine::Files::WriteAtomic(path, bytes)) {
        engine::Log::Error("FileUtils: writing '" + path + "' failed");
        return false;
    }
    return true;
}

// The separator is passed along with the folder, because the three-argument overload joins its
// parts unchanged.
bool FileUtils::WriteFile(const std::string& FileName, const std::string& Text) {
    return WriteFile(engine::Paths::DataDir() + "//", FileName, Text);
}

std::string FileUtils::ReadFile(const std::string& FileName) {
    const std::string path = DataPath("//", FileName);
    engine::Log::Info(std::string(Z_SDK::kFileUtilsSavePath) + path);
    if (!engine::Files::IsFile(path)) {
        return {};
    }
    auto text = engine::Files::ReadAllText(path);
    if (!text) {
        engine::Log::Error("FileUtils: reading '" + path + "' failed, using ''");
        return {};
    }
    return *text;
}

void FileUtils::DeleteFile(const std::string& FileName) {
    const std::string path = DataPath("/", FileName);
    if (engine::Files::Exists(path) && !engine::Files::Delete(path)) {
        engine::Log::Error("FileUtils: deleting '" + path + "' failed");
    }
}

// A missing folder is passed over without a log line.
void FileUtils::DeleteDirectory(const std::string& directoryPath) {
    if (engine::Files::IsDirectory(directoryPath) && !engine::Files::RemoveDirectory(directoryPath, true)) {
        engine::Log::Error("FileUtils: removing folder '" + directoryPath + "' failed");
    }
}
