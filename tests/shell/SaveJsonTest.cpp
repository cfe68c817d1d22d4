/*
 * Pins down the JSON text of the save files from both sides. Strings are checked against an exact
 * set of escapes, and documents for compact output that keeps the order of their members. Reading
 * is checked by parsing the same texts here and with the JSON library and comparing what Write
 * makes of both results, so the comparison tests lean on Write being right. Member lookup and the
 * nesting limit have tests of their own, and refused input shows as a discarded value, not as an
 * exception.
 */
#include "shell/SaveJson.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    const char* name;
    std::string in;
    std::string out;
};

TEST(SaveJson, EscapesExactlyTheSaveFileSet) {
    // The control characters are given with an explicit length of 4, because the text starts with
    // a zero byte and would otherwise end there.
    const EscapeCase cases[] = {
        {"plain", "abc", R"("abc")"},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"short escapes", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"other controls, lower-case hex", std::string("\x00\x01\x1f\x0b", 4),
         R"("\u0000\u0001\u001f\u000b")"},
        {"NEL", "a\xC2\x85z", R"("a\u0085z")"},
        {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
        {"Chinese stays raw UTF-8", "海岸", "\"海岸\""},
        {"neighbours of the separators stay raw", "\xE2\x80\xA7\xE2\x80\xAA\xC2\x84",
         "\"\xE2\x80\xA7\xE2\x80\xAA\xC2\x84\""},
        {"slash, DEL and markup are not escaped", "/\x7F<&>'", "\"/\x7F<&>'\""},
        {"bytes that are not UTF-8 become U+FFFD", "a\xFFz", "\"a\xEF\xBF\xBDz\""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        SaveJson::AppendString(out, c.in);
        EXPECT_EQ(out, c.out);
    }
}

TEST(SaveJson, WritesCompactlyInMemberOrder) {
    SaveJson::Json v = SaveJson::Json::array();
    v.push_back({{"ID", "1_3"}, {"IsComplete", false}});
    // The names are out of alphabetical order on purpose: a type that sorted its members would
    // write alpha before zeta.
    v.push_back({{"zeta", nullptr}, {"alpha", 2}});
    EXPECT_EQ(SaveJson::Write(v), R"([{"ID":"1_3","IsComplete":false},{"zeta":null,"alpha":2}])");
    EXPECT_EQ(SaveJson::Write(SaveJson::Json::array()), "[]");
}

TEST(SaveJson, FindsMembersExactlyFirstThenWithoutCase) {
    SaveJson::Json doc = SaveJson::Parse(R"({"DATA":1,"data":2,"Other":3})");
    ASSERT_NE(SaveJson::FindMember(doc, "data"), nullptr);
    // "DATA" stands first and matches without case, yet the exact name has to win, so the answer
    // is 2 and not 1.
    EXPECT_EQ(*SaveJson::FindMember(doc, "data"), 2);
    ASSERT_NE(SaveJson::FindMember(doc, "other"), nullptr);
    EXPECT_EQ(*SaveJson::FindMember(doc, "other"), 3);
    EXPECT_EQ(SaveJson::FindMember(doc, "missing"), nullptr);
    EXPECT_EQ(SaveJson::FindMember(SaveJson::Json::array(), "data"), nullptr);
    EXPECT_TRUE(SaveJson::Parse("{not json").is_discarded());
}

// The document must be the one the library's own parser builds: member order, repeated names (first
// place, later value), numbers, escapes, and refusal of anything that is not one JSON text.
TEST(SaveJson, ParsesAsTheLibraryDoes) {
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) { // past the size where an object indexes its names
        // Forty members over thirty names: k0 to k9 come twice, so k0 must keep its first place
        // and hold 30.
        wide += "\"k" + std::to_string(i % 30) + "\":" + std::to_string(i) + (i < 39 ? "," : "");
    }
    wide += "}";
    const std::vector<std::string> texts = {
        R"({"b":1,"a":2,"b":3})",
        R"({"x":{"y":[1,{"z":null,"z":true}],"x":-0.5},"u":"\u00e9\ud83d\ude00中"})",
        R"([1,18446744073709551615,-9223372036854775808,1e400,2.5e-3,"",[],{}])",
        R"(  {"data" : { "K" : { "Value" : "1" } } }  )",
        wide,
        "\"text\"",
        "",
        "{",
        R"({"a":1,})",
        R"({"a":1} x)",
        R"({"a":"\x"})",
        "[1,2",
    };
    for (const std::string& text : texts) {
        const SaveJson::Json ours = SaveJson::Parse(text);
        const SaveJson::Json library = SaveJson::Json::parse(text, nullptr, false);
        SCOPED_TRACE(text);
        ASSERT_EQ(ours.is_discarded(), library.is_discarded());
        if (!ours.is_discarded()) {
            // Comparing the written texts makes a difference in member order count, not just one
            // in the values.
            EXPECT_EQ(SaveJson::Write(ours), SaveJson::Write(library));
        }
    }
}

TEST(SaveJson, RefusesNestingBeyondTheBound) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Fixes the limit from both sides: kMaxDepth + 1 brackets still parse and one more is refused.
    // The 100000 levels below must be refused too, not followed down until the stack runs out.
    EXPECT_FALSE(SaveJson::Parse(nested(SaveJson::kMaxDepth + 1)).is_discarded());
    EXPECT_TRUE(SaveJson::Parse(nested(SaveJson::kMaxDepth + 2)).is_discarded());
    EXPECT_TRUE(SaveJson::Parse("{\"a\":" + nested(100000) + "}").is_discarded());
}

} // namespace
