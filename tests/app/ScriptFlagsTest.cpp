// The replay, record and monkey flags on the command line.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row's error text decides both checks: when it is empty the parse must return a value and leave
// error empty, otherwise it must return nothing and give exactly that text. An empty file name and
// a missing value are told apart by their messages.
TEST(ScriptFlags, OneScriptARunAndRecordingOnlyInTheWindow) {
    struct Case {
        std::vector<std::string> args;
        std::string error; // empty: accepted
    };
    const std::vector<Case> cases = {
        {{"--headless", "--replay", "a.replay", "--frames", "600"}, ""},
        {{"--record", "a.replay", "--lang", "zh-Hans"}, ""},
        {{"--monkey", "20000", "--seed", "7"}, ""},
        {{"--record", "a.replay", "--headless"}, "--record needs the window; drop --headless"},
        {{"--monkey", "10", "--replay", "a.replay"}, "--replay, --record and --monkey exclude each other"},
        {{"--replay", "a.replay", "--record", "b.replay"},
         "--replay, --record and --monkey exclude each other"},
        {{"--monkey", "-1"}, "--monkey needs a non-negative integer, got '-1'"},
        {{"--monkey", "many"}, "--monkey needs a non-negative integer, got 'many'"},
        {{"--frames", "2.5"}, "--frames needs a non-negative integer, got '2.5'"},
        {{"--record"}, "--record needs a value"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--replay", "", "--headless"}, "--replay needs a file name"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) {
            joined += a + " ";
        }
        // Names the row's arguments in any failure below, since the EXPECT checks let the loop go
        // on after a bad row.
        SCOPED_TRACE(joined);
        std::string error;
        auto cl = vellmark::ParseCommandLine(c.args, error);
        EXPECT_EQ(cl.has_value(), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The table proves acceptance only, so this parse checks the stored values: the count arrives
    // as a number and the replay name that was not given stays empty.
    auto cl = vellmark::ParseCommandLine({"--monkey", "20000", "--seed", "3"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->monkey, 20000);
    EXPECT_TRUE(cl->replay.empty());
}

} // namespace

// The developer tools are off unless asked for (a shipped build has no other way to them).
TEST(ScriptFlags, DeveloperToolsOnlyWhenAskedFor) {
    std::string error;
    // Another flag is present here, so devTools has to come from its own argument and not from
    // merely having arguments.
    auto plain = vellmark::ParseCommandLine({"--headless"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->devTools);
    auto dev = vellmark::ParseCommandLine({"--headless", "--dev-tools"}, error);
    ASSERT_TRUE(dev) << error;
    EXPECT_TRUE(dev->devTools);
}
