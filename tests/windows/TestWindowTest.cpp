// The developer panel on the real root canvas: its actions on the saves, number fields that are not
// numbers, and that nothing happens without the developer tools or the office.
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/DataMgr.h"
#include "shell/FileManager.h"
#include "shell/GameDataManager.h"
#include "support/RecordingServices.h"
#include "ui/WindowManager.h"
#include "windows/WindowTestKit.h"
#include "windows/Window_Test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Presses the developer panel's buttons and fills its fields, then checks the effect in the stored
// game data, the recorded service calls, the log and the save files on disk. The fixture opens the
// clinic window first, swaps in recording services, and sets a known chapter and day before the
// panel opens, because the panel copies those values into its fields on opening. Actions that
// succeed in jumping or changing a chapter close the panel, so the tests look at IsOpen to tell an
// accepted action from a refused one, and call Open again before the next.
bool Saved(const std::string& file) { return std::filesystem::exists(FileManager::PathOf(file)); }

// Members are destroyed in reverse order, so the recording services go before the canvas they were
// installed on. The raw pointer owns nothing; it stays usable after the panel closes because
// opening the panel again shows the same object.
struct TestWindow : ::testing::Test {
    vktest::WindowCanvas rc{1};
    std::unique_ptr<testsupport::RecordingServices> services;
    Window_Test* w = nullptr;
    void SetUp() override {
        ASSERT_NE(rc.root, nullptr);
        services = std::make_unique<testsupport::RecordingServices>();
        // Must come before Open: without the flag the panel is returned but does not count as
        // open, and the last assertion here would fail.
        AppConst::SetDevToolsFlag(true);
        WindowManager::Instance()->OpenWindowBase(WindowName::Window_Clinic);
        services->RecordOffice(); // the real office took its ports when it was made
        GameDataManager::SetLastMission(1);
        // Stored days count from 0 while the panel shows them from 1, so this 3 appears as "4" in
        // the day label and the day field.
        GameDataManager::SetCurrentDay(3);
        w = Open();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->IsOpen);
    }
    // The flag is static, so leaving it set would carry the developer tools into tests that run
    // later.
    void TearDown() override { AppConst::SetDevToolsFlag(false); }
    Window_Test* Open() { return WindowManager::Instance()->OpenWindow<Window_Test>(WindowName::Window_Test); }
};

TEST_F(TestWindow, OpensWithTheDayTheChapterAndTheChapterList) {
    EXPECT_EQ(w->m_DayText->GetText(), "4");
    EXPECT_EQ(w->m_DayField->GetText(), "4");
    EXPECT_EQ(w->m_MissionField->GetText(), "1");
    ASSERT_EQ(w->_dropdown->Options().size(), 8u);
    EXPECT_EQ(w->_dropdown->Options()[7].text, "章节7");
    // Choosing an entry runs the panel's change handler, which stores the chapter and tries to
    // fill the scene list. No chapter bundle is loaded here, so the list must end up empty with a
    // single log line.
    w->_dropdown->SetValue(2);
    EXPECT_EQ(GameDataManager::LastMission(), 2);
    EXPECT_TRUE(w->m_SceneDropdown->Options().empty()) << "no chapter bundle: an empty scene list";
    EXPECT_EQ(rc.h->Log().Count("chapter 2 is not in this build: no scene list"), 1);
    EXPECT_FALSE(rc.h->Log().Contains("vk_prefabchapter2 is missing")) << "one line, not the loader's errors";
}

TEST_F(TestWindow, DeveloperActionsChangeTheSaves) {
    struct Case {
        const char* name;
        std::function<void(Window_Test&)> act;
        std::function<void()> check;
    };
    // The cases share one game and depend on their order: day up takes the stored day from 3 to 4,
    // day down brings it back to 3, and the arrange case then checks day 3.
    const std::vector<Case> cases{
        {"day up", [](Window_Test& t) { t.AddDay(); },
         [&] {
             EXPECT_EQ(GameDataManager::GetCurrentDay(), 4);
             EXPECT_EQ(w->m_DayText->GetText(), "5");
         }},
        {"day down", [](Window_Test& t) { t.JianDay(); },
         [&] { EXPECT_EQ(GameDataManager::GetCurrentDay(), 3); }},
        {"arrange and night", [](Window_Test& t) { t.OnClickArrange(); },
         [&] {
             EXPECT_TRUE(GameDataManager::IsArrange(3));
             EXPECT_TRUE(services->rec.Has("clinic.ChangeNightAnim()"));
             EXPECT_FALSE(w->IsOpen);
         }},
        {"negotiate", [](Window_Test& t) { t.OnClickNegotiate(); },
         [&] {
             EXPECT_TRUE(DataMgr::IsNegotiate(GameDataManager::LastMaxMission()));
             EXPECT_FALSE(w->IsOpen);
         }},
        {"gold", [](Window_Test& t) { t.Btn_AddGlobal(); },
         [] { EXPECT_EQ(GameDataManager::Gold() % 50, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrange and negotiate actions close the panel, so it is opened again before each
        // case.
        Open();
        // Read before the action, because the check functions cannot see the earlier amount; the
        // exact gain of 50 is compared after them.
        const int gold = GameDataManager::Gold();
        c.act(*w);
        c.check();
        if (std::string(c.name) == "gold") {
            EXPECT_EQ(GameDataManager::Gold(), gold + 50);
        }
    }
}

TEST_F(TestWindow, JumpingToChapterThreeFillsEveryChapterUpToIt) {
    w->m_MissionField->SetText("3");
    // Action 2 is the chapter jump. It reads the chapter field, fills in the progress of chapters
    // 0 to 3, and moves the stored day to 8.
    w->OnClickButton(2);
    EXPECT_EQ(GameDataManager::GetCurrentDay(), 8);
    EXPECT_EQ(GameDataManager::LastMission(), 3);
    for (int k = 0; k <= 3; ++k) {
        EXPECT_TRUE(GameDataManager::GetGameData("M" + std::to_string(k) + "P2Over", false)) << k;
        EXPECT_TRUE(DataMgr::IsNegotiate(k)) << k;
        EXPECT_TRUE(services->rec.Has("dossier.FillSection(" + std::to_string(k) + ")")) << k;
    }
    // The chapter after the target must stay untouched, which shows that the filling stops at the
    // chapter typed.
    EXPECT_FALSE(GameDataManager::GetGameData("M4P2Over", false));
    for (const char* key : {"NoviceGuide", "NoviceGuide2", "CGBeginAnim"}) {
        EXPECT_TRUE(GameDataManager::GetGameData(key, false)) << key;
    }
    EXPECT_FALSE(w->IsOpen);

    Open();
    w->m_MissionField->SetText("12"); // above the last chapter
    w->OnClickButton(2);
    // A chapter that is too high is lowered to 6 and not refused, so typing 12 lands on chapter 6
    // and its day, 17.
    EXPECT_EQ(GameDataManager::LastMission(), 6);
    EXPECT_EQ(GameDataManager::GetCurrentDay(), 17);
}

TEST_F(TestWindow, TheChapterSevenEntryAndChaptersOutOfRangeReachOnlyCheckedLookups) {
    w->_dropdown->SetValue(7); // the extra entry for chapter 7's scene group
    EXPECT_EQ(GameDataManager::LastMission(), 7);
    // Closing and opening again makes the panel refill its fields from the stored chapter, which
    // is now 7.
    WindowManager::Instance()->CloseWindow(WindowName::Window_Test);
    Open();
    EXPECT_EQ(w->m_MissionField->GetText(), "7");
    for (const char* chapter : {"7", "-1", "2000000000"}) {
        for (int index : {3, 4, 5, 6}) {
            SCOPED_TRACE(std::string("chapter ") + chapter + ", action " + std::to_string(index));
            Open();
            // The same text goes into all four chapter fields, so whichever one the action reads
            // holds the value under test.
            for (auto* field : {w->m_TransformationField.Get(), w->m_ClueField.Get(), w->m_SayField.Get(),
                                w->m_PlayerField.Get()}) {
                field->SetText(chapter);
            }
            // A valid number, so the chapter alone decides whether action 6 is accepted.
            w->m_ConsciousnessField->SetText("40");
            w->OnClickButton(index);
            // Chapter 7 is the top of the allowed range 0 to 7, so its actions go through and
            // close the panel; -1 and 2000000000 are refused and leave it open.
            EXPECT_EQ(w->IsOpen, std::string(chapter) != "7") << "a chapter out of range changes nothing";
            if (index == 6 && std::string(chapter) == "7") {
                EXPECT_EQ(GameDataManager::GetConsciousness(7), 40);
            }
        }
    }
    EXPECT_TRUE(rc.h->Log().Contains("chapter -1 is not between 0 and 7; nothing changed"));
    // A refused chapter number must not have reached the save code, where it would have become
    // part of a file name.
    for (const char* bad : {"Vellmark_Mission-1", "Vellmark_Mission2000000000"}) {
        EXPECT_FALSE(Saved(bad)) << bad;
    }
}

TEST_F(TestWindow, TextThatIsNotANumberChangesNothing) {
    // Covers empty text, letters, a number with trailing letters, and a value too large for a
    // 32-bit int, whose limit is 2147483647.
    for (const char* typed : {"", "abc", "3x", "99999999999"}) {
        SCOPED_TRACE(typed);
        w->m_DayField->SetText(typed);
        w->OnClickButton(0);
        EXPECT_EQ(GameDataManager::GetCurrentDay(), 3);
        EXPECT_TRUE(w->IsOpen);
    }
    EXPECT_TRUE(rc.h->Log().Contains("is not a number; nothing changed"));
    // The same action still works with a proper number: day 7 as typed is stored as 6.
    w->m_DayField->SetText("7");
    w->OnClickButton(0);
    EXPECT_EQ(GameDataManager::GetCurrentDay(), 6);
}

TEST_F(TestWindow, ClearingTheSavesKeepsTheTwoSoundSwitches) {
    // The two switches get different values, so a clear that reset both to one default, or mixed
    // them up, would be noticed.
    GameDataManager::SetIsOpenSound(false);
    GameDataManager::SetIsOpenBgSound(true);
    GameDataManager::SetGold(700);
    GameDataManager::SaveGame("NoviceGuide", "1");
    GameDataManager::GetMissionDatas(1);
    GameDataManager::SaveData("SomeKey", "1");
    // Proves that the file exists before the clear; otherwise the check that it is gone would pass
    // without testing anything.
    ASSERT_TRUE(Saved("Vellmark_Mission1"));
    w->Btn_DeleteInfos();
    EXPECT_FALSE(Saved("Vellmark_Mission1"));
    EXPECT_FALSE(GameDataManager::GetGameData("NoviceGuide", false));
    EXPECT_FALSE(GameDataManager::IsOpenSound());
    EXPECT_TRUE(GameDataManager::IsOpenBgSound());
    EXPECT_EQ(GameDataManager::LastMission(), 0);
    EXPECT_TRUE(rc.h->Log().Contains("--清除数据--"));

    GameDataManager::GetMissionDatas(2);
    GameDataManager::SaveData("Other", "1");
    GameDataManager::SaveGetBagData("VKM_2Knife");
    // With a chapter number the button removes that chapter's mission and bag files.
    w->Btn_DeleteInfos(2);
    EXPECT_FALSE(Saved("Vellmark_Mission2"));
    EXPECT_FALSE(Saved("Vellmark_Bag2"));
    EXPECT_TRUE(rc.h->Log().Contains("deleted Vellmark_Mission2 and Vellmark_Bag2"));
}

TEST_F(TestWindow, NothingWithoutTheOfficeOrTheTools) {
    WindowManager::Instance()->CloseWindow(WindowName::Window_Test);
    AppConst::SetDevToolsFlag(false);
    // OpenWindow still returns the window object when the tools are off, so the refusal shows in
    // IsOpen and not as a null pointer.
    EXPECT_FALSE(Open()->IsOpen);
}

// Uses no fixture, so the clinic window is never opened and the flag has to be set and cleared by
// hand. The panel itself may open, but its numbered actions must do nothing.
TEST(TestWindowAlone, WithoutTheOfficeTheNumberedActionsWait) {
    vktest::WindowCanvas rc{1};
    ASSERT_NE(rc.root, nullptr);
    AppConst::SetDevToolsFlag(true);
    auto* w = WindowManager::Instance()->OpenWindow<Window_Test>(WindowName::Window_Test);
    ASSERT_NE(w, nullptr);
    w->m_DayField->SetText("9");
    w->OnClickButton(0);
    // Typing 9 would store day 8. The starting day is not set in this test, so it checks only that
    // 8 was not stored.
    EXPECT_NE(GameDataManager::GetCurrentDay(), 8);
    EXPECT_TRUE(w->IsOpen);
    AppConst::SetDevToolsFlag(false);
}

} // namespace
