// The other-games carousel from its shipped template: the timed cycle, taps on entries, the badge per
// language and the big picture's link.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/GameDataManager.h"
#include "shell/AppConst.h"
#include "shell/HttpLinkNames.h"
#include "engine/core/Preferences.h"
#include "ui/WindowManager.h"
#include "windows/WindowTestKit.h"
#include "windows/Window_MoreGame.h"
#include "windows/Window_MoreGameItem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Steps the other-games carousel through time and checks that its index, two pictures and cursor
// move together. A timer or a tap picks an entry, whose picture fades in on the front image while
// the cursor moves to its row; the back image then holds the same picture. The checks fit a
// 3-second wait and a half-second fade, and many of the step lengths are chosen around those
// moments. The link tests instead compare the opened addresses with a count taken at the start.
const std::string kPanel = std::string(vktest::kRegion) + "WindowMid/Window_MoreGame(Clone)/Panel/";

struct Carousel : ::testing::Test {
    vktest::WindowCanvas rc{2};
    Window_MoreGame* w = nullptr;
    void SetUp() override {
        ASSERT_NE(rc.root, nullptr);
        w = WindowManager::Instance()->OpenWindow<Window_MoreGame>(WindowName::Window_MoreGame);
        ASSERT_NE(w, nullptr);
        // The tests tap the third entry and expect its picture, so fewer than three would make
        // them meaningless.
        ASSERT_GE(w->items.size(), 3u);
    }
    float CursorY() const { return w->m_CursorTran->AnchoredPosition().y; }
    std::string Front() const { return w->m_BgImage1->SpriteName(); }
    float FrontAlpha() const { return w->m_BgImage1->GetColor().a; }
};

TEST_F(Carousel, EntriesAreNumberedAndTheCycleAdvancesEveryThreeAndAHalfSeconds) {
    EXPECT_EQ(rc.h->ReadText(kPanel + "List/Item1/Text"), "#1");
    EXPECT_EQ(rc.h->ReadText(kPanel + "List/Item3/Text"), "#3");
    EXPECT_EQ(Front(), w->items[0]->m_BigSprite ? "game1" : "");
    EXPECT_EQ(w->m_BgImage2->SpriteName(), "game1");
    EXPECT_TRUE(rc.h->Log().Contains("More_games"));

    // Changes come at about 3 and 6.5 seconds, and the second fade ends at 7, so the third entry
    // has just settled.
    rc.h->StepSeconds(7.05);
    EXPECT_EQ(w->m_Index, 2);
    // Rows are 64 apart, so two entries down is 128 below the top position.
    EXPECT_NEAR(CursorY(), 222.5263f - 128.f, 0.01f);
    EXPECT_EQ(Front(), "game3");

    // Round the last entry back to the first, the cursor at the top again.
    const int n = static_cast<int>(w->items.size());
    // From index 2 it takes n - 2 changes to come round to 0; with 5 entries that is 3 cycles,
    // 10.5 seconds.
    rc.h->StepSeconds(3.5 * (n - 2) + 0.3); // a little over: each wait starts on a frame
    EXPECT_EQ(w->m_Index, 0);
    EXPECT_NEAR(CursorY(), 222.5263f, 0.01f);
    EXPECT_EQ(Front(), "game1");
}

TEST_F(Carousel, ATapDuringAFadeRestartsFromThatEntryWithOneCycle) {
    rc.h->StepSeconds(3.2); // half-way through the first fade
    // These three make sure the tap really lands inside a fade; otherwise the test would pass
    // without trying the case.
    ASSERT_EQ(w->m_Index, 1);
    ASSERT_GT(FrontAlpha(), 0.f);
    ASSERT_LT(FrontAlpha(), 1.f);
    rc.h->Tap(kPanel + "List/Item3");
    EXPECT_EQ(w->m_Index, 2);
    EXPECT_EQ(Front(), "game3");
    EXPECT_LT(FrontAlpha(), 0.2f) << "the new fade starts from nothing";
    rc.h->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(FrontAlpha(), 1.f);
    EXPECT_EQ(w->m_BgImage2->SpriteName(), "game3");
    EXPECT_NEAR(CursorY(), 222.5263f - 128.f, 0.01f);
    // Now 3.4 seconds after the tap, just before the new cycle's change at 3.5. A timer left from
    // the old fade would have fired at about 3.3 and moved the index already.
    rc.h->StepSeconds(2.8); // the killed fade scheduled nothing: one change per cycle
    EXPECT_EQ(w->m_Index, 2);
    rc.h->StepSeconds(0.3);
    // With exactly three entries the next one is the first again, hence the remainder.
    EXPECT_EQ(w->m_Index, 3 % static_cast<int>(w->items.size()));

    // The number counts from 1, so 2 picks index 1, whose row is one step of 64 down.
    w->Btn_Select(2); // the picture by number
    EXPECT_EQ(w->m_Index, 1);
    EXPECT_EQ(Front(), "game2");
    rc.h->StepSeconds(0.6);
    EXPECT_NEAR(CursorY(), 222.5263f - 64.f, 0.01f);
}

TEST_F(Carousel, ClosedItStandsStillAndReopenedItCyclesAgain) {
    rc.h->StepSeconds(3.1);
    w->Btn_Close();
    EXPECT_FALSE(w->IsOpen);
    const int index = w->m_Index;
    // Long enough for more than five cycles if the timer were still running.
    rc.h->StepSeconds(20);
    EXPECT_EQ(w->m_Index, index);
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_MoreGame);
    rc.h->StepSeconds(3.1);
    // Reopening keeps the index, and the first change comes after the usual wait.
    EXPECT_EQ(w->m_Index, index + 1);
}

TEST_F(Carousel, TheBigPictureOpensTheEntrysPageOrTheMakersPage) {
    const size_t before = engine::Application::OpenedURLs().size();
    w->items[0]->m_WebUrl = "https://example.org/harbour";
    // The store links are emptied so that the web address is the entry's only one.
    w->items[0]->m_TapTapUrl.clear();
    w->items[0]->m_GooglePlayUrl.clear();
    rc.h->Tap(kPanel + "Picture");
    ASSERT_EQ(engine::Application::OpenedURLs().size(), before + 1);
    EXPECT_EQ(engine::Application::OpenedURLs().back(), "https://example.org/harbour");

    w->items[0]->m_WebUrl.clear(); // nothing of its own: the maker's other-games page
    w->Btn_BGClick();
    ASSERT_EQ(engine::Application::OpenedURLs().size(), before + 2);
    EXPECT_EQ(engine::Application::OpenedURLs().back(), AppConst::MoreGameUrl());

    // The maker's page set empty in the settings: a log line and nothing opens.
    engine::Preferences::SetString(std::string(HttpLinkNames::kGooglePlayDeveloperSetting), "");
    w->Btn_BGClick();
    EXPECT_EQ(engine::Application::OpenedURLs().size(), before + 2);
    EXPECT_TRUE(rc.h->Log().Contains(": nothing opened"));
}

TEST(CarouselBadge, TheDownloadBadgeFollowsTheLanguage) {
    const std::pair<int, const char*> cases[] = {{1, "gm_free_cn"}, {2, "gm_free_en"}, {3, "gm_free_jp"},
                                                 {4, "gm_free_en"}};
    for (const auto& [language, badge] : cases) {
        // The language is fixed when the canvas is built, so each pass builds its own and opens
        // the window anew. Language 4 has no badge here of its own and gets the English one.
        vktest::WindowCanvas rc(language);
        ASSERT_NE(rc.root, nullptr);
        auto* w = WindowManager::Instance()->OpenWindow<Window_MoreGame>(WindowName::Window_MoreGame);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_DownImage->SpriteName(), badge) << "language " << language;
    }
}

} // namespace
