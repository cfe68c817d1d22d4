// The end-of-content notice and the two prompts on the real root canvas with their templates.
#include "windows/Window_EndNotices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Application.h"
#include "shell/AppConst.h"
#include "shell/GameManager.h"
#include "story/StoryTestSupport.h"
#include "support/RecordingServices.h"
#include "ui/TouchGates.h"
#include "ui/WindowManager.h"

#include <algorithm>

namespace {

using testsupport::RecordingServices;

// Runs the notices against a real root canvas. The music cannot be heard here, so the tests read
// the requests from the log and the links from the application's list of opened addresses.
class EndNotices : public storytest::StoryTest {
protected:
    EndNotices() : StoryTest(storytest::WithRootCanvas({})) {}
    void SetUp() override {
        StoryTest::SetUp();
        ASSERT_NE(storytest::OpenRootCanvas(), nullptr);
        services = std::make_unique<RecordingServices>();
        // A game manager that is already there is kept, so the tests do not create a second one.
        if (!GameManager::Instance) {
            GameManager::CreateGame();
        }
    }
    // The music requests, oldest first (the clips are asked for by name even when the bundle lacks them).
    std::vector<std::string> Music() {
        std::vector<std::string> found;
        for (const std::string& line : h.Log().Lines(engine::LogLevel::Warning)) {
            for (const char* name : {"ForeshowBg", "P_Room"}) {
                // The name is matched together with its quotation marks, so a longer clip name
                // that merely contains it is not counted.
                if (line.find(std::string("\"") + name + "\"") != std::string::npos) {
                    found.emplace_back(name);
                }
            }
        }
        return found;
    }
    bool Opened(const std::string& url) {
        const auto& urls = engine::Application::OpenedURLs();
        return std::find(urls.begin(), urls.end(), url) != urls.end();
    }
    std::unique_ptr<RecordingServices> services;
};

TEST_F(EndNotices, AdvanceHasItsOwnMusicLinksAndReturnsToTheOfficeBehindBlack) {
    auto* w = WindowManager::Instance()->OpenWindow<Window_Advance>(WindowName::Window_Advance);
    ASSERT_NE(w, nullptr);
    // Stops the test when no request was logged, as back() on an empty list is undefined.
    ASSERT_FALSE(Music().empty());
    EXPECT_EQ(Music().back(), "ForeshowBg");
    // Set after the window has opened and before the tap, so the address has to be read at the
    // moment of the tap.
    engine::Preferences::SetString("MicroblogUrl", "https://example.org/follow");
    w->OnClickSina();
    EXPECT_TRUE(Opened("https://example.org/follow"));
    w->OnClickTapTap();
    EXPECT_TRUE(Opened(AppLinks::Current().m_TapTapDeveloper));
    w->Btn_Like();
    // The third entry is the one from Btn_Like. The count also shows that neither of the first two
    // buttons opened more than one address.
    EXPECT_EQ(engine::Application::OpenedURLs().size(), 3u);

    w->OnClickGameOver();
    h.StepSeconds(0.5);
    EXPECT_TRUE(w->IsOpen); // still fading in
    // 1.2 s after the tap the black layer covers the screen, and the change happens behind it: the
    // notice is closed, the mission ended and the music switched.
    h.StepSeconds(0.7);
    EXPECT_FALSE(w->IsOpen);
    EXPECT_TRUE(services->rec.Has("mission.CloseMissionNow()"));
    EXPECT_EQ(Music().back(), "P_Room");
    // Another 0.7 s lets the black layer fade out again, after which the office is there and touch
    // is free.
    h.StepSeconds(0.7);
    EXPECT_TRUE(WindowManager::Instance()->HasWindow(WindowName::Window_Clinic));
    EXPECT_TRUE(TouchGates::CanUITouch()); // the black layer has lifted

    // Closed any other way it still gives the office its music back.
    w = WindowManager::Instance()->OpenWindow<Window_Advance>(WindowName::Window_Advance);
    WindowManager::Instance()->CloseWindow(WindowName::Window_Advance);
    // Opening the notice again asked for its own music, so P_Room as the newest entry must come
    // from this close and not from the return above.
    EXPECT_EQ(Music().back(), "P_Room");
}

TEST_F(EndNotices, PromptsEndTheChapterWhicheverButtonClosesThem) {
    for (WindowName name : {WindowName::Window_Aprise, WindowName::Window_Collect}) {
        // Both prompts make the same mission call, so the record is emptied for each. Otherwise
        // the first one's call would pass for the second's.
        services->rec.calls.clear();
        WindowBase* w = WindowManager::Instance()->OpenWindowBase(name);
        ASSERT_NE(w, nullptr);
        w->Btn_CloseWindow();
        EXPECT_FALSE(w->IsOpen);
        EXPECT_TRUE(services->rec.Has("mission.CloseMissionNow()")) << ToString(name);
    }
    auto* rate = WindowManager::Instance()->OpenWindow<Window_Aprise>(WindowName::Window_Aprise);
    services->rec.calls.clear();
    // The rating button itself, not the close button, must end the chapter as well.
    rate->Btn_Aprise();
    EXPECT_TRUE(services->rec.Has("mission.CloseMissionNow()"));
    // The follow prompt's own static close leaves it open.
    Window_Collect* follow = Window_Collect::OpenWindow();
    Window_Collect::CloseWindow();
    EXPECT_TRUE(follow->IsOpen);
    EXPECT_EQ(Window_Collect::GetWindow(), follow);
}

} // namespace
