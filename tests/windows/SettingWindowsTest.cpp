// The settings and title windows from their shipped templates on the real root canvas.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/FileManager.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "windows/WindowTestKit.h"
#include "ui/WindowManager.h"
#include "windows/Window_Setting.h"
#include "windows/Window_Start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using vktest::RootCanvas;

// Looks for the file on disk, so a check on it does not depend on data still held in memory.
bool Saved(const std::string& file) { return std::filesystem::exists(FileManager::PathOf(file)); }

// Tap finds its target by the full object path, so this prefix has to follow the template's
// hierarchy, including the "(Clone)" in the name of the created window.
const std::string kSetting = std::string(vktest::kRegion) + "WindowMid/Window_Setting(Clone)/Panel/";

// Opens the settings in language 1 with the home button shown. Tests that need a setting changed
// before the window opens can't use this fixture, since SetUp has already opened it.
struct SettingWindow : ::testing::Test {
    RootCanvas rc;
    Window_Setting* w = nullptr;
    void SetUp() override {
        ASSERT_NE(rc.root, nullptr);
        vktest::LoadWindowContent(*rc.h);
        GameDataManager::SetLanguage(1);
        w = Window_Setting::OpenWithHome(true);
        ASSERT_NE(w, nullptr);
    }
    // Counts the "TouchButton" effects recorded so far. The tests compare it with an earlier
    // count, so clicks made before that don't matter.
    int Clicks() const {
        auto e = rc.Effects();
        return static_cast<int>(std::count(e.begin(), e.end(), "TouchButton"));
    }
    std::string Title() const { return w->m_TitleText->GetText(); }
};

TEST_F(SettingWindow, TheLanguageButtonsCycleThroughTheFourLanguagesBothWays) {
    EXPECT_EQ(Title(), "设置");
    // Languages 3 and 4 share the title "設定", so the title alone can't tell them apart. The loop
    // therefore checks the stored number and the language's own name, text "100", as well. The
    // last step goes from 4 round to 1.
    const std::vector<std::pair<int, std::string>> up{{2, "Settings"}, {3, "設定"}, {4, "設定"}, {1, "设置"}};
    for (const auto& [language, title] : up) {
        w->Btn_LanguageClick();
        EXPECT_EQ(GameDataManager::Language(), language);
        EXPECT_EQ(Title(), title);
        EXPECT_EQ(w->m_LanguageText->GetText(), LanguageManager::GetText("100"));
    }
    w->Btn_LanguageReduct(); // 1 goes round to 4
    EXPECT_EQ(GameDataManager::Language(), 4);
    EXPECT_EQ(w->m_LanguageText->GetText(), "繁體中文");
    w->Btn_LanguageReduct();
    EXPECT_EQ(GameDataManager::Language(), 3);
    EXPECT_EQ(w->m_MoreGameText->GetText(), "他のゲーム");

    // A stored language out of range still lands on a real one.
    GameDataManager::SetLanguage(0);
    // From a stored 0 one step down gives 4, the same as from 1, instead of a negative language.
    w->Btn_LanguageReduct();
    EXPECT_EQ(GameDataManager::Language(), 4);
}

TEST_F(SettingWindow, SwitchesSaveAtOnceClickOnlyWithEffectsOnAndIgnoreTapsWhileTheKnobMoves) {
    engine::RectTransform* knob = w->m_SoundBtnTrans.Get();
    // The on place is read from the window as it opened, while the off place is the fixed x of 34.
    const float onX = knob->AnchoredPosition().x;
    int clicks = Clicks();

    // The setting is saved by the tap itself, before the knob arrives. The click follows the new
    // state: switching effects off is silent and switching them on is heard.
    rc.h->Tap(kSetting + "SoundSwitch");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSound", ""), "False");
    EXPECT_EQ(w->m_SoundText->GetText(), "OFF");
    EXPECT_EQ(Clicks(), clicks) << "turning effects off is silent";
    // If this tap were taken, the setting would flip back to "True" while the knob was still
    // moving to off.
    rc.h->Tap(kSetting + "SoundSwitch"); // the knob is still on its way
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSound", ""), "False");
    // After 0.4 s the knob has arrived and the switch takes taps again, so a wait of this length
    // stands between uses of the same switch.
    rc.h->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 34.f);

    w->Btn_ShakeClick(); // with effects off no switch clicks
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenShake", ""), "False");
    rc.h->StepSeconds(0.4);
    // The counter is shared by the whole application, so only the difference counts.
    const int vibrations = engine::Application::VibrationCount();
    w->Btn_ShakeClick();
    EXPECT_EQ(engine::Application::VibrationCount(), vibrations + 1) << "turning vibration on vibrates once";
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenShake", ""), "True");

    rc.h->Tap(kSetting + "SoundSwitch");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSound", ""), "True");
    EXPECT_EQ(Clicks(), clicks + 1) << "turning effects on clicks";
    rc.h->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, onX);

    rc.h->StepSeconds(0.4);
    // Background music has its own key, OpenSoundBg, and its own knob, so it switches without
    // touching OpenSound.
    w->Btn_SoundBgClick();
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSoundBg", ""), "False");
    EXPECT_EQ(w->m_SoundBgText->GetText(), "OFF");
    rc.h->StepSeconds(0.4);
    w->Btn_SoundBgClick();
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSoundBg", ""), "True");
}

TEST(SettingWindowStart, AnOffSwitchStartsWithItsKnobAtTheOffPlace) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    // This must be set before the window opens, because the test is about where the knob stands at
    // the start, with no tap and no animation.
    GameDataManager::SetIsOpenBgSound(false);
    Window_Setting* s = Window_Setting::OpenWithHome(false);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->m_SoundBgBtnTrans->AnchoredPosition().x, 34.f);
    EXPECT_EQ(s->m_SoundBgText->GetText(), "OFF");
    // Only the music was switched off; the effects switch still starts at "ON".
    EXPECT_EQ(s->m_SoundText->GetText(), "ON");
    EXPECT_FALSE(s->m_HomeGo->ActiveSelf()) << "opened from the office: no way back to it";
}

TEST_F(SettingWindow, LeavingTheChapterFadesToBlackClosesAndFreesInput) {
    EXPECT_TRUE(w->m_HomeGo->ActiveSelf());
    // The black image covers the screen at once while the window is still open behind it. The
    // window closes within 1.1 s and the cover has let go by 2.3 s.
    w->Btn_Home();
    engine::Image* black = rc.root->m_LoadingBg.Get();
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(black->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(w->IsOpen);
    rc.h->StepSeconds(1.1);
    EXPECT_FALSE(w->IsOpen);
    rc.h->StepSeconds(1.2);
    // Either one is enough to let taps through: an inactive image, or an active one that is no
    // raycast target.
    EXPECT_FALSE(black->gameObject().ActiveInHierarchy() && black->RaycastTarget()) << "input is free again";
}

TEST(StartWindow, SelectsChaptersWithinItsPicturesAndDeletesTheSelectedOne) {
    RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    vktest::LoadWindowContent(*rc.h);
    GameDataManager::SetLanguage(2);
    // The window takes its first selection from the last mission, so this has to be stored before
    // it opens.
    GameDataManager::SetLastMission(1);
    auto* w = WindowManager::Instance()->OpenWindow<Window_Start>(WindowName::Window_Start);
    ASSERT_NE(w, nullptr);
    const int count = static_cast<int>(w->m_MissionSprites.size());
    // The steps below need a picture on each side of the wrap; with a single one the first and the
    // last would be the same.
    ASSERT_GE(count, 2);
    EXPECT_EQ(w->m_SelectIndex, 1);
    EXPECT_EQ(w->m_MissionName->GetText(), "Chapter 1: Letters in the Fog");
    EXPECT_TRUE(w->m_MissionLock->ActiveSelf());
    w->Btn_MissionNext(-1);
    EXPECT_EQ(w->m_SelectIndex, 0);
    // At the first picture the previous button is hidden, yet the handler still accepts -1 and
    // goes round to the last. At the last picture the next button is hidden in the same way.
    EXPECT_FALSE(w->m_Prev->gameObject().ActiveSelf());
    w->Btn_MissionNext(-1); // wraps to the last picture
    EXPECT_EQ(w->m_SelectIndex, count - 1);
    EXPECT_FALSE(w->m_Next->gameObject().ActiveSelf());
    w->RefreshMission(99); // a later chapter than the pictures
    // An index past the end is cut to the last picture, so m_MissionSprites is not read out of
    // range.
    EXPECT_EQ(w->m_SelectIndex, count - 1);

    w->RefreshMission(1);
    GameDataManager::GetMissionDatas(1);
    GameDataManager::SaveData("SomeKey", "1");
    GameDataManager::SaveGetBagData("VKM_1Key");
    // Proves the save was on disk first; otherwise its absence after DeleteSave would show
    // nothing.
    ASSERT_TRUE(Saved("Vellmark_Mission1"));
    Window_Start::DeleteSave();
    EXPECT_FALSE(Saved("Vellmark_Mission1"));
    EXPECT_FALSE(Saved("Vellmark_Bag1"));
    // Deleting also takes the last mission back from 1 to 0.
    EXPECT_EQ(GameDataManager::LastMission(), 0);
}

} // namespace
