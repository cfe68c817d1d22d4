// The day schedule on the real root canvas with its shipped template and a fixture activity table.
#include "windows/Window_Schedule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/ScheduleManager.h"
#include "story/StoryTestSupport.h"
#include "support/RecordingServices.h"
#include "ui/WindowManager.h"

namespace {

using testsupport::RecordingServices;

// Idle and night first, then five activities. With "0,0" every draw is the third tier: level 0 gives
// +5, level 2 gives -3 and an unknown level 0.
const char* const kSchedule = R"({"scheduleData": [
    {"ID": 0, "TitleName": "Act_Idle", "Property": "", "PlusRandom": "0,0"},
    {"ID": 1, "TitleName": "Act_Night", "Property": "", "PlusRandom": "0,0"},
    {"ID": 2, "TitleName": "Act_Walk", "Property": "T_0,L_4,M_2", "PlusRandom": "0,0", "RandomSubhead": "Sub_1"},
    {"ID": 3, "TitleName": "Act_Read", "Property": "R_0", "PlusRandom": "0,0"},
    {"ID": 4, "TitleName": "Act_Chess", "Property": "L_0", "PlusRandom": "0,0"},
    {"ID": 5, "TitleName": "Act_Gym", "Property": "T_0", "PlusRandom": "0,0"},
    {"ID": 6, "TitleName": "Act_Swim", "Property": "M_0", "PlusRandom": "0,0"}
]})";

// Each test runs on a root canvas built over the fixture table, with the window driven by direct
// handler calls and time moved on by h.StepSeconds. Open, Place and PlayDay hold the waits the
// window's animations need, so a test that calls a handler itself must step the time itself.
class ScheduleWindow : public storytest::StoryTest {
protected:
    ScheduleWindow() : StoryTest(storytest::WithRootCanvas({storytest::Table("scheduleData", kSchedule)})) {}
    // The base set-up comes first, then the canvas, the recorder and the manager's Init, all
    // before a window opens. A failed ASSERT here makes gtest skip the test body, so the tests can
    // rely on all of them.
    void SetUp() override {
        StoryTest::SetUp();
        ASSERT_NE(storytest::OpenRootCanvas(), nullptr);
        services = std::make_unique<RecordingServices>();
        ASSERT_NE(ScheduleManager::Instance(), nullptr);
        ScheduleManager::Instance()->Init();
    }
    // The 0.6 s give the window time to open before a test touches it. The pointer may be null,
    // which is why the callers assert it.
    Window_Schedule* Open() {
        auto* w = WindowManager::Instance()->OpenWindow<Window_Schedule>(WindowName::Window_Schedule);
        h.StepSeconds(0.6);
        return w;
    }
    // The position is the activity's ID in the table, so 2 is Act_Walk. The wait lets the flying
    // copy land; without it the next tap would be dropped.
    void Place(Window_Schedule& w, int position) {
        w.Btn_TouchTriggerClick(position);
        h.StepSeconds(0.6);
    }
    // Badges 0, 1 and 2 stand for Communication, Observe and Memory. A missing or inactive badge
    // reads as "(hidden)", which keeps it apart from a badge that shows "0". The child is found by
    // the exact spelling "vaule", so this string and the template must change together.
    std::string BadgeText(Window_Schedule& w, size_t i) {
        engine::GameObject* badge = w.m_ScheduleObject[i].Get();
        if (!badge || !badge->ActiveSelf()) {
            return "(hidden)";
        }
        return badge->Find("vaule")->GetComponent<engine::Text>()->GetText();
    }
    // Confirms and lets the day's clip play, continuing at each of its pauses as the player does.
    void PlayDay(Window_Schedule& w) {
        w.BtnArrange();
        h.StepSeconds(8.0);
        // The badges are copied during the first pause because the afternoon and the totals reuse
        // the same three objects.
        forenoonBadges = {BadgeText(w, 0), BadgeText(w, 1), BadgeText(w, 2)};
        w.ContinueGame();
        h.StepSeconds(8.0);
        w.ContinueGame();
        h.StepSeconds(8.0);
    }
    // Holds the chats and service calls the window asks for. As a member of the derived class it
    // is destroyed before the StoryTest base.
    std::unique_ptr<RecordingServices> services;
    std::vector<std::string> forenoonBadges;
};

TEST_F(ScheduleWindow, PathZigzagsOverTheActivitiesAfterIdleAndNight) {
    // With this key saved the tutorial counts as over, so no dialogue starts and the window may
    // close.
    SaveGameKeys({"NoviceGuide2"});
    Window_Schedule* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Rows().size(), 5u);
    // Seven table rows less idle and night leave five. Their x swings 0, 50, 100 and back, while y
    // drops 110 a row, down to -440 for the fifth.
    const float xs[] = {0, 50, 100, 50, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(w->Rows()[i]->AnchoredPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(w->Rows()[i]->AnchoredPosition().y, -110.0f * static_cast<float>(i)) << i;
    }
    // The height counts the whole table, idle and night included: 110 * 7 - 210 = 560.
    EXPECT_FLOAT_EQ(w->m_LayoutTans->SizeDelta().y, 110.0f * 7 - 210.0f);
    // Opening again rebuilds the same path, not a second one.
    w = Open();
    // Old rows left in place would make this 10.
    EXPECT_EQ(w->m_LayoutTans->GetGameObject()->ChildCount(), 5u);
    EXPECT_TRUE(services->rec.chats.empty()); // the tutorial is over
}

TEST_F(ScheduleWindow, PlacementFillsForenoonThenReplacesAfternoonOrTheChosenSlot) {
    SaveGameKeys({"NoviceGuide2"});
    Window_Schedule* w = Open();
    ASSERT_NE(w, nullptr);
    // Activity 2 takes the empty forenoon and 3 the empty afternoon. With both full, 4 replaces
    // the afternoon, so the halves end as 2 and 4.
    Place(*w, 2);
    Place(*w, 3);
    Place(*w, 4);
    EXPECT_EQ(w->ForenoonIndex(), 2);
    EXPECT_EQ(w->AfternoonIndex(), 4);
    EXPECT_EQ(w->m_ScheduleImage->GetGameObject()->ChildCount(), 8u); // the flying copies are gone
    // A chosen slot takes every tap until it is unchosen.
    w->OnClickChoose(0);
    Place(*w, 5);
    Place(*w, 6);
    EXPECT_EQ(w->ForenoonIndex(), 6);
    EXPECT_EQ(w->AfternoonIndex(), 4);
    w->OnClickChoose(0);
    Place(*w, 3);
    EXPECT_EQ(w->AfternoonIndex(), 3);
    // A tap while a copy flies is ignored.
    w->Btn_TouchTriggerClick(2);
    // No time passes between the two taps, so the copy of 2 is still flying and 5 is dropped, not
    // queued.
    w->Btn_TouchTriggerClick(5);
    h.StepSeconds(0.6);
    EXPECT_EQ(w->AfternoonIndex(), 2);
    w->BtnReset();
    // -1 marks an empty half.
    EXPECT_EQ(w->ForenoonIndex(), -1);
    EXPECT_EQ(w->AfternoonIndex(), -1);
}

TEST_F(ScheduleWindow, DayRevealsBadgesAddsTotalsAndMarksTheDay) {
    SaveGameKeys({"NoviceGuide2"});
    GameDataManager::SetCurrentDay(1);
    Window_Schedule* w = Open();
    ASSERT_NE(w, nullptr);
    Place(*w, 2);
    Place(*w, 5);
    PlayDay(*w);
    // Act_Walk has "T_0,L_4,M_2": T at level 0 gives +5, L at the unknown level 4 gives 0 and M at
    // level 2 gives -3. Within a half, a listed attribute that gains nothing still shows "0".
    EXPECT_EQ(forenoonBadges, (std::vector<std::string>{"+5", "0", "-3"}));
    // Totals: Communication +5 +5, Observe 0, Memory -3.
    EXPECT_EQ(w->DayPoints(), (std::array<int, 4>{10, 0, -3, 0}));
    EXPECT_EQ(BadgeText(*w, 0), "+10");
    // In the totals a sum of 0 hides its badge, unlike the "0" shown in the forenoon.
    EXPECT_EQ(BadgeText(*w, 1), "(hidden)");
    EXPECT_EQ(BadgeText(*w, 2), "-3");
    w->BtnExitArrange(true);
    h.StepSeconds(1.2);
    // The attributes start at 10, so the totals 10, 0 and -3 leave 20, 10 and 7.
    EXPECT_EQ(GameDataManager::Communication(), 20);
    EXPECT_EQ(GameDataManager::Observe(), 10);
    EXPECT_EQ(GameDataManager::Memory(), 7);
    EXPECT_TRUE(GameDataManager::IsArrange(1));
    EXPECT_EQ(GameDataManager::GetGameData("Daze", "0"), "0"); // both halves were planned
    EXPECT_TRUE(services->rec.Has("clinic.ChangeNightAnim()"));
    EXPECT_FALSE(w->IsOpen);
}

TEST_F(ScheduleWindow, TheDayClipPausesForThePlayerAfterEachHalfAndAtTheEnd) {
    SaveGameKeys({"NoviceGuide2"});
    Window_Schedule* w = Open();
    ASSERT_NE(w, nullptr);
    // Only the forenoon is filled, so the afternoon runs as idle.
    Place(*w, 2);
    w->BtnArrange();
    h.StepSeconds(8.0); // the slide-out, then the forenoon up to its pause
    EXPECT_EQ(BadgeText(*w, 0), "+5");
    EXPECT_EQ(BadgeText(*w, 2), "-3");
    EXPECT_EQ(w->m_SubtitleText->GetText(), "618");
    w->ContinueGame();
    h.StepSeconds(8.0); // the idle afternoon, paused again
    // Act_Idle has an empty Property, so no badge is lit and the forenoon's "+5" must be gone.
    EXPECT_EQ(BadgeText(*w, 0), "(hidden)");
    w->ContinueGame();
    h.StepSeconds(8.0); // night and the totals
    EXPECT_EQ(w->m_SubtitleText->GetText(), "619");
    // The idle half adds nothing, so the totals repeat the forenoon's values.
    EXPECT_EQ(BadgeText(*w, 0), "+5");
    EXPECT_EQ(BadgeText(*w, 2), "-3");
    w->BtnExitArrange(true);
    h.StepSeconds(1.0);
    EXPECT_FALSE(w->IsOpen);
    EXPECT_EQ(GameDataManager::GetGameData("Daze", "0"), "1"); // the afternoon stayed empty
}

TEST_F(ScheduleWindow, AnEmptyHalfDazesAndTheFourthRunSavesDaze3) {
    SaveGameKeys({"NoviceGuide2", "PickUpRest"});
    for (int run = 0; run < 4; ++run) {
        Window_Schedule* w = Open();
        ASSERT_NE(w, nullptr);
        // Each run fills just the forenoon. This needs a reopened window to start with both halves
        // empty: with a leftover forenoon, activity 3 would land in the afternoon and no half
        // would daze.
        Place(*w, 3);
        PlayDay(*w);
        w->BtnExitArrange(true);
        h.StepSeconds(1.2);
    }
    // After four half-empty days the counter reads 3, not 4, and the Daze3 key is saved.
    EXPECT_EQ(GameDataManager::GetGameData("Daze", "0"), "3");
    EXPECT_TRUE(DataMgr::IsDo("Daze3"));
    // Act_Read gives +5 Inference a run, so 10 + 4 * 5 = 30.
    EXPECT_EQ(GameDataManager::Inference(), 30);
}

TEST_F(ScheduleWindow, ConfirmWithoutActivityTipsAndTutorialRefusesToClose) {
    // NoviceGuide2 is not saved here, so the window opens inside the tutorial and asks for its
    // dialogue at once.
    Window_Schedule* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(services->rec.chats.size(), 1u);
    EXPECT_EQ(services->rec.chats[0].id, "D0_036");
    EXPECT_FALSE(services->rec.chats[0].isSave);
    w->BtnArrange();
    // With both halves empty the confirm does not start the day, so the arrange view stays hidden.
    EXPECT_FALSE(w->m_ArrangeTrans->GetGameObject()->ActiveSelf());
    w->Close();
    w->CloseSchedule();
    h.StepSeconds(0.6);
    EXPECT_TRUE(w->IsOpen);
    // One dialogue came from the opening and two more from the calls since then.
    EXPECT_EQ(services->rec.chats.size(), 3u);
    // After the tutorial the window base's close leaves without points or a marked day.
    SaveGameKeys({"NoviceGuide2"});
    WindowManager::Instance()->CloseWindow(WindowName::Window_Schedule);
    h.StepSeconds(0.6);
    EXPECT_FALSE(w->IsOpen);
    // No day was set in this test, so day 0 is the one that must stay unmarked.
    EXPECT_FALSE(GameDataManager::IsArrange(0));
    EXPECT_EQ(GameDataManager::Communication(), 10);
    EXPECT_FALSE(services->rec.Has("clinic.ChangeNightAnim()"));
}

} // namespace
