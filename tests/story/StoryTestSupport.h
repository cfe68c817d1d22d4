/*
 * Builds the bundle files that story tests run on and a fixture that starts the game's data layer
 * on them. A test hands its own tables to StoryTest, WithStoryTables adds an empty one for each
 * start-up table left out, and SetUp then runs the start-up and opens chapter 1. The file helpers
 * work in the harness's data folder, so a test can compare a save byte for byte or plant one
 * before it is read. OpenRootCanvas needs bundles that went through WithRootCanvas, as the
 * template is loaded from them.
 */
#pragma once
// The progress managers on bundles built from fixture tables: the save store's start-up runs their steps
// as the game's does, with a chapter save open.
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "sdk/Tools.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/ShellDataSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "shell/LanguageManager.h"
#include "ui/UIRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace storytest {

using shelltest::BundleFile;

// Every file of a shipped source bundle, for fixtures that need the real templates.
inline std::vector<BundleFile> ShippedBundle(const std::string& bundle) {
    std::vector<BundleFile> files;
    const std::filesystem::path root = std::filesystem::path(VK_SOURCE_DIR) / "assets/bundles" / bundle;
    // The directory walk has no fixed order, so callers must not depend on the order of the files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // The path is rebuilt below the bundle's name: assets/bundles/vk_prefabs/a/b.json
            // becomes vk_prefabs/a/b.json. A file that cannot be read goes in with empty contents
            // and is not reported here.
            files.push_back({bundle + "/" + std::filesystem::relative(entry.path(), root).string(),
                             engine::Files::ReadAllBytes(entry.path().string()).value_or("")});
        }
    }
    return files;
}

// Table("TipConfig", ...) gets the path vk_gamedatas/TipConfig.json. WithStoryTables compares this
// same path to tell whether a table was given, so the two must be built alike.
inline BundleFile Table(const std::string& name, const std::string& json) {
    return {"vk_gamedatas/" + name + ".json", json};
}

// The files with the shipped root canvas template and its pictures, for the banners.
inline std::vector<BundleFile> WithRootCanvas(std::vector<BundleFile> files) {
    for (const char* bundle : {"vk_prefabs", "vk_textures"}) {
        // The loop keeps the returned list alive until it ends, so its entries can be moved out
        // instead of copied.
        for (BundleFile& f : ShippedBundle(bundle)) {
            // The word is looked for in the whole path, so a folder with it in its name is left
            // out with everything below it.
            if (f.path.find("Placeholder") == std::string::npos) {
                files.push_back(std::move(f));
            }
        }
    }
    return files;
}

// The real root canvas (bundles from WithRootCanvas), with the texts loaded; null when it is missing.
inline UIRoot* OpenRootCanvas() {
    LanguageManager::Instance()->Init();
    engine::GameObject* obj = engine::AssetDatabase::Get().Instantiate("vk_prefabs:UIRoot");
    // A template without a UIRoot component gives null as well, and Init is then skipped.
    UIRoot* root = obj ? obj->GetComponent<UIRoot>() : nullptr;
    if (root) {
        root->Init();
    }
    return root;
}

// The fixture tables with an empty row list for every start-up table the test does not give.
inline std::vector<BundleFile> WithStoryTables(std::vector<BundleFile> files) {
    // Each pair holds a table's file name and the key of its row list. The two often differ in
    // their first letter, as in SkipConsume and skipConsume, so one cannot stand for the other.
    const std::pair<const char*, const char*> tables[] = {{"SkipConsume", "skipConsume"},
                                                          {"TipConfig", "tipConfig"},
                                                          {"Tipsword", "tipsword"},
                                                          {"NeedSkipTip", "needSkipTip"},
                                                          {"StatisticsMission", "statisticsMission"},
                                                          {"scheduleData", "scheduleData"},
                                                          {"MailData", "mailData"},
                                                          {"MailWord", "mailWord"},
                                                          {"phoneChat", "phoneChat"},
                                                          {"ClueData", "clueData"},
                                                          {"ClueWord", "clueWord"},
                                                          {"AchievementData", "achievementData"},
                                                          {"AchievementWord", "achievementWord"},
                                                          {"TransformationData", "transformationData"},
                                                          {"TransformationWord", "transformationWord"},
                                                          {"statisticsLevel", "statisticsLevel"},
                                                          {"BagItem", "bagItem"},
                                                          {"ChatData", "chatData"},
                                                          {"ChatTexts", "chatTexts"},
                                                          {"RoleData", "roleData"}};
    for (const auto& [name, rows] : tables) {
        const std::string path = std::string("vk_gamedatas/") + name + ".json";
        bool given = false;
        for (const BundleFile& f : files) {
            // The match is exact, and only the path counts. A table given with broken contents is
            // therefore kept as it is, which HintsOnABrokenTable relies on.
            given = given || f.path == path;
        }
        if (!given) {
            // For TipConfig this writes {"tipConfig": []}, a table that reads well and has no
            // rows.
            files.push_back({path, std::string("{\"") + rows + "\": []}"});
        }
    }
    return files;
}

// The base of the story tests. Tables are fixed when the fixture is constructed, while anything
// that start-up should find in the data folder has to be written before this SetUp runs.
class StoryTest : public shelltest::ShellDataTest {
protected:
    explicit StoryTest(std::vector<BundleFile> files) : ShellDataTest(WithStoryTables(std::move(files))) {}
    void SetUp() override {
        ShellDataTest::SetUp();
        // Cleared ahead of Init, so that whatever is recorded from the start-up onwards belongs to
        // this test.
        engine::Analytics::Clear();
        GameDataManager::Init();
        // A fatal failure in SetUp keeps the test body from running, so a stopped start-up is
        // reported once, with its reason, and not as a string of later failures.
        ASSERT_FALSE(GameDataHooks::IsStartUpStopped()) << GameDataHooks::StartUpStopReason();
        GameDataManager::GetMissionDatas(1);
    }
    [[nodiscard]] std::string PathOf(const std::string& name) const {
        return engine::Files::Join(h.DataDir(), name);
    }
    // A missing file and an empty one both read as an empty string; use Exists to tell them apart.
    [[nodiscard]] std::string Raw(const std::string& name) const {
        return engine::Files::ReadAllBytes(PathOf(name)).value_or("");
    }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        // The assertion leaves only this helper when it fails. The test is marked as failed, but
        // its next lines still run.
        ASSERT_TRUE(engine::Files::WriteAllBytes(PathOf(name), bytes));
    }
    [[nodiscard]] bool Exists(const std::string& name) const { return engine::Files::Exists(PathOf(name)); }
    // The warning lines that hold `fragment`.
    [[nodiscard]] std::vector<std::string> Warnings(const std::string& fragment) {
        std::vector<std::string> found;
        for (const std::string& line : h.Log().Lines(engine::LogLevel::Warning)) {
            if (line.find(fragment) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
    static void SaveGameKeys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            DataMgr::SaveDoGame(key);
        }
    }
};

} // namespace storytest
