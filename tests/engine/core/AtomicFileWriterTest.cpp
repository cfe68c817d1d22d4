/*
 * Checks that AtomicFileWriter gathers its pieces away from the target and replaces it only on
 * Commit, with an uncommitted writer leaving neither changes nor leftovers.
 */
#include "engine/core/FileSystem.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(AtomicFileWriter, TheTargetChangesOnlyOnCommit) {
    engine::testing::Harness h;
    // The folders do not exist yet; opening the writer has to create them.
    const std::string path = h.DataDir() + "/deep/er/file.bin";
    {
        engine::AtomicFileWriter out(path);
        ASSERT_TRUE(out.IsOpen());
        EXPECT_TRUE(out.Write("first "));
        EXPECT_TRUE(out.Write("piece"));
        EXPECT_FALSE(engine::Files::Exists(path)) << "nothing reaches the target before Commit";
        EXPECT_TRUE(out.Commit());
        EXPECT_FALSE(out.Write("late")) << "a committed writer takes no more";
    }
    EXPECT_EQ(engine::Files::ReadAllBytes(path).value_or(""), "first piece");
    {
        engine::AtomicFileWriter abandoned(path);
        EXPECT_TRUE(abandoned.Write("torn"));
    }
    EXPECT_EQ(engine::Files::ReadAllBytes(path).value_or(""), "first piece")
        << "an abandoned write changes nothing";
    EXPECT_EQ(engine::Files::ListFiles(h.DataDir() + "/deep/er").size(), 1u) << "no temporary file is left";

    // No folder can be created under /proc, so opening fails and later calls must return false.
    engine::AtomicFileWriter nowhere("/proc/no/such/place/file");
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_FALSE(nowhere.Write("x"));
    EXPECT_FALSE(nowhere.Commit());
}

} // namespace
