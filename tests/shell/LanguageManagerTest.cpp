// Interface texts: which language the start-up picks, the lookups and their fallbacks, and the text
// components that show them.
#include "shell/LanguageManager.h"

#include "ShellDataSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "shell/GameDataManager.h"
#include "shell/SetTextId.h"
#include "shell/TemplateData.h"

namespace {

using shelltest::BundleFile;

// Row Z has simplified Chinese alone and ESC English alone, which is what the fallback tests need.
// In the raw string the two backslashes are JSON's escape for one, so the loaded ESC text holds
// the six characters of an escape sequence, not the wide space itself.
const char* const kTexts = R"({"languageText": [
    {"ID": "T", "Ch": "中文", "En": "English", "Ja": "日本語", "Ch_TW": "繁體"},
    {"ID": "Z", "Ch": "只有中文"},
    {"ID": "ESC", "En": "Two\\u3000words"}
]})";

class LanguageTest : public shelltest::ShellDataTest {
protected:
    LanguageTest() : ShellDataTest({BundleFile{"vk_gamedatas/LanguageText.json", kTexts}}) {}
    // The bundles are loaded by the base class before the save store starts; Init of the language
    // manager is left to each test, since the device and the stored settings have to be in place
    // first.
    void SetUp() override {
        ShellDataTest::SetUp();
        StartSaves();
    }
    // The save store without the other start-up steps, which would look for tables this fixture lacks.
    static void StartSaves() {
        GameDataHooks::Reset();
        GameDataManager::Init();
    }
    // Lets one test play several starts on the same save store, by dropping a setting that an
    // earlier start left there.
    static void Forget(const std::string& key) { GameDataManager::SettingData()->RemoveData(key, true); }
};

TEST_F(LanguageTest, TheStartUpFollowsTheDeviceUntilThePlayerChooses) {
    struct Case {
        const char* device;
        const char* stored; // nullptr: nothing stored
        // Tells how the stored id gets in: true goes through SetLanguage, as a player's pick does,
        // and needs a stored number; false writes the bare setting.
        bool chosen;
        int language;
        const char* text;
    };
    // The chosen flag is what separates otherwise equal rows: device "en" with "1" stored gives 2
    // when nobody chose it, but stays 1 when the player did.
    const Case cases[] = {
        {"ja", nullptr, false, 3, "日本語"}, // first start on a Japanese device
        {"en", "1", false, 2, "English"},    // simplified Chinese was only the default
        {"zh-Hans", "4", false, 4, "繁體"},  // any other stored id stays
        {"zh", nullptr, false, 1, "中文"},
        {"zh-Hant", nullptr, false, 4, "繁體"},
        {"fr", nullptr, false, 2, "English"},
        {"ja", "2", false, 2, "English"},
        // The player's own choice stays whatever the device speaks, simplified Chinese included.
        {"en", "1", true, 1, "中文"},
        {"ja", "1", true, 1, "中文"},
        {"zh-Hant", "1", true, 1, "中文"},
        {"zh-Hans", "2", true, 2, "English"},
        {"fr", "3", true, 3, "日本語"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " over " + (c.stored ? c.stored : "nothing"));
        // The rows share one save store. Without this, the 4 stored by the third row would still
        // be there for "zh" with nothing stored, and that row would keep 4 instead of taking 1
        // from the device.
        Forget("Language");
        Forget("LanguageChosen");
        if (c.chosen) {
            GameDataManager::SetLanguage(std::stoi(c.stored));
        } else if (c.stored) {
            GameDataManager::SaveSetting("Language", c.stored);
        }
        // Has to come before Init, which weighs the device language against the stored one.
        engine::Application::SetSystemLanguage(c.device);
        LanguageManager::Instance()->Init();
        EXPECT_EQ(GameDataManager::Language(), c.language);
        EXPECT_EQ(LanguageManager::GetText("T"), c.text);
    }
}

TEST_F(LanguageTest, AChosenLanguageSurvivesARestartOnAnotherDevice) {
    engine::Application::SetSystemLanguage("zh-Hans");
    LanguageManager::Instance()->Init();
    ASSERT_EQ(GameDataManager::Language(), 1); // taken from the device, not chosen

    h.Restart(); // the same saves, an English device
    // A restart needs the steps of SetUp again and in the same order: bundles, then saves, then
    // the Init that reads the table from them.
    shelltest::LoadFixedBundles(h);
    StartSaves();
    LanguageManager::Instance()->Init();
    // Had the first start recorded its 1 as a choice, this would still be 1; a language taken from
    // the device has to give way to the new device.
    EXPECT_EQ(GameDataManager::Language(), 2);

    GameDataManager::SetLanguage(1); // now the player picks simplified Chinese
    h.Restart();
    shelltest::LoadFixedBundles(h);
    StartSaves();
    LanguageManager::Instance()->Init();
    EXPECT_EQ(GameDataManager::Language(), 1);
    EXPECT_EQ(LanguageManager::GetText("T"), "中文");
}

TEST_F(LanguageTest, MissingTextsFallBackToEnglishThenToTheId) {
    LanguageManager::Instance()->Init();
    // Z has neither a Japanese nor an English cell, so the lookup runs through both steps of the
    // fallback and ends at the id.
    GameDataManager::SetLanguage(3);
    h.Log().Clear();
    EXPECT_EQ(LanguageManager::GetText("Z"), "Z") << "no Japanese and no English: the id";
    GameDataManager::SetLanguage(1);
    EXPECT_EQ(LanguageManager::GetText("Z"), "只有中文");
    // No column belongs to 7, and the lookup treats that like an empty cell: T has English, so
    // English is shown.
    GameDataManager::SetLanguage(7);
    EXPECT_EQ(LanguageManager::GetText("T"), "English");
    EXPECT_TRUE(h.Log().Lines(engine::LogLevel::Error).empty()) << "an empty cell is not an error";

    // An id without a row also comes back as its own text, but unlike an empty cell it is logged,
    // once for this one lookup.
    EXPECT_EQ(LanguageManager::GetText("Nope"), "Nope");
    EXPECT_EQ(h.Log().Count("没找到对应的多语言数据 ID:Nope"), 1);

    LanguageManager::Instance()->Reset(); // as after a table that did not load
    h.Log().Clear();
    EXPECT_EQ(LanguageManager::GetText("T"), "T");
    EXPECT_TRUE(h.Log().Lines(engine::LogLevel::Error).empty());
}

TEST_F(LanguageTest, TextComponentsShowTheirIdAndRefreshOnASwitch) {
    GameDataManager::SetLanguage(2);
    LanguageManager::Instance()->Init();
    engine::GameObject* root = engine::GameObject::Create("Root", nullptr, true);
    // The object is made inactive before it gets its components, because enabling applies the text
    // and the id is assigned only after the setter has been added.
    auto label = [&](const std::string& name, const std::string& textId, bool escape) {
        engine::GameObject* go = engine::GameObject::Create(name, root, true);
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        text->SetText("from the editor");
        SetTextId* setter = escape ? go->AddComponent<SetTextIdEscape>() : go->AddComponent<SetTextId>();
        setter->textId = textId;
        return go;
    };
    engine::GameObject* plain = label("Plain", "T", false);
    engine::GameObject* none = label("None", "", false);
    engine::GameObject* raw = label("Raw", "ESC", false);
    engine::GameObject* escaped = label("Escaped", "ESC", true);
    engine::GameObject* hidden = label("Hidden", "T", false);
    // Hidden is left out on purpose: it stays inactive, so it keeps the editor's text until
    // RefreshTexts reaches it.
    for (engine::GameObject* go : {plain, none, raw, escaped}) {
        go->SetActive(true); // enabling applies the text
    }
    auto shown = [](engine::GameObject* go) { return go->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(shown(plain), "English");
    EXPECT_EQ(shown(none), "from the editor");
    // The plain setter shows the six characters as they stand in the table; the escaping one below
    // turns them into the single character U+3000.
    EXPECT_EQ(shown(raw), "Two\\u3000words");
    EXPECT_EQ(shown(escaped), "Two\u3000words");
    EXPECT_EQ(shown(hidden), "from the editor");

    GameDataManager::SetLanguage(1);
    EXPECT_EQ(shown(plain), "English") << "nothing changes until the screens are refreshed";
    LanguageManager::RefreshTexts(*root);
    EXPECT_EQ(shown(plain), "中文");
    EXPECT_EQ(shown(hidden), "中文") << "inactive texts are refreshed too";
    // An empty id means the component leaves the text alone, on a refresh as well as on enabling.
    EXPECT_EQ(shown(none), "from the editor");
}

// Built on the data fixture directly, since it needs a table of its own with the id 535 twice.
class RepeatedTextIdTest : public shelltest::ShellDataTest {
protected:
    RepeatedTextIdTest()
        : ShellDataTest(
              {BundleFile{"vk_gamedatas/LanguageText.json",
                          R"({"languageText": [{"ID": "535", "En": "a"}, {"ID": "535", "En": "b"}]})"}}) {}
};

TEST_F(RepeatedTextIdTest, StopsTheStartUpAndLeavesTheIdsAsTexts) {
    GameDataHooks::Reset();
    GameDataManager::Init();
    LanguageManager::Instance()->Init();
    EXPECT_TRUE(GameDataHooks::IsStartUpStopped());
    EXPECT_EQ(GameDataHooks::StartUpStopReason(),
              "table \"LanguageText\" holds the id \"535\" more than once");
    EXPECT_TRUE(h.Log().Contains("------>多语言表有相同的ID: 535"));
    // Neither "a" nor "b" may win: with the table refused, the lookup has nothing to read and
    // gives back the id.
    EXPECT_EQ(LanguageManager::GetText("535"), "535");
}

} // namespace
