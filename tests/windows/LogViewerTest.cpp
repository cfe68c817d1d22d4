// The developer window's on-screen log: the newest lines of the run, a page back and forth, lines from
// other threads, and a close that gives the taps back to the panel beneath.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/GameDataManager.h"
#include "ui/WindowManager.h"
#include "windows/LogViewer.h"
#include "windows/WindowTestKit.h"
#include "windows/Window_Test.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the developer panel's log viewer through taps and direct calls, and checks its row list and
// the text on screen. The fixture opens the panel with the developer flag set and the day at 3.
// Tests write through engine::Log, the lines gather in the shared LogTail, and the viewer shows a
// page of them. LogTail may already hold earlier lines, so checks look at the last rows or at a
// count taken beforehand.
const std::string kPanel = std::string(vktest::kRegion) + "WindowTop/Window_Test(Clone)/Panel/";

struct LogView : ::testing::Test {
    vktest::WindowCanvas rc{2};
    Window_Test* w = nullptr;
    // A fatal failure here keeps the test body from running, so the tests use w unchecked.
    // TearDown still runs and clears the flag.
    void SetUp() override {
        ASSERT_NE(rc.root, nullptr);
        AppConst::SetDevToolsFlag(true);
        // The last test counts from this 3: a tap the log swallows leaves it, one that gets
        // through makes it 4.
        GameDataManager::SetCurrentDay(3);
        w = WindowManager::Instance()->OpenWindow<Window_Test>(WindowName::Window_Test);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->IsOpen);
    }
    void TearDown() override { AppConst::SetDevToolsFlag(false); }
    LogViewer* Viewer() const { return w->m_Re.Get(); }
    std::vector<std::string> Rows() const { return Viewer()->ShownLines(); }
};

TEST_F(LogView, ShowsTheNewestLinesPagesBackAndStaysOnThemWhileNewOnesArrive) {
    ASSERT_NE(Viewer(), nullptr) << "found by its object's name";
    EXPECT_EQ(Viewer()->gameObject().Name(), "LogViewer");
    EXPECT_FALSE(rc.h->ReadActive(kPanel + "LogViewer"));

    for (int i = 0; i < 30; ++i) {
        engine::Log::Info("line " + std::to_string(i));
    }
    // Written last, so these two must be the bottom rows. Their level shows as a prefix, while an
    // info line carries none.
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    rc.h->Tap(kPanel + "Log");
    ASSERT_TRUE(rc.h->ReadActive(kPanel + "LogViewer"));
    const int visible = Viewer()->m_VisibleLines;
    ASSERT_GE(visible, 4);
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(static_cast<int>(rows.size()), visible);
    EXPECT_EQ(rows[rows.size() - 2], "[W] a warning");
    EXPECT_EQ(rows.back(), "[E] an error");
    // Takes what follows the last line break. With no break, rfind gives npos, and npos + 1 wraps
    // to 0, so the whole text is compared.
    EXPECT_EQ(rc.h->ReadText(kPanel + "LogViewer/Text").substr(rc.h->ReadText(kPanel + "LogViewer/Text").rfind('\n') + 1),
              "[E] an error");

    rc.h->Tap(kPanel + "LogViewer/Older");
    // rows still holds the page from before the tap, so this is the old top row. Pages overlap by
    // one row.
    const std::string top = rows.front();
    rows = Rows();
    EXPECT_EQ(rows.back(), top) << "a page back ends on the row the newest page began with";
    engine::Log::Info("a newer line");
    rc.h->StepFrames(1);
    EXPECT_EQ(Rows(), rows) << "looking back, the view stays put";
    // The new line has put the view one row further from the end, so a single page forward may
    // fall short. The second tap must stop at 0, the newest position.
    rc.h->Tap(kPanel + "LogViewer/Newer");
    rc.h->Tap(kPanel + "LogViewer/Newer");
    EXPECT_EQ(Viewer()->Scroll(), 0);
    EXPECT_EQ(Rows().back(), "a newer line");
    for (int i = 0; i < 100; ++i) {
        rc.h->Tap(kPanel + "LogViewer/Older");
    }
    EXPECT_EQ(Rows().size(), rows.size()) << "the oldest page is still a full page";

    // Reopened, it starts at the newest lines again.
    w->Btn_DebugShow();
    EXPECT_EQ(Viewer()->Scroll(), 0);
    engine::Log::Info("after the show");
    rc.h->StepFrames(1);
    EXPECT_NE(rc.h->ReadText(kPanel + "LogViewer/Text").find("after the show"), std::string::npos);
}

TEST_F(LogView, LongLinesAreCutToOneRowAndEverythingShowsAsWritten) {
    const int width = 20;
    // The width counts columns. Sixty x's keep 20, and the 14 wide characters need 28 columns, so
    // 10 of them stay. The ellipsis comes on top of the width.
    Viewer()->m_LineChars = width;
    engine::Log::Info(std::string(60, 'x'));
    engine::Log::Info("诊所诊所诊所诊所诊所诊所诊所");
    // The line break becomes a space, which keeps the entry on one row. The result is exactly 20
    // columns, so it is not cut.
    engine::Log::Info("two\nrows <b>kept</b>");
    w->Btn_DebugShow();
    const std::vector<std::string> rows = Rows();
    // Guards the unsigned size() - 3 below from wrapping.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[rows.size() - 3], std::string(width, 'x') + "…");
    EXPECT_EQ(rows[rows.size() - 2], "诊所诊所诊所诊所诊所…") << "a wide character takes two columns";
    EXPECT_EQ(rows.back(), "two rows <b>kept</b>");
    auto* text = rc.h->Find(kPanel + "LogViewer/Text")->GetComponent<engine::Text>();
    EXPECT_FALSE(text->SupportRichText()) << "a tag in a log line is shown, not applied";
}

TEST_F(LogView, KeepsTheNewestLinesFromEveryThread) {
    const std::uint64_t before = LogTail::Get().Added();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the thread may still be
        // running.
        writers.emplace_back([t] {
            for (int i = 0; i < 250; ++i) {
                engine::Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    // Joined before the counts are read, and before the vector is destroyed, since destroying a
    // joinable thread ends the program.
    for (auto& writer : writers) {
        writer.join();
    }
    // Added counts lines even after they drop out: 4 threads of 250 make 1000, while Lines stays
    // at the capacity.
    EXPECT_EQ(LogTail::Get().Added(), before + 1000);
    EXPECT_EQ(LogTail::Get().Lines().size(), LogTail::kCapacity);
    w->Btn_DebugShow();
    EXPECT_NE(Rows().back().find("line 249"), std::string::npos);
}

TEST_F(LogView, ClosedItGivesTheTapsBackToThePanel) {
    w->Btn_DebugShow();
    rc.h->Tap(kPanel + "DayUp"); // under the log
    EXPECT_EQ(GameDataManager::GetCurrentDay(), 3) << "the open log takes the taps on it";
    rc.h->Tap(kPanel + "LogViewer/Close");
    EXPECT_FALSE(rc.h->ReadActive(kPanel + "LogViewer"));
    rc.h->Tap(kPanel + "DayUp");
    EXPECT_EQ(GameDataManager::GetCurrentDay(), 4);
    EXPECT_TRUE(w->IsOpen) << "closing the log leaves the panel open";
}

} // namespace
