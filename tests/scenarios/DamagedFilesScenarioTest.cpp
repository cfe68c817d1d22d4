// The real start-up, headless, on the built bundles, with one of the player's files damaged or
// unreadable: the game still reaches the hub, nothing else the player has is touched, and a file the
// game cannot keep aside is never written over.
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "sdk/Tools.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "ui/UIRoot.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Compared in full with the top text of the root canvas, so a change to the game's wording has to
// be made here as well.
constexpr const char* kNotice = "Saving isn't possible right now: your save files are left untouched, but "
                                "progress from this session won't be kept after you quit.";

// The conditions run left to right, so the window is asked for only when the manager exists and
// holds it. A start that stopped short of the hub gives false, which PlayOnce reports as a
// failure.
bool HubOpen() {
    return WindowManager::Exists() && WindowManager::Instance()->HasWindow(WindowName::Window_Clinic) &&
           WindowManager::Instance()->GetWindowBase(WindowName::Window_Clinic)->IsOpen;
}

// Every file of the data folder with its bytes ("<folder>" for a folder, "<unreadable>" when it cannot
// be read).
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // Keys are relative to the folder and use forward slashes, so a file at the top has the
        // same key as Case::file, and a folder put in place of the preferences gives "prefs.json"
        // and "prefs.json/inside".
        const std::string rel = fs::relative(entry.path(), dir).generic_string();
        out[rel] = entry.is_directory()
                       ? std::string("<folder>")
                       : engine::Files::ReadAllBytes(entry.path().string()).value_or("<unreadable>");
    }
    return out;
}

// Puts the UTF-8 byte order mark before the Base64 text of the JSON, so that in the nested-array
// case the damage lies in the JSON and not in its wrapping.
std::string SaveBytes(const std::string& json) {
    return "\xEF\xBB\xBF" + Z_SDK::Tools::Base64Encode(json);
}

struct TempDir {
    TempDir() : path((fs::temp_directory_path() / "vellmark-damaged-XXXXXX").string()) {
        // mkdtemp writes the chosen name over the six X characters in place, so path has to own a
        // writable buffer of the final length.
        EXPECT_NE(mkdtemp(path.data()), nullptr);
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // process from inside a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// One run of the game on the folder: to the hub, then quit.
void PlayOnce(const std::string& dataDir, const std::function<void(engine::testing::Harness&)>& check = {}) {
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    o.dataDir = dataDir;
    // The harness is local, so its run is over when PlayOnce returns and the caller can take a
    // Snapshot. The check is called before that, while the windows and the log can still be read.
    engine::testing::Harness h(o);
    GameManager::CreateGame();
    h.StepSeconds(6);
    EXPECT_TRUE(HubOpen()) << "the game starts";
    if (check) {
        check(h);
    }
}

// Each case plays twice on one folder: the first run creates the files, then one is damaged, then
// the second run has to reach the hub. Snapshots around the second run are compared both ways, to
// find files that were lost or changed and files that were added.
TEST(DamagedFilesScenario, TheGameStartsAndTouchesNothingElseOfThePlayers) {
    // The brackets balance, so this is well-formed JSON and its depth is the unusual thing about
    // it.
    const std::string deep =
        R"({"data":)" + std::string(100000, '[') + std::string(100000, ']') + "}"; // 100,000 nested arrays
    // The inner folder keeps the new one from being empty, so a plain remove of the path fails.
    auto folderInstead = [](const std::string& path) {
        fs::remove(path);
        fs::create_directories(path + "/inside");
    };
    struct Case {
        const char* what;
        std::string file;
        std::function<void(const std::string& path)> damage;
        bool held; // it could not be kept aside: never written over, and the player is told
        // Set where the damage is a file mode alone, which does not stop root; the case is then
        // skipped for root.
        bool rootCanRead;
    };
    const Case cases[] = {
        {"a game save nesting 100,000 arrays", "Vellmark_Game",
         [&](const std::string& path) { ASSERT_TRUE(engine::Files::WriteAllBytes(path, SaveBytes(deep))); },
         false, false},
        {"a folder in place of the setting file", "Vellmark_Setting", folderInstead, true, false},
        {"a folder in place of the preferences", "prefs.json", folderInstead, true, false},
        {"an unreadable game save", "Vellmark_Game",
         [](const std::string& path) { fs::permissions(path, fs::perms::none); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootCanRead && ::geteuid() == 0) {
            continue; // root reads any file whatever its mode
        }
        // A new folder for each case, so one case's damage cannot reach the next.
        TempDir data;
        // A first run leaves the files a player has.
        PlayOnce(data.path, [](engine::testing::Harness&) { GameDataManager::SaveGame("NoviceGuide", "1"); });
        const std::string path = engine::Files::Join(data.path, c.file);
        // Without this file from the first run there would be nothing to damage, and the case
        // would prove nothing.
        ASSERT_TRUE(engine::Files::Exists(path)) << ::testing::PrintToString(Snapshot(data.path));
        // Read before the damage, because afterwards the bytes may be overwritten or closed to
        // reading.
        const std::string original = engine::Files::ReadAllBytes(path).value_or("");
        c.damage(path);
        // Taken after the damage, so that the damage itself does not count as a change made by the
        // game.
        const std::map<std::string, std::string> before = Snapshot(data.path);

        PlayOnce(data.path, [&](engine::testing::Harness& h) {
            EXPECT_TRUE(h.Log().Contains(c.file)) << "the log names the file";
            ASSERT_NE(UIRoot::Instance.Get(), nullptr);
            auto* top = UIRoot::Instance->m_TopText.Get();
            // Compares two truth values, so the notice must be visible when the file is held and
            // must not be when it isn't. A missing, hidden or different text counts as no notice.
            EXPECT_EQ(top != nullptr && top->GetText() == kNotice &&
                          top->GetGameObject()->ActiveInHierarchy(),
                      c.held);
        });

        if (fs::is_regular_file(path)) {
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        }
        const std::map<std::string, std::string> after = Snapshot(data.path);
        for (const auto& [name, bytes] : before) {
            SCOPED_TRACE(name);
            if (name == c.file && !c.held) {
                continue; // kept aside, then written afresh
            }
            ASSERT_TRUE(after.count(name));
            EXPECT_EQ(after.at(name) == bytes, true) << "byte for byte as it was";
        }
        for (const auto& [name, bytes] : after) {
            if (!before.count(name)) {
                EXPECT_EQ(name, c.file + ".damaged") << "the only new file is the copy kept aside";
                // The copy must hold what the second run found: for the nested save that is the
                // damaged bytes, not the ones the first run wrote.
                EXPECT_EQ(bytes, c.file == "Vellmark_Game" ? SaveBytes(deep) : original);
            }
        }
        if (c.held && c.rootCanRead) {
            EXPECT_EQ(engine::Files::ReadAllBytes(path).value_or(""), original);
        }
    }
}

// The program itself, as a player starts it: every case ends with the exit code and the reason it gives.
TEST(DamagedFilesScenario, TheProgramSaysWhatIsWrongAndEndsWithTheRightCode) {
    TempDir scratch;
    const std::string assets = scratch.path + "/assets";
    // Works on a copy, so the built assets that other tests load stay whole while one bundle in
    // the copy is overwritten.
    fs::copy(VK_BUILD_ASSETS, assets, fs::copy_options::recursive);
    ASSERT_TRUE(
        engine::Files::WriteAllBytes(assets + "/Linux/vk_prefabs", "PK\x03\x04 not a bundle any more"));
    // A regular file cannot contain a folder, so "a-file/data" can never be created, even by root.
    ASSERT_TRUE(engine::Files::WriteAllBytes(scratch.path + "/a-file", "x"));
    const std::string prefsFolder = scratch.path + "/prefs-folder";
    fs::create_directories(prefsFolder + "/prefs.json/inside");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int code;
        std::string said;    // in the output
        std::string notSaid; // never in the output
    };
    // The expected codes are 2 for a bad argument, 1 for a failed start or screenshot, and 0 where
    // the game runs on despite a data folder or preferences it cannot use. On Linux, writing to
    // /dev/full fails as if the disk were full.
    const Case cases[] = {
        {"an empty data folder", {"--data-dir", ""}, 2, "--data-dir needs a folder", "starting"},
        {"a damaged windows bundle",
         {"--assets", assets, "--data-dir", scratch.path + "/d1"},
         1,
         "the game cannot start: the root canvas template",
         "stopped after 120 frames"},
        {"a wrong assets folder",
         {"--assets", scratch.path + "/nothing", "--data-dir", scratch.path + "/d2"},
         1,
         "the game cannot start: the root canvas template",
         "stopped after 120 frames"},
        {"a data folder that cannot be made",
         {"--data-dir", scratch.path + "/a-file/data"},
         0,
         "data folder " + scratch.path + "/a-file/data cannot be written",
         ""},
        {"a folder in place of the preferences",
         {"--data-dir", prefsFolder},
         0,
         "prefs.json cannot be read",
         ""},
        {"a screenshot to a full disk",
         {"--data-dir", scratch.path + "/d3", "--screenshot", "/dev/full"},
         1,
         "screenshot /dev/full: cannot write",
         "screenshot written"},
    };
    // The reasons are log lines: the program must write them (this process has read the setting already).
    const char* quiet = std::getenv("VK_LOG_QUIET");
    ::unsetenv("VK_LOG_QUIET");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's own arguments follow these shared ones. The 120 frames bound the run, so
        // "stopped after 120 frames" in the output would show that a start meant to fail had gone
        // through.
        std::vector<std::string> argv{
            VK_BUILD_DIR "/vellmark", "--headless", "--frames", "120", "--seed", "1"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string output;
        EXPECT_EQ(engine::testing::RunProgram(argv, output), c.code) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output; // under the sanitizers
        // Searching for an empty string succeeds at position 0, so without this guard the cases
        // with nothing to forbid would fail.
        if (!c.notSaid.empty()) {
            EXPECT_EQ(output.find(c.notSaid), std::string::npos) << output;
        }
    }
    if (quiet != nullptr) {
        ::setenv("VK_LOG_QUIET", quiet, 1);
    }
    // The program ran on this folder as its data folder and must not have replaced it with a
    // preferences file.
    EXPECT_TRUE(fs::is_directory(prefsFolder + "/prefs.json/inside"));
}

} // namespace
