// The in-scene controls, the how-to-play window and the hint window as a player sees them, in each of the
// four languages, drawn headless on the built bundles over a scene picture: every label has its text,
// and no opaque box on screen is undrawn.
//
// With VK_SCREENSHOT_DIR set the screens are also written there as PNG (docs/screenshots comes from it).
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/render/Renderer.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Config_LanguageData.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "story/TipManager.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/WindowsTestKit.h"
#include "windows/Window_AlreadyBuyTip.h"
#include "windows/Window_Common.h"

#include "support/PlainBoxes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The real game hangs its root canvas under the game manager.
const std::string kCommon = "GameManager/" + windowstest::kCommon;
const std::string kGamesPlayed = "GameManager/" + windowstest::kGamesPlayed;
const std::string kTips = "GameManager/" + windowstest::kTips;

// The same id names the row that TableWithHowTo adds, is handed to ShowGamesArePlayed, and is
// looked up again by ExpectText, so all three have to agree or the how-to-play window has no text
// to show.
constexpr const char* kHowTo = "Screens_HowTo";

// One row per language: id goes to GameDataManager::SetLanguage, device is the system language the
// harness starts with, and file ends the screenshot's name and, without its hyphen, the test's
// name.
struct Language {
    int id;
    const char* device;
    const char* file;
};

// The chapter's picture bundle is built once per process, on first use, and shared by the four
// language runs. SetUp checks Ok() before asking for a file, so a failed build shows its own
// output rather than a missing picture later.
const engine::testing::BundleFixtures& Pictures() {
    static const engine::testing::BundleFixtures fx(VK_BUILD_DIR "/vkbundle", VK_SOURCE_DIR "/tests/fixtures/bundles",
                                                    {"vk_textureschapter7"});
    return fx;
}

// The shipped language table with one how-to-play text of a puzzle, as a chapter would add it.
std::unique_ptr<Config_LanguageData> TableWithHowTo() {
    // The table is read from the source tree rather than from a built bundle, so the labels are
    // compared with the texts as they are written there.
    std::ifstream in(VK_SOURCE_DIR "/assets/bundles/vk_gamedatas/LanguageText.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json table = nlohmann::json::parse(text.str());
    // The new row carries all four language columns, because the test runs once per language and
    // each run expects its own text under this id.
    table["languageText"].push_back(
        {{"ID", kHowTo},
         {"Ch", "转动三个转盘，让图案与墙上的画一致，然后拉下把手。转错了可以随时重置。"},
         {"En", "Turn the three dials until the symbols match the painting on the wall, then pull the handle. "
                "You can reset the dials at any time."},
         {"Ja", "三つのダイヤルを回して、壁の絵と同じ模様にそろえたら、取っ手を引こう。いつでもリセットできる。"},
         {"Ch_TW", "轉動三個轉盤，讓圖案與牆上的畫一致，然後拉下把手。轉錯了可以隨時重置。"}});
    return Config_LanguageData::FromText(table.dump(), "LanguageText");
}

// Three hints priced 2, 3 and 0. The test buys the first, pages on to the second, and then finds
// the third, free one offered on the Next button, so the order and the zero both matter to the
// checks below.
constexpr const char* kTable = R"({"tipConfig": [
  {"ID": "7_1", "PicName": "hint_c7_drawer", "UseGold": 2, "Condition": "C7_DrawerSeen", "InScene": ""},
  {"ID": "7_2", "PicName": "hint_c7_safe", "UseGold": 3, "Condition": "C7_SafeOpen", "InScene": ""},
  {"ID": "7_3", "PicName": "hint_c7_box", "UseGold": 0, "Condition": "C7_BoxOpen", "InScene": ""}
]})";
// The rows use the same ids as kTable. GetTipWord looks the words up by that id, so a hint added
// there needs its words here too.
constexpr const char* kWords = R"({"tipsword": [
  {"ID": "7_1", "Ch": "先拉开书桌的抽屉，里面有一把小钥匙。", "En": "Pull out the desk drawer first: a small key lies inside.", "Ja": "まず机の引き出しを開けよう。中に小さな鍵がある。", "Ch_TW": "先拉開書桌的抽屜，裡面有一把小鑰匙。"},
  {"ID": "7_2", "Ch": "把保险箱的转盘向右转到底。", "En": "Turn the safe's dial all the way to the right.", "Ja": "金庫のダイヤルを右いっぱいまで回そう。", "Ch_TW": "把保險箱的轉盤向右轉到底。"},
  {"ID": "7_3", "Ch": "用钥匙打开地上的箱子。", "En": "Open the box on the floor with the key.", "Ja": "床の箱を鍵で開けよう。", "Ch_TW": "用鑰匙打開地上的箱子。"}
]})";

using testsupport::PlainBoxes;

// Each run starts the whole game in one language, puts the chapter's picture under the controls
// and leaves the windows to the test body. Shot and ExpectText are the two checks the body repeats
// for each window.
class SceneControlScreens : public ::testing::TestWithParam<Language> {
protected:
    // The order matters here: the harness must exist before the game is created, the game needs
    // time to bring up UIRoot, and the language and its table are set before the windows under
    // test are opened, so that they open with the right texts.
    void SetUp() override {
        ASSERT_TRUE(Pictures().Ok()) << Pictures().Output();
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
        o.language = GetParam().device;
        h = std::make_unique<engine::testing::Harness>(o);
        GameManager::CreateGame();
        h->StepSeconds(0.5);
        // Dialogs that came up in the first half second are answered with button 1, so that
        // start-up can run on during the six seconds that follow.
        for (const auto& d : engine::NativeDialogs::Get().Open()) {
            engine::NativeDialogs::Get().Press(d.id, 1);
        }
        h->StepSeconds(6);
        ASSERT_TRUE(UIRoot::Instance);
        // The device language only steers the start. Setting the id here fixes the language for
        // the run whatever start-up chose from the device name.
        GameDataManager::SetLanguage(GetParam().id);
        // The whole table is replaced, not just one row, so the windows and ExpectText both read
        // from the copy that holds the how-to-play text.
        LanguageManager::Instance()->m_Data = TableWithHowTo();
        windowstest::ConnectWindows(confirm);
        // The bundle is held in a member so that it stays loaded for the whole test. As the last
        // member declared it is let go first, before the harness.
        m_pictures = engine::AssetBundle::LoadFromFile(Pictures().BundleFile("vk_textureschapter7"));

        // The chapter scene under the controls: the office picture in the mission layer.
        WindowManager::Instance()->CloseWindow(WindowName::Window_Clinic);
        // The picture's object is a child of the mission panel, so it takes the place where a
        // chapter's scene would be, under the controls.
        engine::GameObject* scene =
            engine::GameObject::Create("Scene", UIRoot::Instance->m_MissionPanel->GetGameObject(), true);
        scene->rectTransform()->SetSizeDelta({1136, 640});
        auto* picture = scene->AddComponent<engine::Image>();
        // The cast gives null when the resolved asset is missing or is not a sprite, and the
        // assertion below then stops the run instead of drawing an empty background.
        picture->SetSprite(std::dynamic_pointer_cast<engine::Sprite>(
            engine::AssetDatabase::Get().Resolve("vk_textures:hub_office_bg", engine::KindOfAsset<engine::Sprite>())));
        ASSERT_NE(picture->GetSprite(), nullptr);
    }

    // The box check runs on every call, with or without a screenshot directory. With one set, the
    // file name joins window and language, for example Window_Common_zh-Hant.png, so the four runs
    // do not overwrite each other.
    void Shot(const std::string& window) {
        EXPECT_TRUE(PlainBoxes().empty()) << window << ": " << ::testing::PrintToString(PlainBoxes());
        engine::Renderer::Get().Draw();
        if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
            EXPECT_TRUE(h->Screenshot(std::string(dir) + "/" + window + "_" + GetParam().file + ".png"));
        }
    }
    // A label shows its own language's text, not the id.
    void ExpectText(const std::string& path, const std::string& id) const {
        // Two checks are needed: if the table had no row and GetText answered with the id itself,
        // the first comparison would still hold, and only the second would notice.
        EXPECT_EQ(h->ReadText(path), LanguageManager::GetText(id)) << path;
        EXPECT_NE(h->ReadText(path), id) << path << " has no text in the table";
    }

    std::unique_ptr<engine::testing::Harness> h;
    windowstest::ConfirmCalls confirm;

private:
    std::shared_ptr<engine::AssetBundle> m_pictures;
};

// The windows are visited in the order a player meets them, and each is photographed while it is
// on top: the controls, the how-to-play text opened from them, and the hint window first as an
// offer and then with its pages.
TEST_P(SceneControlScreens, EachWindowIsDrawnArtWithItsTexts) {
    GameDataManager::SetLastMission(1);
    // The amount is set before the controls open, and is read back from their gold label as 36
    // below.
    GameDataManager::SetGold(36);
    Window_Common* common = Window_Common::OpenWindow();
    ASSERT_NE(common, nullptr);
    IInSceneControls& controls = *GameServices::Get().controls;
    // The skip, reset and how-to-play buttons are asked for through the service interface, as a
    // chapter would do it. Their labels are read afterwards, so all three calls have to come
    // first.
    controls.ShowSkipBtn(3, [] { return true; });
    controls.ShowResetBtn([] {});
    controls.ShowGamesArePlayed(kHowTo);
    h->StepSeconds(5);
    ExpectText(kCommon + "Title/Text", "151");
    // Only the first pair names its type, and the others take it from there. The left part is a
    // path under the controls, the right part the id of its text.
    for (const auto& [label, id] : {std::pair{"Skip/Label", "208"}, {"Reset/Label", "213"},
                                    {"GamePlay/Label", "211"}, {"Help/Text", "126"}, {"FreeGold/Text", "205"}}) {
        ExpectText(kCommon + label, id);
    }
    EXPECT_EQ(h->ReadText(kCommon + "Gold/Text"), "36");
    Shot("Window_Common");

    h->Tap(kCommon + "GamePlay");
    h->StepSeconds(2.5);
    ExpectText(kGamesPlayed + "Panel/Content/Text", kHowTo);
    ExpectText(kGamesPlayed + "Panel/Title", "211");
    Shot("Window_GamesPlayed");
    h->Tap(kGamesPlayed + "Panel/Close");
    h->StepSeconds(0.5);

    // The hint window of a chapter whose pictures are at hand: first the offer, then the pages.
    GameDataManager::SetLastMission(7);
    GameDataManager::SetNowChapter(7); // past the tutorial, which hands its hint over at once
    TipManager* tips = TipManager::Instance();
    // The hints and their words are loaded before Help is tapped, since the window that opens
    // shows what the manager holds at that moment.
    tips->Init(kTable);
    tips->InitTipWord(kWords);
    h->Tap(kCommon + "Help");
    h->StepSeconds(0.8);
    ExpectText(kTips + "bg/Title", "126");
    ASSERT_TRUE(h->ReadActive(kTips + "bg/FirstBuyPanel"));
    ExpectText(kTips + "bg/FirstBuyPanel/Store/Text", "206");
    Shot("Window_AlreadyBuyTip_offer");
    // Buy opens the pages at the first hint and Next brings the second, which makes the two page
    // ids and the text of 7_2 checked below.
    h->Tap(kTips + "bg/FirstBuyPanel/Buy");
    h->Tap(kTips + "bg/TipsPanel/Next");
    h->StepSeconds(0.5);
    ASSERT_EQ(Window_AlreadyBuyTip::GetWindow()->PageIds().size(), 2u);
    EXPECT_EQ(h->ReadText(kTips + "bg/TipsPanel/Text"), tips->GetTipWord("7_2"));
    // The hint after this one is 7_3, whose UseGold is 0, so the badge shows text 205, the one
    // also used on the free gold button, and not a number.
    EXPECT_EQ(h->ReadText(kTips + "bg/TipsPanel/Next/Badge/Price"), LanguageManager::GetText("205"));
    Shot("Window_AlreadyBuyTip");
    h->Tap(kTips + "bg/TipsPanel/Close");
    EXPECT_FALSE(Window_AlreadyBuyTip::GetWindow()->IsOpen);
    EXPECT_TRUE(h->Log().UnexpectedErrors().empty()) << ::testing::PrintToString(h->Log().UnexpectedErrors());
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneControlScreens,
                         ::testing::Values(Language{1, "zh-Hans", "zh-Hans"}, Language{2, "en", "en"},
                                           Language{3, "ja", "ja"}, Language{4, "zh-Hant", "zh-Hant"}),
                         [](const ::testing::TestParamInfo<Language>& param) {
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a parameterised test, so zh-Hans becomes zhHans.
                             std::string name = param.param.file;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
