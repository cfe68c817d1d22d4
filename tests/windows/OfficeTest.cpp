// The office on the real boot: title, phone, sleep and the case file's result view.
#include "engine/core/Preferences.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/HttpLinkNames.h"
#include "story/Guide.h"
#include "story/ChatEndItem.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"
#include "support/RecordingServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Dossier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Scene path of the office window's root. The tests append child paths such as "/Office/Phone" to
// it before they call Find, Tap or ReadText, so a renamed node above or at the window breaks most
// lookups here at once.
constexpr const char* kOffice = "GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)";

// Takes its two roots from the macros VK_BUILD_ASSETS and VK_SOURCE_DIR, which the build has to
// define. Assets come from the first, while resources are read straight from the source tree.
engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    return o;
}

// One booted game per test: the harness steps time and taps objects, and the recording services
// note the calls and dialogues that the game starts, which Count and Chatted then search. Tests
// write saves, act through Tap or a window method, step time and check saves, scene and records.
// Members are destroyed in reverse order, so the recorder goes before the harness.
struct Office {
    Office() {
        h = std::make_unique<engine::testing::Harness>(Options());
        Window_Clinic::ChapterShipped = [](int) { return true; }; // the recording mission port plays them
        Boot();
    }
    // The hook is static and outlives the fixture, so it is cleared here. That also removes a
    // replacement a test has put in, as the one with chapter 1 missing does.
    ~Office() { Window_Clinic::ChapterShipped = nullptr; }
    // Creates the recorder before the game and then steps six seconds, so a test body starts on a
    // game that already shows its title. A second Boot replaces the recorder, and the calls and
    // dialogues noted before it are gone from Count and Chatted.
    void Boot() {
        fake = std::make_unique<testsupport::RecordingServices>();
        GameManager::CreateGame();
        h->StepSeconds(6);
    }
    // Closes and reopens the game in the middle of a test. What a test reads afterwards has come
    // through the saves, which is how the chapter's last sleep is shown to be stored.
    void Restart() {
        h->Restart();
        Boot();
    }
    Window_Clinic& Clinic() {
        auto* w = WindowManager::Instance()->GetWindow<Window_Clinic>(WindowName::Window_Clinic);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    Window_Dossier& File() { return *Window_Dossier::GetWindow(); }
    // Past the title into the office, as a player who has seen the first chapter's result.
    void IntoOffice() {
        // The three saves have to come before the tap. CGBeginAnim marks the opening cut-scene as
        // seen, and VKM_Negotiate0 is what lets the title lead to the office: NoviceGuide2 alone,
        // with no mission reached, does not, as the table in the first test shows.
        DataMgr::SaveDoGame("CGBeginAnim");
        DataMgr::SaveDoGame("NoviceGuide2");
        DataMgr::SaveDoGame("VKM_Negotiate0");
        h->StepSeconds(4); // the title has faded in
        h->Tap(std::string(kOffice) + "/TitleGroup/Touch");
        h->StepSeconds(3);
    }
    // Matches the whole recorded text, arguments included, so "mission.OpenMission(1)" does not
    // count a start of chapter 2.
    [[nodiscard]] int Count(const std::string& call) const {
        return static_cast<int>(std::count(fake->rec.calls.begin(), fake->rec.calls.end(), call));
    }
    // True once the dialogue has started at some time since the last Boot. It cannot tell one
    // start from two; a test that needs the number counts "chat.StartChat(...)" instead.
    [[nodiscard]] bool Chatted(const std::string& id) const {
        return std::any_of(fake->rec.chats.begin(), fake->rec.chats.end(),
                           [&id](const testsupport::ChatStart& c) { return c.id == id; });
    }
    // Reads a chapter's save the way the game opens it.
    static bool InChapterSave(int chapter, const std::string& key) {
        return Window_Clinic::IsDoInChapter(chapter, key);
    }
    std::unique_ptr<engine::testing::Harness> h;
    std::unique_ptr<testsupport::RecordingServices> fake;
};

// Gives an empty string when the text object is missing or disabled, so a tip that has been hidden
// again reads the same as none.
std::string TopTip() {
    engine::Text* text = UIRoot::Instance->m_TopText.Get();
    return text && text->Enabled() ? text->GetText() : std::string();
}

// The tutorial step the spotlight shows now, "" for none.
std::string Spotlit() {
    // A guide that exists but whose object is inactive counts as no spotlight, even if it still
    // holds a step's name.
    Guide* guide = Guide::Instance.Get();
    return guide && guide->gameObject().ActiveSelf() ? guide->GuideName() : std::string();
}

// Asks HasWindow first, so GetWindowBase is reached only for a window that exists. A window that
// was never opened and one that was closed both give false.
bool WindowOpen(WindowName name) {
    auto* wm = WindowManager::Instance();
    return wm->HasWindow(name) && wm->GetWindowBase(name)->IsOpen;
}

// Plays the player's part: the recorder notes a dialogue without running it, so whatever waits for
// its end stays waiting until this is called. The last item is reported first, then the dialogues
// are ended.
void EndChat(Office& o) {
    ChatEndItem end;
    end.IsLast = true;
    o.fake->rec.ReportChat(end);
    o.fake->rec.EndChats();
}

} // namespace

// Each row boots its own game, writes the saved state and asks IsTouchClinic without tapping. The
// row with lastMission 0 and lastMax 1 shows that a chapter reached earlier is enough, while
// NoviceGuide2 with both at 0 is not.
TEST(Office, TheTitleLeadsIntoTheOfficeOnlyOnceTheTutorialHasReachedIt) {
    struct Case {
        bool guide2, negotiated0;
        int lastMission, lastMax;
        const char* chapterKey;
        bool office;
    };
    const Case cases[] = {
        {false, false, 0, 0, nullptr, false},  {false, true, 0, 0, nullptr, true},
        {false, false, 0, 0, "D0_031", true},  {false, false, 0, 0, "D0_032", true},
        {true, false, 0, 0, nullptr, false},   {true, false, 1, 1, nullptr, true},
        {true, true, 0, 0, nullptr, true},     {true, false, 0, 1, nullptr, true},
    };
    for (const Case& c : cases) {
        Office o;
        SCOPED_TRACE(::testing::Message() << c.guide2 << c.negotiated0 << c.lastMission << c.lastMax
                                          << (c.chapterKey ? c.chapterKey : "-"));
        if (c.guide2) {
            DataMgr::SaveDoGame("NoviceGuide2");
        }
        if (c.negotiated0) {
            DataMgr::SaveDoGame("VKM_Negotiate0");
        }
        GameDataManager::SetLastMaxMission(c.lastMax);
        GameDataManager::SetLastMission(c.lastMission);
        // A null key leaves chapter 0's save untouched, which differs from saving an empty key.
        if (c.chapterKey) {
            Window_Clinic::SaveDoInChapter(0, c.chapterKey);
        }
        EXPECT_EQ(o.Clinic().IsTouchClinic(), c.office);
    }
}

// Follows an empty save through the tap, the cut-scene and dialogue D0_028 to the start of chapter
// 0. CGBeginAnim must still be absent while the dialogue runs and present once the mission has
// opened; saved any earlier, it would cost a player who quits in between the opening.
TEST(Office, TheFirstTapPlaysTheCutSceneThenStartsTheTutorialAndSavesItOnlyThen) {
    Office o;
    EXPECT_TRUE(o.h->Find(std::string(kOffice) + "/TitleGroup")->ActiveSelf());
    o.h->StepSeconds(4);
    ASSERT_NE(o.h->Tap(std::string(kOffice) + "/TitleGroup/Touch"), nullptr);
    o.h->StepSeconds(2);
    EXPECT_TRUE(o.h->Find(std::string(kOffice) + "/CG")->ActiveSelf());
    o.h->StepSeconds(3.5); // the cut-scene ends
    EXPECT_TRUE(o.Chatted("D0_028"));
    EXPECT_FALSE(DataMgr::IsDoGame("CGBeginAnim")) << "a restart before the chapter starts shows it again";
    EndChat(o);
    o.h->StepSeconds(3);
    EXPECT_TRUE(DataMgr::IsDoGame("CGBeginAnim"));
    EXPECT_EQ(o.Count("mission.OpenMission(0)"), 1);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
}

// Walks one call from ringing to the filed paper. The order matters: the dossier is refused while
// the phone rings, the paper appears after the dialogue has ended, and opening the file afterwards
// clears both the marker and the saved ShowNewPaper.
TEST(Office, AfterTheTutorialTheOfficeSlidesInAndAWaitingCallRings) {
    Office o;
    PhoneChatManager* phones = PhoneChatManager::Instance();
    ASSERT_NE(phones, nullptr);
    phones->phoneChatData.phoneChat = {{1, 1, 1, "", "Phone_D1", "Role01"}}; // not the shipped calls
    // Init runs after the list has been replaced, and all of this happens before the office is
    // entered, so the call is already waiting when the office slides in.
    phones->phoneChatData.Init();
    GameDataManager::SetLastMission(1);
    o.IntoOffice();
    EXPECT_FALSE(o.Clinic().IsTitleShown());
    EXPECT_TRUE(o.Clinic().IsRinging());

    // The dossier waits while the phone rings.
    o.h->Tap(std::string(kOffice) + "/Office/Papers");
    o.h->StepFrames(2);
    EXPECT_TRUE(o.Chatted("Dz_002"));

    // The player shows chapter 0's page, then answers: the new-patient paper belongs to chapter 1.
    o.File().ChangeRole(0);
    o.h->Tap(std::string(kOffice) + "/Office/Phone");
    o.h->StepSeconds(1.5);
    EXPECT_TRUE(o.Chatted("Phone_D1"));
    // ShowEndDay is saved while the dialogue is still running. The call's own key, Phone_D1, is
    // checked after EndChat.
    EXPECT_TRUE(DataMgr::IsDoGame("ShowEndDay"));
    EndChat(o);
    o.h->StepFrames(2);
    EXPECT_TRUE(DataMgr::IsDoGame("Phone_D1"));
    EXPECT_TRUE(Office::InChapterSave(1, "ShowNewPaper"));
    EXPECT_FALSE(Office::InChapterSave(0, "ShowNewPaper"));
    EXPECT_FALSE(o.Clinic().IsRinging());
    EXPECT_TRUE(o.h->Find(std::string(kOffice) + "/Office/Paper")->ActiveSelf());
    EXPECT_EQ(o.h->ReadText(std::string(kOffice) + "/Office/Paper/Sheet/Name"), "Tomas Reed");
    o.h->StepSeconds(1.2);
    // Tapping the paper puts it away: it leaves the desk, the file gets its new-patient marker and
    // the days-left display is shown.
    o.h->Tap(std::string(kOffice) + "/Office/Paper");
    o.h->StepSeconds(1);
    EXPECT_FALSE(o.h->Find(std::string(kOffice) + "/Office/Paper")->ActiveSelf());
    EXPECT_TRUE(o.File().IsNewPatientShown());
    EXPECT_TRUE(o.h->Find(std::string(kOffice) + "/Office/UI/Surplus")->ActiveSelf());

    // Opening the file removes the marker and the saved paper.
    o.h->Tap(std::string(kOffice) + "/Office/Papers");
    o.h->StepSeconds(1);
    EXPECT_FALSE(o.File().IsNewPatientShown());
    EXPECT_FALSE(Office::InChapterSave(1, "ShowNewPaper"));
    o.h->Tap(std::string(kOffice) + "/Dossier/Close");
    o.h->StepSeconds(1);
    EXPECT_FALSE(o.h->Find(std::string(kOffice) + "/Dossier")->ActiveSelf());
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
}

// Day and stamp together pick one of three answers. On day 2, the last of chapter 1's patient, a
// case without a stamp gets dialogue Dz_001 and a stamped one sleeps. On day 17 the stamp chooses
// between Dz_001 and the Window_Advance window, and the day stays 17 either way. Days 0 and 4
// sleep without a stamp.
TEST(Office, TheSleepButtonDecidesByDayAndStamp) {
    struct Case {
        int day;
        bool stamped;
        const char* expect; // "chat", "sleep", "advance"
    };
    for (const Case& c : {Case{0, false, "sleep"}, Case{2, false, "chat"}, Case{2, true, "sleep"},
                          Case{4, false, "sleep"}, Case{17, true, "advance"}, Case{17, false, "chat"}}) {
        Office o;
        SCOPED_TRACE(::testing::Message() << "day " << c.day << " stamped " << c.stamped);
        GameDataManager::SetLastMission(1);
        o.IntoOffice();
        // Day and stamp are set after the office has been entered, so it is the click on the sleep
        // button that meets them and not the way in.
        GameDataManager::SetCurrentDay(c.day);
        if (c.stamped) {
            DataMgr::DoNegotiate(1);
        }
        o.Clinic().OnClickSleep();
        o.h->StepSeconds(3);
        EXPECT_EQ(o.Chatted("Dz_001"), std::string(c.expect) == "chat");
        const bool advance = WindowManager::Instance()->HasWindow(WindowName::Window_Advance) &&
                             WindowManager::Instance()->GetWindowBase(WindowName::Window_Advance)->IsOpen;
        EXPECT_EQ(advance, std::string(c.expect) == "advance");
        // SleepClock is negative while no sleep runs. At 3 seconds the sleep is under way but the
        // day is not yet saved; the 6 seconds stepped next bring it to 9, past the save at 6, so
        // day 2 becomes 3.
        EXPECT_EQ(o.Clinic().SleepClock() >= 0, std::string(c.expect) == "sleep");
        o.h->StepSeconds(6);
        EXPECT_EQ(GameDataManager::GetCurrentDay(), c.day + (std::string(c.expect) == "sleep" ? 1 : 0));
    }
}

// The chapter's end writes the day, both mission numbers and several keys. They have to be stored
// together: a game closed at 6.5 seconds must come back with the same values as one that played
// the sleep to its end, or a player could be left between two chapters.
TEST(Office, TheLastSleepOfAChapterEndsItInOneSavedStep) {
    for (const bool restartAt65 : {false, true}) {
        SCOPED_TRACE(restartAt65 ? "closed at 6.5 s" : "played out");
        Office o;
        GameDataManager::SetLastMission(1);
        o.IntoOffice();
        GameDataManager::SetCurrentDay(2); // Role01 ends on day 3
        DataMgr::SaveDoGame("ShowEndDay");
        DataMgr::DoNegotiate(1);
        o.Clinic().OnClickSleep();
        o.h->StepSeconds(5.9);
        EXPECT_EQ(GameDataManager::GetCurrentDay(), 2) << "nothing is saved before 6 s";
        // 5.9 + 0.6 gives 6.5 seconds, just after the save and with the animation cut short; 5.9 +
        // 2.5 gives 8.4, when input must be free again.
        o.h->StepSeconds(restartAt65 ? 0.6 : 2.5);
        if (restartAt65) {
            o.Restart();
        }
        EXPECT_EQ(GameDataManager::GetCurrentDay(), 3);
        EXPECT_EQ(GameDataManager::LastMission(), 2);
        EXPECT_EQ(GameDataManager::LastMaxMission(), 2);
        // M1P2Over is expected twice, in the game's own save here and in chapter 1's save below,
        // while VKMDay3 belongs to the save of the new chapter 2.
        EXPECT_TRUE(DataMgr::IsDoGame("M1P2Over"));
        EXPECT_FALSE(DataMgr::IsDoGame("ShowEndDay"));
        EXPECT_TRUE(Office::InChapterSave(1, "M1P2Over"));
        EXPECT_TRUE(Office::InChapterSave(2, "VKMDay3")) << "the new chapter's save";
        // The screen is checked only where the sleep played out, since the restarted game is back
        // on its title. The calendar shows the stored day plus one: day 3 reads "4".
        if (!restartAt65) {
            EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
            EXPECT_EQ(o.h->ReadText(std::string(kOffice) + "/Office/Calendar/Date"), "4");
        }
    }
}

// With a name that matches no patient, the sleep has no last day to compare with. It must still
// count the day from 0 to 1, leave the chapter at 1 and release input, instead of stopping halfway
// with touch blocked.
TEST(Office, AChapterWithoutAPatientSleepsAsAPlainDayAndFreesTouch) {
    Office o;
    GameDataManager::SetLastMission(1);
    o.IntoOffice();
    o.File().m_SectionData[1].m_PatientName = "Nobody";
    o.Clinic().OnClickSleep();
    o.h->StepSeconds(9);
    EXPECT_EQ(GameDataManager::GetCurrentDay(), 1);
    EXPECT_EQ(GameDataManager::LastMission(), 1);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
    EXPECT_TRUE(o.h->Log().Contains("no patient for chapter 1 (Nobody)"));
    // The missing patient is logged as an error on purpose, so it is named as expected here;
    // another error in the log still fails the test.
    EXPECT_TRUE(o.h->Log().UnexpectedErrors({"no patient for chapter 1"}).empty());
}

TEST(Office, TheDaysLeftTurnRedOnTheLastDay) {
    Office o;
    GameDataManager::SetLastMission(1);
    o.IntoOffice();
    // The first element names std::tuple and fixes the list's type, which lets the others be plain
    // braces. Chapter 1's patient ends on day 3, so day 0 shows 3 left and day 2 shows 1, the one
    // that warns.
    for (const auto& [day, shown, warn] : {std::tuple{0, "3", false}, {1, "2", false}, {2, "1", true}}) {
        GameDataManager::SetCurrentDay(day);
        o.Clinic().UpdateDate();
        const std::string path = std::string(kOffice) + "/Office/UI/Surplus/Number";
        EXPECT_EQ(o.h->ReadText(path), shown);
        const engine::Color c = o.h->Find(path)->GetComponent<engine::Text>()->GetColor();
        // Only the red channel is compared, so the warning colour may change its shade as long as
        // red stays above 0.9 and the normal colour stays at or below it.
        EXPECT_EQ(c.r > 0.9f, warn) << day;
    }
}

// Covers a count that stands still, one that falls and one that rises, and the stamp that follows.
// A score of 80 is stamped as cured and 79 is not.
TEST(Office, TheResultCountsToTheScoreThenStamps) {
    struct Case {
        int stored, target;
        // Compared for equality below, despite the name. At 0.5 a frame, 90 down to 79 takes 11 /
        // 0.5 = 22 frames and 30 up to 80 takes 50 / 0.5 = 100; equal values still need one frame
        // to finish.
        int framesAtMost;
        bool win;
    };
    for (const Case& c : {Case{80, 80, 1, true}, Case{90, 79, 22, false}, Case{30, 80, 100, true}}) {
        Office o;
        SCOPED_TRACE(::testing::Message() << c.stored << " -> " << c.target);
        GameDataManager::SetLastMission(1);
        o.IntoOffice();
        GameDataManager::GetMissionDatas(1);
        DataMgr::SaveInt("Consciousness1", c.stored);
        DataMgr::SaveInt("NegotiateScore1", c.target);
        GameServices::Get().dossier->ShowConsciousness(1);
        ASSERT_TRUE(o.File().IsCounting());
        // The target is stored and the case marked before the number starts moving, so leaving
        // during the count does not lose the result. Counting changes only what is shown.
        EXPECT_EQ(DataMgr::GetInt("Consciousness1", 0), c.target) << "saved when the view starts";
        EXPECT_TRUE(DataMgr::IsNegotiate(1));
        int frames = 0;
        // The limit of 400 frames, four times the longest row, turns a count that never arrives
        // into a failed comparison instead of a test that hangs.
        while (o.File().IsCounting() && frames < 400) {
            o.h->StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesAtMost) << "0.5 a frame; equal values end at the first";
        EXPECT_EQ(o.File().ShownConsciousness(), std::to_string(c.target));
        o.h->StepSeconds(2.5);
        EXPECT_TRUE(DataMgr::IsNegotiate(1));
        EXPECT_EQ(o.h->ReadText(std::string(kOffice) + "/Dossier/Stamp/Text"), c.win ? "Cured" : "Not cured");
        EXPECT_EQ(o.Chatted("D1_067"), c.win);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
    }
}

// FollowUpChat is static and gets its whole state as arguments, so no game is booted. Scores 79
// and 80 lie on either side of the cure limit: chapter 1 answers only from 80, chapter 4 has a
// dialogue at 79, and chapter 7 has none even at 99. In chapters 2 and 3 the flags choose as well.
TEST(Office, FollowUpDialoguesByChapterAndScore) {
    struct Case {
        int chapter, score;
        bool a40, a41, a49, a50;
        const char* id;
    };
    for (const Case& c : {Case{1, 80, 0, 0, 0, 0, "D1_067"}, Case{1, 79, 0, 0, 0, 0, ""},
                          Case{2, 79, 1, 0, 0, 0, "D2_042"}, Case{2, 80, 1, 1, 0, 0, "D2_043"},
                          Case{2, 80, 0, 1, 0, 0, "D2_044"}, Case{2, 80, 0, 0, 0, 0, ""},
                          Case{3, 10, 0, 0, 1, 1, "D3_042"}, Case{3, 90, 0, 0, 1, 0, "D3_043"},
                          Case{3, 90, 0, 0, 0, 0, "D3_044"}, Case{4, 79, 0, 0, 0, 0, "D4_065"},
                          Case{5, 80, 0, 0, 0, 0, "D5_037"}, Case{6, 79, 0, 0, 0, 0, "D6_058"},
                          Case{7, 99, 0, 0, 0, 0, ""}}) {
        EXPECT_EQ(Window_Dossier::FollowUpChat(c.chapter, c.score, c.a40, c.a41, c.a49, c.a50), c.id)
            << c.chapter << " " << c.score;
    }
}

TEST(Office, PortraitsAndPicturesFollowTheChaptersReached) {
    Office o;
    GameDataManager::SetLastMission(2);
    o.IntoOffice();
    o.File().ChangeRole(2);
    // Chapter 4 lies beyond the one reached, 2, so the click shows a tip and the selection stays
    // at 2. Chapter 1 lies before it and can be chosen.
    o.File().OnClickRole(4);
    EXPECT_EQ(o.File().GetChooseIndex(), 2);
    EXPECT_EQ(TopTip(), "You have not met this patient yet.");
    o.File().OnClickRole(1);
    EXPECT_EQ(o.File().GetChooseIndex(), 1);
    o.h->StepFrames(1);

    // An earlier chapter whose record was never deleted answers with a dialogue and starts nothing.
    o.File().OnClickInMission(0);
    EXPECT_TRUE(o.Chatted("Dz_013"));
    EXPECT_EQ(o.Count("mission.OpenMission(1)"), 0);

    // The current chapter's follow-up waits for its unlock key.
    o.File().ChangeRole(2);
    o.File().OnClickInMission(1);
    o.h->StepFrames(1);
    EXPECT_EQ(TopTip(), "The follow-up is not open yet.");
    EXPECT_EQ(o.Count("mission.OpenMission(2)"), 0);
    // Index 0 needs no unlock key and opens chapter 2. The count of exactly 1 also shows that the
    // refused follow-up click before it left no start pending.
    o.File().OnClickInMission(0);
    o.h->StepSeconds(2);
    EXPECT_EQ(o.Count("mission.OpenMission(2)"), 1);
}

// The hundredth tap is the one that switches IsDubug on: 99 must leave it off even where taps
// count.
TEST(Office, DeveloperTapsCountOnlyWithTheDeveloperFlag) {
    for (const bool allowed : {false, true}) {
        Office o;
        AppConst::SetDevToolsFlag(allowed);
        GameDataManager::IsDubug = false;
        for (int i = 0; i < 99; ++i) {
            o.Clinic().Btn_Test();
        }
        EXPECT_FALSE(GameDataManager::IsDubug);
        o.Clinic().Btn_Test();
        // A development build counts them anyway.
        const bool counts = AppConst::DevToolsAllowed();
        // The expected result is read from DevToolsAllowed, because a development build permits
        // the tools with the flag off. This line keeps that from hiding a flag that was set to
        // true and ignored.
        EXPECT_TRUE(counts || !allowed);
        EXPECT_EQ(GameDataManager::IsDubug, counts);
        EXPECT_EQ(o.h->Find(std::string(kOffice) + "/Office/UI/Debug")->ActiveSelf(), counts);
        // Flag and IsDubug are static and would carry over into the next round or test, so both
        // are put back.
        AppConst::SetDevToolsFlag(false);
        GameDataManager::IsDubug = false;
    }
}

// With VK_SCREENSHOT_DIR set, the office's screens in every language are written there as PNG.
TEST(Office, TheScreensInEveryLanguage) {
    // Null when the variable is not set. The screens are then still built and drawn in the four
    // languages, so the test checks that much without writing a picture.
    const char* dir = std::getenv("VK_SCREENSHOT_DIR");
    for (const auto& [language, tag] : {std::pair{1, "zh-Hans"}, {2, "en"}, {3, "ja"}, {4, "zh-Hant"}}) {
        Office o;
        GameDataManager::SetLanguage(language);
        // The office was built during Boot, before the language changed, so the root and the
        // window both have to refresh the texts they already show.
        UIRoot::Instance->RefreshLanguage();
        o.Clinic().RefreshLanguage();
        auto shot = [&](const std::string& name) {
            engine::Renderer::Get().Draw();
            if (dir) {
                EXPECT_TRUE(o.h->Screenshot(std::string(dir) + "/" + name + "_" + tag + ".png"));
            }
        };
        o.h->StepSeconds(4);
        shot("Window_Clinic_title");
        GameDataManager::SetLastMission(1);
        DataMgr::SaveDoGame("ShowEndDay");
        o.IntoOffice();
        o.Clinic().UpdateDate();
        o.Clinic().UpDateSurplus();
        shot("Window_Clinic_day");
        o.Clinic().OnClickWindow_Dossier(true);
        o.h->StepSeconds(1);
        shot("Window_Dossier");
        GameDataManager::GetMissionDatas(1);
        // 86 is above the limit of 80, so the picture taken after the count shows the stamp for a
        // cure.
        DataMgr::SaveInt("NegotiateScore1", 86);
        GameServices::Get().dossier->ShowConsciousness(1);
        o.h->StepSeconds(4);
        shot("Window_Dossier_stamp");
        o.h->Tap(std::string(kOffice) + "/Dossier/Close");
        o.h->StepSeconds(1);
        // IsArrange0 is the key that makes it night in the office. It is saved before the change
        // is played, and the buttons then swap: sleep appears and the schedule goes.
        DataMgr::SaveDoGame("IsArrange0");
        o.Clinic().ChangeNightAnim();
        o.h->StepSeconds(2.5);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
        shot("Window_Clinic_night");
        EXPECT_TRUE(o.h->Find(std::string(kOffice) + "/Office/UI/BtnSleep")->ActiveSelf());
        EXPECT_FALSE(o.h->Find(std::string(kOffice) + "/Office/UI/BtnSchedule")->ActiveSelf());
    }
}

// First searches an empty bin, which must log a line and end its action, then adds one letter.
// Reading that letter saves its key Mail_1, opens the mail window and takes the letter out of the
// bin.
TEST(Office, TheBinHoldsTheDaysLetterAndReadsItOnce) {
    Office o;
    PhoneChatManager::Instance()->phoneChatData.phoneChat.clear(); // no call rings over the bin
    PhoneChatManager::Instance()->phoneChatData.Init();
    GameDataManager::SetLastMission(1);
    o.IntoOffice();
    MailManager* mails = MailManager::Instance();
    ASSERT_NE(mails, nullptr);
    mails->m_MailData.mailData.clear(); // the test's own letters, not the shipped ones
    mails->m_MailData.Init();
    o.Clinic().UpDateMail();
    o.Clinic().OnClickTrash();
    o.h->StepSeconds(4);
    EXPECT_TRUE(o.h->Log().Contains("没有信件"));
    EXPECT_FALSE(o.Clinic().m_IsFindAction);

    mails->m_MailData.mailData.push_back({1, 1, "Mail_T", "Mail_1", 0});
    mails->m_MailData.Init();
    // The letter shows in the bin after UpDateMail has looked at the list again, so this follows
    // the change and Init.
    o.Clinic().UpDateMail();
    EXPECT_TRUE(o.h->Find(std::string(kOffice) + "/Office/Bin/Letter")->ActiveSelf());
    o.h->Tap(std::string(kOffice) + "/Office/Bin");
    o.h->StepSeconds(3);
    EXPECT_TRUE(DataMgr::IsDoGame("Mail_1"));
    auto* wm = WindowManager::Instance();
    ASSERT_TRUE(wm->HasWindow(WindowName::Window_Mail));
    EXPECT_TRUE(wm->GetWindowBase(WindowName::Window_Mail)->IsOpen);
    EXPECT_FALSE(o.h->Find(std::string(kOffice) + "/Office/Bin/Letter")->ActiveSelf()) << "the bin is still";
    wm->CloseWindow(WindowName::Window_Mail);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
}

// No refresh is called between the two lines: setting the gold has to update the text by itself.
TEST(Office, GoldChangesShowInTheOffice) {
    Office o;
    GameDataManager::SetGold(345);
    EXPECT_EQ(o.h->ReadText(std::string(kOffice) + "/Office/UI/Gold/Text"), "345");
}

TEST(Office, AChapterMissingFromTheBuildKeepsTheOfficeOpen) {
    Office o;
    GameDataManager::SetLastMission(1);
    o.IntoOffice();
    // Replaced after the office was entered, so the enter button is what meets the missing
    // chapter. It must log the reason, start no mission and leave the window open with input free.
    Window_Clinic::ChapterShipped = [](int chapter) { return chapter != 1; };
    o.h->Tap(std::string(kOffice) + "/Office/UI/BtnEnter");
    o.h->StepSeconds(2);
    EXPECT_EQ(o.Count("mission.OpenMission(1)"), 0);
    EXPECT_TRUE(o.Clinic().IsOpen);
    EXPECT_TRUE(o.h->Log().Contains("chapter 1 is not in this build"));
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
}

// The title leads into the office during the tutorial: the office decides the next spotlight, and a tap
// inside it reaches the object under it.
TEST(Office, TheOfficesTutorialSpotlightsReachTheObjectsUnderThem) {
    // Each row is one stage of the tutorial, given by the keys already saved. In the second row,
    // PickupInM0P1 is done, so dialogue D0_035 comes first, then the spotlight PickUpArrange over
    // the schedule button. The last row has finished the steps and must show neither.
    struct Case {
        std::vector<const char*> done;
        const char* chat;  // the dialogue before the spotlight, or null
        const char* step;  // the spotlight, "" for none
        const char* tap;   // the object the player then taps
    };
    const Case cases[] = {
        {{}, nullptr, "PickUpDossier", "/Office/Papers"},
        {{"PickupInM0P1"}, "D0_035", "PickUpArrange", "/Office/UI/BtnSchedule"},
        {{"PickupInM0P1", "IsArrange0"}, "D0_037", "PickUpRest", "/Office/UI/BtnSleep"},
        {{"PickupInM0P1", "IsArrange0", "PickUpRest"}, nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Office o;
        // IntoOffice is not used here because it saves NoviceGuide2, while these rows are about
        // the office with NoviceGuide saved.
        DataMgr::SaveDoGame("NoviceGuide");
        DataMgr::SaveDoGame("CGBeginAnim");
        DataMgr::SaveDoGame("VKM_Negotiate0");
        for (const char* key : c.done) {
            DataMgr::SaveDoGame(key);
        }
        o.Clinic().UpdateButton(); // the night the schedule left
        o.h->StepSeconds(4);
        o.h->Tap(std::string(kOffice) + "/TitleGroup/Touch");
        o.h->StepSeconds(3);
        if (c.chat) {
            EXPECT_TRUE(o.Chatted(c.chat));
            EXPECT_EQ(Spotlit(), "") << "the spotlight waits for the dialogue";
            EndChat(o);
        }
        o.h->StepSeconds(1);
        EXPECT_EQ(Spotlit(), c.step);
        // Without a spotlight there is nothing to tap, but input must not stay blocked behind a
        // guide that never came.
        if (!c.tap) {
            EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
            continue;
        }
        o.h->Tap(std::string(kOffice) + c.tap);
        o.h->StepSeconds(1.5);
        // The step is saved under the spotlight's own name by the tap on the object beneath it, so
        // the tap both reached the object and completed the step.
        EXPECT_TRUE(DataMgr::IsDoGame(c.step));
        const std::string step = c.step;
        if (step == "PickUpDossier") {
            EXPECT_TRUE(o.h->Find(std::string(kOffice) + "/Dossier")->ActiveSelf());
            EXPECT_EQ(Spotlit(), "PickupInM0P1") << "the open file points at the first phase";
            o.h->Tap(std::string(kOffice) + "/Dossier/History/Phase1");
            o.h->StepSeconds(2);
            EXPECT_TRUE(DataMgr::IsDoGame("PickupInM0P1"));
            EXPECT_EQ(o.Count("mission.OpenMission(0)"), 1);
        } else if (step == "PickUpArrange") {
            EXPECT_TRUE(WindowOpen(WindowName::Window_Schedule));
        } else {
            EXPECT_GE(o.Clinic().SleepClock(), 0) << "the sleep runs";
            // 1.5 + 8 seconds carries the sleep past its save at 6, so the day goes from 0 to 1
            // and the office is shown again, where the step could be offered a second time.
            o.h->StepSeconds(8);
            EXPECT_EQ(GameDataManager::GetCurrentDay(), 1);
            EXPECT_EQ(Spotlit(), "") << "the sleep step is not offered again once taken";
        }
    }
}

// After the tutorial chapter's first result the file spotlights its history tab, or its close button and
// then the office's attributes.
TEST(Office, TheCaseFilesTutorialStepsFollowTheFirstResult) {
    // D0_030 decides the branch. Without it the result plays D0_030 and points at the history tab;
    // with it the result plays D0_031, points at the close button, and the closed file leads on to
    // D0_033 and the attributes button.
    for (const bool historySeen : {false, true}) {
        SCOPED_TRACE(historySeen ? "D0_030 seen" : "first result");
        Office o;
        DataMgr::SaveDoGame("NoviceGuide");
        DataMgr::SaveDoGame("CGBeginAnim");
        DataMgr::SaveDoGame("PickupInM0P1");
        DataMgr::SaveDoGame("IsArrange0");
        DataMgr::SaveDoGame("PickUpRest");
        GameDataManager::GetMissionDatas(0);
        if (historySeen) {
            DataMgr::SaveDo("D0_030");
        }
        DataMgr::SaveInt("NegotiateScore0", 85);
        GameServices::Get().dossier->ShowConsciousness(0);
        while (o.File().IsCounting()) {
            o.h->StepFrames(1);
        }
        o.h->StepSeconds(2.5);
        EXPECT_TRUE(o.Chatted(historySeen ? "D0_031" : "D0_030"));
        EXPECT_EQ(Spotlit(), "");
        EndChat(o);
        o.h->StepSeconds(1);
        if (!historySeen) {
            EXPECT_EQ(Spotlit(), "PickupMedicalHistory");
            o.h->Tap(std::string(kOffice) + "/Dossier/TabHistory");
            o.h->StepSeconds(1);
            EXPECT_TRUE(DataMgr::IsDoGame("PickupMedicalHistory"));
            // PickupInM0P1 was saved at the start of this test and is spotlighted all the same, so
            // the step after the history tab must not be skipped because its key exists.
            EXPECT_EQ(Spotlit(), "PickupInM0P1") << "the next step, whatever was saved before";
            continue;
        }
        EXPECT_EQ(Spotlit(), "PickUpCloseDossier");
        // The tutorial's break-off button stays up meanwhile and must not cover the target.
        o.h->Tap(std::string(kOffice) + "/Dossier/Close");
        o.h->StepSeconds(1);
        EXPECT_TRUE(DataMgr::IsDoGame("PickUpCloseDossier"));
        EXPECT_FALSE(o.h->Find(std::string(kOffice) + "/Dossier")->ActiveSelf()) << "the file closed";
        EXPECT_TRUE(o.Chatted("D0_033"));
        EndChat(o);
        o.h->StepSeconds(1);
        EXPECT_EQ(Spotlit(), "PickUpProperty");
        o.h->Tap(std::string(kOffice) + "/Office/UI/BtnAttributes");
        o.h->StepSeconds(1);
        EXPECT_TRUE(DataMgr::IsDoGame("PickUpProperty"));
        EXPECT_TRUE(WindowOpen(WindowName::Window_CharacterAttributes));
    }
}

// Each object gets a fresh game, so a window left open by one row cannot hide a fault in the next.
// Input is checked after closing, because an object that blocks touch while its window opens has
// to release it again.
TEST(Office, TheOfficesObjectsOpenTheirWindowsAndGiveInputBack) {
    const std::pair<const char*, WindowName> cases[] = {
        {"/Office/Calendar", WindowName::Window_Calendar},
        {"/Office/Shelf", WindowName::Window_Achievement},
        {"/Office/UI/BtnAttributes", WindowName::Window_CharacterAttributes},
        {"/Office/UI/BtnStore", WindowName::Window_Store},
        {"/Office/UI/BtnSetting", WindowName::Window_Setting},
    };
    for (const auto& [path, window] : cases) {
        SCOPED_TRACE(path);
        Office o;
        GameDataManager::SetLastMission(1);
        o.IntoOffice();
        ASSERT_NE(o.h->Tap(std::string(kOffice) + path), nullptr);
        o.h->StepSeconds(2);
        EXPECT_TRUE(WindowOpen(window));
        WindowManager::Instance()->CloseWindow(window);
        o.h->StepSeconds(2);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
    }
}

TEST(Office, TheWindowAndAWaitingCallAnswerWithDialogues) {
    Office o;
    GameDataManager::SetLastMission(1);
    o.IntoOffice();
    o.h->Tap(std::string(kOffice) + "/Office/Window");
    EXPECT_TRUE(o.Chatted("Dz_005"));
    DataMgr::SaveDoGame("IsArrange0");
    o.h->Tap(std::string(kOffice) + "/Office/Window");
    EXPECT_TRUE(o.Chatted("Dz_004")) << "at night";
    // Confirms that the phone's reminder has not played so far, so the count of 2 below comes from
    // the schedule and the bin.
    EXPECT_FALSE(o.Chatted("Dz_002"));

    // While a call waits, the schedule and the bin play the phone's reminder instead.
    DataMgr::DeleteGameData("IsArrange0");
    PhoneChatManager* phones = PhoneChatManager::Instance();
    phones->phoneChatData.phoneChat.push_back({1, 1, 0, "", "Phone_D1", "Role01"});
    phones->phoneChatData.Init();
    // The call was added after the office had been entered, so the buttons have to look at the
    // state again before they are tapped.
    o.Clinic().UpdateButton();
    o.h->Tap(std::string(kOffice) + "/Office/UI/BtnSchedule");
    o.h->Tap(std::string(kOffice) + "/Office/Bin");
    o.h->StepSeconds(1);
    // One reminder for each tap. Chatted would be true after the first alone and would miss a bin
    // that stays silent.
    EXPECT_EQ(o.Count("chat.StartChat(Dz_002)"), 2);
    EXPECT_FALSE(WindowOpen(WindowName::Window_Schedule));
    EXPECT_FALSE(o.Clinic().m_IsFindAction);
}

// Every address the office opens is a setting; one set empty opens nothing and says so.
TEST(Office, TheOfficesLinksOpenTheirSettingsAddressOrNothing) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"/Office/UI/BtnLike", HttpLinkNames::kGooglePlayGameSetting},
        {"/Office/UI/BtnMoreGame", HttpLinkNames::kGooglePlayDeveloperSetting},
        {"/TitleGroup/Recommend", HttpLinkNames::kRecommendAppSetting},
    };
    for (const auto& [path, setting] : cases) {
        // The test address ends in the setting's own name, so the three links have different
        // addresses and one that reads another's setting fails. The second value is the empty
        // address.
        for (const std::string& address : {"https://links.example/" + std::string(setting), std::string()}) {
            SCOPED_TRACE(std::string(path) + " -> '" + address + "'");
            Office o;
            engine::Preferences::SetString(std::string(setting), address);
            // Opened addresses are compared with the length taken before the tap, so entries
            // already in the list do not matter.
            const size_t before = engine::Application::OpenedURLs().size();
            // rfind with position 0 tests whether the path begins with "/Office". Those objects
            // need the office entered first, while the recommendation is tapped on the title
            // itself.
            if (std::string(path).rfind("/Office", 0) == 0) {
                GameDataManager::SetLastMission(1);
                o.IntoOffice();
            } else {
                o.h->StepSeconds(4.5);
                EXPECT_TRUE(o.h->Find(std::string(kOffice) + path)->ActiveSelf()) << "offered on the title";
            }
            ASSERT_NE(o.h->Tap(std::string(kOffice) + path), nullptr);
            const auto& opened = engine::Application::OpenedURLs();
            if (address.empty()) {
                EXPECT_EQ(opened.size(), before);
                EXPECT_TRUE(o.h->Log().Contains("no address is set for this link"));
            } else {
                ASSERT_EQ(opened.size(), before + 1);
                EXPECT_EQ(opened.back(), address);
            }
        }
    }
}
