// The player switches the language in a running game: the root canvas puts every interface text in the
// new language, the hidden ones too, and the choice holds at the next start on the same device. A first
// start on a device in each language shows the hub, the interface texts and the dialogue in that language.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "shell/Config_ChatTextData.h"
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

struct DeviceLanguage {
    const char* name;
    const char* device;                // the system language the platform reports
    int language;                      // the language id the first start stores
    std::string LanguageInfo::*column; // the column the player reads
};

class FirstStartOnADevice : public ::testing::TestWithParam<DeviceLanguage> {};

TEST_P(FirstStartOnADevice, ShowsTheHubTextsAndDialogueInItsLanguage) {
    const DeviceLanguage& p = GetParam();
    engine::testing::HarnessOptions o = OnShippedContent();
    o.language = p.device;
    auto h = std::make_unique<engine::testing::Harness>(o);
    GameManager::CreateGame();
    h->StepSeconds(5); // past the logo
    ASSERT_EQ(GameDataManager::Language(), p.language);
    const Config_LanguageData* texts = LanguageManager::Instance()->Data();
    ASSERT_NE(texts, nullptr);

    const LanguageInfo* title = texts->GetLanguageInfoById("Clinic_Title");
    ASSERT_NE(title, nullptr);
    const std::string& shown = title->*p.column;
    EXPECT_EQ(h->ReadText("GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)/Office/Title"), shown);
    EXPECT_TRUE(p.column == &LanguageInfo::En || shown != title->En) << "the hub title is not translated";

    for (const char* id : {"630", "SYS1074", "Role01_Name"}) {
        const LanguageInfo* row = texts->GetLanguageInfoById(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(LanguageManager::GetText(id), row->*p.column) << id;
    }
    const Config_ChatTextData::ChatText* line =
        GameDataManager::ConfigChatText()->GetChatTextById("D1_001_1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), line->*p.column);
    h.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FirstStartOnADevice,
    ::testing::Values(DeviceLanguage{"Japanese", "ja", 3, &LanguageInfo::Ja},
                      DeviceLanguage{"TraditionalChinese", "zh-Hant", 4, &LanguageInfo::Ch_TW},
                      DeviceLanguage{"SimplifiedChinese", "zh-Hans", 1, &LanguageInfo::Ch},
                      DeviceLanguage{"English", "en", 2, &LanguageInfo::En},
                      DeviceLanguage{"French", "fr", 2, &LanguageInfo::En}),
    [](const ::testing::TestParamInfo<DeviceLanguage>& param) { return std::string(param.param.name); });

} // namespace
