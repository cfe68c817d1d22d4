/*
 * Checks the Tools helpers for time text, number parsing, MD5, Base64, colours and random order.
 * The table tests name the current row with SCOPED_TRACE, so a failed EXPECT shows its input and
 * the loop still goes on. Where bad input should be reported, a log recorder or Harness is created
 * before the call, because the log is part of the expected result. The random tests share one
 * global generator, so their results depend on the seed and on the order of the draws that follow
 * it.
 */
#include "sdk/Tools.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/testing/Harness.h"
#include "sdk/TindrelTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

using Z_SDK::Tools;

// Days get a field of their own, set off by a dot, once there is at least one: 90000 s is 86400 +
// 3600, hence "1.01:00:00". A minus sign leads the whole text and the fields are those of the
// absolute value.
TEST(Tools, FormatTimeIsTheStandardTimeSpanText) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {0, "00:00:00"},         {59, "00:00:59"},    {90000, "1.01:00:00"},
                 {-61, "-00:01:01"}, {-90061, "-1.01:01:01"}, {86399, "23:59:59"}, {864000, "10.00:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Tools::FormatTime(c.seconds), c.text);
    }
}

// With hms set, a zero hour is still written as "00", while other hours are not padded: 45 gives
// "00:00:45" and 3725 gives "1:02:05". Negative input counts as zero.
TEST(Tools, FormatTime1IsAShortCountdown) {
    struct Case {
        int seconds;
        bool hms;
        const char* text;
    } cases[] = {
        {59, false, "00:59"},    {61, false, "01:01"},     {3725, true, "1:02:05"}, {45, true, "00:00:45"},
        {0, false, "00:00"},     {0, true, "00:00:00"},    {-5, true, "00:00:00"},  {120, false, "02:00"},
        {120, true, "00:02:00"}, {3600, false, "1:00"},    {3600, true, "1:00:00"}, {3605, false, "1:05"},
        {3605, true, "1:00:05"}, {90061, true, "1:01:01"}, // whole days are dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.hms ? " hms" : ""));
        EXPECT_EQ(Tools::FormatTime1(c.seconds, c.hms), c.text);
    }
}

// Outer spaces and a plus sign are accepted, but one stray character turns the whole text into 0;
// "12a" does not give 12. The limits are exact: 2147483647 is kept and one more gives 0 instead of
// wrapping. A caller cannot tell a rejected text from a real zero.
TEST(Tools, Str2IntReadsA32BitDecimalOrGivesZero) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{" -7 ", -7},
                 {"12a", 0},
                 {"2147483647", 2147483647},
                 {"2147483648", 0},
                 {"-2147483648", INT32_MIN},
                 {"", 0},
                 {"+5", 5},
                 {"1.5", 0},
                 {"0x10", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tools::Str2Int(c.text), c.value);
    }
}

// The 80-digit text is longer than one 64-byte MD5 block, so it also covers carrying state from
// block to block. The two Chinese characters are hashed as six bytes.
TEST(Tools, Md5IsLowerCaseHexOfTheUtf8Bytes) {
    struct Case {
        const char* text;
        const char* md5;
    } cases[] = {
        // RFC 1321 test suite.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Computed with Python's hashlib over the UTF-8 bytes.
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tools::md5(c.text), c.md5);
    }
}

// The expected digest is the one listed for the same text above, so the file's bytes must be
// hashed without any change. A failed read gives empty text, which can't be mistaken for a digest.
TEST(Tools, Md5FileHashesTheBytesAndAnUnreadableFileLogs) {
    engine::testing::Harness h;
    const std::string file = h.DataDir() + "/digest.bin";
    ASSERT_TRUE(engine::Files::WriteAllBytes(file, "message digest"));
    EXPECT_EQ(Tools::md5file(file), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(Tools::md5file(h.DataDir() + "/missing.bin"), "");
    EXPECT_TRUE(h.Log().Contains("md5file() fail, error:"));
}

// The prefixes of "foobar" run through each remainder of three: one byte left over gives two
// padding signs, two bytes give one, and none gives no padding.
TEST(Tools, Base64FollowsRfc4648AndRoundTrips) {
    struct Case {
        const char* text;
        const char* base64;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"中文", "5Lit5paH"}, // three bytes per character
        {"没找到对应的多语言数据 ID:", "5rKh5om+5Yiw5a+55bqU55qE5aSa6K+t6KiA5pWw5o2uIElEOg=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tools::Base64Encode(c.text), c.base64);
        EXPECT_EQ(Tools::Base64Decode(c.base64), c.text);
    }
    EXPECT_EQ(Tools::Base64Decode("Zm9v\r\nYmFy"), "foobar") << "line breaks inside are skipped";
}

TEST(Tools, InvalidBase64IsLoggedAndGivesEmptyText) {
    engine::LogRecorder log;
    // Each text breaks the format in its own way: a length of three, a character outside the
    // alphabet, three padding signs, data after the padding, and a padding sign before a letter.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "Zg==Zg==", "Zm=v"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Tools::TryBase64Decode(bad).has_value());
        EXPECT_EQ(Tools::Base64Decode(bad), "");
    }
    // Both decoders see each of the five texts, ten calls in all, yet five error lines are
    // expected: one for each text, not two.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 5u);
}

TEST(Tools, ColoursFromHexFloatsAnd255) {
    engine::LogRecorder log;
    // The digit pairs are red, green, blue and alpha, so hex 80 is 128 and hex 40 is 64. Without
    // the last pair alpha is 1.
    auto c = Tools::GetColorHex("#FF800040");
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_FLOAT_EQ(c.g, 128 / 255.f);
    EXPECT_FLOAT_EQ(c.b, 0.f);
    EXPECT_FLOAT_EQ(c.a, 64 / 255.f);
    EXPECT_FLOAT_EQ(Tools::GetColorHex("#102030").a, 1.f);
    EXPECT_EQ(Tools::GetColorHex("red"), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Tools::GetColorHex("102030"), engine::Color(0, 0, 0, 0)) << "the '#' is part of the format";
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 2u);
    // Each channel is divided by 255: 51 gives 0.2 and 510 gives 2.
    EXPECT_EQ(Tools::GetColor255(255, 0, 51, 510), engine::Color(1.f, 0.f, 0.2f, 2.f)) << "not clamped";
    EXPECT_EQ(Tindrel::SDK::Tools::GetColor(255, 0, 51, 510), Tools::GetColor255(255, 0, 51, 510));
    EXPECT_EQ(Tools::GetColorFloat(0.1f, 0.2f, 0.3f, 0.4f), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(Tools, RandomValuesComeFromTheOneSeededGenerator) {
    const std::vector<int> input{1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random::Seed(7);
    auto first = Tools::RandomSort(input);
    auto second = Tools::RandomSort(input);
    auto letters = Tools::RandomString(10, true);
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "the input is not changed";
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), input.begin()));
    EXPECT_NE(first, second) << "two calls in the same instant do not repeat the order";

    // Seeding again rewinds the generator, so the three calls below must repeat the earlier ones
    // in the same order: two sorts, then the ten letters. A draw added between them would shift
    // the later results.
    engine::Random::Seed(7);
    EXPECT_EQ(Tools::RandomSort(input), first) << "the same seed gives the same order";
    EXPECT_EQ(Tindrel::SDK::Tools::RandomSort(input), second);
    EXPECT_EQ(Tools::RandomString(10, true), letters);

    EXPECT_EQ(letters.size(), 10u);
    EXPECT_TRUE(std::all_of(letters.begin(), letters.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }));
    // With 200 letters, a range that reached one step past 'Z' would almost surely show up.
    auto upper = Tools::RandomString(200, false);
    EXPECT_TRUE(std::all_of(upper.begin(), upper.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }));
    EXPECT_TRUE(Tools::RandomSort(std::vector<int>{}).empty());
    // The cast gives the null pointer a list type, since a bare nullptr has no element type.
    EXPECT_TRUE(Tools::RandomSortList(static_cast<const std::vector<std::string>*>(nullptr)).empty());
}

TEST(Tools, EveryOrderOfAShortListTurnsUp) {
    engine::Random::Seed(3);
    std::set<std::vector<char>> seen;
    const std::vector<char> input{'a', 'b', 'c'};
    // Each of the six orders is expected about 50 times in 300 draws, and the fixed seed makes
    // every run of the test draw the same ones.
    for (int i = 0; i < 300; ++i) {
        seen.insert(Tools::RandomSortList(input));
    }
    EXPECT_EQ(seen.size(), 6u) << "a uniform shuffle reaches all 3! orders";
}

} // namespace
