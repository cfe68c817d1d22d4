// The bag window on the real root canvas: the list kept in step with the bag file, scrolling, the
// selection rules in and out of combination mode, rebuilding, flights, and the guards on bad calls.
#include "windows/BagKit.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/PopMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bagtest::BagGame;

using Names = std::vector<std::string>;

// Content offset of the bar. The list test compares it with whole slot heights, so one row
// scrolled reads as exactly one SlotSpacing().
float ContentY(BagGame& g) {
    return g.bag->m_VerticalTrans->AnchoredPosition().y;
}

// One add or remove together with the state expected after it. The rows run in sequence on one
// game, so each expectation builds on all the rows before it, and moving or dropping a row changes
// the ones that follow.
struct ListStep {
    const char* what;
    bool add;
    std::string item;
    Names bar;      // the shown slots, top to bottom
    float scrolled; // content y, in slot heights
};

TEST(BagList, AddsAndRemovesKeepTheBarAndTheBagFileInStep) {
    BagGame g;
    ASSERT_NE(g.bag, nullptr);
    // With a spacing of zero the scroll check of the "7th" row would compare 0 with 1 x 0 and
    // prove nothing.
    ASSERT_GT(g.bag->SlotSpacing(), 0);
    EXPECT_EQ(g.Bar(), Names(6, "")) << "six empty slots before anything is held";
    // The bar is padded with empty slots up to six. The seventh item adds a slot and scrolls the
    // content by 7 - 6 = 1 slot height, and dropping back to six scrolls it to 0 again. Items
    // after a removed one move up, and "refill" shows that a returning item goes to the end, not
    // to its old place.
    const ListStep steps[] = {
        {"A", true, "Key", {"Key", "", "", "", "", ""}, 0},
        {"B", true, "Nail", {"Key", "Nail", "", "", "", ""}, 0},
        {"C", true, "Coin", {"Key", "Nail", "Coin", "", "", ""}, 0},
        {"remove B", false, "Nail", {"Key", "Coin", "", "", "", ""}, 0},
        {"D", true, "Glass", {"Key", "Coin", "Glass", "", "", ""}, 0},
        {"5th", true, "Wick", {"Key", "Coin", "Glass", "Wick", "", ""}, 0},
        {"6th", true, "Photo", {"Key", "Coin", "Glass", "Wick", "Photo", ""}, 0},
        {"full", true, "Wire", {"Key", "Coin", "Glass", "Wick", "Photo", "Wire"}, 0},
        {"7th", true, "Hook", {"Key", "Coin", "Glass", "Wick", "Photo", "Wire", "Hook"}, 1},
        {"back to 6", false, "Coin", {"Key", "Glass", "Wick", "Photo", "Wire", "Hook"}, 0},
        {"5 left", false, "Glass", {"Key", "Wick", "Photo", "Wire", "Hook", ""}, 0},
        {"refill", true, "Coin", {"Key", "Wick", "Photo", "Wire", "Hook", "Coin"}, 0},
    };
    // A model of the bag file kept by the test itself: appended at each add, erased at each
    // remove, so the saved order is checked as well as the names.
    Names held;
    for (const ListStep& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.add) {
            ASSERT_NE(g.bag->GetItemId(s.item, false, true), nullptr);
            held.push_back(s.item);
        } else {
            // Asserted, because going on after a failed removal would put the model and every
            // later row out of step.
            ASSERT_TRUE(g.bag->DeleteItem(s.item));
            // A remove row must name an item that an earlier row added: erasing the end iterator
            // is undefined behaviour.
            held.erase(std::find(held.begin(), held.end(), s.item));
        }
        g.h->StepSeconds(0.2);
        EXPECT_EQ(g.Bar(), s.bar);
        EXPECT_EQ(g.Saved(), held) << "the bag file is rewritten at every add and remove";
        EXPECT_EQ(g.bag->HeldCount(), static_cast<int>(held.size()));
        EXPECT_FLOAT_EQ(ContentY(g), s.scrolled * static_cast<float>(g.bag->SlotSpacing()));
    }
    // Nine adds run above but at most seven items are held at once, so a bar that made a new slot
    // for each add would end with more than seven.
    EXPECT_EQ(g.bag->Slots().size(), 7u) << "slots are reused, never more than the most items held";
}

// Two different refusals: "Coin" is in the table but not held, while "Ghost" is not in the table
// at all. Both must leave the save and the bar as they were.
TEST(BagList, BadNamesAndMissingItemsChangeNothing) {
    BagGame g;
    g.Give({"Key"});
    EXPECT_FALSE(g.bag->DeleteItem("Coin")) << "not held";
    EXPECT_EQ(g.bag->GetItemId("Ghost", true, true), nullptr);
    EXPECT_TRUE(g.h->Log().Contains("===没有此道具:Ghost"));
    EXPECT_TRUE(g.h->Log().Contains("没有道具: Ghost 的信息"));
    EXPECT_EQ(g.Saved(), Names{"Key"});
    EXPECT_EQ(g.Bar(), (Names{"Key", "", "", "", "", ""}));

    // Using without a selection only logs.
    g.bag->UseItem(true);
    EXPECT_TRUE(g.h->Log().Contains("UseItem without a selected bag item"));
    EXPECT_EQ(g.Saved(), Names{"Key"});
    // With one, the item is used up and nothing stays selected.
    g.TapItem("Key");
    EXPECT_EQ(GameServices::Get().bag->SelectedItemName(), "Key");
    // Called through the port this time, which the kit has pointed at the real window, so the port
    // and the window must act on the same selection.
    GameServices::Get().bag->UseItem(true);
    EXPECT_TRUE(g.Saved().empty());
    EXPECT_FALSE(g.bag->IsSelectItem());
}

// The save is written directly here, behind the window's back, so the bar can only learn of the
// names by reading the save again. Of the four saved names three get a slot: "Ghost" is skipped
// without leaving a gap.
TEST(BagList, RebuildingFromTheSaveShowsTheSavedOrderWithoutFlightsOrSoundsAndKeepsUnknownNames) {
    BagGame g;
    Save_BagData* save = GameDataManager::BagData();
    ASSERT_NE(save, nullptr);
    // Gives ClearBagData() something to empty, so that the six empty slots below are a result and
    // not just the starting state.
    for (const char* name : {"Wick", "Ghost", "Key", "Photo"}) {
        save->AddBagData(name);
    }
    // The "Ghost" warning looked for further down must have been logged after this point.
    g.h->Log().Clear();
    GameDataManager::ClearBagData(); // empties the file and rebuilds the bar through the bag's hook
    EXPECT_EQ(g.Bar(), Names(6, ""));
    for (const char* name : {"Wick", "Ghost", "Key", "Photo"}) {
        save->AddBagData(name);
    }
    GameServices::Get().bag->InitBag();
    EXPECT_EQ(g.Bar(), (Names{"Wick", "Key", "Photo", "", "", ""}));
    EXPECT_TRUE(g.h->Log().Contains("没有道具: Ghost 的信息"));
    EXPECT_EQ(g.Saved(), (Names{"Wick", "Ghost", "Key", "Photo"})) << "the save keeps what the table lacks";
    // The kit clears the recorded sounds once the window is open and this test gives no item
    // through the bag, so both zeros cover everything done here.
    EXPECT_EQ(g.bag->FloatingMade(), 0);
    EXPECT_EQ(g.CountEffect("Pickup"), 0);
    // No frame has run since InitBag(), so an icon that waited for a flight would still be off.
    for (const char* name : {"Wick", "Key", "Photo"}) {
        EXPECT_TRUE(g.bag->GetItemByName(name)->m_Icon->Enabled()) << name << " shows at once";
    }
}

// Both items are given without a frame between them, so their flights overlap. Had the second
// waited for the first to land, one image would have been enough and the count would stay at 1.
TEST(BagList, FlightsRunSideBySideAndReuseTheirPooledImages) {
    BagGame g;
    g.bag->GetItemId("Key", true, true);
    g.bag->GetItemId("Coin", true, true);
    EXPECT_EQ(g.CountEffect("Pickup"), 2);
    EXPECT_FALSE(g.bag->GetItemByName("Key")->m_Icon->Enabled()) << "the icon waits for its flight";
    g.h->StepSeconds(0.2);
    EXPECT_EQ(g.bag->FloatingMade(), 2) << "two flights at once, one image each";
    // The pool counts only idle images: 0 while both are in the air, 2 once both have landed.
    EXPECT_EQ(g.bag->FloatingPoolSize(), 0u);
    g.h->StepSeconds(0.4);
    EXPECT_TRUE(g.bag->GetItemByName("Key")->m_Icon->Enabled());
    EXPECT_TRUE(g.bag->GetItemByName("Coin")->m_Icon->Enabled());
    EXPECT_EQ(g.bag->FloatingPoolSize(), 2u);
    // Give() also runs 0.6 s, so these two flights have landed and returned their images before
    // the pool is read again.
    g.Give({"Nail", "Glass"});
    EXPECT_EQ(g.bag->FloatingMade(), 2) << "the next flights take the pooled images";
    EXPECT_EQ(g.bag->FloatingPoolSize(), 2u);
    EXPECT_TRUE(g.bag->GetItemByName("Glass")->m_Icon->Enabled());
}

// --- selection -----------------------------------------------------------------------------------------

struct Look {
    std::string selected;
    bool big = false;
    bool compound = false;
    // Number of close-ups open in PopMgr, which is separate from the big picture inside the bag
    // window.
    int pops = 0;
};

// One or two taps on a fresh bag and the state they lead to. The same name twice stands for
// tapping the selected item again, which must release it.
struct SelectCase {
    const char* before; // item tapped first ("" for none)
    const char* tapped;
    Look after;
};

// The values fill Look by position. The two flags are both bool, so swapping them here or in the
// struct would still compile and silently check the wrong one.
Look Now(BagGame& g) {
    return {g.Selected(), g.bag->IsBigShowing(), g.bag->IsCompoundMode(),
            static_cast<int>(PopMgr::Instance()->OpenedPops().size())};
}

TEST(BagSelection, TappingFollowsTheItemTypes) {
    // Key: Normal, BagPop_Key: BagPop, Photo: Tip, ToolRoll: Split, Lamp: Combi.
    const SelectCase cases[] = {
        {"", "Key", {"Key", false, false, 0}},
        {"", "BagPop_Key", {"BagPop_Key", false, false, 1}},
        {"", "Photo", {"Photo", true, false, 0}},
        {"", "ToolRoll", {"ToolRoll", true, false, 0}},
        {"", "Lamp", {"Lamp", false, true, 0}},
        {"Key", "Key", {"", false, false, 0}},
        {"Photo", "Photo", {"", false, false, 0}},
        {"BagPop_Key", "BagPop_Key", {"", false, false, 0}},
        {"Key", "Photo", {"Photo", true, false, 0}},
        {"Photo", "ToolRoll", {"ToolRoll", true, false, 0}},
        {"Photo", "Key", {"Key", false, false, 0}},
        {"Photo", "BagPop_Key", {"BagPop_Key", false, false, 1}},
        {"Key", "Lamp", {"Lamp", false, true, 0}},
        {"Photo", "Lamp", {"Lamp", false, true, 0}},
    };
    // Each row gets its own game, since a selection or close-up left open by one row would change
    // what the next tap does.
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.tapped);
        BagGame g;
        g.Give({"Key", "BagPop_Key", "Photo", "ToolRoll", "Lamp"});
        // Tests the first character, so "" means no earlier tap. The pointer itself must not be
        // null.
        if (*c.before) {
            g.TapItem(c.before);
        }
        g.TapItem(c.tapped);
        g.h->StepSeconds(0.8);
        const Look now = Now(g);
        EXPECT_EQ(now.selected, c.after.selected);
        EXPECT_EQ(now.big, c.after.big);
        EXPECT_EQ(now.compound, c.after.compound);
        EXPECT_EQ(now.pops, c.after.pops);
        // Without a selection there is no slot to look up, and the lookup's result is dereferenced
        // unchecked.
        if (!c.after.selected.empty()) {
            EXPECT_TRUE(g.bag->GetItemByName(c.after.selected)->m_OutLine->Enabled()) << "the selected slot is outlined";
        }
        // Whatever opened closes by its button and leaves the bar free.
        g.bag->Btn_CloseBig();
        EXPECT_FALSE(g.bag->IsBigShowing());
        EXPECT_FALSE(g.bag->IsCompoundMode());
        EXPECT_FALSE(g.InputBlocked());
    }
}

// The places expected after the taps, in place order, with "" for an empty one. An empty list
// means that the mode itself must have closed, which differs from a list of empty places.
struct CompoundCase {
    const char* what;
    std::vector<std::string> taps; // after the host was tapped
    Names places;
    std::string selected;
    std::string message; // text id on the bar's message line, "" for none
};

// Parts fill the places in the order they are tapped, not in the order of the table: "Wick" then
// "Glass" gives Wick, Glass although the Lamp row lists Glass first. Tapping a placed part empties
// its own place and the other part does not move up.
TEST(BagSelection, InCombinationModeTapsPlaceAndTakeOutParts) {
    // The number of places follows the host: Lamp lists two parts, Broken one. Tapping Broken
    // therefore leaves a single empty place, and the Wick placed for Lamp is not carried over. Key
    // is no part of Lamp and is still accepted, as wrong parts are only reported by the combine
    // button.
    const CompoundCase cases[] = {
        {"a part", {"Wick"}, {"Wick", ""}, "Wick", ""},
        {"both, any order", {"Wick", "Glass"}, {"Wick", "Glass"}, "Glass", ""},
        {"the selected part again", {"Wick", "Wick"}, {"", ""}, "", ""},
        {"a placed part not selected", {"Wick", "Glass", "Wick"}, {"", "Glass"}, "", ""},
        {"a third candidate", {"Wick", "Glass", "Key"}, {"Wick", "Glass"}, "Glass", "584"},
        {"a wrong part is placed too", {"Key"}, {"Key", ""}, "Key", ""},
        {"the host again", {"Lamp"}, {}, "", ""},
        {"another host", {"Wick", "Broken"}, {""}, "Broken", ""},
    };
    for (const CompoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        BagGame g;
        // Five items fit into the six slots of an unscrolled bar, so every slot can be tapped
        // where it stands.
        g.Give({"Lamp", "Glass", "Wick", "Key", "Broken"});
        g.TapItem("Lamp");
        ASSERT_TRUE(g.bag->IsCompoundMode());
        for (const std::string& item : c.taps) {
            g.TapItem(item);
        }
        g.h->StepSeconds(0.6);
        const bool open = !(c.places.empty());
        EXPECT_EQ(g.bag->IsCompoundMode(), open);
        if (open) {
            EXPECT_EQ(g.bag->CompoundPlaces(), c.places);
        }
        EXPECT_EQ(g.Selected(), c.selected);
        EXPECT_EQ(g.Message(), c.message.empty() ? "" : LanguageManager::GetText(c.message));
        // A placed part's slot is marked; the others are not.
        for (const char* item : {"Glass", "Wick", "Key"}) {
            const bool placed = std::find(c.places.begin(), c.places.end(), item) != c.places.end();
            const bool selected = c.selected == item;
            if (placed && selected) {
                // Only the clear cases are measured: a placed and selected part must show its mark
                // and an unplaced one must not. A placed part that is not selected, such as Wick
                // after Wick and Glass, gets neither check.
                EXPECT_GT(g.h->ReadAlpha(g.SlotPath(item) + "/ChooseCompound"), 0.5f) << item;
            }
            if (!placed) {
                EXPECT_LT(g.h->ReadAlpha(g.SlotPath(item) + "/ChooseCompound"), 0.5f) << item;
            }
        }
    }
}

// The messages are compared by text id through LanguageManager. An incomplete combination is
// reported before a wrong one: 585 while a place is empty, 586 only when both are filled.
TEST(BagSelection, TheCombineButtonNamesWhatIsMissingOrWrong) {
    BagGame g;
    g.Give({"Lamp", "Glass", "Wick", "Key"});
    g.TapItem("Lamp");
    g.Tap("Compound/CombineButton");
    EXPECT_EQ(g.Message(), LanguageManager::GetText("585")) << "nothing placed";
    g.TapItem("Glass");
    g.Tap("Compound/CombineButton");
    EXPECT_EQ(g.Message(), LanguageManager::GetText("585")) << "one place empty";
    g.TapItem("Key");
    g.Tap("Compound/CombineButton");
    EXPECT_EQ(g.Message(), LanguageManager::GetText("586")) << "both filled, one wrong";
    // A refused press must start nothing, neither the combination nor its sound.
    EXPECT_FALSE(g.bag->IsCombining());
    EXPECT_EQ(g.CountEffect("Combine0"), 0);
    // The message line goes off 3 s after the last message.
    g.h->StepSeconds(2.9);
    // The two steps bracket the 3 s limit: still on after 2.9 s, off after 3.1 s. The frame that
    // Tap() runs after the press counts too, so the first margin is a little under 0.1 s.
    EXPECT_FALSE(g.Message().empty());
    g.h->StepSeconds(0.2);
    EXPECT_TRUE(g.Message().empty());
    // The remove mark takes a part out again.
    g.Tap("Compound/Down/deleteButton");
    g.h->StepSeconds(0.6);
    EXPECT_EQ(g.bag->CompoundPlaces(), (Names{"Glass", ""}));
    // The mark of an empty place must not catch taps. "Down" is the second place, which held Key.
    EXPECT_FALSE(g.h->ReadRaycastTarget(std::string(bagtest::kWindow) + "Compound/Down/deleteButton"));
    // Placing and taking out parts leaves the bag file alone, so the items and their order are
    // unchanged.
    EXPECT_EQ(g.Saved(), (Names{"Lamp", "Glass", "Wick", "Key"}));
}

// --- guards --------------------------------------------------------------------------------------------

TEST(BagGuards, ACombinationWhoseResultTheTableLacksLosesNothing) {
    // Key is the only part Broken asks for, so the combination is complete and correct and nothing
    // but the missing result can stop it.
    BagGame g;
    g.Give({"Broken", "Key"});
    g.TapItem("Broken");
    g.TapItem("Key");
    ASSERT_TRUE(g.bag->isCompound());
    g.Tap("Compound/CombineButton");
    EXPECT_TRUE(g.h->Log().Contains("combination of Broken: the bag table has no item Nowhere"));
    EXPECT_FALSE(g.bag->IsCombining());
    EXPECT_FALSE(g.InputBlocked());
    // Longer than the 1.9 s in which a full combination ends in the release test below, so parts
    // removed late would show in the save.
    g.h->StepSeconds(2);
    EXPECT_EQ(g.Saved(), (Names{"Broken", "Key"}));
    EXPECT_FALSE(DataMgr::IsDo("Combine_Nowhere"));
}

// One result is known and one is not. A split that handed out results one by one would have added
// Screwdriver before it reached Nowhere, so the unchanged save shows that nothing was given.
TEST(BagGuards, ASplitOrPairRowWithAnUnknownResultLosesNothing) {
    BagGame g;
    CSInfo bad;
    bad.m_Part1Name = "ToolRoll";
    bad.m_CombiName = {"Screwdriver", "Nowhere"};
    // Replaces all rows. They are read at each tap on the big picture, as clearing them further
    // down changes the answer of the next tap without selecting the item again.
    g.bag->m_SplitInfos = {bad};
    g.Give({"ToolRoll"});
    g.TapItem("ToolRoll");
    g.Tap("BigIcon");
    EXPECT_TRUE(g.h->Log().Contains("combination of ToolRoll: the bag table has no item Nowhere"));
    EXPECT_EQ(g.Saved(), Names{"ToolRoll"});
    // The picture has to stay open, since the second tap goes to it as well.
    EXPECT_TRUE(g.bag->IsBigShowing());

    // A Split item without a row: the warning, nothing else.
    g.bag->m_SplitInfos.clear();
    g.Tap("BigIcon");
    EXPECT_TRUE(g.h->Log().Contains("不存在组合／拆解道具：ToolRoll"));
    EXPECT_EQ(g.Saved(), Names{"ToolRoll"});
}

struct Interrupt {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture anything and get the game as their
    // argument.
    void (*act)(BagGame&);
};

// The block must hold while the combination runs and be gone afterwards, whether it finishes or is
// cut off after 0.7 s. The first path has 0.7 + 1.2 = 1.9 s to reach its own end.
TEST(BagGuards, TheCombineBlockIsReleasedOnEveryPath) {
    const Interrupt paths[] = {
        {"runs to its end", [](BagGame&) {}},
        {"bag rebuilt", [](BagGame&) { GameServices::Get().bag->InitBag(); }},
        {"bag closed", [](BagGame&) { Window_Bag::CloseWindow(); }},
    };
    for (const Interrupt& p : paths) {
        SCOPED_TRACE(p.what);
        BagGame g;
        g.Give({"Lamp", "Glass", "Wick"});
        g.TapItem("Lamp");
        g.TapItem("Glass");
        g.TapItem("Wick");
        g.Tap("Compound/CombineButton");
        // If no combination were running, the release checks at the end would pass without testing
        // anything.
        ASSERT_TRUE(g.bag->IsCombining());
        EXPECT_TRUE(g.InputBlocked()) << "the combination blocks all input";
        g.h->StepSeconds(0.7);
        EXPECT_TRUE(g.InputBlocked());
        p.act(g);
        g.h->StepSeconds(1.2);
        EXPECT_FALSE(g.InputBlocked());
        // Also read after CloseWindow(), so this relies on closing the window without destroying
        // it.
        EXPECT_FALSE(g.bag->IsCombining());
    }
}

} // namespace

namespace {

// The language is chosen before the texts load and then switched while the combination panel is
// open, so texts already on screen must change without the panel being opened again.
TEST(BagTexts, ThePanelTextsFollowALanguageSwitch) {
    BagGame g(1);
    const std::string label = std::string(bagtest::kWindow) + "Compound/CombineButton/Label";
    g.Give({"Lamp"});
    g.TapItem("Lamp");
    EXPECT_EQ(g.h->ReadText(label), "合成");
    GameDataManager::SetLanguage(3);
    g.root->RefreshLanguage();
    EXPECT_EQ(g.h->ReadText(label), "合成する");
    EXPECT_EQ(g.h->ReadText(std::string(bagtest::kWindow) + "Compound/Instructions"), LanguageManager::GetText("585"));
    g.bag->Btn_CloseBig();
}

} // namespace

namespace {

// Both calls take a name and may release the selection only if that name is the selected one. Nail
// stays selected while Coin is removed and Key's close-up is closed, and goes when Nail itself is
// removed.
TEST(BagCalls, RemovingByNameReleasesTheSelectionOnlyWhenItHoldsTheItem) {
    BagGame g;
    g.Give({"Key", "Nail", "Coin"});
    g.TapItem("Nail");
    g.bag->RemoveItemForName("Coin");
    EXPECT_EQ(g.Selected(), "Nail") << "another item leaves the selection alone";
    g.bag->CloseBagPop("Key");
    EXPECT_EQ(g.Selected(), "Nail");
    g.bag->RemoveItemForName("Nail");
    EXPECT_FALSE(g.bag->IsSelectItem());
    EXPECT_EQ(g.Saved(), Names{"Key"});
    // Selects by name without a tap, so that the CloseBagPop("Key") that did nothing above now
    // hits the selected item.
    g.bag->SetChooseItem("Key");
    EXPECT_EQ(g.Selected(), "Key");
    GameServices::Get().bag->CloseBagPop("Key");
    EXPECT_FALSE(GameServices::Get().bag->IsSelectItem());
}

TEST(BagCalls, AHiddenInterfaceOpensNoBag) {
    BagGame g;
    GameDataManager::IsHideUI = true;
    // Not an assertion that ends the test: the flag is static and must be set back below even when
    // this check fails.
    EXPECT_EQ(Window_Bag::OpenWindow(), nullptr);
    GameDataManager::IsHideUI = false;
    EXPECT_EQ(Window_Bag::OpenWindow(), g.bag) << "one window, reopened";
    EXPECT_TRUE(GameServices::Get().bag->Exists());
}

} // namespace
