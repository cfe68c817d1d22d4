/*
 * Covers what must outlive a run or hold across runs: preferences, file writes and path checks,
 * along with text parsing, seeded random numbers and the wall clock. The preference tests put a
 * file in place, call Harness::Restart and look at both the values read and the files left behind.
 * They pass defaults that differ from the stored value, so a fallback cannot be mistaken for a
 * successful read.
 */
#include "engine/core/FileSystem.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/WallClock.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

TEST(Preferences, SurviveARestartAndADamagedFileReadsEmpty) {
    engine::testing::Harness h;
    engine::Preferences::SetInt("GamePrivacyOk", 1);
    engine::Preferences::SetString("name", "医生");
    h.Restart();
    EXPECT_EQ(engine::Preferences::GetInt("GamePrivacyOk", 0), 1);
    EXPECT_EQ(engine::Preferences::GetString("name"), "医生");

    std::string file = engine::Files::Join(h.DataDir(), "prefs.json");
    // The JSON is cut off before its closing brace, so the whole file counts as damaged, and even
    // the complete entry in it is not used.
    ASSERT_TRUE(engine::Files::WriteAllText(file, "{\"GamePrivacyOk\": 1,"));
    h.Restart();
    EXPECT_EQ(engine::Preferences::GetInt("GamePrivacyOk", 7), 7);
    EXPECT_TRUE(h.Log().Contains("damaged"));
    EXPECT_TRUE(engine::Files::Exists(file + ".damaged")) << "the damaged content is kept aside";
}

// A preferences file the game cannot read, or cannot keep aside, is never written over: the run keeps
// its settings in memory and says so.
TEST(Preferences, AFileThatCannotBeReadIsNeverWrittenOver) {
    namespace fs = std::filesystem;
    engine::testing::Harness h;
    const std::string file = engine::Files::Join(h.DataDir(), "prefs.json");
    struct Case {
        const char* what;
        std::function<void()> make;
        bool rootCanRead; // root reads files whatever their mode
    };
    const Case cases[] = {
        {"a folder in its place", [&] { fs::create_directories(file + "/inside"); }, false},
        {"no read permission",
         [&] {
             // A failing ASSERT here leaves only this lambda, not the test.
             ASSERT_TRUE(engine::Files::WriteAllBytes(file, R"({"GamePrivacyOk": 1})"));
             fs::permissions(file, fs::perms::none);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootCanRead && ::geteuid() == 0) {
            continue;
        }
        c.make();
        h.Restart();
        // The message checked below must therefore come from the calls after this line, not from
        // the restart.
        h.Log().Clear();
        EXPECT_EQ(engine::Preferences::GetInt("GamePrivacyOk", 7), 7);
        engine::Preferences::SetInt("GamePrivacyOk", 2);
        EXPECT_EQ(engine::Preferences::GetInt("GamePrivacyOk", 7), 2) << "the run goes on in memory";
        EXPECT_TRUE(engine::Preferences::HeldInMemory());
        EXPECT_TRUE(h.Log().Contains(file + " cannot be read"));
        // Unreadable is not the same as damaged: nothing is moved aside, and the original stays
        // where it was.
        EXPECT_FALSE(engine::Files::Exists(file + ".damaged"));
        if (fs::is_directory(file)) {
            EXPECT_TRUE(fs::is_directory(file + "/inside"));
        } else {
            // Permission has to be given back before the test can read the content and see that
            // SetInt did not touch it.
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(engine::Files::ReadAllBytes(file).value_or(""), R"({"GamePrivacyOk": 1})");
        }
        // Clears the path for the next case, and lets the final restart find no file, which ends
        // the in-memory mode.
        fs::remove_all(file);
    }
    h.Restart();
    EXPECT_FALSE(engine::Preferences::HeldInMemory());
}

TEST(Preferences, DamageKeepsAFewNumberedCopiesAndLeftoverTemporariesGo) {
    engine::testing::Harness h;
    const std::string file = engine::Files::Join(h.DataDir(), "prefs.json");
    for (int i = 1; i <= 7; ++i) {
        ASSERT_TRUE(engine::Files::WriteAllText(file, "{\"damage\": " + std::to_string(i)));
        h.Restart();
        // Reading a value makes sure that this round's file has been loaded and set aside before
        // the next one is written.
        EXPECT_EQ(engine::Preferences::GetInt("damage", 0), 0);
    }
    // the newest first, then older ones; the two oldest damages made way
    EXPECT_EQ(engine::Files::ReadAllBytes(file + ".damaged").value_or(""), "{\"damage\": 7");
    // Each new damage pushes the older copies up by one number: 7 has no number, 6 is .1, and so
    // on to 3 at .4. Damages 1 and 2 are dropped.
    EXPECT_EQ(engine::Files::ReadAllBytes(file + ".damaged.1").value_or(""), "{\"damage\": 6");
    EXPECT_EQ(engine::Files::ReadAllBytes(file + ".damaged.4").value_or(""), "{\"damage\": 3");
    EXPECT_FALSE(engine::Files::Exists(file + ".damaged.5"));

    // a write killed half-way leaves its temporary file; the next start removes it
    ASSERT_TRUE(engine::Files::WriteAllText(file + ".tmp4242_0", "{\"half"));
    ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Join(h.DataDir(), "other.tmp1"), "not ours"));
    h.Restart();
    (void)engine::Preferences::HasKey("x");
    // Only temporaries named after the preferences file are swept; another file's leftover in the
    // same folder stays.
    EXPECT_FALSE(engine::Files::Exists(file + ".tmp4242_0"));
    EXPECT_TRUE(engine::Files::Exists(engine::Files::Join(h.DataDir(), "other.tmp1")));
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTempFiles) {
    engine::testing::Harness h;
    std::string path = engine::Files::Join(h.DataDir(), "sub/dir/save.txt");
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "first"));
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "second"));
    EXPECT_EQ(engine::Files::ReadAllText(path).value_or(""), "second");
    EXPECT_EQ(engine::Files::ListFiles(engine::Files::Join(h.DataDir(), "sub/dir")).size(), 1u);
    ASSERT_TRUE(engine::Files::WriteAllText(path, "text", true));
    // The third argument adds a byte order mark: 3 bytes plus the 4 of "text". ReadAllBytes shows
    // it, ReadAllText does not.
    EXPECT_EQ(engine::Files::ReadAllBytes(path)->size(), 7u);
    EXPECT_EQ(engine::Files::ReadAllText(path).value_or(""), "text") << "the BOM is skipped";
}

// Rejects absolute paths, drive letters, the empty path and ".." as a segment, with a backslash
// counting as a separator. "..a/b" passes because "..a" is an ordinary name.
TEST(Files, SafeRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {{"a/b.txt", true}, {"../x", false},     {"a/../../x", false}, {"/etc/passwd", false},
                 {"C:/x", false},   {"a\\..\\x", false}, {"", false},          {"..a/b", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(engine::Files::IsSafeRelative(c.path), c.safe);
    }
}

TEST(Strings, ParsingAndFormatting) {
    EXPECT_EQ(engine::ParseInt(" -42 "), -42);
    EXPECT_EQ(engine::ParseInt("+7"), 7);
    EXPECT_FALSE(engine::ParseInt("4x"));
    // Too large for a 32-bit int, so it gives no value instead of a wrapped one.
    EXPECT_FALSE(engine::ParseInt("99999999999"));
    EXPECT_EQ(engine::FormatFloat(34.83f), "34.83");
    EXPECT_EQ(engine::FormatFloat(0.47f), "0.47");
    EXPECT_EQ(engine::FormatFloat(5.0), "5");
    EXPECT_EQ(engine::PadInt(5, 2), "05");
    auto c = engine::ParseHtmlColor("#FF8000");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->g, 128 / 255.f, 1e-5);
    EXPECT_FALSE(engine::ParseHtmlColor("#GG0000"));
    // The literals are split because b is a hex digit and would be read as part of the escape. The
    // invalid byte becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(engine::SanitizeUtf8("a\xFF"
                                   "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(engine::IsValidUtf8("没找到"));
}

// The upper bound is exclusive, so Range(0, 3) yields 0 to 2. An empty range such as (5, 5)
// returns its lower bound.
TEST(Random, SeededSequencesRepeatAndRangesHoldTheirBounds) {
    engine::Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(engine::Random::Range(0, 3));
    }
    engine::Random::Seed(42);
    for (int i = 0; i < 50; ++i) {
        int v = engine::Random::Range(0, 3);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

TEST(WallClock, ZonesAndPinnedTimeMovesWithFrames) {
    engine::testing::Harness h;
    engine::WallClock::SetTimeZone("Asia/Shanghai");
    std::int64_t t = engine::WallClock::FromUtc(2026, 3, 1, 16, 30);
    auto local = engine::WallClock::ToLocal(t);
    // 16:30 UTC plus 8 hours is 00:30 on the next day, so the date has to change along with the
    // hour.
    EXPECT_EQ(local.day, 2);
    EXPECT_EQ(local.hour, 0);
    EXPECT_EQ(engine::WallClock::UtcOffsetSeconds(t), 8 * 3600);
    EXPECT_EQ(engine::WallClock::FromLocal(2026, 3, 2, 0, 30), t);
    engine::WallClock::SetTimeZone("Europe/Berlin");
    EXPECT_EQ(engine::WallClock::UtcOffsetSeconds(engine::WallClock::FromUtc(2026, 1, 15)), 3600);
    // Berlin is one hour ahead in January and two in July, so the offset must be worked out for
    // the given moment.
    EXPECT_EQ(engine::WallClock::UtcOffsetSeconds(engine::WallClock::FromUtc(2026, 7, 15)), 7200);

    engine::WallClock::Pin(1'000'000);
    h.StepFrames(60);
    // 60 frames of 1/60 s add 1000 ms to the pinned time; the tolerance of 2 ms allows for
    // rounding of the frame steps.
    EXPECT_NEAR(static_cast<double>(engine::WallClock::NowUtcMs()), 1'001'000.0, 2.0);
}

} // namespace
