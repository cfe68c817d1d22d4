// A player combines and splits items in the bag on the fixture chapter: items given as operations give
// them, taps on the slots and panels, the combine sequence stepped through, and the bag file, the chapter
// save, the host's dialogue, the mission hook and the notice read back. With VK_SCREENSHOT_DIR set, the
// bar, the big view, the combination and the result are saved per language.
#include "windows/BagKit.h"

#include "engine/render/Renderer.h"
#include "story/MissionBase.h"
#include "story/MissionManager.h"
#include "ui/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bagtest::BagGame;
using Names = std::vector<std::string>;

// The chapter in play, noting what the bag tells it.
class NotedMission : public MissionBase {
public:
    // Keeps each name in the order of the calls, repeats included, so comparing the list with a
    // single name also proves there was one call.
    void BagItemCompound(std::string itemName) override { compounds.push_back(std::move(itemName)); }
    Names compounds;
};

void Shot(BagGame& g, const std::string& name) {
    // The frame is drawn even when no folder is set, so a plain run still goes through the
    // rendering. getenv gives null for an unset variable, and then no picture is saved.
    engine::Renderer::Get().Draw();
    if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
        EXPECT_TRUE(g.h->Screenshot(std::string(dir) + "/" + name + ".png"));
    }
}

int Chats(BagGame& g, const std::string& id) {
    int n = 0;
    for (const auto& c : g.fake->rec.chats) {
        n += c.id == id ? 1 : 0;
    }
    return n;
}

TEST(BagCombinationScenario, TheHostAndItsPartsBecomeTheResultOnce) {
    BagGame g;
    ASSERT_NE(g.bag, nullptr);
    g.fake->rec.hasMission = true;
    engine::GameObject* chapter = engine::GameObject::Create("Mission7");
    auto* mission = chapter->AddComponent<NotedMission>();
    // The bag reports to the mission in play, so the noting one must be in place before anything
    // is combined.
    MissionManager::Instance()->m_MissionNow = mission;
    int combis = 0;
    const int owner = 0;
    // The address of owner identifies this observer and is what Remove takes at the end. The
    // callback holds a reference to the local combis, so it must not stay registered after the
    // test.
    NotificationCenter::Instance()->add([&combis](const std::any&) { ++combis; }, &owner, NotificationName::Combi);

    g.Give({"Lamp", "Glass", "Wick", "BagPop_Key"});
    EXPECT_EQ(g.CountEffect("Pickup"), 4);
    g.TapItem("Lamp");
    EXPECT_TRUE(g.bag->IsCompoundMode());
    g.TapItem("Wick");
    g.TapItem("Glass");
    // The places fill in the order of the taps, not in the order the items have in the bag.
    EXPECT_EQ(g.bag->CompoundPlaces(), (Names{"Wick", "Glass"}));
    g.Tap("Compound/CombineButton");
    EXPECT_EQ(g.CountEffect("Combine0"), 1);
    EXPECT_TRUE(g.InputBlocked());
    g.h->StepSeconds(1.0);
    g.TapItem("BagPop_Key"); // taps while it runs reach nothing
    EXPECT_EQ(g.Selected(), "Glass") << "the last part placed stays selected while the parts meet";
    g.h->StepSeconds(0.6);
    EXPECT_FALSE(g.InputBlocked()) << "1.6 s after the press";
    EXPECT_EQ(g.CountEffect("Combine"), 1);
    EXPECT_EQ(g.h->ReadSpriteName(std::string(bagtest::kWindow) + "Result/Icon"), "LitLamp");
    EXPECT_TRUE(g.h->ReadActive(std::string(bagtest::kWindow) + "OverMask"));
    EXPECT_EQ(g.Saved(), (Names{"Lamp", "Glass", "Wick", "BagPop_Key"})) << "nothing changes before the close";

    g.Tap("Result/Close");
    g.h->StepSeconds(0.6);
    // The host and both parts are gone, and the result comes after the item that was left.
    EXPECT_EQ(g.Saved(), (Names{"BagPop_Key", "LitLamp"}));
    // The bar shows six slots, and those without an item read as empty names.
    EXPECT_EQ(g.Bar(), (Names{"BagPop_Key", "LitLamp", "", "", "", ""}));
    EXPECT_TRUE(DataMgr::IsDo("Combine_LitLamp"));
    EXPECT_EQ(Chats(g, "D7_Lamp"), 1);
    EXPECT_EQ(mission->compounds, Names{"LitLamp"});
    EXPECT_EQ(combis, 1);
    EXPECT_FALSE(g.bag->IsCompoundMode());
    EXPECT_FALSE(g.h->ReadActive(std::string(bagtest::kWindow) + "Result"));
    EXPECT_FALSE(g.h->ReadActive(std::string(bagtest::kWindow) + "Mask"));
    EXPECT_FALSE(g.bag->IsSelectItem());

    // The bar is free again: the close-up item opens its pop-up and closes it by a second tap.
    g.TapItem("BagPop_Key");
    EXPECT_EQ(g.Selected(), "BagPop_Key");
    g.TapItem("BagPop_Key");
    EXPECT_FALSE(g.bag->IsSelectItem());
    NotificationCenter::Instance()->Remove(&owner);
}

TEST(BagCombinationScenario, TheToolRollSplitsIntoItsThreeToolsInRowOrder) {
    BagGame g;
    CSInfo roll;
    roll.m_Part1Name = "ToolRoll";
    roll.m_CombiName = {"Screwdriver", "Wrench", "Pliers"};
    // Replaces the bag's list of splits with this single one: m_Part1Name is the item that is
    // split, m_CombiName holds what comes out, in order.
    g.bag->m_SplitInfos = {roll};
    g.Give({"Key", "ToolRoll"});
    g.TapItem("Key");
    g.TapItem("ToolRoll");
    EXPECT_TRUE(g.bag->IsBigShowing()) << "whether or not another item was selected before";
    EXPECT_EQ(g.h->ReadSpriteName(std::string(bagtest::kWindow) + "BigIcon"), "item_toolroll_big");
    g.Tap("BigIcon");
    g.h->StepSeconds(0.6);
    // The tools stand where the roll was, in the order of m_CombiName, and the first of them is
    // the one selected and saved as done.
    EXPECT_EQ(g.Saved(), (Names{"Key", "Screwdriver", "Wrench", "Pliers"}));
    EXPECT_EQ(g.Bar(), (Names{"Key", "Screwdriver", "Wrench", "Pliers", "", ""}));
    EXPECT_EQ(g.Selected(), "Screwdriver");
    EXPECT_TRUE(DataMgr::IsDo("Combine_Screwdriver"));
    EXPECT_FALSE(g.bag->IsBigShowing());
    // Two items given and three gained from the split make five pickups.
    EXPECT_EQ(g.CountEffect("Pickup"), 5);
}

struct Language {
    int id;
    const char* name;
};

TEST(BagCombinationScenario, ScreensInEveryLanguage) {
    const Language languages[] = {{1, "Ch"}, {2, "En"}, {3, "Ja"}, {4, "Ch_TW"}};
    for (const Language& lang : languages) {
        SCOPED_TRACE(lang.name);
        // Each language gets a game of its own, so the combination starts from a full set of items
        // every time.
        BagGame g(lang.id);
        const std::string suffix = std::string("_") + lang.name;
        g.Give({"Lamp", "Glass", "Wick", "Photo", "ToolRoll", "Key"});
        g.TapItem("Key");
        g.h->StepSeconds(1.0);
        Shot(g, "Window_Bag_bar" + suffix);
        g.TapItem("Photo");
        g.h->StepSeconds(0.6);
        Shot(g, "Window_Bag_bigview" + suffix);
        g.Tap("BigBg");
        g.TapItem("Lamp");
        g.TapItem("Glass");
        g.h->StepSeconds(0.6);
        // The expected label is read from the text table under the same id, so the check holds in
        // each language without listing the translations.
        EXPECT_EQ(g.h->ReadText(std::string(bagtest::kWindow) + "Compound/CombineButton/Label"),
                  LanguageManager::GetText("588"));
        // The press with the wick missing must not start or spoil the combination: the wick can
        // still be placed, and the next press works.
        g.Tap("Compound/CombineButton"); // one part missing
        g.TapItem("Wick");
        g.h->StepSeconds(0.6);
        Shot(g, "Window_Bag_combination" + suffix);
        g.Tap("Compound/CombineButton");
        // The sequence takes 1.6 s from the press, so the result is on screen by now.
        g.h->StepSeconds(1.7);
        Shot(g, "Window_Bag_result" + suffix);
        g.Tap("Result/Close");
        g.h->StepSeconds(0.6);
        EXPECT_TRUE(g.bag->HasItem("LitLamp"));
        EXPECT_FALSE(g.InputBlocked());
    }
}

} // namespace
