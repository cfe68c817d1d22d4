/*
 * Checks the helpers that turn objects into JSON text and back, and the log functions that go with
 * them. Writing gives an empty text on failure and reading gives an empty optional, with a log
 * line in place of an exception. A Build sets up a development or a release run, and a LogRecorder
 * created after it collects the lines the calls under test write. The _Engine functions are tried
 * with the Serialization wrappers for lists and maps.
 */
#include "sdk/JsonUtil.h"

#include "engine/core/Log.h"
#include "sdk/Log.h"
#include "sdk/SdkUtilFixture.h"
#include "sdk/Serialization.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A save-like record: defaults stand for members the text leaves out.
struct Record {
    int gold = 0;
    std::string name = "none";
    std::vector<int> keys;
    bool operator==(const Record&) const = default;
};

// Found by the JSON library through argument-dependent lookup. Its objects keep their keys sorted,
// so the text has gold, keys, name whatever the order here.
void to_json(nlohmann::json& j, const Record& r) {
    j = {{"gold", r.gold}, {"name", r.name}, {"keys", r.keys}};
}
// Reads member by member, so one that is missing or of the wrong kind leaves its default in place
// without losing the others.
void from_json(const nlohmann::json& j, Record& r) {
    JsonUtil::ReadMember(j, "gold", r.gold, "Record");
    JsonUtil::ReadMember(j, "name", r.name, "Record");
    JsonUtil::ReadMember(j, "keys", r.keys, "Record");
}

// A run of a development build ("BuildSet" holds 500) or of a release build (no "BuildSet").
struct Build {
    // The member run is constructed before this body, so the resource is written into a run that
    // already exists.
    explicit Build(bool development) {
        if (development) {
            run.WriteResource("BuildSet", "500");
        }
    }
    sdk_test::RunWithResources run;
};

TEST(JsonUtil, RoundTripIsCompactByDefault) {
    Record r{120, "诊所", {3, 1, 2}};
    std::string text = JsonUtil::ToJson(r, false, "Vellmark_Game");
    EXPECT_EQ(text, R"({"gold":120,"keys":[3,1,2],"name":"诊所"})");
    std::optional<Record> back = JsonUtil::FromJson<Record>(text, "Vellmark_Game");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);

    // The pretty form breaks lines and indents by two spaces, yet reads back to the same record.
    std::string pretty = JsonUtil::ToJson(r, true, "x");
    EXPECT_NE(pretty.find("\n  \"gold\": 120"), std::string::npos) << pretty;
    EXPECT_EQ(JsonUtil::FromJson<Record>(pretty), r);
}

TEST(JsonUtil, MissingAndMistypedMembersKeepTheirDefaults) {
    engine::LogRecorder log;
    // gold is a string where a number is needed, so it stays 0 and is logged; name is missing and
    // stays "none"; extra is ignored; keys is still read.
    std::optional<Record> r = JsonUtil::FromJson<Record>(R"({"gold":"lots","extra":1,"keys":[7]})", "f");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->gold, 0);
    EXPECT_EQ(r->name, "none");
    EXPECT_EQ(r->keys, std::vector<int>{7});
    EXPECT_EQ(log.Count("member \"gold\" of Record has the wrong kind"), 1);
}

TEST(JsonUtil, BadInputGivesNothingAndALogLine) {
    const struct {
        const char* what;
        const char* text;
        bool debug;
        const char* expectedLine; // nullptr: no line at all
    } cases[] = {
        {"empty text, development build", "", true, "--------JsonUtil.FormJson json string is NULL--------"},
        {"empty text, release build", "", false, nullptr},
        {"not JSON", "{\"gold\":", false, "Vellmark_Setting-----json字符串序列化为对象 异常-----"},
        {"JSON of the wrong shape", "[1,2]", false, "Vellmark_Setting-----json字符串序列化为对象 异常-----"},
        {"the literal null", "null", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up before the recorder, so that the entries counted below come from the FromJson
        // call.
        Build build(c.debug);
        engine::LogRecorder log;
        // Asking for strings is what makes "[1,2]" fail: it parses, but its numbers do not
        // convert, and it ends in the same log line as broken text.
        EXPECT_EQ(JsonUtil::FromJson<std::vector<std::string>>(c.text, "Vellmark_Setting"), std::nullopt);
        if (c.expectedLine) {
            ASSERT_EQ(log.Entries().size(), 1u);
            // Compares the beginning only, as more text may follow the fixed part of the line.
            EXPECT_EQ(log.Entries()[0].text.rfind(c.expectedLine, 0), 0u) << log.Entries()[0].text;
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST(JsonUtil, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    engine::LogRecorder log;
    // The bytes FF and FE cannot occur in UTF-8, so each turns into the replacement character EF
    // BF BD. The literal is split before the c because c is a hex digit and would otherwise be
    // taken into the escape.
    Record r{1,
             std::string("ab\xff\xfe"
                         "c"),
             {}};
    std::string text = JsonUtil::ToJson(r);
    EXPECT_EQ(text, "{\"gold\":1,\"keys\":[],\"name\":\"ab\xEF\xBF\xBD\xEF\xBF\xBD"
                    "c\"}");
    EXPECT_TRUE(log.UnexpectedErrors().empty());
    EXPECT_EQ(JsonUtil::FromJson<Record>(text)->name, "ab\xEF\xBF\xBD\xEF\xBF\xBD"
                                                      "c");
}

TEST(JsonUtil, NullObjectGivesTheEmptyText) {
    // The line about a null object is looked for in a development run.
    Build build(true);
    engine::LogRecorder log;
    const Record* none = nullptr;
    EXPECT_EQ(JsonUtil::ToJson(none, false, "f"), "");
    EXPECT_TRUE(log.Contains("--------JsonUtil.ToJson object is NULL--------"));
}

// A type whose conversion fails on purpose, to drive ToJson into its error path.
struct Throws {};
void to_json(nlohmann::json&, const Throws&) {
    throw std::runtime_error("cannot write");
}

TEST(JsonUtil, AWriteFailureIsLoggedNotThrown) {
    engine::LogRecorder log;
    // The exception ends inside ToJson: the caller sees an empty text, and the log line joins the
    // label in brackets with the exception's own message.
    EXPECT_EQ(JsonUtil::ToJson(Throws{}, false, "Vellmark_Game"), "");
    EXPECT_TRUE(log.Contains("[Vellmark_Game]-----对象转成json字符串 异常-----cannot write"));
}

TEST(JsonUtil, EnginePairWithTheWrappers) {
    Serialization<std::string, int> map(std::map<std::string, int>{{"a", 1}, {"b", 2}});
    std::string text = JsonUtil::ToJson_Engine(map);
    // A map is written as two parallel lists, so a key and its value belong together by position.
    EXPECT_EQ(text, R"({"keys":["a","b"],"values":[1,2]})");
    auto back = JsonUtil::FromJson_Engine<Serialization<std::string, int>>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ToDictionary(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

    // Three keys meet two values: x takes 7, y takes 8, and z has no partner.
    auto cut = JsonUtil::FromJson_Engine<Serialization<std::string, int>>(
        R"({"keys":["x","y","z"],"values":[7,8]})");
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->ToDictionary(), (std::map<std::string, int>{{"x", 7}, {"y", 8}}))
        << "surplus keys are dropped";

    engine::LogRecorder log;
    // With a repeated key the first pair wins, so k keeps 1, and the repetition is logged.
    auto twice =
        JsonUtil::FromJson_Engine<Serialization<std::string, int>>(R"({"keys":["k","k"],"values":[1,2]})");
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->ToDictionary(), (std::map<std::string, int>{{"k", 1}}));
    EXPECT_TRUE(log.Contains("repeats an earlier key"));

    Serialization<int> list(std::vector<int>{4, 5});
    EXPECT_EQ(JsonUtil::ToJson_Engine(list), R"({"target":[4,5]})");
    EXPECT_EQ(JsonUtil::FromJson_Engine<Serialization<int>>(R"({"target":[9]})")->ToList(),
              std::vector<int>{9});

    // Broken text gives an empty optional here too, the same outcome as with FromJson.
    EXPECT_EQ(JsonUtil::FromJson_Engine<Serialization<int>>("[1"), std::nullopt);
    EXPECT_TRUE(log.Contains("-----json字符串序列化为对象 异常-----"));
}

TEST(SdkLog, DevelopmentLevelsWriteOnlyInDevelopmentBuilds) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "development build" : "release build");
        Build build(debug);
        engine::LogRecorder log;
        Log::i("info line");
        Log::w("warning line");
        Log::e(42);
        Log::report(std::string("report line"));
        // Info lines appear in both builds; warnings, errors and reports depend on the development
        // setting.
        EXPECT_EQ(log.Lines(engine::LogLevel::Info), std::vector<std::string>{"info line"});
        EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), debug ? 1u : 0u);
        EXPECT_EQ(log.Lines(engine::LogLevel::Error),
                  debug ? (std::vector<std::string>{"42", "report line"}) : std::vector<std::string>{});
        // A worker gets the main thread's answer.
        std::thread worker([] { Log::w("from a worker"); });
        // The worker must have finished before its line is counted.
        worker.join();
        EXPECT_EQ(log.Count("from a worker"), debug ? 1 : 0);
    }
}

TEST(SdkLog, ValuesAreWrittenAsText) {
    EXPECT_EQ(Log::ToText(true), "True");
    EXPECT_EQ(Log::ToText(0.5f), "0.5");
    // The cast gives the null pointer a string type; a bare nullptr has a type of its own and
    // would not test the C string case.
    EXPECT_EQ(Log::ToText(static_cast<const char*>(nullptr)), "Null");
    EXPECT_EQ(Log::ToText(nlohmann::json{{"a", 1}}), R"({"a":1})");
}

} // namespace
