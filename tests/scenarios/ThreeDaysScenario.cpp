// Three days played from the title on the real boot, by taps only: each day's call, the letter in the
// bin, the day schedule, night and sleep; on the second day chapter 1 (the fixture chapter beside the
// shipped bundles) is entered and its negotiation won; the attributes, trophies and calendar are looked
// at on the way. Then the saved files are read back.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScenePaths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/TemplateData.h"
#include "story/ChatEndItem.h"
#include "story/MailManager.h"
#include "story/MissionBase.h"
#include "story/MissionNames.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/Window_Calendar.h"
#include "windows/Window_Negotiate.h"
#include "windows/Window_Schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The paths start at the game manager, which holds the UI in a real start. Each constant includes
// the layer its window opens in, and the last one is the chapter object itself, used to tell
// whether the chapter is standing.
const std::string kRegion = "GameManager/UIRoot(Clone)/Region/";
const std::string kOffice = kRegion + "WindowDown/Window_Clinic(Clone)/";
const std::string kSchedule = kRegion + "WindowDown/Window_Schedule(Clone)/";
const std::string kMail = kRegion + "WindowDown/Window_Mail(Clone)/";
const std::string kChat = kRegion + "WindowChat/Window_Chat(Clone)/";
const std::string kNegotiate = kRegion + "WindowNegotiate/Window_Negotiate(Clone)/";
const std::string kPage = kRegion + "WindowTop/Window_CalendarAnim(Clone)/Sheet/";
const std::string kChapter = kRegion + "MissionPanel/Mission1(Clone)";

// The shipped bundles with the fixture chapter 1 (its template and pictures) beside them.
const engine::testing::BundleFixtures& Bundles() {
    // Built on first use and kept for the process. The test checks Ok() before it creates
    // ThreeDays, whose constructor already needs the assets directory. The picture cache lies with
    // the built assets, so pictures drawn by the normal build can be reused.
    static const engine::testing::BundleFixtures fx(
        VK_BUILD_DIR "/vkbundle",
        std::vector<engine::testing::BundleFixtures::Source>{
            {VK_SOURCE_DIR "/assets/bundles", {}},
            {VK_SOURCE_DIR "/tests/fixtures/story", {"vk_prefabchapter1", "vk_textureschapter1"}}},
        std::vector<std::string>{"--symbols", VK_SOURCE_DIR "/assets/symbols", "--cache",
                                 VK_BUILD_ASSETS "/Linux/.svg-cache"});
    return fx;
}

// Safe to ask at any time: without a manager, without the window or with an empty entry it answers
// false. The waiting loops below rely on that while windows come and go.
bool IsOpen(WindowName name) {
    auto* wm = WindowManager::Exists() ? WindowManager::Instance() : nullptr;
    if (!wm || !wm->HasWindow(name)) {
        return false;
    }
    WindowBase* w = wm->GetWindowBase(name);
    return w && w->IsOpen;
}

// A chapter's save file as the game reads it back from disk.
std::string ChapterValue(int chapter, const std::string& key) {
    // The file's name is the common prefix followed by the chapter's number. A new record is
    // created for each question, so what is checked is the saved state, and a key that was never
    // written comes back as <absent>.
    auto record = TemplateData::Create<Save_MissionData>(GameDataManager::m_InitMissionFileName + std::to_string(chapter));
    return record->GetData(key, "<absent>");
}

// What a player could see on one day. AnswerPhone fills the call and the days left, ReadLetter the
// letter, RunSchedule the two arrays and Sleep the page turn. Most of it is checked only after the
// third day, when all the days can be compared.
struct DayRecord {
    std::string call;
    std::string letter;
    std::string daysLeft;
    std::string pageTurn;
    engine::Color daysLeftColour;
    std::array<int, 4> shownTotals{};
    std::array<int, 4> attributesBefore{};
};

// The order has to match Badge0 to Badge3 of the schedule's day panel, because the test adds the
// two arrays entry by entry.
std::array<int, 4> Attributes() {
    return {GameDataManager::Communication(), GameDataManager::Observe(), GameDataManager::Memory(),
            GameDataManager::Inference()};
}

// The player's side of the scenario. Each method plays one part of a day, begins and ends in the
// office, and fails the running test by itself. A day only works in the order call, letter,
// schedule, sleep, since each part leaves the office ready for the next.
class ThreeDays {
public:
    ThreeDays() {
        engine::testing::HarnessOptions o;
        o.assetsDir = Bundles().AssetsDir();
        o.resourcesDir = VK_SOURCE_DIR "/assets/resources";
        h = std::make_unique<engine::testing::Harness>(o);
        Boot();
    }

    // Used for the first start and again after the restart. Dialogs that open in the first second
    // are answered with button 1, so that the start can go on to the title in the five seconds
    // after.
    void Boot() {
        GameManager::CreateGame();
        h->StepSeconds(1);
        for (const auto& dialog : engine::NativeDialogs::Get().Open()) {
            engine::NativeDialogs::Get().Press(dialog.id, 1);
        }
        h->StepSeconds(5);
    }

    // The saves of a player who finished the tutorial and is on chapter 1's first day.
    void SeedAndRestart() {
        // These marks skip the opening, both parts of the guide and the negotiation of chapter 0,
        // leaving the office free to be played from its first ordinary day.
        for (const char* key : {"CGBeginAnim", "NoviceGuide", "NoviceGuide2", "VKM_Negotiate0"}) {
            DataMgr::SaveDoGame(key);
        }
        GameDataManager::SetLastMission(1);
        GameDataManager::SetLastMaxMission(1);
        // Days are counted from 0, so this is the first day, although the calendar page shows it
        // as 1.
        GameDataManager::SetCurrentDay(0);
        h->StepSeconds(1);
        // The values were set in a game that had already started. Only a restart makes the office
        // build itself from the saves, which is also how a returning player would find it.
        h->Restart();
        Boot();
    }

    // A tap where the player sees the object; false (with a failure) when something else takes it.
    bool Tap(const std::string& path) {
        // A missing object is reported and answered with false, so callers can wrap the tap in an
        // assertion and stop their part of the day there.
        engine::GameObject* target = h->Find(path);
        EXPECT_NE(target, nullptr) << path;
        return target && TapObject(*target);
    }
    bool TapObject(engine::GameObject& go) {
        // The tap goes to a point on the screen and not to the object, so a window or a fade lying
        // over it takes the tap as it would for a player. A hit on a child still counts, for
        // example on the label of a button.
        engine::GameObject* hit = h->TapAt(engine::testing::ScreenPointOf(go));
        const bool onIt = hit && (hit == &go || hit->IsChildOf(&go));
        EXPECT_TRUE(onIt) << go.Path() << " got " << (hit ? hit->Path() : std::string("nothing"));
        return onIt;
    }

    // Taps the dialogue on until it closes (each line typed out, then the next).
    void FinishChat() {
        // Two frames let the dialogue open before the loop first asks for it. Without them the
        // loop could end at once on a window that has not appeared yet.
        h->StepFrames(2);
        // At most 40 taps, 0.4 seconds apart, so a dialogue that never ends costs 16 seconds of
        // game time and then fails below instead of hanging the test.
        for (int i = 0; i < 40 && IsOpen(WindowName::Window_Chat); ++i) {
            h->StepSeconds(0.4);
            h->Tap(kChat + "TapArea");
        }
        h->StepSeconds(0.5);
        EXPECT_FALSE(IsOpen(WindowName::Window_Chat)) << "the dialogue ended";
    }

    // Taps the negotiation's lines until its answers show.
    bool ToAnswers() {
        // No window gives false straight away. Otherwise up to 30 lines are tapped through, and
        // the state is asked once more after the last wait, so that the caller only taps an answer
        // while answers are still on offer.
        Window_Negotiate* w = Window_Negotiate::GetWindow();
        for (int i = 0; i < 30 && w && !w->IsAnswering(); ++i) {
            h->StepSeconds(0.6);
            h->Tap(kNegotiate + "TapArea");
        }
        h->StepSeconds(1.1);
        return w && w->IsAnswering();
    }

    void AnswerPhone(DayRecord& day) {
        // Read before the tap, so the branch for the first day and the failure message both speak
        // of the day on which the phone rang.
        const int today = GameDataManager::GetCurrentDay();
        ASSERT_TRUE(Tap(kOffice + "Office/Phone"));
        h->StepSeconds(1.2);
        FinishChat();
        // The call is saved once the dialogue ends.
        for (const auto& key : CallKeys()) {
            // The saves keep the calls of earlier days too, so a call is today's only if it is
            // saved and not yet in taken. On the second day P1_001 is skipped this way and P1_002
            // is found.
            if (DataMgr::IsDoGame(key) && !Taken(key)) {
                day.call = key;
                taken.push_back(key);
            }
        }
        EXPECT_FALSE(day.call.empty()) << "day " << today << ": a call was taken";
        if (today == 0) {
            // The first call brings the new patient's paper; a tap files it.
            h->StepSeconds(1.2);
            EXPECT_TRUE(h->ReadActive(kOffice + "Office/Paper"));
            ASSERT_TRUE(Tap(kOffice + "Office/Paper"));
            h->StepSeconds(1);
            EXPECT_FALSE(h->ReadActive(kOffice + "Office/Paper"));
        }
        // Read after the call, and on the first day after the paper has been filed. The colour is
        // kept along with the number because the last day is expected to look different.
        day.daysLeft = h->ReadText(kOffice + "Office/UI/Surplus/Number");
        day.daysLeftColour = h->ReadColor(kOffice + "Office/UI/Surplus/Number");
        EXPECT_TRUE(h->ReadActive(kOffice + "Office/UI/Surplus"));
    }

    void ReadLetter(DayRecord& day) {
        ASSERT_TRUE(h->ReadActive(kOffice + "Office/Bin/Letter")) << "a letter waits in the bin";
        ASSERT_TRUE(Tap(kOffice + "Office/Bin"));
        h->StepSeconds(2.2);
        ASSERT_TRUE(IsOpen(WindowName::Window_Mail));
        // A letter is shown either as plain text or as text on a picture, and the active one of
        // the two is read. Both are compared with the same mail text later.
        day.letter = h->ReadActive(kMail + "Letter/Text") ? h->ReadText(kMail + "Letter/Text")
                                                            : h->ReadText(kMail + "Letter/PictureText");
        ASSERT_TRUE(Tap(kMail + "Letter/Close"));
        h->StepSeconds(1.5);
        EXPECT_FALSE(IsOpen(WindowName::Window_Mail));
        // The letter must have left the bin once it was read, or the next day's check for a
        // waiting letter would pass on the old one.
        EXPECT_FALSE(h->ReadActive(kOffice + "Office/Bin/Letter"));
    }

    // Two activities, confirm, continue through both pauses, leave; the totals the panel shows at the end.
    void RunSchedule(DayRecord& day) {
        ASSERT_TRUE(Tap(kOffice + "Office/UI/BtnSchedule"));
        h->StepSeconds(1);
        ASSERT_TRUE(IsOpen(WindowName::Window_Schedule));
        auto* w = WindowManager::Instance()->GetWindow<Window_Schedule>(WindowName::Window_Schedule);
        ASSERT_NE(w, nullptr);
        ASSERT_GE(w->Rows().size(), 2u);
        const int today = GameDataManager::GetCurrentDay();
        // The picks alternate by day: rows 0 and 2 on days 0 and 2, rows 1 and 3 on day 1. That
        // way both choices of each half get used. Each row is checked against the list before it
        // is tapped.
        for (size_t row : {static_cast<size_t>(today % 2), static_cast<size_t>(today % 2 + 2)}) {
            ASSERT_LT(row, w->Rows().size());
            ASSERT_TRUE(TapObject(*w->Rows()[row]->GetGameObject()));
            h->StepSeconds(0.8);
        }
        EXPECT_GE(w->ForenoonIndex(), 2);
        EXPECT_GE(w->AfternoonIndex(), 2);
        ASSERT_TRUE(Tap(kSchedule + "Right/Confirm"));
        // The day runs in three stretches with a pause after the first and the second. Eight
        // seconds cover each of them, and Continue can only be tapped once its pause is reached.
        h->StepSeconds(8);
        ASSERT_TRUE(Tap(kSchedule + "Day/Continue"));
        h->StepSeconds(8);
        ASSERT_TRUE(Tap(kSchedule + "Day/Continue"));
        h->StepSeconds(8);
        for (size_t i = 0; i < 4; ++i) {
            const std::string badge = kSchedule + "Day/Badge" + std::to_string(i);
            // A hidden badge means that the attribute gained nothing today, so it counts as 0. The
            // child's name is spelled here as it is in the hierarchy.
            day.shownTotals[i] = h->ReadActive(badge) ? std::stoi(h->ReadText(badge + "/vaule")) : 0;
        }
        // Taken while the panel is still open, because the gains are added on leaving. The test
        // then checks the sum: 10 before and a badge of 2 must give 12 afterwards.
        day.attributesBefore = Attributes();
        ASSERT_TRUE(Tap(kSchedule + "Day/Leave"));
        h->StepSeconds(1.5);
        EXPECT_FALSE(IsOpen(WindowName::Window_Schedule));
    }

    // Night falls, the doctor sleeps; the day-change page shows the old and the new day and closes itself.
    void Sleep(DayRecord& day) {
        h->StepSeconds(2.5);
        ASSERT_TRUE(h->ReadActive(kOffice + "Office/UI/BtnSleep"));
        ASSERT_TRUE(Tap(kOffice + "Office/UI/BtnSleep"));
        // Goes on frame by frame, for at most 600 frames, because the page closes itself again. A
        // single long step could pass over the whole time it is open.
        for (int i = 0; i < 600 && !IsOpen(WindowName::Window_CalendarAnim); ++i) {
            h->StepFrames(1);
        }
        ASSERT_TRUE(IsOpen(WindowName::Window_CalendarAnim));
        // Both numbers go into one text, so the first night is expected to read 1>2.
        day.pageTurn = h->ReadText(kPage + "Old/Number") + ">" + h->ReadText(kPage + "New/Number");
        h->StepSeconds(6);
        EXPECT_FALSE(IsOpen(WindowName::Window_CalendarAnim));
    }

    // Chapter 1 through the office's door, its negotiation won by taps, back to the office's result.
    void WinChapterOne() {
        // Runs at the start of the second day, before the phone is answered. It leaves the office
        // with the result closed, because the open case file would take the taps meant for the
        // phone.
        ASSERT_TRUE(Tap(kOffice + "Office/UI/BtnEnter"));
        h->StepSeconds(2.5);
        engine::GameObject* chapter = h->Find(kChapter);
        ASSERT_NE(chapter, nullptr) << "chapter 1 opened";
        auto* mission = chapter->GetComponent<MissionBase>();
        ASSERT_NE(mission, nullptr);
        // The chapter's last scene starts its negotiation; its end leaves the chapter as a mission ends.
        engine::Ref<MissionBase> self(mission);
        ASSERT_TRUE(GameServices::Get().negotiation->StartChat("N1_001", [self](const ChatEndItem& item) {
            if (item.IsLast && self) {
                // BackToStart is called by its name through the type registry, so renaming the
                // method breaks this only when the test runs and not when it is compiled.
                engine::TypeRegistry::Instance().Invoke(self.Get(), "BackToStart");
            }
        }, true));
        h->StepFrames(2);
        // The fixture's negotiation has two paragraphs with answers. The first answer is taken in
        // both, and the score saved from them is compared with the winning score at the end of the
        // test.
        for (int answer = 0; answer < 2; ++answer) {
            ASSERT_TRUE(ToAnswers()) << "answers of paragraph " << answer;
            ASSERT_TRUE(Tap(kNegotiate + "Answers/Answer0"));
            h->StepSeconds(1.5);
        }
        // The closing lines are tapped through until the window closes itself, which comes with
        // the last item and so with the way back to the office.
        for (int i = 0; i < 30 && IsOpen(WindowName::Window_Negotiate); ++i) {
            h->StepSeconds(0.6);
            h->Tap(kNegotiate + "TapArea");
        }
        EXPECT_FALSE(IsOpen(WindowName::Window_Negotiate));
        h->StepSeconds(3);
        EXPECT_EQ(h->Find(kChapter), nullptr) << "back in the office";
        EXPECT_TRUE(IsOpen(WindowName::Window_Clinic));
        // The case file counts to the result and stamps it; its close gives the office back.
        h->StepSeconds(6);
        ASSERT_TRUE(Tap(kOffice + "Dossier/Close"));
        h->StepSeconds(1.5);
    }

    // The attributes button shows the attributes; a tap on the doctor makes her say one of her lines;
    // its close gives the office back. The shelf of trophies opens the achievements.
    void LookAtAttributesAndTrophies() {
        // Played on the first day before anything has changed the attributes. It also shows that
        // looking at these windows leaves the office fit for the phone call that follows.
        ASSERT_TRUE(Tap(kOffice + "Office/UI/BtnAttributes"));
        h->StepSeconds(1);
        ASSERT_TRUE(IsOpen(WindowName::Window_CharacterAttributes));
        const std::string panel = kRegion + "WindowDown/Window_CharacterAttributes(Clone)/Panel/";
        // The window's number is compared with the live value, so the check holds for any starting
        // attributes.
        EXPECT_EQ(h->ReadText(panel + "Observe/Value"), std::to_string(GameDataManager::Observe()));
        ASSERT_TRUE(Tap(panel + "Player"));
        h->StepSeconds(1);
        EXPECT_FALSE(h->ReadText(panel + "Bubble/Text").empty());
        ASSERT_TRUE(Tap(panel + "Close"));
        h->StepSeconds(1);
        EXPECT_FALSE(IsOpen(WindowName::Window_CharacterAttributes));

        ASSERT_TRUE(Tap(kOffice + "Office/Shelf"));
        h->StepSeconds(1);
        ASSERT_TRUE(IsOpen(WindowName::Window_Achievement));
        ASSERT_TRUE(Tap(kRegion + "WindowDown/Window_Achievement(Clone)/Panel/Close"));
        h->StepSeconds(1);
        EXPECT_FALSE(IsOpen(WindowName::Window_Achievement));
    }

    // On the patient's last day today's cell on the calendar answers with the last-day dialogue.
    void TapTodayOnTheCalendar() {
        ASSERT_TRUE(Tap(kOffice + "Office/Calendar"));
        h->StepSeconds(1);
        auto* page = WindowManager::Instance()->GetWindow<Window_Calendar>(WindowName::Window_Calendar);
        ASSERT_TRUE(page && page->IsOpen);
        // The day, counted from 0, is also the index of its cell, so on the third day cell 2 is
        // tapped. The end mark has to lie on that same cell, since today is the last day.
        const auto today = static_cast<size_t>(GameDataManager::GetCurrentDay());
        ASSERT_LT(today, page->m_DateImage.size());
        EXPECT_TRUE(page->m_EndImage->GetGameObject()->ActiveSelf());
        EXPECT_EQ(page->m_EndImage->rectTransform()->AnchoredPosition(),
                  page->m_DateImage[today]->rectTransform()->AnchoredPosition());
        ASSERT_TRUE(TapObject(*page->m_DateImage[today]->GetGameObject()));
        h->StepFrames(2);
        // The dialogue must be open before FinishChat is called, because FinishChat is also
        // content with a dialogue that never appeared.
        EXPECT_TRUE(IsOpen(WindowName::Window_Chat)) << "Dz_003";
        FinishChat();
        ASSERT_TRUE(Tap(kRegion + "WindowDown/Window_Calendar(Clone)/Close"));
        h->StepSeconds(1);
        EXPECT_FALSE(page->IsOpen);
    }

    // In the order of the days: the test expects the first key on day 0 and so on, so the position
    // in this list matters.
    static std::vector<std::string> CallKeys() { return {"P1_001", "P1_002", "P1_003"}; }
    [[nodiscard]] bool Taken(const std::string& key) const {
        return std::find(taken.begin(), taken.end(), key) != taken.end();
    }

    std::unique_ptr<engine::testing::Harness> h;
    // Grows by each day's call and is never emptied, which is how AnswerPhone tells a new call
    // from those of the days before.
    std::vector<std::string> taken;
};

// Each day is played in full, and its record is kept. The saves are examined only after the third
// night, so the last block also proves that later days did not disturb what earlier ones had
// written.
TEST(ThreeDaysScenario, PlaysThreeDaysFromTheTitleAndSavesEachOfThem) {
    ASSERT_TRUE(Bundles().Ok()) << Bundles().Output();
    ThreeDays game;
    game.SeedAndRestart();
    game.h->StepSeconds(4);
    ASSERT_TRUE(game.Tap(kOffice + "TitleGroup/Touch"));
    game.h->StepSeconds(3);

    std::vector<DayRecord> days(3);
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        // Shows that the last night really moved the day on by one. If it did not, the rest of the
        // loop would play the wrong day, so the test stops here.
        ASSERT_EQ(GameDataManager::GetCurrentDay(), d);
        if (d == 0) {
            game.LookAtAttributesAndTrophies();
        }
        // The visits are tied to their days: the chapter is won on the second, and the calendar
        // answers on the third because that is the patient's last day.
        if (d == 1) {
            game.WinChapterOne();
        }
        if (d == 2) {
            game.TapTodayOnTheCalendar();
        }
        game.AnswerPhone(days[d]);
        game.ReadLetter(days[d]);
        game.RunSchedule(days[d]);
        // Read after the schedule was left, when the gains have been added to the values noted
        // just before.
        const std::array<int, 4> after = Attributes();
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(after[i], days[d].attributesBefore[i] + days[d].shownTotals[i]) << "attribute " << i;
        }
        EXPECT_NE(days[d].shownTotals, (std::array<int, 4>{})) << "two activities raise something";
        EXPECT_TRUE(DataMgr::IsDoGame("IsArrange" + std::to_string(d)));
        game.Sleep(days[d]);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked()) << "the new day takes taps";
        // An assertion inside a helper leaves only that helper and not the test. Asking here keeps
        // a broken day from being followed by another one with misleading failures.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }

    // Three nights move the day from 0 to 3, and winning chapter 1 has moved both mission values
    // from 1 to 2.
    EXPECT_EQ(GameDataManager::GetSetttingData("CurrentDay", ""), "3");
    EXPECT_EQ(GameDataManager::GetSetttingData("LastMission", ""), "2");
    EXPECT_EQ(GameDataManager::GetSetttingData("LastMaxMission", ""), "2");
    for (const char* key : {"IsArrange0", "IsArrange1", "IsArrange2", "VKM_Negotiate1", "M1P2Over"}) {
        EXPECT_TRUE(DataMgr::IsDoGame(key)) << key;
    }
    EXPECT_FALSE(DataMgr::IsDoGame("ShowEndDay"));
    const char* letters[] = {"Mail_Day1", "Mail_Day2", "Mail_Day3"};
    for (int d = 0; d < 3; ++d) {
        // The calls have to come in their fixed order, one per day, and each letter has to be both
        // marked as read and shown with its own words.
        EXPECT_EQ(days[d].call, ThreeDays::CallKeys()[static_cast<size_t>(d)]);
        EXPECT_TRUE(DataMgr::IsDoGame(letters[d])) << letters[d];
        EXPECT_EQ(days[d].letter, MailManager::Instance()->GetMailWord(letters[d]));
        EXPECT_FALSE(days[d].letter.empty());
        // The pages count from 1 and the days from 0, so the three nights read 1>2, 2>3 and 3>4.
        EXPECT_EQ(days[d].pageTurn, std::to_string(d + 1) + ">" + std::to_string(d + 2));
    }
    // The day marks are split between two files: the first two belong to chapter 1, and the third
    // lies in the file of chapter 2, which is current by then.
    for (const char* key : {"VKMDay1", "VKMDay2", "M1P2Over"}) {
        EXPECT_EQ(ChapterValue(1, key), "1") << key;
    }
    const std::string score = ChapterValue(1, "NegotiateScore1");
    // atoi turns a missing score, read as <absent>, into 0, and the raw text in the message tells
    // that apart from a real 0.
    EXPECT_GE(std::atoi(score.c_str()), MissionNames::kWinningScore) << "won: " << score;
    EXPECT_EQ(ChapterValue(1, "NegotiateScore1"), ChapterValue(1, "Consciousness1"));
    EXPECT_EQ(ChapterValue(1, "ShowNewPaper"), "<absent>");
    EXPECT_EQ(ChapterValue(2, "VKMDay3"), "1");
    EXPECT_EQ(days[0].daysLeft, "3");
    EXPECT_EQ(days[1].daysLeft, "2");
    EXPECT_EQ(days[2].daysLeft, "1");
    // Only the last day has this colour. The comparison with the day before makes sure that the
    // number changed to it and did not have it all along.
    EXPECT_EQ(days[2].daysLeftColour, engine::Color::From255(241, 73, 93));
    EXPECT_NE(days[1].daysLeftColour, days[2].daysLeftColour);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
    // Each error is reported as a failure of its own, so one run shows them all.
    for (const std::string& error : game.h->Log().UnexpectedErrors()) {
        ADD_FAILURE() << error;
    }
}

} // namespace
