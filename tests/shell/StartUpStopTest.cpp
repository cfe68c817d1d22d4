// The real start-up on the shipped content with one table holding an id twice: the game must not run on
// half its data. It stops before the next step, names the table and the id, and asks to quit.
#include "ShellDataSupport.h"
#include "engine/platform/Application.h"
#include "shell/GameManager.h"
#include "ui/WindowManager.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using shelltest::BundleFile;

// Every source file of the shipped bundles; `table` (a file of vk_gamedatas) gets its first row twice.
std::vector<BundleFile> ShippedWithRepeatedRow(const std::string& table, const std::string& rows) {
    const fs::path root = VK_SOURCE_DIR "/assets/bundles";
    std::vector<BundleFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        BundleFile file{fs::relative(entry.path(), root).generic_string(),
                        engine::Files::ReadAllBytes(entry.path().string()).value_or("")};
        if (!table.empty() && file.path == "vk_gamedatas/" + table + ".json") {
            nlohmann::ordered_json doc = nlohmann::ordered_json::parse(file.content);
            doc[rows].push_back(doc[rows].at(0));
            file.content = doc.dump(1);
        }
        files.push_back(std::move(file));
    }
    return files;
}

TEST(StartUpStop, ARepeatedIdInAShippedTableStopsTheGameNamingTableAndId) {
    struct Case {
        const char* table; // empty: the shipped content as it is
        const char* rows;
        const char* reason;
        bool rootCanvasMade; // the language table loads only after the root canvas
    };
    const Case cases[] = {
        {"", "", "", true},
        {"BagItem", "bagItem", "table \"BagItem\" holds the id \"C0手术室_钥匙\" more than once", false},
        {"ChatData", "chatData", "table \"ChatData\" holds the id \"D0_025\" more than once", false},
        {"LanguageText", "languageText", "table \"LanguageText\" holds the id \"535\" more than once", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.table ? c.table : "shipped content");
        shelltest::InlineBundles built(ShippedWithRepeatedRow(c.table, c.rows));
        ASSERT_TRUE(built.Ok()) << built.Output();
        engine::testing::HarnessOptions options = shelltest::OnAssets(built.AssetsDir());
        options.resourcesDir = VK_SOURCE_DIR "/assets/resources";
        engine::testing::Harness h(options);
        GameManager::CreateGame();
        h.StepSeconds(1.5);

        const bool stopped = *c.reason != '\0';
        EXPECT_EQ(GameDataHooks::StartUpStopReason(), c.reason);
        EXPECT_EQ(engine::Application::QuitRequested(), stopped);
        EXPECT_EQ(h.Log().Contains(std::string("the game cannot start: ") + c.reason), stopped);
        EXPECT_EQ(h.Find("GameManager/UIRoot(Clone)") != nullptr, c.rootCanvasMade);
        EXPECT_EQ(WindowManager::Exists(), c.rootCanvasMade);
        EXPECT_EQ(h.Find("GameManager/UIRoot(Clone)/Region/WindowTop/LogoTransition(Clone)") != nullptr,
                  !stopped)
            << "no step after the stop runs";
    }
}

// The player who starts the program learns why it ended at once.
TEST(StartUpStop, TheProgramEndsWithTheReason) {
    shelltest::InlineBundles built(ShippedWithRepeatedRow("LanguageText", "languageText"));
    ASSERT_TRUE(built.Ok()) << built.Output();
    std::string data = (fs::temp_directory_path() / "vellmark-stop-XXXXXX").string();
    ASSERT_NE(mkdtemp(data.data()), nullptr);
    std::string output;
    const int rc = engine::testing::RunProgram({VK_BUILD_DIR "/vellmark", "--headless", "--frames", "600",
                                                "--assets", built.AssetsDir(), "--data-dir", data},
                                               output);
    EXPECT_EQ(rc, 1) << output;
    EXPECT_NE(output.find("vellmark: the game cannot start: table \"LanguageText\" holds the id \"535\" more "
                          "than once"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("stopped after 600 frames"), std::string::npos)
        << "it quit when the start-up stopped";
    // Under the sanitizers the program reports what it did not free; a stop half-way must free it all.
    EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;
    std::error_code ec;
    fs::remove_all(data, ec);
}

} // namespace
