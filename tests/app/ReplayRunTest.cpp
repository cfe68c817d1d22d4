// The shipped game run with --replay: how a script that does not hold up is reported.
#include "engine/testing/BundleFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Starts at -1, which is none of the exit codes the tests expect.
    int code = -1;
    std::string output;
};

// Gives each test an empty folder for the script and the save data, and runs the built game as a
// separate process, so exit code and output are judged as a user would see them.
class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vellmark-replay-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        unsetenv("VK_LOG_QUIET"); // the game's log lines are part of what a run is judged by
    }
    // Runs after failed assertions as well, so no folder is left behind.
    void TearDown() override { fs::remove_all(m_dir); }

    Outcome Play(const std::string& script, std::vector<std::string> extra = {}) {
        const std::string file = (m_dir / "play.replay").string();
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before the game is started to read it.
        std::ofstream(file, std::ios::binary) << script;
        std::vector<std::string> argv = {
            VK_BUILD_DIR "/vellmark", "--headless", "--replay", file, "--data-dir", Data()};
        // Extra arguments come after the fixed ones, so a test can add options without repeating
        // the usual command.
        argv.insert(argv.end(), extra.begin(), extra.end());
        Outcome r;
        r.code = engine::testing::RunProgram(argv, r.output);
        return r;
    }
    // Only names the folder and does not create it, so its existence after a run shows that the
    // game got far enough to make it.
    std::string Data() const { return (m_dir / "data").string(); }

    fs::path m_dir;
};

// The first start in English reaches the hub; the setting file then holds these values.
constexpr const char* kToHub =
    "lang en\n"
    "wait-for GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone) 10\n";

TEST_F(ReplayRun, AFailedCheckNamesItsLineAndWhatWasFoundAndExitsWithOne) {
    struct Case {
        const char* name;
        // Holds a std::string because most scripts are kToHub with more text appended, and two
        // plain literals in variables could not be joined with a plus.
        std::string script;
        std::vector<std::string> expected; // fragments of the failure line
    };
    const std::vector<Case> cases = {
        {"a save value that differs",
         std::string(kToHub) + "expect-save Vellmark_Setting LuckyCount 5\n# the next check is wrong\n"
                               "expect-save Vellmark_Setting LuckyCount 7\n",
         {"line 5: expect-save Vellmark_Setting LuckyCount 7", "expected '7', found '5'"}},
        {"a key that is not saved",
         std::string(kToHub) + "expect-save Vellmark_Setting NoSuchKey 1\n",
         {"line 3: expect-save Vellmark_Setting NoSuchKey 1", "no key NoSuchKey in Vellmark_Setting"}},
        {"a save file that does not exist",
         std::string(kToHub) + "expect-save Vellmark_Nothing Gold 1\n",
         {"line 3:", "no save file Vellmark_Nothing"}},
        {"a text that differs",
         "lang zh-Hans\nwait-for [NativePrivacy]/Panel/Title 5\nexpect-text [NativePrivacy]/Panel/Title "
         "Welcome\n",
         {"line 3: expect-text [NativePrivacy]/Panel/Title Welcome",
          "expected the text 'Welcome', found '欢迎使用我们的游戏'"}},
        {"an object that never comes",
         "lang en\nwait 1\nwait-for Nowhere/Thing 0.5\n",
         {"line 3: wait-for Nowhere/Thing 0.5", "not there after 0.5 s, found: no object at Nowhere/Thing"}},
        {"a tap on nothing",
         std::string(kToHub) + "tap GameManager/UIRoot(Clone)/NoButton\n",
         {"line 3: tap GameManager/UIRoot(Clone)/NoButton",
          "no object at GameManager/UIRoot(Clone)/NoButton"}},
        {"a text id nobody shows",
         std::string(kToHub) + "expect-active text:No_Such_Text\n",
         {"line 3:", "no active object shows the text id No_Such_Text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins without save data, because kToHub describes a first start and values
        // left by the previous case could change what is found.
        fs::remove_all(Data());
        const Outcome r = Play(c.script);
        EXPECT_EQ(r.code, 1) << r.output;
        // Fragments are searched separately, so the wording between them may change without
        // breaking the test.
        for (const std::string& fragment : c.expected) {
            EXPECT_NE(r.output.find(fragment), std::string::npos) << fragment << "\n" << r.output;
        }
    }
}

TEST_F(ReplayRun, ABadLineIsRefusedBeforeTheGameStarts) {
    // Only the third line is wrong, since tap lacks its target. The code is 2 here and 1 for a
    // failed check, so the two kinds of failure can be told apart.
    const Outcome r = Play("lang en\nwait 1\ntap\nwait 2\n");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("play.replay: line 3: missing a path or a point X,Y"), std::string::npos)
        << r.output;
    EXPECT_FALSE(fs::exists(Data())) << "the game must not have started";
}

TEST_F(ReplayRun, TheEndOfTheScriptEndsTheRunUnlessFramesAskForMore) {
    const std::string shot = (m_dir / "end.png").string();
    Outcome r = Play("lang en\nframes 30\n", {"--screenshot", shot});
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("stopped after 30 frames"), std::string::npos) << r.output;

    // The script ends after 30 frames, but the option asks for 90 and the run goes on to that
    // number.
    r = Play("lang en\nframes 30\n", {"--frames", "90"});
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("stopped after 90 frames"), std::string::npos) << r.output;

    // A quit step ends the run there, as a player closing the game would.
    r = Play("lang en\nframes 10\nquit\nframes 50\n");
    EXPECT_EQ(r.code, 0) << r.output;
    // Without the quit step the script would last 10 + 50 = 60 frames; stopping at 10 shows that
    // the steps after it are not played.
    EXPECT_NE(r.output.find("stopped after 10 frames"), std::string::npos) << r.output;
}

} // namespace
