// The calendar page and the day-change page on the real root canvas with their shipped templates.
#include "windows/Window_Calendar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/StoryTestSupport.h"
#include "support/RecordingServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

#include <string>

namespace {

using testsupport::RecordingServices;

// EndDay counts from 1 while cells count from 0, so day 3 is cell 2. Day 40 lies past the page,
// and no role belongs to chapter 5, which the tests use as the chapter without a patient.
const char* const kRoles = R"({"roleData": [
    {"ID": "Role04", "NameID": "Role04_Name", "EndDay": 1, "InChapter": 0},
    {"ID": "Role01", "NameID": "Role01_Name", "EndDay": 3, "InChapter": 1},
    {"ID": "Role02", "NameID": "Role02_Name", "EndDay": 40, "InChapter": 2}
]})";

// [num] and [name] are filled in by the page: "[num], day [name]" becomes "2026, day 3" for cell
// 2. The tests expect the English column.
const char* const kTexts = R"({"languageText": [
    {"ID": "C_001", "Ch": "[num]年", "En": "Year [num]", "Ja": "[num]年", "Ch_TW": "[num]年"},
    {"ID": "C_011", "Ch": "今天", "En": "Today", "Ja": "今日", "Ch_TW": "今天"},
    {"ID": "C_012", "Ch": "[num]年 第[name]天", "En": "[num], day [name]", "Ja": "[num]年 [name]日目", "Ch_TW": "[num]年 第[name]天"}
]})";

// Shared set-up: the two tables above, a root canvas, recording services and a fixed clock. Game
// data set through GameDataManager is read when the page opens, so the tests set it first and then
// call Open().
class CalendarWindow : public storytest::StoryTest {
protected:
    CalendarWindow()
        : StoryTest(storytest::WithRootCanvas(
              {storytest::Table("RoleData", kRoles), storytest::Table("LanguageText", kTexts)})) {}
    // The base set-up must come first. If the root canvas is missing, the assertion here keeps the
    // test body from running.
    void SetUp() override {
        StoryTest::SetUp();
        root = storytest::OpenRootCanvas();
        ASSERT_NE(root, nullptr);
        services = std::make_unique<RecordingServices>();
        // The page takes its year from the clock, so it is pinned for the texts to stay the same
        // in any year. A date in the middle of the year is also the same year in every time zone.
        engine::WallClock::Pin(engine::WallClock::FromUtc(2026, 5, 1, 12));
    }
    // The pinned time outlives the fixture object, so it is released here, after failed tests too.
    void TearDown() override { engine::WallClock::Unpin(); }
    // Calling it again while the page is open applies the current game data to the same page.
    Window_Calendar* Open() {
        return WindowManager::Instance()->OpenWindow<Window_Calendar>(WindowName::Window_Calendar);
    }
    // The number label of cell i, counted from 0. Nothing is checked on the way, so i must lie
    // inside m_DateImage.
    static engine::Text* Number(Window_Calendar& w, size_t i) {
        return w.m_DateImage[i]->GetGameObject()->Find("Text")->GetComponent<engine::Text>();
    }
    std::string TopText() const { return root->m_TopText->GetText(); }
    UIRoot* root = nullptr;
    std::unique_ptr<RecordingServices> services;
};

// Day 0 is today and chapter 2 ends on cell 5, so the marks for today and for the chapter end fall
// on different cells and cannot hide each other.
TEST_F(CalendarWindow, PageMarksTodayTheChapterEndAndTheWeekStarts) {
    GameDataManager::SetLastMission(2);
    GameDataManager::SetCurrentDay(0);
    Window_Calendar* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_GE(w->m_DateImage.size(), 21u);
    EXPECT_EQ(w->m_YearText->GetText(), "Year 2026");
    for (size_t i = 0; i < w->m_DateImage.size(); ++i) {
        engine::Text* n = Number(*w, i);
        EXPECT_EQ(n->GetText(), std::to_string(i + 1));
        // Today wins over the week colours. Otherwise the first two cells of each row of seven
        // take colour 1: 7 % 7 = 0 and 8 % 7 = 1 do, 9 % 7 = 2 falls back to colour 0.
        const size_t colour = i == 0 ? 2 : (i % 7 < 2 ? 1 : 0);
        EXPECT_EQ(n->GetColor(), w->m_NumberColor[colour]) << i;
        EXPECT_EQ(w->m_DateImage[i]->GetColor(), w->m_Color[i == 0 ? 1 : 0]) << i;
        // The chapter in play ends on cell 3 x 2 - 1.
        EXPECT_EQ(n->GetFontStyle(), i == 5 ? engine::FontStyle::BoldAndItalic : engine::FontStyle::Italic) << i;
        EXPECT_EQ(n->GetGameObject()->GetComponent<engine::Outline>()->Enabled(), i == 5) << i;
    }
    // Chapter 2's patient ends on day 40, past the page: the marker stays where it was, still hidden.
    const engine::Vec2 before = w->m_EndImage->rectTransform()->AnchoredPosition();
    EXPECT_EQ(before, (engine::Vec2{0, 0}));
    EXPECT_FALSE(w->m_EndImage->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(h.Log().Contains("no cell for the end day 40"));
    // Chapter 1's patient ends on day 3: the marker shows on cell 2.
    GameDataManager::SetLastMaxMission(1);
    w = Open();
    EXPECT_EQ(w->m_EndImage->rectTransform()->AnchoredPosition(), w->m_DateImage[2]->rectTransform()->AnchoredPosition());
    EXPECT_TRUE(w->m_EndImage->GetGameObject()->ActiveSelf());
    // A later chapter without a patient leaves it where it was.
    GameDataManager::SetLastMaxMission(5);
    w = Open();
    EXPECT_EQ(w->m_EndImage->rectTransform()->AnchoredPosition(), w->m_DateImage[2]->rectTransform()->AnchoredPosition());
}

// Unlike the last step of the test above, no earlier chapter has placed the marker here, so it
// must still be hidden.
TEST_F(CalendarWindow, TheEndMarkerStartsHiddenWithoutAPatient) {
    GameDataManager::SetLastMission(0);
    GameDataManager::SetLastMaxMission(5); // no patient in the table
    Window_Calendar* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->m_EndImage->GetGameObject()->ActiveSelf());
}

// The dialogue needs both conditions, that today is the patient's last day and that today's cell
// is tapped. Role01 ends on day 3, which is cell 2: tapping it on day index 2 starts "Dz_003",
// tapping it on day index 1 only shows the date.
TEST_F(CalendarWindow, TapsAnswerWithTheLastDayDialogueTodayOrTheDate) {
    GameDataManager::SetLastMission(1);
    const struct {
        int today, cell;
        std::string chat, top;
    } cases[] = {
        {2, 2, "Dz_003", ""},          // the patient's last day, tapped on today
        {1, 1, "", "Today"},           // today on another day
        {1, 2, "", "2026, day 3"},     // any other cell
        {2, 6, "", "2026, day 7"},
    };
    for (const auto& c : cases) {
        GameDataManager::SetCurrentDay(c.today);
        Window_Calendar* w = Open();
        ASSERT_NE(w, nullptr);
        // Cleared after opening and before the tap, so that only this tap's answer is read and not
        // that of the row before.
        root->m_TopText->SetText("");
        services->rec.chats.clear();
        w->Btn_TouchTriggerClick(c.cell);
        // The first entry is read only if there is one, as two of the three kinds of answer start
        // no dialogue.
        EXPECT_EQ(services->rec.chats.empty() ? "" : services->rec.chats[0].id, c.chat) << c.today << "/" << c.cell;
        if (!c.chat.empty()) {
            EXPECT_FALSE(services->rec.chats[0].isSave);
        }
        EXPECT_EQ(TopText(), c.top) << c.today << "/" << c.cell;
    }
    // Without a patient for the chapter a tap does nothing.
    GameDataManager::SetLastMaxMission(5);
    services->rec.chats.clear();
    root->m_TopText->SetText("");
    // The page is fetched, not opened again: it was built for a chapter with a patient, so the tap
    // itself has to look up the current chapter.
    WindowManager::Instance()->GetWindow<Window_Calendar>(WindowName::Window_Calendar)->Btn_TouchTriggerClick(2);
    EXPECT_TRUE(services->rec.chats.empty());
    EXPECT_EQ(TopText(), "");
}

// The second round reuses the page, so its closing time must start afresh at every opening: still
// open after 1.0 s, closed by 2.5 s.
TEST_F(CalendarWindow, DayChangePageShowsBothDaysAndClosesItselfEachTime) {
    for (int round = 0; round < 2; ++round) {
        Window_CalendarAnim* page = Window_CalendarAnim::OpenWindow();
        ASSERT_NE(page, nullptr);
        page->SetText(1);
        EXPECT_EQ(page->m_CurrText->GetText(), "1");
        EXPECT_EQ(page->m_NextText->GetText(), "2");
        h.StepSeconds(1.0);
        EXPECT_TRUE(page->IsOpen);
        h.StepSeconds(1.5);
        EXPECT_FALSE(page->IsOpen) << round;
        // Closing keeps the page object, and the next round opens the same one.
        EXPECT_EQ(Window_CalendarAnim::GetWindow(), page);
    }
}

} // namespace
