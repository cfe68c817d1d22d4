// Each window in each language, drawn on the real root canvas; written as PNGs (<window>_<column>.png)
// when VK_SCREENSHOT_DIR is set. Every text id the windows show has a row.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "shell/AppConst.h"
#include "shell/Config_BagData.h"
#include "shell/GameDataManager.h"
#include "story/MissionManager.h"
#include "ui/MPanelBase.h"
#include "ui/WindowManager.h"
#include "windows/WindowTestKit.h"
#include "windows/Window_Test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Opens six windows in four languages, draws each one, and fails on missing text rows or template
// warnings in the log. Each language gets its own canvas with fresh items and scenes, and the
// windows are opened, stepped, drawn, checked and closed one at a time. Pictures are optional:
// without the environment variable the drawing and the checks still run.
TEST(WindowScreens, EveryWindowIsDrawnInEachLanguage) {
    const std::pair<int, const char*> languages[] = {{1, "Ch"}, {2, "En"}, {3, "Ja"}, {4, "Ch_TW"}};
    // The developer windows come last. Their item names may log missing text rows, and by then the
    // player's windows have already been checked against the log.
    const WindowName windows[] = {WindowName::Window_Setting, WindowName::Window_Start,
                                  WindowName::Window_MoreGame, WindowName::Window_GetBagItem,
                                  WindowName::Window_Map, WindowName::Window_Test};
    // Window_Test opens only with the developer tools on.
    AppConst::SetDevToolsFlag(true);
    for (const auto& [language, column] : languages) {
        vktest::WindowCanvas rc(language);
        ASSERT_NE(rc.root, nullptr);
        // A chapter's items and scenes for the developer windows.
        GameDataManager::SetConfigBagData(Config_BagData::FromText(
            R"({"bagItem": [{"ID": "1", "Name": "VKM_0Coin", "PicName": "ui_coin"},
                            {"ID": "2", "Name": "VKM_0Hint", "PicName": "ui_icon_hint"},
                            {"ID": "3", "Name": "VKM_0Lock", "PicName": "ui_icon_lock"}]})",
            "BagItem"));
        GameDataManager::SetLastMission(0);
        engine::GameObject* chapter = engine::GameObject::Create("Chapter", nullptr, true);
        for (const char* scene : {"C1_病房", "C1_走廊", "C1_图书馆", "C1_墓地", "C1_治疗室"}) {
            MissionManagerEx::Instance().AddPanelDic(
                engine::GameObject::Create(scene, chapter, true)->AddComponent<MPanelBase>());
        }
        // The one-second step comes before the draw, so the window has run its first frames by the
        // time it is pictured.
        for (WindowName name : windows) {
            WindowBase* w = WindowManager::Instance()->OpenWindowBase(name);
            ASSERT_NE(w, nullptr);
            rc.h->StepSeconds(1);
            engine::Renderer::Get().Draw();
            const std::string& object = w->GetGameObject()->Name();
            // Cuts the clone suffix from the object name, so "Window_Map(Clone)" gives
            // "Window_Map"; with no bracket, find returns npos and the whole name is kept.
            const std::string file = object.substr(0, object.find('('));
            if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
                EXPECT_TRUE(rc.h->Screenshot(std::string(dir) + "/" + file + "_" + column + ".png"));
            }
            if (name == WindowName::Window_Test) {
                // Gives the log viewer a warning and a line of Chinese and Japanese text to draw.
                engine::Log::Warning("Window_Test: a warning line");
                engine::Log::Info("进入章节1成功 / 章に入りました / 進入章節1成功");
                auto* test = static_cast<Window_Test*>(w);
                test->Btn_DebugShow();
                // One more frame lets the viewer appear before the second picture, saved for
                // example as Window_Test_log_Ja.png.
                rc.h->StepFrames(1);
                engine::Renderer::Get().Draw();
                if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
                    EXPECT_TRUE(rc.h->Screenshot(std::string(dir) + "/" + file + "_log_" + column + ".png"));
                }
                EXPECT_TRUE(rc.h->ReadActive(w->GetGameObject()->Path() + "/Panel/LogViewer"));
            }
            // The developer lists show item names as they are.
            const bool developer = name == WindowName::Window_GetBagItem || name == WindowName::Window_Map ||
                                   name == WindowName::Window_Test;
            EXPECT_TRUE(developer || !rc.h->Log().Contains("没找到对应的多语言数据 ID:")) << file << " " << column;
            EXPECT_FALSE(rc.h->Log().Contains("template " + file + " at")) << "a template warning: " << file;
            // Closed before the next window opens, so that each picture shows one window.
            w->Close();
        }
    }
    AppConst::SetDevToolsFlag(false);
}

} // namespace
