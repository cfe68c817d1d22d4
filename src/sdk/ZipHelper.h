#pragma once
#include <functional>
#include <string>

namespace Z_SDK {

// Unpacks a zip archive into a folder, and packs the files directly in a folder into an archive.
// Each job carries its own paths and callback, so jobs may overlap. Background jobs run on the engine's
// thread pool and call back on the main thread, in a later frame, through the main-thread queue.
//
// Unpacking skips system litter and nested archives (any name containing "__MACOSX", ".DS_Store" or
// ".zip"), writes a file named "Android" as "ZipAndroid", and extracts only the first of several entries
// with the same file name (folders are not compared). An entry whose name would leave the target folder
// ("..", an absolute name, a drive letter) is refused and logged, and the job then reports false.
class ZipHelper {
public:
    using Callback = std::function<void(bool)>;

    // On the calling thread; the callback runs before UnZip returns.
    static void UnZip(const std::string& zipPath, const std::string& targetDir, Callback callBack);
    static void AsyncUnZip(const std::string& zipPath, const std::string& targetDir, Callback callBack);
    // An empty zipFilePath writes dirPath (one trailing separator dropped) + ".zip". Sub-folders are not
    // packed.
    static void AsyncZip(const std::string& dirPath, const std::string& zipFilePath, Callback callBack);

    // The unpack step: 0 on success, 1 on failure (what was extracted before a failure stays).
    static int _UnZip(const std::string& ZipFile, const std::string& TargetDirectory,
                      const std::string& Password, bool OverWrite);
    // The pack step, at compression level 9, entries dated with the local time now.
    static bool _ZipFile(const std::string& dirPath, const std::string& zipFilePath);
};

} // namespace Z_SDK
