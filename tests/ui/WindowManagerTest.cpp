// The window manager over the built window templates, under the real root canvas.
#include "ui/WindowManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/UiTestSupport.h"
#include "ui/WindowBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using vktest::RootCanvas;

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// gtest builds a new fixture for each test, so each starts with its own harness and root canvas. A
// failed assertion in SetUp keeps the test body from running, which is why the bodies use wm
// without checking it.
struct Windows : ::testing::Test {
    RootCanvas rc;
    WindowManager* wm = nullptr;
    void SetUp() override {
        ASSERT_NE(rc.root, nullptr);
        wm = WindowManager::Instance();
        ASSERT_NE(wm, nullptr);
    }
    // Opened windows are parented to the panel of their depth, and the last child of a panel is
    // the one in front.
    engine::GameObject* Layer(Depth depth) { return rc.root->GetWindowPanel(depth)->GetGameObject(); }
};

// Both calls log a warning of their own, and closing a window that was never opened plays no
// sound, unlike closing one that is already closed.
TEST_F(Windows, NeverOpenedWindowsAreNotFoundAndNotClosedWithAWarning) {
    EXPECT_EQ(wm->GetWindowBase(WindowName::Window_Store), nullptr);
    EXPECT_TRUE(rc.h->Log().Contains("不存在已打开窗口：Window_Store"));
    wm->CloseWindow(WindowName::Window_Store);
    EXPECT_TRUE(rc.h->Log().Contains("不存在可关闭窗口：Window_Store"));
    EXPECT_TRUE(rc.Effects().empty());
    EXPECT_FALSE(wm->HasWindow(WindowName::Window_Store));
}

TEST_F(Windows, OneInstancePerWindowReopenedInFrontAndOnlyHiddenByClosing) {
    WindowBase* store = wm->OpenWindowBase(WindowName::Window_Store);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetGameObject()->Parent(), Layer(Depth::Mid)); // its template's layer
    EXPECT_EQ(store->GetWindowName(), WindowName::Window_Store);
    WindowBase* setting = wm->OpenWindowBase(WindowName::Window_Setting);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(Layer(Depth::Mid)->Child(Layer(Depth::Mid)->ChildCount() - 1), setting->GetGameObject());

    // Opening an open window: the same instance, its sound again, and to the front of its layer.
    EXPECT_EQ(wm->OpenWindowBase(WindowName::Window_Store), store);
    EXPECT_EQ(Layer(Depth::Mid)->ChildCount(), 2u);
    EXPECT_EQ(Layer(Depth::Mid)->Child(1), store->GetGameObject());
    // Store, Setting and Store again: opening an open window sounds too. The two closes below
    // bring the total to 5.
    EXPECT_EQ(Count(rc.Effects(), "TouchButton"), 3);

    // Closing twice: the sound each time, hidden, still registered and found.
    wm->CloseWindow(WindowName::Window_Store);
    wm->CloseWindow(WindowName::Window_Store);
    EXPECT_EQ(Count(rc.Effects(), "TouchButton"), 5);
    EXPECT_FALSE(store->IsOpen);
    EXPECT_FALSE(store->GetGameObject()->ActiveSelf());
    EXPECT_EQ(wm->GetWindowBase(WindowName::Window_Store), store);
    EXPECT_EQ(wm->OpenWindowBase(WindowName::Window_Store), store);
    EXPECT_TRUE(store->IsOpen);
    EXPECT_TRUE(store->GetGameObject()->ActiveSelf());
}

TEST_F(Windows, AValueWithoutTemplateOpensNothingAndIsNotRegistered) {
    for (WindowName name : {WindowName::Window_Pause, WindowName::Window_Anim}) {
        EXPECT_EQ(wm->OpenWindowBase(name), nullptr);
        EXPECT_FALSE(wm->HasWindow(name));
    }
    // One error line for each of the two names; a further error from anywhere else would also fail
    // this.
    EXPECT_EQ(rc.h->Log().Lines(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(rc.h->Log().Contains("window template missing, nothing opened: Window_Anim"));
}

TEST_F(Windows, PreloadKeepsATemplateAlreadyLoadedOnDemand) {
    wm->Init();
    WindowBase* map = wm->OpenWindowBase(WindowName::Window_MoreGame); // before the preload has arrived
    ASSERT_NE(map, nullptr);
    // Two frames let the preload arrive on top of the template that the early open already loaded;
    // a second entry for it would raise the count below.
    rc.h->StepFrames(2);
    // Every value but the two without a template, once each.
    EXPECT_EQ(wm->PrefabCount(), kWindowNames.size() - 2);
    wm->CloseWindow(WindowName::Window_MoreGame);
    EXPECT_EQ(wm->OpenWindowBase(WindowName::Window_MoreGame), map);
    // Still one child: the window was shown again, not built a second time.
    EXPECT_EQ(Layer(Depth::Mid)->ChildCount(), 1u);
}

} // namespace
