// The settings on the real game, from inside the fixture chapter: the language button goes round the four
// languages and every open interface follows, the three switches save at once and act on the spot, and the
// way back leaves the chapter for the office behind the black fade. Then the testers' way in: 100 taps on
// the office's sign count only where the developer tools are allowed.
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/TemplateData.h"
#include "story/MissionTestKit.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/Window_Bag.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Common.h"
#include "windows/Window_Setting.h"
#include "windows/Window_Test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Objects are found by their full path. The (Clone) parts are the names that instantiated prefabs
// get, and the part after Region is the layer a window is opened in, so moving a window to another
// layer breaks its path here.
const std::string kRegion = "GameManager/UIRoot(Clone)/Region/";
const std::string kControls = kRegion + "WindowStar/Window_Common(Clone)/";
const std::string kSettings = kRegion + "WindowMid/Window_Setting(Clone)/Panel/";
const std::string kOffice = kRegion + "WindowDown/Window_Clinic(Clone)/Office/";
const std::string kTest = kRegion + "WindowTop/Window_Test(Clone)/Panel/";

// The real game on the fixture chapter, every window and port its own.
struct RealGame {
    // The five seconds take the start as far as the office. NoviceGuide is saved as done only
    // after that, so the start itself still runs as it does for a new player.
    RealGame() {
        engine::testing::HarnessOptions o;
        o.assetsDir = missiontest::Bundles().AssetsDir();
        o.resourcesDir = VK_SOURCE_DIR "/assets/resources";
        o.language = "en";
        h = std::make_unique<engine::testing::Harness>(o);
        GameManager::CreateGame();
        h->StepSeconds(5);
        DataMgr::SaveDoGame("NoviceGuide");
    }
    // False also when there is no manager or the window was never created, so it can be asked
    // about a window that should have stayed closed.
    bool Open(WindowName name) const {
        WindowManager* wm = WindowManager::Instance();
        return wm && wm->HasWindow(name) && wm->GetWindowBase(name)->IsOpen;
    }
    [[nodiscard]] std::string Shown(const std::string& path) const { return h->ReadText(path); }
    std::unique_ptr<engine::testing::Harness> h;
};

// A text as the table gives it in a language (1 simplified Chinese, 2 English, 3 Japanese, 4 traditional).
std::string TextIn(const std::string& id, int language) {
    // A missing row gives a marked text instead of a crash, so the comparison fails and its
    // message names the id.
    const LanguageInfo* row = LanguageManager::Instance()->Data()->GetLanguageInfoById(id);
    if (!row) {
        return "<no row " + id + ">";
    }
    switch (language) {
    case 1: return row->Ch;
    case 3: return row->Ja;
    case 4: return row->Ch_TW;
    // English is the default branch, so language 2 ends here along with any number outside 1 to 4.
    default: return row->En;
    }
}

// Counts over everything recorded so far, and an empty clip name stands for any clip. The numbers
// only grow while a game runs, which is why the tests take a count first and compare the
// difference.
int Count(engine::AudioEvent::Kind kind, const std::string& clip = "") {
    const auto& events = engine::AudioSystem::Get().Recorded();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const engine::AudioEvent& e) {
        return e.kind == kind && (clip.empty() || e.clip == clip);
    }));
}

int Clicks() {
    // The click sound may be recorded either as a one-shot or as a normal play, so both are added
    // up.
    return Count(engine::AudioEvent::Kind::OneShot, "TouchButton") + Count(engine::AudioEvent::Kind::Play, "TouchButton");
}

// One long run on purpose: the language chosen in the middle has to survive the switches and the
// way back, and show on the office's title at the end.
TEST(SettingsScenario, FromAChapterTheLanguagesGoRoundTheSwitchesActAndTheWayBackLeadsToTheOffice) {
    RealGame game;
    ASSERT_TRUE(game.Open(WindowName::Window_Clinic));
    GameDataManager::SetLastMission(1);
    // The chapter is started directly rather than through the office's door. By the end of the
    // wait it stands, with its controls and bag open and the input free again, which the rest of
    // the test relies on.
    GameManager::Instance->StartMission(1, nullptr);
    game.h->StepSeconds(2.2);
    ASSERT_NE(game.h->Find(missiontest::kChapter), nullptr);
    ASSERT_TRUE(game.Open(WindowName::Window_Common));
    ASSERT_TRUE(game.Open(WindowName::Window_Bag));
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());

    game.h->Tap(kControls + "Settings");
    ASSERT_TRUE(game.Open(WindowName::Window_Setting));
    EXPECT_TRUE(game.h->ReadActive(kSettings + "Home")) << "from a chapter the way back shows";

    // Four presses: each language in turn, the controls and the bag in step, and back to the first.
    const int first = GameDataManager::Language();
    ASSERT_EQ(first, 2) << "an English device";
    // Both windows stay open underneath the settings, so the pointers remain good through the
    // presses, and their texts can be read without opening them again.
    auto* controls = WindowManager::Instance()->GetWindow<Window_Common>(WindowName::Window_Common);
    auto* bag = WindowManager::Instance()->GetWindow<Window_Bag>(WindowName::Window_Bag);
    for (int press = 1; press <= 4; ++press) {
        // The ids run from 1 to 4 and wrap around. From English, 2, the presses give 3, 4, 1 and
        // 2: the third is (2 + 3 - 1) % 4 + 1 = 1.
        const int language = (first + press - 1) % 4 + 1;
        SCOPED_TRACE("press " + std::to_string(press) + ", language " + std::to_string(language));
        game.h->Tap(kSettings + "LanguageNext");
        EXPECT_EQ(GameDataManager::Language(), language);
        // The saved setting is read back as text right after the tap, without a step in between,
        // so the language has to be stored by the press itself.
        EXPECT_EQ(GameDataManager::GetSetttingData("Language", ""), std::to_string(language));
        EXPECT_EQ(game.Shown(kSettings + "Language"), TextIn("100", language));
        EXPECT_EQ(game.Shown(kSettings + "Title"), TextIn("101", language));
        EXPECT_EQ(controls->m_SkipText->GetText(), TextIn("208", language));
        EXPECT_EQ(bag->m_compoundBtnText->GetText(), TextIn("588", language));
    }
    EXPECT_EQ(GameDataManager::Language(), first) << "four presses come back";
    // On to Japanese, then back down past English to simplified Chinese for the office's return.
    game.h->Tap(kSettings + "LanguageNext");
    ASSERT_EQ(GameDataManager::Language(), 3);
    game.h->Tap(kSettings + "LanguagePrev");
    game.h->Tap(kSettings + "LanguagePrev");
    ASSERT_EQ(GameDataManager::Language(), 1);
    EXPECT_EQ(controls->m_SkipText->GetText(), TextIn("208", 1));

    // Effects off: silent from then on, until the press that turns them back on.
    int clicks = Clicks();
    game.h->Tap(kSettings + "SoundSwitch");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSound", ""), "False");
    game.h->StepSeconds(0.4);
    // Forward and back cancel out, so the language is still simplified Chinese when the office is
    // reached.
    game.h->Tap(kSettings + "LanguageNext");
    game.h->Tap(kSettings + "LanguagePrev");
    // A button of another window is tried as well, since the switch has to silence more than the
    // settings' own buttons.
    game.h->Tap(kControls + "Help");
    EXPECT_EQ(Clicks(), clicks) << "no click while effects are off";
    game.h->Tap(kSettings + "SoundSwitch");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSound", ""), "True");
    EXPECT_EQ(Clicks(), clicks + 1);
    game.h->StepSeconds(0.4);

    // Music off pauses the chapter's music, on resumes it.
    const int pauses = Count(engine::AudioEvent::Kind::Pause);
    const int resumes = Count(engine::AudioEvent::Kind::Resume);
    game.h->Tap(kSettings + "MusicSwitch");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSoundBg", ""), "False");
    EXPECT_EQ(Count(engine::AudioEvent::Kind::Pause), pauses + 1);
    game.h->StepSeconds(0.4);
    game.h->Tap(kSettings + "MusicSwitch");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSoundBg", ""), "True");
    EXPECT_EQ(Count(engine::AudioEvent::Kind::Resume), resumes + 1);
    game.h->StepSeconds(0.4);

    // Vibration off is still, on vibrates once.
    const int vibrations = engine::Application::VibrationCount();
    game.h->Tap(kSettings + "ShakeSwitch");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenShake", ""), "False");
    game.h->StepSeconds(0.4);
    game.h->Tap(kSettings + "ShakeSwitch");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenShake", ""), "True");
    EXPECT_EQ(engine::Application::VibrationCount(), vibrations + 1);
    game.h->StepSeconds(0.4);

    // The way back: black first, then the office in the chosen language, then the screen clears.
    game.h->Tap(kSettings + "Home");
    // Checked without any step after the tap: the input must be blocked at once, or a second tap
    // could still reach a window during the fade.
    EXPECT_TRUE(UIRoot::Instance->IsInputBlocked());
    // The swap is pinned between two moments. At 0.9 seconds the screen is nearly black and the
    // chapter still there, and at 1.1 it is gone, so the player never sees the change.
    game.h->StepSeconds(0.9);
    EXPECT_GT(game.h->ReadAlpha(kRegion + "LoadingBg"), 0.8f);
    EXPECT_NE(game.h->Find(missiontest::kChapter), nullptr) << "the chapter stays until the screen is black";
    game.h->StepSeconds(0.2);
    EXPECT_EQ(game.h->Find(missiontest::kChapter), nullptr);
    EXPECT_FALSE(game.Open(WindowName::Window_Setting));
    EXPECT_FALSE(game.Open(WindowName::Window_Common));
    EXPECT_FALSE(game.Open(WindowName::Window_Bag));
    EXPECT_TRUE(game.Open(WindowName::Window_Clinic));
    // The office was hidden when the language changed, so its title proves that a window follows
    // the language when it comes back and not only while it is open.
    EXPECT_EQ(game.Shown(kOffice + "Title"), TextIn("Clinic_Title", 1));
    game.h->StepSeconds(1.2);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked()) << "input is free again";
    EXPECT_FLOAT_EQ(game.h->ReadAlpha(kRegion + "LoadingBg"), 0.f);
    // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
    // errors themselves.
    EXPECT_EQ(game.h->Log().UnexpectedErrors(), std::vector<std::string>{});
}

// The same taps are made with the tools flag on and off, each time on a fresh game. A run without
// the tools ends early, after showing that neither the button nor its handler leads anywhere.
TEST(SettingsScenario, HundredTapsOnTheOfficeOpenTheDeveloperPanelOnlyWhereTheToolsAreAllowed) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "--dev-tools" : "a player's run");
        RealGame game;
        AppConst::SetDevToolsFlag(allowed);
        // The expectations follow this value and not the flag that was set, so the second round
        // also holds in a build that allows the tools without it.
        const bool tools = AppConst::DevToolsAllowed(); // a development build allows them anyway
        ASSERT_TRUE(game.Open(WindowName::Window_Clinic));
        GameDataManager::IsDubug = false;
        // Chapter 3 and day 1 are the starting values for both outcomes: the panel offers the 3 in
        // its field, and a player's run must leave the day at 1.
        GameDataManager::SetLastMission(3);
        GameDataManager::SetCurrentDay(1);
        // Past the title into the office, as a returning player.
        DataMgr::SaveDoGame("NoviceGuide2");
        DataMgr::SaveDoGame("CGBeginAnim");
        const std::string title = kRegion + "WindowDown/Window_Clinic(Clone)/TitleGroup/";
        // Waits until the title accepts a touch, for at most 100 steps of 0.1 seconds, so 10
        // seconds. If it never does, the loop ends and the tap below is what fails.
        for (int i = 0; i < 100 && !game.h->ReadActive(title + "Touch"); ++i) {
            game.h->StepSeconds(0.1);
        }
        game.h->Tap(title + "Touch");
        game.h->StepSeconds(2.5);
        // Stopping at 99 checks the limit from both sides: the button is still hidden here, and
        // the one tap after it makes the hundred.
        for (int i = 0; i < 99; ++i) {
            game.h->Tap(kOffice + "Sign");
        }
        EXPECT_FALSE(game.h->ReadActive(kOffice + "UI/Debug"));
        game.h->Tap(kOffice + "Sign");
        EXPECT_EQ(game.h->ReadActive(kOffice + "UI/Debug"), tools);
        EXPECT_EQ(GameDataManager::IsDubug, tools);
        if (!tools) {
            // A player's run: the office's developer handler opens nothing either.
            WindowManager::Instance()->GetWindow<Window_Clinic>(WindowName::Window_Clinic)->Btn_OpenTest();
            EXPECT_FALSE(game.Open(WindowName::Window_Test));
            EXPECT_EQ(GameDataManager::GetCurrentDay(), 1);
            EXPECT_FALSE(GameDataManager::GetGameData("M0P2Over", false));
            // The flag is static and would carry over into later tests. The continue skips the
            // reset at the end of the loop, so it is done here too.
            AppConst::SetDevToolsFlag(false);
            continue;
        }

        game.h->Tap(kOffice + "UI/Debug");
        ASSERT_TRUE(game.Open(WindowName::Window_Test));
        auto* test = WindowManager::Instance()->GetWindow<Window_Test>(WindowName::Window_Test);
        EXPECT_EQ(test->m_MissionField->GetText(), "3");
        // The jump closes the panel, moves the day to 8 and marks every chapter up to the chosen
        // one as finished.
        game.h->Tap(kTest + "MissionGo"); // OnClickButton(2) with chapter 3
        EXPECT_FALSE(game.Open(WindowName::Window_Test));
        EXPECT_EQ(GameDataManager::GetCurrentDay(), 8);
        EXPECT_EQ(GameDataManager::GetSetttingData("CurrentDay", ""), "8");
        EXPECT_EQ(GameDataManager::LastMission(), 3);
        // Chapter 0 counts as well, so choosing 3 gives four finished chapters, M0P2Over to
        // M3P2Over. M4P2Over below has to stay unset, which shows that the jump stops at the
        // chosen one.
        for (int k = 0; k <= 3; ++k) {
            SCOPED_TRACE("chapter " + std::to_string(k));
            const std::string over = "M" + std::to_string(k) + "P2Over";
            EXPECT_TRUE(GameDataManager::GetGameData(over, false));
            EXPECT_TRUE(DataMgr::IsNegotiate(k));
            // The chapter's own save record is opened by its name as well, because the checks
            // above only ask the game's general data. The fallback text keeps a missing key apart
            // from a stored value.
            auto mission = TemplateData::Create<Save_MissionData>("Vellmark_Mission" + std::to_string(k));
            EXPECT_EQ(mission->GetData(over, "<absent>"), "1");
        }
        EXPECT_FALSE(GameDataManager::GetGameData("M4P2Over", false));
        for (const char* key : {"NoviceGuide", "NoviceGuide2", "CGBeginAnim"}) {
            EXPECT_TRUE(GameDataManager::GetGameData(key, false)) << key;
        }
        EXPECT_TRUE(game.Open(WindowName::Window_Clinic));
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
        EXPECT_EQ(game.h->Log().UnexpectedErrors(), std::vector<std::string>{});
        // Both statics are put back, so the next test starts without the tools.
        AppConst::SetDevToolsFlag(false);
        GameDataManager::IsDubug = false;
    }
}

} // namespace
