// The office on the real boot: title, phone, sleep and the case file's result view.
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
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
#include <tuple>
#include <utility>

namespace {

constexpr const char* kOffice = "GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)";

engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    return o;
}

struct Office {
    Office() {
        h = std::make_unique<engine::testing::Harness>(Options());
        Window_Clinic::ChapterShipped = [](int) { return true; }; // the recording mission port plays them
        Boot();
    }
    ~Office() { Window_Clinic::ChapterShipped = nullptr; }
    void Boot() {
        fake = std::make_unique<testsupport::RecordingServices>();
        GameManager::CreateGame();
        h->StepSeconds(6);
    }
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
        DataMgr::SaveDoGame("CGBeginAnim");
        DataMgr::SaveDoGame("NoviceGuide2");
        DataMgr::SaveDoGame("VKM_Negotiate0");
        h->StepSeconds(4); // the title has faded in
        h->Tap(std::string(kOffice) + "/TitleGroup/Touch");
        h->StepSeconds(3);
    }
    [[nodiscard]] int Count(const std::string& call) const {
        return static_cast<int>(std::count(fake->rec.calls.begin(), fake->rec.calls.end(), call));
    }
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

std::string TopTip() {
    engine::Text* text = UIRoot::Instance->m_TopText.Get();
    return text && text->Enabled() ? text->GetText() : std::string();
}

void EndChat(Office& o) {
    ChatEndItem end;
    end.IsLast = true;
    o.fake->rec.ReportChat(end);
    o.fake->rec.EndChats();
}

} // namespace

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
        if (c.chapterKey) {
            Window_Clinic::SaveDoInChapter(0, c.chapterKey);
        }
        EXPECT_EQ(o.Clinic().IsTouchClinic(), c.office);
    }
}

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

TEST(Office, AfterTheTutorialTheOfficeSlidesInAndAWaitingCallRings) {
    Office o;
    PhoneChatManager* phones = PhoneChatManager::Instance();
    ASSERT_NE(phones, nullptr);
    phones->phoneChatData.phoneChat = {{1, 1, 1, "", "Phone_D1", "Role01"}}; // not the shipped calls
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
        EXPECT_EQ(o.Clinic().SleepClock() >= 0, std::string(c.expect) == "sleep");
        o.h->StepSeconds(6);
        EXPECT_EQ(GameDataManager::GetCurrentDay(), c.day + (std::string(c.expect) == "sleep" ? 1 : 0));
    }
}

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
        o.h->StepSeconds(restartAt65 ? 0.6 : 2.5);
        if (restartAt65) {
            o.Restart();
        }
        EXPECT_EQ(GameDataManager::GetCurrentDay(), 3);
        EXPECT_EQ(GameDataManager::LastMission(), 2);
        EXPECT_EQ(GameDataManager::LastMaxMission(), 2);
        EXPECT_TRUE(DataMgr::IsDoGame("M1P2Over"));
        EXPECT_FALSE(DataMgr::IsDoGame("ShowEndDay"));
        EXPECT_TRUE(Office::InChapterSave(1, "M1P2Over"));
        EXPECT_TRUE(Office::InChapterSave(2, "VKMDay3")) << "the new chapter's save";
        if (!restartAt65) {
            EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
            EXPECT_EQ(o.h->ReadText(std::string(kOffice) + "/Office/Calendar/Date"), "4");
        }
    }
}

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
    EXPECT_TRUE(o.h->Log().UnexpectedErrors({"no patient for chapter 1"}).empty());
}

TEST(Office, TheDaysLeftTurnRedOnTheLastDay) {
    Office o;
    GameDataManager::SetLastMission(1);
    o.IntoOffice();
    for (const auto& [day, shown, warn] : {std::tuple{0, "3", false}, {1, "2", false}, {2, "1", true}}) {
        GameDataManager::SetCurrentDay(day);
        o.Clinic().UpdateDate();
        const std::string path = std::string(kOffice) + "/Office/UI/Surplus/Number";
        EXPECT_EQ(o.h->ReadText(path), shown);
        const engine::Color c = o.h->Find(path)->GetComponent<engine::Text>()->GetColor();
        EXPECT_EQ(c.r > 0.9f, warn) << day;
    }
}

TEST(Office, TheResultCountsToTheScoreThenStamps) {
    struct Case {
        int stored, target;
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
        EXPECT_EQ(DataMgr::GetInt("Consciousness1", 0), c.target) << "saved when the view starts";
        EXPECT_TRUE(DataMgr::IsNegotiate(1));
        int frames = 0;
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
    o.File().OnClickInMission(0);
    o.h->StepSeconds(2);
    EXPECT_EQ(o.Count("mission.OpenMission(2)"), 1);
}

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
        EXPECT_TRUE(counts || !allowed);
        EXPECT_EQ(GameDataManager::IsDubug, counts);
        EXPECT_EQ(o.h->Find(std::string(kOffice) + "/Office/UI/Debug")->ActiveSelf(), counts);
        AppConst::SetDevToolsFlag(false);
        GameDataManager::IsDubug = false;
    }
}

// With VK_SCREENSHOT_DIR set, the office's screens in every language are written there as PNG.
TEST(Office, TheScreensInEveryLanguage) {
    const char* dir = std::getenv("VK_SCREENSHOT_DIR");
    for (const auto& [language, tag] : {std::pair{1, "zh-Hans"}, {2, "en"}, {3, "ja"}, {4, "zh-Hant"}}) {
        Office o;
        GameDataManager::SetLanguage(language);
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
        DataMgr::SaveInt("NegotiateScore1", 86);
        GameServices::Get().dossier->ShowConsciousness(1);
        o.h->StepSeconds(4);
        shot("Window_Dossier_stamp");
        o.h->Tap(std::string(kOffice) + "/Dossier/Close");
        o.h->StepSeconds(1);
        DataMgr::SaveDoGame("IsArrange0");
        o.Clinic().ChangeNightAnim();
        o.h->StepSeconds(2.5);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
        shot("Window_Clinic_night");
        EXPECT_TRUE(o.h->Find(std::string(kOffice) + "/Office/UI/BtnSleep")->ActiveSelf());
        EXPECT_FALSE(o.h->Find(std::string(kOffice) + "/Office/UI/BtnSchedule")->ActiveSelf());
    }
}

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

TEST(Office, GoldChangesShowInTheOffice) {
    Office o;
    GameDataManager::SetGold(345);
    EXPECT_EQ(o.h->ReadText(std::string(kOffice) + "/Office/UI/Gold/Text"), "345");
}

TEST(Office, AChapterMissingFromTheBuildKeepsTheOfficeOpen) {
    Office o;
    GameDataManager::SetLastMission(1);
    o.IntoOffice();
    Window_Clinic::ChapterShipped = [](int chapter) { return chapter != 1; };
    o.h->Tap(std::string(kOffice) + "/Office/UI/BtnEnter");
    o.h->StepSeconds(2);
    EXPECT_EQ(o.Count("mission.OpenMission(1)"), 0);
    EXPECT_TRUE(o.Clinic().IsOpen);
    EXPECT_TRUE(o.h->Log().Contains("chapter 1 is not in this build"));
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
}
