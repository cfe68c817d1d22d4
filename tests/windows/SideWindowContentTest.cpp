// The shipped side windows as a player sees them: each template's animations end in the event that
// frees input or closes it, and each window draws in the four languages (PNG files with
// VK_SCREENSHOT_DIR set).
#include "engine/core/FileSystem.h"
#include "engine/core/Reflection.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/DataMgr.h"
#include "story/MailManager.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/Window_Calendar.h"
#include "windows/Window_EndNotices.h"
#include "windows/Window_Schedule.h"
#include "windows/Window_SideInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

engine::Json Shipped(const std::string& path) {
    const auto text = engine::Files::ReadAllBytes(std::string(VK_SOURCE_DIR) + "/assets/bundles/" + path);
    return text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
}

std::set<std::string> EventsOf(const engine::Json& clip) {
    std::set<std::string> out;
    if (clip.is_object() && clip.contains("events")) {
        for (const auto& e : clip["events"]) {
            out.insert(e.value("function", ""));
        }
    }
    return out;
}

TEST(SideWindowContent, AnimationsEndInTheEventsThatFreeInputOrClose) {
    const engine::Json page = Shipped("vk_prefabs/clips/CalendarPageTurn.json");
    EXPECT_TRUE(EventsOf(page).count("Btn_CloseWindow")) << "the page turn must close its window";
    const engine::Json attributes = Shipped("vk_prefabs/controllers/CharacterAttributes.json");
    ASSERT_TRUE(attributes.is_object());
    std::set<std::string> seen;
    for (const auto& state : attributes["states"]) {
        const std::string name = state.value("name", "");
        if (name == "Open") {
            EXPECT_TRUE(EventsOf(state["clip"]).count("OpenEnd"));
            seen.insert(name);
        } else if (name == "Close") {
            EXPECT_TRUE(EventsOf(state["clip"]).count("CloseEnd"));
            seen.insert(name);
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Open", "Close"}));
}

struct Language {
    const char* device;
    const char* suffix;
};

TEST(SideWindowContent, EveryWindowDrawsInEachLanguage) {
    for (const Language& lang : {Language{"zh-Hans", "Ch"}, Language{"en", "En"}, Language{"ja", "Ja"},
                                 Language{"zh-Hant", "Ch_TW"}}) {
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
        o.language = lang.device;
        auto h = std::make_unique<engine::testing::Harness>(o);
        GameManager::CreateGame();
        h->StepSeconds(1);
        for (const auto& d : engine::NativeDialogs::Get().Open()) {
            engine::NativeDialogs::Get().Press(d.id, 1);
        }
        h->StepSeconds(6); // the logo and the office
        ASSERT_TRUE(UIRoot::Instance) << lang.device;
        DataMgr::SaveDoGame("NoviceGuide2");
        WindowManager* wm = WindowManager::Instance();
        auto shot = [&](WindowName name) {
            h->StepSeconds(1.0);
            engine::Renderer::Get().Draw();
            if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
                EXPECT_TRUE(h->Screenshot(std::string(dir) + "/" + std::string(ToString(name)) + "_" + lang.suffix + ".png"));
            }
            wm->CloseWindow(name);
            h->StepSeconds(1.0);
        };
        auto* schedule = wm->OpenWindow<Window_Schedule>(WindowName::Window_Schedule);
        ASSERT_NE(schedule, nullptr);
        h->StepSeconds(0.6);
        EXPECT_EQ(schedule->Rows().size(), 4u) << "the shipped activities after idle and night";
        schedule->Btn_TouchTriggerClick(2);
        h->StepSeconds(0.6);
        schedule->Btn_TouchTriggerClick(3);
        shot(WindowName::Window_Schedule);
        // The played day: the walk's scene and the doctor out walking.
        schedule = wm->OpenWindow<Window_Schedule>(WindowName::Window_Schedule);
        ASSERT_NE(schedule, nullptr);
        h->StepSeconds(0.6);
        schedule->Btn_TouchTriggerClick(2);
        h->StepSeconds(0.6);
        schedule->BtnArrange();
        h->StepSeconds(8.0);
        engine::Renderer::Get().Draw();
        if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
            EXPECT_TRUE(h->Screenshot(std::string(dir) + "/Window_Schedule_day_" + lang.suffix + ".png"));
        }
        wm->CloseWindow(WindowName::Window_Schedule);
        h->StepSeconds(1.0);
        GameDataManager::SetCurrentDay(1);
        ASSERT_NE(wm->OpenWindow<Window_Calendar>(WindowName::Window_Calendar), nullptr);
        shot(WindowName::Window_Calendar);
        auto* page = Window_CalendarAnim::OpenWindow();
        ASSERT_NE(page, nullptr);
        page->SetText(2);
        h->StepSeconds(0.2);
        engine::Renderer::Get().Draw();
        if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
            EXPECT_TRUE(h->Screenshot(std::string(dir) + "/Window_CalendarAnim_" + lang.suffix + ".png"));
        }
        h->StepSeconds(2.5);
        EXPECT_FALSE(page->IsOpen);
        ASSERT_NE(wm->OpenWindow<Window_CharacterAttribute>(WindowName::Window_CharacterAttributes), nullptr);
        shot(WindowName::Window_CharacterAttributes);
        ASSERT_NE(wm->OpenWindow<Window_Achievement>(WindowName::Window_Achievement), nullptr);
        shot(WindowName::Window_Achievement);
        auto* mail = wm->OpenWindow<Window_Mail>(WindowName::Window_Mail);
        ASSERT_NE(mail, nullptr);
        MailInfo letter;
        letter.Content = "Mail_Day1";
        mail->SetContent(letter);
        shot(WindowName::Window_Mail);
        for (WindowName name : {WindowName::Window_Advance, WindowName::Window_Aprise, WindowName::Window_Collect}) {
            ASSERT_NE(wm->OpenWindowBase(name), nullptr);
            shot(name);
        }
    }
}

} // namespace
