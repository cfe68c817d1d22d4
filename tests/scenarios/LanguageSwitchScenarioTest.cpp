// The player switches the language in a running game: the root canvas puts every interface text in the
// new language, the hidden ones too, and the choice holds at the next start on the same device.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SetTextId.h"
#include "ui/UIRoot.h"

#include <gtest/gtest.h>

namespace {

engine::testing::HarnessOptions OnShippedContent() {
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    o.language = "en";
    return o;
}

// A label under the root canvas that shows a text id.
engine::Text* Label(engine::GameObject* parent, const std::string& textId) {
    engine::GameObject* go = engine::GameObject::Create("Label" + textId, parent, true);
    auto* text = go->AddComponent<engine::Text>();
    auto* setter = go->AddComponent<SetTextId>();
    setter->textId = textId;
    setter->RestText();
    return text;
}

// The two columns of a shipped text (copied: a restart loads the table anew).
std::pair<std::string, std::string> EnglishAndChinese(const std::string& id) {
    const LanguageInfo* row = LanguageManager::Instance()->Data()->GetLanguageInfoById(id);
    return row ? std::pair{row->En, row->Ch} : std::pair<std::string, std::string>{};
}

TEST(LanguageSwitchScenario, TheRootCanvasRefreshesEveryTextAndTheChoiceHolds) {
    auto h = std::make_unique<engine::testing::Harness>(OnShippedContent());
    GameManager::CreateGame();
    h->StepSeconds(1);
    ASSERT_TRUE(UIRoot::Instance);
    ASSERT_EQ(GameDataManager::Language(), 2) << "an English device starts in English";
    const auto [en535, ch535] = EnglishAndChinese("535");
    const auto [en217, ch217] = EnglishAndChinese("217");
    ASSERT_FALSE(en535.empty() || ch535.empty() || ch217.empty());
    ASSERT_NE(en535, ch535);

    engine::GameObject* region = &UIRoot::Instance->m_RegionResolutionTran->gameObject();
    engine::Text* shown = Label(region, "535");
    engine::GameObject* panel = engine::GameObject::Create("ClosedPanel", region, true);
    engine::Text* hidden = Label(panel, "217");
    panel->SetActive(false);
    EXPECT_EQ(shown->GetText(), en535);
    EXPECT_EQ(hidden->GetText(), en217);

    GameDataManager::SetLanguage(1); // what the settings window does
    UIRoot::Instance->RefreshLanguage();
    EXPECT_EQ(shown->GetText(), ch535);
    EXPECT_EQ(hidden->GetText(), ch217) << "a closed panel shows the new language when it opens";

    h->Restart(); // the same saves on the same English device
    GameManager::CreateGame();
    h->StepSeconds(1);
    EXPECT_EQ(GameDataManager::Language(), 1) << "the player's choice, not the device's language";
    EXPECT_EQ(LanguageManager::GetText("535"), ch535);
}

} // namespace
