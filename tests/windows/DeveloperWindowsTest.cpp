// The developer windows on the real root canvas: closed unless the developer tools are allowed, the
// item list of the chapter without repeats, the scene buttons of the open chapter.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/Config_BagData.h"
#include "shell/GameDataManager.h"
#include "story/MissionManager.h"
#include "support/RecordingServices.h"
#include "ui/DebugGetBagItem.h"
#include "ui/MPanelBase.h"
#include "ui/WindowManager.h"
#include "windows/WindowTestKit.h"
#include "windows/Window_GetBagItem.h"
#include "windows/Window_Map.h"
#include "windows/Window_Start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns the developer tools on for one test and off again.
struct DevTools {
    // The flag is static and outlives the test body, so a test declares this object first and
    // every way out of it, a failed ASSERT included, switches the tools off.
    DevTools() { AppConst::SetDevToolsFlag(true); }
    // Sets the flag to false instead of restoring an earlier value, so two of these must not be
    // nested: the inner one would end the outer one's effect.
    ~DevTools() { AppConst::SetDevToolsFlag(false); }
};

// Two names start with VKM_1 and one with VKM_2, so chapter 1 should list two items and chapter 2
// one. The second record has another prefix and belongs to neither list.
constexpr const char* kBagTable = R"({"bagItem": [
    {"ID": "1", "Name": "VKM_1Key", "Type": "0", "PicName": "ui_coin"},
    {"ID": "2", "Name": "C0手术室_钥匙", "Type": "0", "PicName": "C0_Key"},
    {"ID": "3", "Name": "VKM_1Map", "Type": "0", "PicName": "ui_icon_hint"},
    {"ID": "4", "Name": "VKM_2Knife", "Type": "0", "PicName": "ui_coin"}]})";

// Gives each test a canvas, recorded services and the small bag table above, with chapter 1 as the
// last mission. Tests that need another chapter change the mission while the window is closed and
// open it again.
struct DeveloperWindows : ::testing::Test {
    vktest::WindowCanvas rc{2};
    std::unique_ptr<testsupport::RecordingServices> services;
    void SetUp() override {
        ASSERT_NE(rc.root, nullptr);
        services = std::make_unique<testsupport::RecordingServices>();
        // Replaces the game's bag table, so the expected lists below depend on these four records
        // alone.
        GameDataManager::SetConfigBagData(Config_BagData::FromText(kBagTable, "BagItem"));
        GameDataManager::SetLastMission(1);
        GameDataManager::GetMissionDatas(1);
    }
    // Clears the flag for the tests that hold no DevTools object as well, so no later test starts
    // with the tools on.
    void TearDown() override { AppConst::SetDevToolsFlag(false); }

    // Returns the item names of the active rows in list order. Pooled rows that are hidden stay in
    // listItems but are left out, which lets a test check the pool's size and the visible list
    // separately.
    static std::vector<std::string> ShownRows(Window_GetBagItem& w) {
        std::vector<std::string> out;
        for (auto& row : w.listItems) {
            if (row && row->gameObject().ActiveSelf()) {
                out.push_back(row->m_ItemName);
            }
        }
        return out;
    }
};

TEST_F(DeveloperWindows, WithoutTheToolsNoDeveloperWindowOpens) {
    for (WindowName name : {WindowName::Window_GetBagItem, WindowName::Window_Map}) {
        // A refused opening still returns the window object. The refusal therefore shows in IsOpen
        // and in the inactive game object, not in a null pointer.
        WindowBase* w = WindowManager::Instance()->OpenWindowBase(name);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->IsOpen);
        EXPECT_FALSE(w->GetGameObject()->ActiveSelf());
    }
    // The list must not even have been filled: a refused window that had already collected its
    // options would pass the checks above.
    auto* items = WindowManager::Instance()->GetWindow<Window_GetBagItem>(WindowName::Window_GetBagItem);
    EXPECT_TRUE(items->options.empty());

    // The title window's developer button opens nothing either.
    auto* start = WindowManager::Instance()->OpenWindow<Window_Start>(WindowName::Window_Start);
    ASSERT_NE(start, nullptr);
    start->Btn_WindowTest();
    WindowManager* wm = WindowManager::Instance();
    // Passes when the window was not created and also when it exists but is closed. HasWindow
    // comes first so that GetWindowBase is asked only about a window that exists.
    EXPECT_FALSE(wm->HasWindow(WindowName::Window_Test) && wm->GetWindowBase(WindowName::Window_Test)->IsOpen);
}

TEST_F(DeveloperWindows, TheItemListShowsEachOfTheChaptersItemsOnceAndGrantsThem) {
    DevTools tools;
    auto* w = WindowManager::Instance()->OpenWindow<Window_GetBagItem>(WindowName::Window_GetBagItem);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->IsOpen);
    // Records 1 and 3 of the table, in table order. The order matters, as both comparisons are
    // between whole vectors.
    const std::vector<std::string> chapter1{"VKM_1Key", "VKM_1Map"};
    EXPECT_EQ(w->options, chapter1);
    EXPECT_EQ(ShownRows(*w), chapter1);
    w->Close();
    // The result is not needed: the checks go on through w, which relies on closing the window
    // keeping the same object for the next opening.
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_GetBagItem);
    EXPECT_EQ(w->options, chapter1) << "a second opening lists each item once";
    EXPECT_EQ(ShownRows(*w), chapter1);
    EXPECT_EQ(w->listItems.size(), 2u) << "the rows are reused";

    // Another chapter: the pool grows only as needed, the extra row hides.
    w->Close();
    // The mission changes while the window is closed, because the list is built from it at the
    // next opening.
    GameDataManager::SetLastMission(2);
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_GetBagItem);
    EXPECT_EQ(ShownRows(*w), std::vector<std::string>{"VKM_2Knife"});
    // Chapter 2 needs one row and the pool already holds two, so the size stays 2 while ShownRows
    // returns a single name.
    EXPECT_EQ(w->listItems.size(), 2u);

    // A row's tap puts its item into the bag; a typed name the table lacks changes nothing.
    rc.h->Tap(std::string(vktest::kRegion) + "WindowTop/Window_GetBagItem(Clone)/Panel/List/Content/Row(Clone)");
    // The tapped row was built for chapter 1 and now carries the chapter 2 item, so this also
    // shows that a reused row grants its new item and not its old one.
    EXPECT_TRUE(services->rec.Has("bag.GetItemId(VKM_2Knife)"));
    w->Btn_GetItem3("VKM_9Nothing");
    EXPECT_TRUE(rc.h->Log().Contains("===没有此道具:VKM_9Nothing"));
    // The name is turned down before the bag is asked for its id, so the recorder must hold no
    // such call.
    EXPECT_FALSE(services->rec.Has("bag.GetItemId(VKM_9Nothing)"));
}

TEST_F(DeveloperWindows, TheMapBuildsOnFirstOpeningKeepsItsButtonsAndRebuildsForAnotherChapter) {
    DevTools tools;
    // The panels are registered with the mission manager before the map opens, since the map makes
    // one button for each of the two.
    engine::GameObject* holder = engine::GameObject::Create("Chapter", nullptr, true);
    std::vector<MPanelBase*> panels;
    for (const char* name : {"C1_病房", "C1_图书馆"}) {
        engine::GameObject* go = engine::GameObject::Create(name, holder, true);
        panels.push_back(go->AddComponent<MPanelBase>());
        MissionManagerEx::Instance().AddPanelDic(panels.back());
    }
    // Chapter 0 is the case to watch: a map that took 0 to mean "nothing built yet, nothing
    // changed" would stay empty on its first opening.
    GameDataManager::SetNowChapter(0);
    auto* w = WindowManager::Instance()->OpenWindow<Window_Map>(WindowName::Window_Map);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->IsOpen);
    ASSERT_EQ(w->m_DicBtns.size(), 2u) << "built on the first opening, chapter 0 too";
    // Kept as a plain pointer so that later openings can be compared by identity: the same address
    // means the button was kept, another means it was rebuilt.
    engine::GameObject* ward = w->m_DicBtns["C1_病房"].Get();
    ASSERT_NE(ward, nullptr);
    EXPECT_EQ(ward->FindChild("Text")->GetComponent<engine::Text>()->GetText(), "C1_病房");

    w->Close();
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_Map);
    EXPECT_EQ(w->m_DicBtns["C1_病房"].Get(), ward) << "the same chapter keeps its buttons";

    w->Close();
    // The registered panels stay the same and just the chapter number changes, so the new buttons
    // come from the chapter change and not from different scene names.
    GameDataManager::SetNowChapter(1);
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_Map);
    EXPECT_EQ(w->m_DicBtns.size(), 2u);
    EXPECT_NE(w->m_DicBtns["C1_病房"].Get(), ward);
    // Must be read before the next frame step, while the replaced button can still be looked at
    // through the old pointer.
    EXPECT_FALSE(ward->ActiveSelf()) << "the old buttons are gone before the new ones show";
    // One frame lets the replaced buttons leave the hierarchy. The child count then has to be 2,
    // the new pair, and not 4.
    rc.h->StepFrames(1);
    EXPECT_EQ(w->m_Scenes->gameObject().ChildCount(), 2u);
}

} // namespace
