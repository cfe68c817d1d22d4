// The arranging locks played by taps on the real root canvas: tile swaps, the shuffled swap, the number
// swap with several answers, the sliding pieces' neighbour order, and the item slots through the bag.
#include "LockFixture.h"
#include "engine/core/Transform.h"
#include "puzzles/ChooseExchangeLock.h"
#include "puzzles/LockChessMoveBase.h"
#include "puzzles/LockExchangeBrick.h"
#include "puzzles/LockSetItemBase.h"
#include "puzzles/LockSwapBase.h"
#include "shell/DataMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using locktest::LockTest;

// The helpers read sprite, tint and size from the drawn objects, not from the lock's fields, so a
// lock whose key is right but whose picture is stale still fails.
class SwapLock : public LockTest {
protected:
    [[nodiscard]] std::string Sprite(const LockBase& lock, const std::string& child) const {
        return rc.h->ReadSpriteName(PathIn(lock, child));
    }
    [[nodiscard]] bool Grey(const LockBase& lock, const std::string& child) const {
        return rc.h->ReadColor(PathIn(lock, child)).r < 0.75f;
    }
    [[nodiscard]] engine::Vec2 Size(const LockBase& lock, const std::string& child) const {
        return rc.h->Find(PathIn(lock, child))->GetComponent<engine::RectTransform>()->SizeDelta();
    }
    // A saved value read back from the chapter's file.
    [[nodiscard]] std::string SavedValue(const std::string& key) const {
        // A new record is built for each call, so the answer does not come from a lock's memory.
        // The default keeps a key that was not written apart from one written as an empty string,
        // which is what a slot leaves after giving its item back.
        auto record = TemplateData::Create<Save_MissionData>(GameDataManager::MissionFileName());
        return record->GetData(key, "<none>");
    }
    void Discard(LockBase* lock, const std::string& key) {
        // Ends one case of a loop: the pop is closed before the lock's object is destroyed, the
        // saved key goes so that the next lock is not solved at load, and one frame runs before
        // another lock is made.
        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(lock->GetGameObject());
        DataMgr::DeleteData(key);
        rc.h->StepFrames(1);
    }
};

// ---- tile swap ----

TEST_F(SwapLock, TilesSelectDeselectAndSwapAndAResetKeepsTheCount) {
    auto* lock = OpenLock<LockExchangeBrick>("LockExchangeBrick");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(Sprite(*lock, "T0"), "Tile2");

    TapTrigger(*lock, 0);
    EXPECT_TRUE(Grey(*lock, "T0"));
    TapTrigger(*lock, 0);
    EXPECT_FALSE(Grey(*lock, "T0")) << "the selected tile pressed again only deselects";
    EXPECT_EQ(lock->key, (std::vector<int>{2, 0, 1}));

    TapTrigger(*lock, 0);
    TapTrigger(*lock, 1);
    // The tap on 0 selects and the tap on 1 swaps: places 0 and 1 of {2, 0, 1} trade values and
    // the third stays.
    EXPECT_EQ(lock->key, (std::vector<int>{0, 2, 1}));
    EXPECT_FALSE(Grey(*lock, "T0"));
    EXPECT_FALSE(Grey(*lock, "T1"));
    EXPECT_EQ(Sprite(*lock, "T1"), "Tile2");
    EXPECT_EQ(Size(*lock, "T1"), (engine::Vec2{90, 60})) << "at the picture's own size";

    // Leaves a tile selected, so the reset has a selection to drop. It is also the fifth tap,
    // which the count after the reset still shows.
    TapTrigger(*lock, 2);
    ClearEffects();
    lock->LockReset();
    EXPECT_EQ(lock->key, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(lock->m_NowSelect, -1);
    EXPECT_FALSE(Grey(*lock, "T2"));
    EXPECT_EQ(Sprite(*lock, "T0"), "Tile2");
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 5) << "the tile reset keeps the press count";
    EXPECT_EQ(CountEffect("TouchButton"), 0);

    // From {2, 0, 1}, taps 0 and 1 give {0, 2, 1}, then taps 1 and 2 give {0, 1, 2}, the answer.
    // The check ahead of each tap shows that the lock opens on the fourth and not sooner.
    for (int i : {0, 1, 1, 2}) {
        EXPECT_FALSE(lock->m_LockOpend);
        TapTrigger(*lock, i);
    }
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxTiles"));

    Restart();
    auto* solved = OpenLock<LockExchangeBrick>("LockExchangeBrick");
    ASSERT_NE(solved, nullptr);
    EXPECT_EQ(Sprite(*solved, "T0"), "Tile0") << "solved at load: the answer's pictures";
    EXPECT_EQ(Sprite(*solved, "T2"), "Tile2");
}

// ---- shuffled swap ----

TEST_F(SwapLock, TheShuffledStartComesBackOnAResetAndSolvingFromThereOpens) {
    auto* lock = OpenLock<ChooseExchangeLock>("ChooseExchangeLock");
    ASSERT_NE(lock, nullptr);
    // A copy, because the taps below rewrite m_MyKey and the reset is judged against the first
    // shuffle.
    const std::vector<int> start = lock->m_MyKey;
    EXPECT_NE(start, lock->m_Key) << "a shuffle that differs from the answer";
    EXPECT_TRUE(std::is_permutation(start.begin(), start.end(), lock->m_Key.begin()));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite(*lock, "P" + std::to_string(i)), "Tile" + std::to_string(start[i]));
    }

    TapTrigger(*lock, 0);
    EXPECT_TRUE(Grey(*lock, "P0"));
    TapTrigger(*lock, 2);
    EXPECT_FALSE(Grey(*lock, "P0"));
    EXPECT_EQ(Sprite(*lock, "P0"), "Tile" + std::to_string(start[2]));
    TapTrigger(*lock, 1);
    lock->LockReset();
    EXPECT_EQ(lock->m_MyKey, start);
    EXPECT_EQ(lock->chooseIndex, -1);
    EXPECT_FALSE(Grey(*lock, "P1"));
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0) << "this reset runs the base reset";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite(*lock, "P" + std::to_string(i)), "Tile" + std::to_string(start[i]));
    }

    // Put each place right in turn: select it, then the piece that holds its picture.
    for (int place = 0; place < 3 && !lock->m_LockOpend; ++place) {
        // The places before this one are already right, so the search starts here. With {2, 0, 1}
        // and the answer {0, 1, 2}, place 0 finds its value at 1 and the swap gives {0, 2, 1};
        // place 1 finds its value at 2 and the swap gives {0, 1, 2}. The value is found each time
        // because m_MyKey is a permutation of m_Key.
        const auto holder = std::find(lock->m_MyKey.begin() + place, lock->m_MyKey.end(), lock->m_Key[place]);
        const int from = static_cast<int>(holder - lock->m_MyKey.begin());
        if (from == place) {
            continue;
        }
        TapTrigger(*lock, place);
        TapTrigger(*lock, from);
    }
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxShuffle"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite(*lock, "P" + std::to_string(i)), "Tile" + std::to_string(i));
    }
}

TEST_F(SwapLock, AnAnswerNoShuffleCanChangeStartsOnceWithAWarningInsteadOfLooping) {
    // Three equal values, one value and none: whatever the order, the result equals the answer, so
    // a set-up that shuffled until it differed would not end.
    const std::vector<std::vector<int>> answers = {{1, 1, 1}, {2}, {}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.size());
        // Without this the warning logged for one answer would satisfy the check for the next.
        rc.h->Log().Clear();
        auto* lock = MakeLock<ChooseExchangeLock>("ChooseExchangeLock");
        ASSERT_NE(lock, nullptr);
        lock->m_Key = answer;
        lock->Init({});
        EXPECT_EQ(lock->m_MyKey, answer);
        EXPECT_TRUE(rc.h->Log().Contains("ChooseExchangeLock(Clone): no shuffle of its answer can differ"));
        engine::GameObject::Destroy(lock->GetGameObject());
        rc.h->StepFrames(1);
    }
}

TEST_F(SwapLock, TheAnswerPicturesShowOnlyForAnOpeningThatHappens) {
    auto* lock = MakeLock<ChooseExchangeLock>("ChooseExchangeLock");
    ASSERT_NE(lock, nullptr);
    // Names a key that must be saved before the lock may open; it is not saved yet.
    lock->m_completeLastOpreationNameComplete = "FxPower";
    lock->Init({});
    Open(*lock);
    const std::vector<int> start = lock->m_MyKey;
    lock->LockOpen(); // as a skip would, before the opening key is done
    EXPECT_FALSE(lock->m_LockOpend);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite(*lock, "P" + std::to_string(i)), "Tile" + std::to_string(start[i]));
    }
    // Saving the key is the one change between the two calls to LockOpen, so the first refusal
    // came from the key and not from the unsolved board.
    DataMgr::SaveDo("FxPower");
    lock->LockOpen();
    EXPECT_TRUE(lock->m_LockOpend);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite(*lock, "P" + std::to_string(i)), "Tile" + std::to_string(i));
    }
}

// ---- number swap ----

TEST_F(SwapLock, EitherAcceptedArrangementOfTheNumbersOpensAndTheNumbersFadeOnlyThen) {
    struct Case {
        const char* name;
        std::vector<int> presses;
        std::vector<int> numbers;
        bool opens;
        bool openingKeyDone = true;
    };
    // The numbers start at {2, 1, 4, 3} and presses work in pairs. Presses 0, 1 give {1, 2, 4, 3}
    // and 2, 3 give {1, 2, 3, 4}; presses 0, 2 give {4, 1, 2, 3} and 1, 3 give {4, 3, 2, 1}. Pairs
    // also mean that no slot is still grey at the end.
    const Case cases[] = {
        {"to 1234", {0, 1, 2, 3}, {1, 2, 3, 4}, true},
        {"to 4321", {0, 2, 1, 3}, {4, 3, 2, 1}, true},
        {"a slot pressed twice changes nothing", {1, 1}, {2, 1, 4, 3}, false},
        {"a wrong arrangement stays", {0, 3}, {3, 1, 4, 2}, false},
        {"1234 while the opening key is not done", {0, 1, 2, 3}, {1, 2, 3, 4}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lock = MakeLock<LockSwapBase>("LockSwapBase");
        ASSERT_NE(lock, nullptr);
        if (!c.openingKeyDone) {
            lock->m_completeLastOpreationNameComplete = "FxPower";
        }
        lock->Init({});
        Open(*lock);
        // The first press is made apart from the rest to catch the slot grey while it waits for
        // its partner, so a case needs at least one press.
        TapTrigger(*lock, c.presses[0]);
        EXPECT_TRUE(Grey(*lock, "S" + std::to_string(c.presses[0])));
        for (size_t p = 1; p < c.presses.size(); ++p) {
            TapTrigger(*lock, c.presses[p]);
        }
        EXPECT_EQ(lock->m_MyKey, c.numbers);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rc.h->ReadText(PathIn(*lock, "S" + std::to_string(i) + "/N")), std::to_string(c.numbers[i]));
            EXPECT_FALSE(Grey(*lock, "S" + std::to_string(i)));
        }
        EXPECT_EQ(lock->m_LockOpend, c.opens);
        // Runs past the fade. The refused opening is the telling case: the numbers read 1234, yet
        // must stay visible because the lock is closed.
        rc.h->StepSeconds(1.1);
        EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*lock, "S0/N")), c.opens ? 0.f : 1.f, 0.01f);
        Discard(lock, "FxNumbers");
    }

    DataMgr::SaveDo("FxNumbers");
    auto* solved = OpenLock<LockSwapBase>("LockSwapBase");
    ASSERT_NE(solved, nullptr);
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*solved, "S2/N")), 0.f, 0.01f) << "solved at load: no numbers";
}

TEST_F(SwapLock, NumbersThatWouldBeWrittenAmbiguouslyAreRefusedAtSetUp) {
    auto* lock = MakeLock<LockSwapBase>("LockSwapBase");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->ConfigFaults(), std::vector<std::string>());
    // Run together, 1, 23 and 4 read 1234, just as 1, 2, 3, 4 do, so the two arrangements could
    // not be told apart. A list with a negative number is refused as well.
    for (const std::vector<int>& numbers : {std::vector<int>{1, 23, 4}, std::vector<int>{-1, 2, 3, 4}}) {
        lock->m_MyKey = numbers;
        EXPECT_EQ(lock->ConfigFaults().size(), 1u);
    }

    // A name listed twice: the later slot could never take its own item.
    auto* slots = MakeLock<LockSetItemBase>("LockSetItemBase");
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->ConfigFaults(), std::vector<std::string>());
    slots->m_ItemNames = {"A", "A"};
    ASSERT_EQ(slots->ConfigFaults().size(), 1u);
    EXPECT_NE(slots->ConfigFaults()[0].find("item A is listed twice"), std::string::npos);
}

// ---- sliding pieces ----

TEST_F(SwapLock, APressedPieceStepsIntoTheFirstEmptyNeighbourInItsColumnsOrder) {
    struct Case {
        const char* name;
        std::vector<int> board; // 3 wide, 2 rows
        int press;
        std::vector<int> after;
    };
    // Cells count along the rows, so index 4 is the middle of the lower row; 0 is empty, a
    // positive number is a piece and -1 is no cell. A piece tries its sides first, right before
    // left, then straight up or down, then the diagonals, left before right. Index 3 starts the
    // lower row and index 2 ends the upper one: a plain index - 1 would send the piece there,
    // hence the case that leaves index 2 empty and expects no move.
    const Case cases[] = {
        {"a middle piece goes right before up", {0, 0, 0, 0, 1, 0}, 4, {0, 0, 0, 0, 0, 1}},
        {"then left before up", {0, 0, 0, 2, 1, 3}, 4, {0, 1, 0, 2, 0, 3}},
        {"then up-left before up-right", {0, 2, 0, 2, 1, 3}, 4, {1, 2, 0, 2, 0, 3}},
        {"up-right last of the row above", {2, 2, 0, 2, 1, 3}, 4, {2, 2, 1, 2, 0, 3}},
        {"a middle piece of the top row goes down after the sides", {3, 1, 2, 0, 0, 0}, 1, {3, 0, 2, 0, 1, 0}},
        {"then down-left before down-right", {3, 1, 2, 0, 2, 0}, 1, {3, 0, 2, 1, 2, 0}},
        {"a first-column piece never goes left into the row above", {2, 2, 0, 1, 2, 2}, 3, {2, 2, 0, 1, 2, 2}},
        {"a first-column piece tries right, up, up-right", {2, 0, 0, 1, 2, 2}, 3, {2, 1, 0, 0, 2, 2}},
        {"a last-column piece goes left before up", {2, 2, 0, 2, 0, 1}, 5, {2, 2, 0, 2, 1, 0}},
        {"a last-column piece of the top row goes down-left last", {0, 2, 1, 2, 0, 2}, 2, {0, 2, 0, 2, 1, 2}},
        {"no cell is never a target", {2, 2, -1, 2, 1, 2}, 4, {2, 2, -1, 2, 1, 2}},
        {"an empty cell pressed", {0, 1, 0, 0, 0, 0}, 0, {0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lock = MakeLock<LockChessMoveBase>("LockChessMoveBase");
        ASSERT_NE(lock, nullptr);
        lock->m_MyKey = c.board;
        lock->Init({});
        Open(*lock);
        ClearEffects();
        TapTrigger(*lock, c.press);
        EXPECT_EQ(lock->m_MyKey, c.after);
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 1) << "every press counts";
        EXPECT_EQ(CountEffect("TouchButton"), 1);
        const int moved = c.board[c.press];
        // The search stops at the first match, which is the moved piece, as the number pressed in
        // the cases that move occurs once on the board.
        const auto target = std::find(c.after.begin(), c.after.end(), moved);
        if (moved > 0 && c.after != c.board) {
            // Long enough for the slide to end; the position is then compared exactly, so the
            // piece must land on the cell itself.
            rc.h->StepSeconds(0.15);
            const engine::Vec2 cell = lock->CellPosition(static_cast<int>(target - c.after.begin()));
            EXPECT_EQ(rc.h->ReadAnchoredPosition(PathIn(*lock, "Piece" + std::to_string(moved))), cell);
        }
        Discard(lock, "FxChess");
    }
}

TEST_F(SwapLock, TheBoardMatchingTheAnswerOpensAndASolvedBoardShowsItsPieces) {
    auto* lock = OpenLock<LockChessMoveBase>("LockChessMoveBase");
    ASSERT_NE(lock, nullptr);
    // This press frees cell 1 for the piece on cell 0, whose press then completes the answer.
    TapTrigger(*lock, 1);
    EXPECT_FALSE(lock->m_LockOpend);
    TapTrigger(*lock, 0);
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxChess"));

    Restart();
    auto* solved = OpenLock<LockChessMoveBase>("LockChessMoveBase");
    ASSERT_NE(solved, nullptr);
    EXPECT_EQ(rc.h->ReadAnchoredPosition(PathIn(*solved, "Piece1")), solved->CellPosition(1));
    EXPECT_EQ(rc.h->ReadAnchoredPosition(PathIn(*solved, "Piece2")), solved->CellPosition(2));
    EXPECT_EQ(rc.h->ReadAnchoredPosition(PathIn(*solved, "Piece3")), solved->CellPosition(3));
}

// ---- item slots ----

class ItemSlots : public SwapLock {
protected:
    void SetUp() override {
        SwapLock::SetUp();
        GameDataManager::BagData()->AddBagData("A");
        GameDataManager::BagData()->AddBagData("B");
    }
    [[nodiscard]] bool InBag(const std::string& name) const {
        auto bag = BagFile();
        return std::find(bag.begin(), bag.end(), name) != bag.end();
    }
};

TEST_F(ItemSlots, AnyAcceptedItemGoesInAnySlotAndPressingItAgainGivesItBack) {
    auto* lock = OpenLock<LockSetItemBase>("LockSetItemBase");
    ASSERT_NE(lock, nullptr);
    TapTrigger(*lock, 0);
    EXPECT_EQ(TopTip(), "FxSlotTip") << "nothing selected: the tip";

    fake->rec.selected = "B";
    TapTrigger(*lock, 0);
    // A slot holds the index of its item, A as 0 and B as 1, with -1 for empty. The lock opens at
    // {0, 1}, so B in slot 0 is accepted but does not help to open it.
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{1, -1}));
    EXPECT_EQ(SavedValue("FxSlotsSet0"), "1");
    EXPECT_FALSE(InBag("B")) << "the bag used it up";
    EXPECT_EQ(Sprite(*lock, "Slot0"), "Tile1");
    EXPECT_EQ(Size(*lock, "Slot0"), (engine::Vec2{60, 90}));
    rc.h->StepSeconds(1.1);
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*lock, "Slot0")), 1.f, 0.01f);
    EXPECT_FALSE(lock->m_LockOpend) << "slot 0 opens only with item 0";

    TapTrigger(*lock, 0);
    EXPECT_TRUE(fake->rec.Has("bag.GetItem(B)"));
    EXPECT_TRUE(InBag("B"));
    // Giving the item back leaves the key in the file with an empty value instead of removing it.
    EXPECT_EQ(SavedValue("FxSlotsSet0"), "");
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{-1, -1}));
    rc.h->StepSeconds(1.1);
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*lock, "Slot0")), 0.f, 0.01f);

    fake->rec.selected = "C";
    TapTrigger(*lock, 1);
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{-1, -1})) << "an item the lock does not take";

    fake->rec.selected = "A";
    TapTrigger(*lock, 0);
    fake->rec.selected = "B";
    TapTrigger(*lock, 1);
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxSlots"));
}

TEST_F(ItemSlots, WithoutCanGetASlotTakesOnlyItsOwnItemAndBecomesUntouchable) {
    auto* lock = MakeLock<LockSetItemBase>("LockSetItemBase");
    ASSERT_NE(lock, nullptr);
    lock->m_CanGet = false;
    lock->Init({});
    Open(*lock);

    fake->rec.selected = "B";
    // A refused item must cost nothing: the checks cover the bag, the selection, the use call and
    // the file, where no key is written at all.
    TapTrigger(*lock, 0);
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{-1, -1}));
    EXPECT_TRUE(InBag("B"));
    EXPECT_EQ(fake->rec.selected, "B") << "still selected";
    EXPECT_FALSE(fake->rec.Has("bag.UseItem(true)"));
    EXPECT_EQ(SavedValue("FxSlotsSet0"), "<none>");

    fake->rec.selected = "A";
    TapTrigger(*lock, 0);
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{0, -1}));
    EXPECT_EQ(SavedValue("FxSlotsSet0"), "0");
    EXPECT_FALSE(InBag("A"));
    // With the touch target off, a later press cannot reach the slot, so the item stays placed.
    EXPECT_FALSE(rc.h->ReadRaycastTarget(PathIn(*lock, "Slot0")));
}

TEST_F(ItemSlots, PlacedItemsSurviveARestartAndCountTowardTheWinWhileBadSavesReadEmpty) {
    auto* lock = OpenLock<LockSetItemBase>("LockSetItemBase");
    ASSERT_NE(lock, nullptr);
    fake->rec.selected = "A";
    TapTrigger(*lock, 0);
    rc.h->StepSeconds(1.1);

    LockSetItemBase* again = nullptr;
    // 7 and -2 are numbers outside the two items, and a warning is expected for them. x1 and 1x
    // are not whole numbers; 1x matters because a parser that stops at the first bad character
    // would read 1 and put B in the slot.
    for (const char* bad : {"7", "-2", "x1", "1x"}) {
        SCOPED_TRACE(bad);
        DataMgr::SaveString("FxSlotsSet1", bad);
        Restart();
        rc.h->Log().Clear();
        again = OpenLock<LockSetItemBase>("LockSetItemBase");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->m_MyKey, (std::vector<int>{0, -1}));
        EXPECT_EQ(Sprite(*again, "Slot0"), "Tile0");
        EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*again, "Slot0")), 1.f, 0.01f);
        EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*again, "Slot1")), 0.f, 0.01f);
        if (std::string(bad) == "7" || std::string(bad) == "-2") {
            EXPECT_TRUE(rc.h->Log().Contains("LockSetItemBase(Clone): slot 1 was saved holding item"));
        }
    }

    ASSERT_NE(again, nullptr);
    // The last lock from the loop is played on: slot 0 came back from the save and this press
    // supplies the second item.
    fake->rec.selected = "B";
    TapTrigger(*again, 1);
    EXPECT_TRUE(again->m_LockOpend) << "the slot filled before the restart counts";
}

} // namespace
