// The content check of the puzzles: every lock the game ships, and every fixture chapters copy, can be
// solved and saved (an operation name, an opening key without a ','), and the refusal dialogue that
// every press limit falls back on is there to play.
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "puzzles/LockBase.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PuzzleContent, EveryShippedLockAndFixtureCanBeSolvedAndSaved) {
    engine::testing::Harness h;
    int locks = 0;
    for (const char* root :
         {VK_SOURCE_DIR "/assets/bundles", VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string path = entry.path().string();
            if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
                path.find("/vk_gamedatas/") != std::string::npos ||
                path.find("/tables/") != std::string::npos) {
                continue;
            }
            const std::string text = engine::Files::ReadAllText(path).value_or("");
            if (text.find("Lock") == std::string::npos) {
                continue; // no lock type named in it
            }
            engine::GameObject* made = engine::Templates::InstantiateText(text, path);
            if (!made) {
                continue;
            }
            for (LockBase* lock : made->GetComponentsInChildren<LockBase>(true)) {
                ++locks;
                EXPECT_EQ(lock->ConfigFaults(), std::vector<std::string>()) << path;
            }
            engine::GameObject::Destroy(made);
        }
    }
    EXPECT_GE(locks, 2) << "the fixture locks were not found";
}

// The shipped dialogue `id`, checked to have every line it names; null when it is missing.
const Config_ChatData::ChatDataInfo* ShippedDialogue(const std::string& id) {
    const std::string dir = VK_SOURCE_DIR "/assets/bundles/vk_gamedatas/";
    static auto chats =
        Config_ChatData::FromText(engine::Files::ReadAllText(dir + "ChatData.json").value_or(""), "ChatData");
    static auto lines = Config_ChatTextData::FromText(
        engine::Files::ReadAllText(dir + "ChatTexts.json").value_or(""), "ChatTexts");
    const auto* chat = chats && lines ? chats->GetChatDataInfoById(id) : nullptr;
    if (chat) {
        EXPECT_FALSE(chat->ChatIDS.empty()) << id;
        for (const std::string& line : chat->ChatIDS) {
            EXPECT_NE(lines->GetChatTextById(line), nullptr) << line;
        }
    }
    return chat;
}

TEST(PuzzleContent, TheDefaultRefusalIsAShippedDialogueWithLines) {
    const auto* refusal = ShippedDialogue(TouchNumberRestriction().m_TouchFailChatId);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->NegotiateInSection, -1) << "a refusal is no part of a chapter's story count";
}

TEST(PuzzleContent, TheRemarkAfterTheFirstFlipIsAChapterOneDialogueWithLines) {
    const auto* remark = ShippedDialogue("D1_018");
    ASSERT_NE(remark, nullptr);
    EXPECT_EQ(remark->NegotiateInSection, 1);
}

} // namespace
