/*
 * Exercises FileUtil and FileUtils on real files below the harness's data folder. Tests lay out
 * files with Put, call one helper, then compare what is left using Tree or the raw bytes. Results
 * are judged together with the log, since some refusals must warn while others must stay silent.
 * FileUtil writes plain text and makes missing folders; FileUtils writes a byte order mark and
 * does not make them.
 */
#include "sdk/FileUtil.h"

#include "engine/core/FileSystem.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using engine::Files;
using Z_SDK::FileUtil;

// Every file below root, as paths relative to it, sorted.
std::vector<std::string> Tree(const std::string& root) {
    std::vector<std::string> out;
    for (const auto& f : Files::ListFiles(root, true)) {
        // The extra 1 skips the separator after root, so root must be passed without a trailing
        // slash.
        out.push_back(f.substr(root.size() + 1));
    }
    // Sorting makes the comparison independent of the order in which the folder is listed.
    std::sort(out.begin(), out.end());
    return out;
}

// Tests use this for files in folders that do not exist yet, so it relies on WriteAllBytes to
// create them. A failed ASSERT leaves only this function; the calling test goes on.
void Put(const std::string& path, const std::string& text = "x") {
    ASSERT_TRUE(Files::WriteAllBytes(path, text));
}

// Follows one text through writing, rewriting, reading and deleting. Relative names land under the
// harness's data folder, while the ByPath forms and the three-argument WriteFile take the full
// location.
TEST(FileUtil, TextRoundTripsUnderThePersistentFolderWithoutAByteOrderMark) {
    engine::testing::Harness h;
    EXPECT_EQ(FileUtil::ReadFile("nothing.txt"), "");
    EXPECT_TRUE(h.Log().Entries().empty()) << "a missing file is no failure";

    ASSERT_TRUE(FileUtil::WriteFile("one/two/device", "abcdefghij 医生"));
    const std::string path = h.DataDir() + "/one/two/device";
    // Reads the raw bytes, because ReadFile strips a byte order mark and would hide one that had
    // been written.
    EXPECT_EQ(Files::ReadAllBytes(path).value_or(""), "abcdefghij 医生");
    EXPECT_EQ(FileUtil::ReadFile("one/two/device"), "abcdefghij 医生");

    // The new text is shorter than the old one, so a write that did not truncate would leave part
    // of the old text behind.
    ASSERT_TRUE(FileUtil::WriteFile("one/two/device", "short"));
    EXPECT_EQ(FileUtil::ReadFile("one/two/device"), "short") << "a rewrite replaces the whole text";
    EXPECT_EQ(Tree(h.DataDir() + "/one"), std::vector<std::string>{"two/device"})
        << "no temporary files remain";

    Put(h.DataDir() + "/bom.txt", "\xEF\xBB\xBFtext");
    EXPECT_EQ(FileUtil::ReadFile("bom.txt"), "text");

    ASSERT_TRUE(FileUtil::WriteFile(h.DataDir() + "/joined/", "name.txt", "j"));
    EXPECT_EQ(FileUtil::ReadFileByPath(h.DataDir() + "/joined/name.txt"), "j");

    FileUtil::DeleteFile("one/two/device");
    EXPECT_FALSE(Files::Exists(path));
    // The file is already gone here, so this is the deletion that must stay silent.
    FileUtil::DeleteFileByPath(path);
    EXPECT_TRUE(h.Log().Entries().empty()) << "deleting a missing file is no failure";
}

// A bare file name gives no folder to write into. The last check makes sure that nothing was put
// into the working folder instead.
TEST(FileUtil, APathWithoutAFolderIsRefusedWithOneWarning) {
    engine::testing::Harness h;
    EXPECT_FALSE(FileUtil::WriteFileByPath("device", "x"));
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(Files::Exists("device"));
}

TEST(FileUtil, DeleteDirAllFilesKeepsSubFoldersUnlessAsked) {
    engine::testing::Harness h;
    const std::string root = h.DataDir() + "/tree";
    Put(root + "/a.txt");
    Put(root + "/sub/b.txt");
    // Without the flag, only files directly in root go: a.txt is deleted and sub/b.txt stays.
    EXPECT_TRUE(FileUtil::DeleteDirAllFiles(root, false));
    EXPECT_EQ(Tree(root), std::vector<std::string>{"sub/b.txt"});
    EXPECT_TRUE(FileUtil::DeleteDirAllFiles(root, true));
    EXPECT_TRUE(Tree(root).empty());
    EXPECT_FALSE(Files::Exists(root + "/sub"));
    EXPECT_TRUE(Files::IsDirectory(root));
    // A folder that does not exist counts as already emptied, so the result is true.
    EXPECT_TRUE(FileUtil::DeleteDirAllFiles(root + "/missing", true));
}

// Links to a folder and to a file are planted inside the tree. Following either one during the
// deletion would destroy the files in outside.
TEST(FileUtil, DeletingATreeRemovesLinksButNeverWhatTheyPointAt) {
    engine::testing::Harness h;
    const std::string outside = h.DataDir() + "/outside";
    Put(outside + "/precious.txt", "keep me");
    Put(outside + "/deep/also.txt", "keep me too");
    const std::string root = h.DataDir() + "/tree";
    Put(root + "/a.txt");
    Put(root + "/sub/b.txt");
    std::filesystem::create_directory_symlink(outside, root + "/sub/link");
    std::filesystem::create_symlink(outside + "/precious.txt", root + "/file-link");
    // The first pass empties the tree and keeps root; the second also removes root. Because the
    // first pass took sub away, the second has to rebuild it.
    for (bool deleteRoot : {false, true}) {
        SCOPED_TRACE(deleteRoot ? "DeleteDirectory" : "DeleteDirAllFiles");
        if (deleteRoot) {
            // Comes before the link, since writing this file recreates the sub folder that the
            // link is placed in.
            Put(root + "/sub/b.txt");
            std::filesystem::create_directory_symlink(outside, root + "/sub/link");
            EXPECT_TRUE(FileUtil::DeleteDirectory(root, true));
            EXPECT_FALSE(Files::Exists(root));
        } else {
            EXPECT_TRUE(FileUtil::DeleteDirAllFiles(root, true));
            EXPECT_TRUE(Tree(root).empty());
            // Asks about the links themselves, as the links and not their targets are what had to
            // go.
            EXPECT_FALSE(Files::IsSymlink(root + "/sub/link"));
            EXPECT_FALSE(Files::IsSymlink(root + "/file-link"));
        }
        EXPECT_EQ(Files::ReadAllBytes(outside + "/precious.txt").value_or(""), "keep me");
        EXPECT_EQ(Files::ReadAllBytes(outside + "/deep/also.txt").value_or(""), "keep me too");
    }
}

// The walk removes a.txt and Android/x.txt, meets Android/res and gives up. Everything in res
// survives, and so does b/c.txt, which comes later in the listing.
TEST(FileUtil, AndroidResSurvivesAndStopsTheDeletion) {
    engine::testing::Harness h;
    const std::string root = h.DataDir() + "/tree";
    Put(root + "/a.txt");
    Put(root + "/Android/x.txt");
    Put(root + "/Android/res/r.txt");
    Put(root + "/Android/res/deep/d.txt");
    Put(root + "/b/c.txt"); // listed after "Android", so never reached
    EXPECT_FALSE(FileUtil::DeleteDirectory(root, true));
    EXPECT_EQ(Tree(root),
              (std::vector<std::string>{"Android/res/deep/d.txt", "Android/res/r.txt", "b/c.txt"}));
    EXPECT_TRUE(Files::IsDirectory(root)) << "the root stays although isDeleteRoot was set";
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Warning).size(), 1u);

    // A root that is itself "Android": the walk skips res, removing the root takes it.
    const std::string android = h.DataDir() + "/Android";
    Put(android + "/res/r.txt");
    Put(android + "/other/o.txt");
    // Here the deletion succeeds and res is gone too, so the protection does not hold when the
    // folder passed in is itself named Android.
    EXPECT_TRUE(FileUtil::DeleteDirectory(android, true));
    EXPECT_FALSE(Files::Exists(android));
}

// Both helpers copy a three-level tree. CopyFolder goes below the top level only when asked;
// CopyDir does so without a flag and reports a refusal in the log rather than by a result.
TEST(FileUtil, CopyFolderAndCopyDir) {
    engine::testing::Harness h;
    const std::string src = h.DataDir() + "/src";
    Put(src + "/a.txt", "a");
    Put(src + "/sub/b.txt", "b");
    Put(src + "/sub/deeper/c.txt", "c");

    EXPECT_TRUE(FileUtil::CopyFolder(src, h.DataDir() + "/flat", false));
    EXPECT_EQ(Tree(h.DataDir() + "/flat"), std::vector<std::string>{"a.txt"});
    // An older a.txt waits in the target, so the copy has to replace it and not merely add files.
    Put(h.DataDir() + "/full/a.txt", "old");
    EXPECT_TRUE(FileUtil::CopyFolder(src, h.DataDir() + "/full", true));
    EXPECT_EQ(Tree(h.DataDir() + "/full"),
              (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/deeper/c.txt"}));
    EXPECT_EQ(FileUtil::ReadFileByPath(h.DataDir() + "/full/a.txt"), "a") << "existing files are replaced";

    FileUtil::CopyDir(src, h.DataDir() + "/aim"); // no trailing separator
    EXPECT_EQ(Tree(h.DataDir() + "/aim"),
              (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/deeper/c.txt"}));

    // An empty target and a missing source are each refused with the same message, hence the count
    // of two, and no target folder appears.
    FileUtil::CopyDir(src, "");
    FileUtil::CopyDir(h.DataDir() + "/missing", h.DataDir() + "/aim2");
    EXPECT_EQ(h.Log().Count("无法复制!"), 2);
    EXPECT_FALSE(Files::Exists(h.DataDir() + "/aim2"));

    // The target exists with text "b". Without the overwrite flag the copy reports false and keeps
    // it; with the flag it becomes "a".
    EXPECT_FALSE(FileUtil::CopyFile(src + "/a.txt", h.DataDir() + "/full/sub/b.txt", false));
    EXPECT_EQ(FileUtil::ReadFileByPath(h.DataDir() + "/full/sub/b.txt"), "b") << "no overwrite: kept";
    EXPECT_TRUE(FileUtil::CopyFile(src + "/a.txt", h.DataDir() + "/full/sub/b.txt", true));
    EXPECT_EQ(FileUtil::ReadFileByPath(h.DataDir() + "/full/sub/b.txt"), "a");
}

TEST(FileUtils, WritesWithAByteOrderMarkButCreatesNoFolders) {
    engine::testing::Harness h;
    ASSERT_TRUE(FileUtils::WriteFile("old.txt", "文"));
    // The mark is part of the stored bytes, yet ReadFile below returns the text without it.
    EXPECT_EQ(Files::ReadAllBytes(h.DataDir() + "/old.txt").value_or(""), "\xEF\xBB\xBF文");
    EXPECT_EQ(FileUtils::ReadFile("old.txt"), "文");
    EXPECT_TRUE(h.Log().Contains("存储路径: "));
    // The parent folders are missing, so the write fails with one error line; FileUtil::WriteFile
    // would have created them.
    EXPECT_FALSE(FileUtils::WriteFile("no/such/folder.txt", "x"));
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error).size(), 1u);

    Put(h.DataDir() + "/gone/Android/res/r.txt");
    FileUtils::DeleteDirectory(h.DataDir() + "/gone");
    EXPECT_FALSE(Files::Exists(h.DataDir() + "/gone")) << "no exception for Android/res here";
}

} // namespace
