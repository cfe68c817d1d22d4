/*
 * Checks the zip helper against real archives on disk, in both directions. Archives to unpack are
 * built with libzip and the resulting folders are compared as sorted listings; archives the helper
 * packs are read back with libzip. A synchronous call must have run its callback by the time it
 * returns, while an asynchronous one works on the engine's thread pool and reports only when the
 * harness steps a frame. The asynchronous tests therefore keep one order: start the jobs, wait for
 * the pool to drain, check that no background result has leaked out, then step a frame.
 */
#include "sdk/ZipHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/ThreadPool.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::Files;
using Z_SDK::ZipHelper;

using Entries = std::vector<std::pair<std::string, std::string>>; // name, content ("/" at the end: a folder)

// Writes an archive with exactly these entries, in this order.
void BuildArchive(const std::string& path, const Entries& entries) {
    // ZIP_TRUNCATE drops whatever an existing archive at this path holds, so no older entry can
    // mix with the given ones.
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : entries) {
        // The emptiness check must come first, because back() on an empty string is undefined.
        if (!name.empty() && name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8), 0) << name;
            continue;
        }
        // The last argument 0 leaves the bytes owned by the caller, and libzip reads them only in
        // zip_close. The strings in entries must therefore stay alive and unchanged until then,
        // which the reference parameter gives.
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        // Without ZIP_FL_OVERWRITE a full name that is already in the archive makes this return
        // -1. Two entries may share a file name only in different folders, as a/x.txt and b/x.txt
        // do.
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // The archive is written to disk here; before this call the added entries exist only in
    // memory.
    ASSERT_EQ(zip_close(z), 0);
}

// One entry as read back, with its unpacked content, libzip's compression method code and the
// modification time in seconds since 1970.
struct ArchiveEntry {
    std::string name;
    std::string content;
    zip_uint16_t method;
    time_t mtime;
};

// Gives the entries in archive index order. An archive that can't be opened gives an empty list,
// just as one without entries does, so callers check the size before they index into the result.
std::vector<ArchiveEntry> ReadArchive(const std::string& path) {
    std::vector<ArchiveEntry> out;
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z) {
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        // st.size is the unpacked size, and zip_fread delivers unpacked bytes, so one read of that
        // length fills the string.
        std::string content(st.size, '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, content.data(), st.size);
        zip_fclose(f);
        out.push_back({st.name, content, st.comp_method, st.mtime});
    }
    // Closes the archive without writing anything back.
    zip_discard(z);
    return out;
}

// Every file and folder below root, relative to it; folders end in "/".
std::vector<std::string> Tree(const std::string& root) {
    std::vector<std::string> out;
    std::vector<std::string> todo{root};
    while (!todo.empty()) {
        std::string dir = todo.back();
        todo.pop_back();
        for (const auto& d : Files::ListDirectories(dir)) {
            // Cuts the root and the slash after it: with root "/d/out", "/d/out/a" becomes "a/".
            // The root must therefore be passed without a slash at its end.
            out.push_back(d.substr(root.size() + 1) + "/");
            todo.push_back(d);
        }
        for (const auto& f : Files::ListFiles(dir)) {
            out.push_back(f.substr(root.size() + 1));
        }
    }
    // The order in which the stack visits folders means nothing, so sorting makes the lists
    // comparable. It goes by bytes: "ZipAndroid" comes before "a/", and the Chinese names come
    // last.
    std::sort(out.begin(), out.end());
    return out;
}

// A missing file gives a marker text, so a comparison fails with a readable message instead of an
// exception.
std::string Read(const std::string& path) {
    return Files::ReadAllBytes(path).value_or("<missing>");
}

// 10000 is 4 * 2048 + 1808, so the last chunk is only partly filled.
const std::string kBig(10000, 'z'); // several 2048-byte chunks

// The fixture: litter, a nested archive, the same file name in two folders, an "Android" file and names
// that try to leave the target.
Entries MixedArchive() {
    return {
        {"__MACOSX/._top.txt", "litter"},
        {"docs/.DS_Store", "litter"},
        {"inner.zip", "PK"},
        {"a.zipper/keep.txt", "a path that merely contains .zip"},
        {"top.txt", "top"},
        {"a/x.txt", "first"},
        {"b/x.txt", "second"},
        {"Android", "droid"},
        {"../escape.txt", "out"},
        {"a/../../escape2.txt", "out"},
        {"/abs_vellmark_zip_test.txt", "out"},
        {"C:/drive.txt", "out"},
        {"empty/", ""},
        {"中文/名字.txt", "医生"},
        {"big/data.bin", kBig},
    };
}

// Unpacks the mixed archive once and checks the reported result, the exact listing, the contents,
// the places outside the target and the log.
TEST(ZipHelper, UnZipExtractsExactlyTheExpectedFilesAndNothingOutside) {
    engine::testing::Harness h;
    const std::string zip = h.DataDir() + "/mixed.zip";
    const std::string outer = h.DataDir() + "/out";
    const std::string target = outer + "/target";
    BuildArchive(zip, MixedArchive());
    Files::CreateDirectories(target);
    // An older file under a name the archive also holds, to show that UnZip replaces it.
    ASSERT_TRUE(Files::WriteAllBytes(target + "/top.txt", "old"));

    // Stays empty until the callback runs, which tells "never called" apart from "called with
    // false".
    std::optional<bool> result;
    ZipHelper::UnZip(zip, target, [&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value()) << "the callback runs before UnZip returns";
    EXPECT_FALSE(*result) << "an archive that tries to leave the target is not a success";

    // The litter, inner.zip and a.zipper leave no trace, not even the folders docs/ and a.zipper/.
    // The folder b/ is made although its x.txt is skipped, and "Android" arrives as "ZipAndroid".
    EXPECT_EQ(Tree(target),
              (std::vector<std::string>{"ZipAndroid", "a/", "a/x.txt", "b/", "big/", "big/data.bin", "empty/",
                                        "top.txt", "中文/", "中文/名字.txt"}));
    EXPECT_EQ(Read(target + "/top.txt"), "top") << "existing files are replaced";
    EXPECT_EQ(Read(target + "/a/x.txt"), "first") << "only the first of two same-named files";
    EXPECT_EQ(Read(target + "/ZipAndroid"), "droid");
    EXPECT_EQ(Read(target + "/中文/名字.txt"), "医生");
    EXPECT_EQ(Read(target + "/big/data.bin"), kBig);

    // The same listing seen one level higher: anything beside target/ would show up here, which is
    // where both names with ".." would resolve to.
    EXPECT_EQ(Tree(outer),
              (std::vector<std::string>{"target/", "target/ZipAndroid", "target/a/", "target/a/x.txt",
                                        "target/b/", "target/big/", "target/big/data.bin", "target/empty/",
                                        "target/top.txt", "target/中文/", "target/中文/名字.txt"}));
    EXPECT_FALSE(Files::Exists(h.DataDir() + "/escape.txt"));
    EXPECT_FALSE(Files::Exists(h.DataDir() + "/escape2.txt"));
    EXPECT_FALSE(Files::Exists("/abs_vellmark_zip_test.txt"));
    // Where drive letters have no meaning, "C:" would be an ordinary folder in the working
    // directory.
    EXPECT_FALSE(Files::Exists("C:"));
    // One line for each of the four names: ../escape.txt, a/../../escape2.txt,
    // /abs_vellmark_zip_test.txt and C:/drive.txt.
    EXPECT_EQ(h.Log().Count("would land outside"), 4);
    EXPECT_TRUE(h.Log().Contains("==开始主线程解压!"));
}

TEST(ZipHelper, AWellFormedArchiveReportsSuccessAndAMissingOneFailure) {
    engine::testing::Harness h;
    const std::string zip = h.DataDir() + "/clean.zip";
    BuildArchive(zip, {{"one.txt", "1"}, {"sub/two.txt", "2"}});
    // Each callback runs inside its own UnZip call, so the results stand in call order.
    std::vector<bool> results;
    // Neither "new" nor "new/folder" exists yet; unpacking creates both.
    ZipHelper::UnZip(zip, h.DataDir() + "/new/folder", [&](bool ok) { results.push_back(ok); });
    ZipHelper::UnZip(h.DataDir() + "/missing.zip", h.DataDir() + "/x",
                     [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(Files::WriteAllBytes(h.DataDir() + "/broken.zip", "not an archive"));
    ZipHelper::UnZip(h.DataDir() + "/broken.zip", h.DataDir() + "/y",
                     [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Tree(h.DataDir() + "/new/folder"),
              (std::vector<std::string>{"one.txt", "sub/", "sub/two.txt"}));
    // One error line each for the missing and the broken archive, none for the good one.
    EXPECT_EQ(h.Log().Count("==解压错误:"), 2);
    EXPECT_EQ(ZipHelper::_UnZip(zip, h.DataDir() + "/again", "", false), 0);
    ZipHelper::UnZip(zip, h.DataDir() + "/nocallback", nullptr); // a missing callback is skipped
}

TEST(ZipHelper, KeepsExistingFilesWithoutOverwrite) {
    engine::testing::Harness h;
    const std::string zip = h.DataDir() + "/k.zip";
    BuildArchive(zip, {{"keep.txt", "new"}});
    ASSERT_TRUE(Files::WriteAllBytes(h.DataDir() + "/t/keep.txt", "old"));
    // Keeping the old file is no failure: the return value is 0 although nothing was replaced.
    EXPECT_EQ(ZipHelper::_UnZip(zip, h.DataDir() + "/t", "", false), 0);
    EXPECT_EQ(Read(h.DataDir() + "/t/keep.txt"), "old");
}

// Holds what the background tests share: the harness, the results in order of arrival and the
// thread the last callback ran on.
class ZipHelperAsync : public ::testing::Test {
protected:
    // The background work runs on the engine's pool in real time; the wait for it is bounded. Then the
    // result may only arrive when a frame runs.
    void WaitForBackgroundWork() {
        // Both counts must be zero, as queued work is not running yet and running work is no
        // longer queued. If the ten seconds pass, this simply returns and the checks in the test
        // notice the absent results.
        auto& pool = engine::Engine::Current().Service<engine::ThreadPool>();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((pool.Running() > 0 || pool.Pending() > 0) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The callback captures this, so it must run while the fixture lives. It fills the vector
    // without a lock, which relies on the helper calling it on the main thread; onMainThread keeps
    // only the latest call's answer.
    ZipHelper::Callback Record() {
        return [this](bool ok) {
            results.push_back(ok);
            onMainThread = std::this_thread::get_id() == mainThread;
        };
    }

    engine::testing::Harness h;
    // Taken while the fixture is constructed, on the same thread that later runs the test body and
    // steps the frames.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<bool> results;
    bool onMainThread = false;
};

TEST_F(ZipHelperAsync, ZipPacksTheTopLevelFilesAndReportsOnTheMainThreadInALaterFrame) {
    const std::string dir = h.DataDir() + "/pack";
    ASSERT_TRUE(Files::WriteAllBytes(dir + "/a.txt", "alpha"));
    ASSERT_TRUE(Files::WriteAllBytes(dir + "/b.bin", kBig));
    ASSERT_TRUE(Files::WriteAllBytes(dir + "/sub/c.txt", "not packed"));
    // With an empty archive path the name comes from the folder, the slash at its end ignored:
    // ".../pack/" gives ".../pack.zip".
    ZipHelper::AsyncZip(dir + "/", "", Record()); // the archive goes next to the folder
    WaitForBackgroundWork();
    EXPECT_TRUE(results.empty()) << "nothing is reported between frames";
    h.StepFrames(1);
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(h.Log().Contains("==开始异步压缩!"));

    auto entries = ReadArchive(h.DataDir() + "/pack.zip");
    // Two of the three files: sub/c.txt lies in a subfolder and is left out.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[0].content, "alpha");
    EXPECT_EQ(entries[1].name, "b.bin");
    EXPECT_EQ(entries[1].content, kBig);
    EXPECT_EQ(entries[1].method, ZIP_CM_DEFLATE);
    // The harness pins 2026-01-01 00:00:00 UTC in the UTC zone; zip times have a 2 s resolution.
    EXPECT_NEAR(static_cast<double>(entries[0].mtime), 1767225600.0, 2.0);

    // An empty folder gives an empty archive that readers accept.
    Files::CreateDirectories(h.DataDir() + "/nothing");
    ZipHelper::AsyncZip(h.DataDir() + "/nothing", h.DataDir() + "/nothing.zip", Record());
    WaitForBackgroundWork();
    h.StepFrames(1);
    // Record() keeps adding to the same vector, so the first job's result is still at the front.
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    int error = 0;
    // By default libzip leaves no file behind for an archive without entries, so that the file
    // exists and opens is worth its own check.
    zip_t* z = zip_open((h.DataDir() + "/nothing.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(zip_get_num_entries(z, 0), 0);
    zip_discard(z);
}

TEST_F(ZipHelperAsync, FailuresAlsoReportOnTheMainThread) {
    // Three different failures: a folder that doesn't exist, an empty folder name and a missing
    // archive. Even those that need no background work must wait for the frame.
    ZipHelper::AsyncZip(h.DataDir() + "/no_such_folder", "", Record());
    ZipHelper::AsyncZip("", "", Record());
    ZipHelper::AsyncUnZip(h.DataDir() + "/missing.zip", h.DataDir() + "/t", Record());
    WaitForBackgroundWork();
    EXPECT_TRUE(results.empty());
    h.StepFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(onMainThread);
    // The failed job leaves no archive at the path it would have derived from the folder name.
    EXPECT_FALSE(Files::Exists(h.DataDir() + "/no_such_folder.zip"));
    EXPECT_TRUE(h.Log().Contains("==要压缩的文件夹不存在！"));
    EXPECT_TRUE(h.Log().Contains("==要压缩的文件夹不能为空！"));
}

TEST_F(ZipHelperAsync, OverlappingJobsEachKeepTheirOwnPathsAndCallbacks) {
    const std::string one = h.DataDir() + "/one.zip";
    const std::string two = h.DataDir() + "/two.zip";
    BuildArchive(one, {{"from_one.txt", "1"}});
    BuildArchive(two, {{"from_two.txt", "2"}});
    std::vector<std::string> calls;
    ZipHelper::AsyncUnZip(one, h.DataDir() + "/t1",
                          [&](bool ok) { calls.push_back(ok ? "one ok" : "one failed"); });
    ZipHelper::AsyncUnZip(two, h.DataDir() + "/t2",
                          [&](bool ok) { calls.push_back(ok ? "two ok" : "two failed"); });
    // A job on the calling thread meanwhile does not take over the background jobs' reporting.
    ZipHelper::UnZip(one, h.DataDir() + "/t3",
                     [&](bool ok) { calls.push_back(ok ? "main ok" : "main failed"); });
    WaitForBackgroundWork();
    h.StepFrames(1);
    // Background jobs may finish in either order, so the calls are compared sorted.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"main ok", "one ok", "two ok"}));
    EXPECT_EQ(Tree(h.DataDir() + "/t1"), std::vector<std::string>{"from_one.txt"});
    EXPECT_EQ(Tree(h.DataDir() + "/t2"), std::vector<std::string>{"from_two.txt"});
}

} // namespace
