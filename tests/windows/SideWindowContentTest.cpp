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
#include "support/PastTheTitle.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/Window_Calendar.h"
#include "windows/Window_EndNotices.h"
#include "windows/Window_Schedule.h"
#include "windows/Window_SideInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads from the source tree, not from the built assets. A missing file gives a null value and
// broken JSON a discarded one, without an exception; neither is an object, so the callers'
// is_object checks catch both.
engine::Json Shipped(const std::string& path) {
    const auto text = engine::Files::ReadAllBytes(std::string(VK_SOURCE_DIR) + "/assets/bundles/" + path);
    return text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
}

// Collects the function names a clip calls. A clip that is no object or has no events gives an
// empty set, so the caller's check fails with a message instead of throwing.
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
    // Records which states were met. Without it a controller that lacked "Open" or "Close" would
    // pass, since the loop would simply check nothing for it.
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

// Pairs the device's language code with the column name used in the text tables, which also ends
// the screenshot names.
struct Language {
    const char* device;
    const char* suffix;
};

// Every dialogue the office and its windows play, and each call of chapter 1's days, is in the shipped
// tables with its lines in the four languages; a line id is given once (the lookup takes the first).
TEST(SideWindowContent, TheOfficeDialoguesAndChapterOnesCallsAreWrittenInEveryLanguage) {
    const engine::Json paragraphs = Shipped("vk_gamedatas/ChatData.json");
    const engine::Json lines = Shipped("vk_gamedatas/ChatTexts.json");
    const engine::Json calls = Shipped("vk_gamedatas/phoneChat.json");
    ASSERT_TRUE(paragraphs.is_object() && lines.is_object() && calls.is_object());
    std::map<std::string, engine::Json> lineById;
    for (const auto& line : lines["chatTexts"]) {
        const std::string id = line.value("ID", "");
        // emplace keeps the first line and returns false for a second one with the same id, so
        // duplicates are reported while the rest is still checked.
        EXPECT_TRUE(lineById.emplace(id, line).second) << "line " << id << " given twice";
    }
    // Checks one line id in all four columns. The ASSERT leaves only this lambda, so one missing
    // line doesn't stop the checks of the others.
    auto written = [&lineById](const std::string& id) {
        SCOPED_TRACE(id);
        const auto found = lineById.find(id);
        ASSERT_NE(found, lineById.end());
        for (const char* language : {"Ch", "En", "Ja", "Ch_TW"}) {
            EXPECT_FALSE(found->second.value(language, "").empty()) << language;
        }
    };
    // These three have no row in the call table, so they are listed by hand; the calls' own
    // dialogues are added below. A new dialogue played from code must be added here to be covered.
    std::vector<std::string> played = {"D0_034", "D0_036", "Dz_003"};
    std::vector<int> days;
    for (const auto& call : calls["phoneChat"]) {
        played.push_back(call.value("ChatId", ""));
        days.push_back(call.value("Day", 0));
        if (call.value("Day", 0) == 1) {
            EXPECT_EQ(call.value("IsNewPatient", 0), 1) << "the first call brings chapter 1's patient";
        }
    }
    // Compares the order as well: one call for each of the days 1, 2 and 3, with none missing or
    // doubled.
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3}));
    for (const std::string& id : played) {
        SCOPED_TRACE(id);
        const engine::Json* paragraph = nullptr;
        for (const auto& row : paragraphs["chatData"]) {
            if (row.value("ID", "") == id) {
                paragraph = &row;
            }
        }
        ASSERT_NE(paragraph, nullptr);
        // An empty list would let the loop below pass without checking a single line.
        ASSERT_FALSE((*paragraph)["ChatIDS"].empty());
        for (const auto& line : (*paragraph)["ChatIDS"]) {
            written(line.get<std::string>());
        }
    }
    for (const char* id : {"Z_007", "Z_008", "Z_009", "Z_010", "Z_011", "Z_012"}) {
        written(id); // the doctor's lines in the attributes window
    }
}

TEST(SideWindowContent, EveryWindowDrawsInEachLanguage) {
    for (const Language& lang : {Language{"zh-Hans", "Ch"}, Language{"en", "En"}, Language{"ja", "Ja"},
                                 Language{"zh-Hant", "Ch_TW"}}) {
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
        o.language = lang.device;
        // Each language gets a new harness and a new game. The pointer ends with the loop body, so
        // the old harness is gone before the next one is made. The language is set in the options
        // because the game must start in it.
        auto h = std::make_unique<engine::testing::Harness>(o);
        GameManager::CreateGame();
        h->StepSeconds(1);
        // Native dialogs that are open after the first second are answered with button 1 before
        // the start-up is stepped further.
        for (const auto& d : engine::NativeDialogs::Get().Open()) {
            engine::NativeDialogs::Get().Press(d.id, 1);
        }
        h->StepSeconds(6); // the logo and the office
        ASSERT_TRUE(UIRoot::Instance) << lang.device;
        ASSERT_TRUE(testsupport::PastTheTitle(*h));
        WindowManager* wm = WindowManager::Instance();
        // Waits for the opening to finish, draws, saves a picture if a directory is set, then
        // closes the window and waits again so that the next one starts on an empty screen. The
        // draw runs without the variable too, so drawing is exercised on every run.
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
        // The shipped table is not the fixture of the schedule tests, which has five activities; a
        // change to the shipped activities has to be followed here.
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
        // Eight seconds bring the clip into the planned forenoon, where it waits for the player,
        // so the picture shows the walk and not the night.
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
        // The page turn closes its own window, so the shot helper with its one-second wait doesn't
        // fit here. 0.2 s catches the page while it is still turning.
        h->StepSeconds(0.2);
        engine::Renderer::Get().Draw();
        if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
            EXPECT_TRUE(h->Screenshot(std::string(dir) + "/Window_CalendarAnim_" + lang.suffix + ".png"));
        }
        h->StepSeconds(2.5);
        // Nothing here closes the page: its clip's Btn_CloseWindow event must have done so by 2.7
        // s.
        EXPECT_FALSE(page->IsOpen);
        ASSERT_NE(wm->OpenWindow<Window_CharacterAttribute>(WindowName::Window_CharacterAttributes), nullptr);
        shot(WindowName::Window_CharacterAttributes);
        ASSERT_NE(wm->OpenWindow<Window_Achievement>(WindowName::Window_Achievement), nullptr);
        shot(WindowName::Window_Achievement);
        auto* mail = wm->OpenWindow<Window_Mail>(WindowName::Window_Mail);
        ASSERT_NE(mail, nullptr);
        // The letter is built by hand with just its text key, so no mail row is needed to draw it.
        MailInfo letter;
        letter.Content = "Mail_Day1";
        mail->SetContent(letter);
        shot(WindowName::Window_Mail);
        // These three need no content set, so they are opened by name alone, without their own
        // window type.
        for (WindowName name : {WindowName::Window_Advance, WindowName::Window_Aprise, WindowName::Window_Collect}) {
            ASSERT_NE(wm->OpenWindowBase(name), nullptr);
            shot(name);
        }
    }
}

} // namespace
