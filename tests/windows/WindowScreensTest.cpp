// Each window in each language, drawn on the real root canvas; written as PNGs (<window>_<column>.png)
// when VK_SCREENSHOT_DIR is set. Every text id the windows show has a row.
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "ui/WindowManager.h"
#include "windows/WindowTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(WindowScreens, EveryWindowIsDrawnInEachLanguage) {
    const std::pair<int, const char*> languages[] = {{1, "Ch"}, {2, "En"}, {3, "Ja"}, {4, "Ch_TW"}};
    const WindowName windows[] = {WindowName::Window_Setting, WindowName::Window_Start,
                                  WindowName::Window_MoreGame};
    for (const auto& [language, column] : languages) {
        vktest::WindowCanvas rc(language);
        ASSERT_NE(rc.root, nullptr);
        for (WindowName name : windows) {
            WindowBase* w = WindowManager::Instance()->OpenWindowBase(name);
            ASSERT_NE(w, nullptr);
            rc.h->StepSeconds(1);
            engine::Renderer::Get().Draw();
            const std::string& object = w->GetGameObject()->Name();
            const std::string file = object.substr(0, object.find('('));
            if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
                EXPECT_TRUE(rc.h->Screenshot(std::string(dir) + "/" + file + "_" + column + ".png"));
            }
            EXPECT_FALSE(rc.h->Log().Contains("没找到对应的多语言数据 ID:")) << file << " " << column;
            EXPECT_FALSE(rc.h->Log().Contains("template " + file + " at")) << "a template warning: " << file;
            w->Close();
        }
    }
}

} // namespace
