#include "shell/SaveJson.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    const char* name;
    std::string in;
    std::string out;
};

TEST(SaveJson, EscapesExactlyTheSaveFileSet) {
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
    v.push_back({{"zeta", nullptr}, {"alpha", 2}});
    EXPECT_EQ(SaveJson::Write(v), R"([{"ID":"1_3","IsComplete":false},{"zeta":null,"alpha":2}])");
    EXPECT_EQ(SaveJson::Write(SaveJson::Json::array()), "[]");
}

TEST(SaveJson, FindsMembersExactlyFirstThenWithoutCase) {
    SaveJson::Json doc = SaveJson::Parse(R"({"DATA":1,"data":2,"Other":3})");
    ASSERT_NE(SaveJson::FindMember(doc, "data"), nullptr);
    EXPECT_EQ(*SaveJson::FindMember(doc, "data"), 2);
    ASSERT_NE(SaveJson::FindMember(doc, "other"), nullptr);
    EXPECT_EQ(*SaveJson::FindMember(doc, "other"), 3);
    EXPECT_EQ(SaveJson::FindMember(doc, "missing"), nullptr);
    EXPECT_EQ(SaveJson::FindMember(SaveJson::Json::array(), "data"), nullptr);
    EXPECT_TRUE(SaveJson::Parse("{not json").is_discarded());
}

} // namespace
