// The tower, the jigsaw and the joystick lock played by finger paths on both window sizes and camera
// modes: which column takes a dropped part, what the jigsaw keeps across a restart and takes from the
// bag, the knob's timed steps and the code that opens the lock or sends the knob home; and close-ups
// destroyed in the middle of a drag or a knob's move.
#include "DragFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "puzzles/HanoiTowerPart.h"
#include "puzzles/JigsawPart.h"
#include "puzzles/LockHanoiTowerBase.h"
#include "puzzles/LockJigsawBase.h"
#include "puzzles/LockKlotskiBase.h"
#include "puzzles/LockRockerBase.h"
#include "puzzles/RockerPart.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/Save_BagData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using droptest::DragTest;
using engine::Vec2;

// The tests press, drag and release pieces on lock close-ups, then read the outcome from the
// objects on screen, the lock's own fields and the saved flags. DragLocks turns a point in a
// lock's own space into a finger path, and the Jigsaw and Joystick fixtures add bag and knob
// helpers on top of it. A test that changes a lock's fields makes the lock first, changes it, and
// calls Init before Open, so the set-up works with the changed values. Moves and fades advance as
// the test steps frames, so a check right after a release sees a state that may still be moving.
constexpr float kNear = 0.05f;

class DragLocks : public DragTest {
protected:
    // Presses the piece's centre and drops it with its centre on a point of the lock's own space, by way
    // of a point well past the drag threshold, so short drops are drags too.
    void DropAt(const LockBase& lock, const engine::GameObject& piece, Vec2 lockLocal) {
        const Vec2 from = RectCentre(piece);
        // The target is converted through the lock's own transform, so the same lock coordinates
        // serve both window sizes and camera modes.
        const Vec2 to = engine::testing::ScreenPointOf(lock.gameObject(), lockLocal);
        rc.h->DragThrough({from, from + Vec2{30, 30}, to});
    }
    // Reads the raycast flag of the Image, which the tests use as the sign that a piece can be
    // picked up. The piece must carry an Image, as the pointer is used without a check.
    [[nodiscard]] bool Touchable(const engine::GameObject& g) const {
        return g.GetComponent<engine::Image>()->RaycastTarget();
    }
    // Compares whole strings, so the argument belongs to the match: "bag.UseItem(true)" does not
    // count a call recorded with another value. The count is a running total, so a later check for
    // the same number means nothing was added.
    [[nodiscard]] int Calls(const std::string& call) const {
        return static_cast<int>(std::count(fake->rec.calls.begin(), fake->rec.calls.end(), call));
    }
};

// ---- Tower: columns at x -150, 0 and 150, 200 wide, so neighbouring drop zones overlap by 50.

TEST_P(DragLocks, ATowerPartDropsOnTheLaterOfTwoColumnsAndOutsideEveryZoneGoesBack) {
    struct Case {
        const char* name;
        Vec2 drop;  // in the lock's space
        int column; // -1: back to its slot
    };
    // The zones run from -250 to -50, -100 to 100 and 50 to 250. A drop at x -75 lies in the first
    // two and goes to the second; one at 75 lies in the last two and goes to the third. A drop at
    // -270 is 20 units left of the first zone.
    const Case cases[] = {
        {"inside the first and second zones", {-75, 0}, 1},
        {"inside the second and third zones", {75, 0}, 2},
        {"its own column", {-150, 0}, 0},
        {"left of the first zone", {-270, 0}, -1},
        {"above the third zone", {150, 220}, -1},
        {"below the second zone", {0, -260}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tower = OpenLock<LockHanoiTowerBase>("LockHanoiTowerBase");
        ASSERT_NE(tower, nullptr);
        engine::GameObject& top = Piece(*tower, "C0/P2");
        const Vec2 slot = top.rectTransform()->AnchoredPosition();
        DropAt(*tower, top, c.drop);
        rc.h->StepFrames(1); // the layouts settle
        // The part starts in column 0, so a refused drop and a drop on its own column end in the
        // same place and share the checks below.
        const int column = c.column < 0 ? 0 : c.column;
        EXPECT_EQ(top.Parent()->Name(), "C" + std::to_string(column));
        EXPECT_EQ(top.GetComponent<HanoiTowerPart>()->m_ColIndex, column);
        // The first column starts with three parts, so its key shrinks to two entries when the top
        // one leaves.
        EXPECT_EQ(tower->m_Infos[0].m_MyKey.size(), column == 0 ? 3u : 2u);
        EXPECT_TRUE(Touchable(top));
        EXPECT_EQ(Touchable(Piece(*tower, "C0/P1")), column != 0) << "the part below becomes the top";
        // The bottom part stays covered in both outcomes: even with P2 gone, P1 still lies on it.
        EXPECT_FALSE(Touchable(Piece(*tower, "C0/P0")));
        if (column == 0) {
            EXPECT_NEAR(top.rectTransform()->AnchoredPosition().x, slot.x, kNear) << "back in its slot";
            EXPECT_NEAR(top.rectTransform()->AnchoredPosition().y, slot.y, kNear);
            // Sibling 0 is the top of a column, so a returned part must get its old place in the
            // order back as well as its position.
            EXPECT_EQ(top.SiblingIndex(), 0);
        }
        // Each case needs the starting layout, with P2 on top of the first column, so the played
        // tower is closed before the next one is opened.
        Close(tower);
    }
}

TEST_P(DragLocks, TheTowerOpensWhenEveryColumnHoldsItsAnswerAndAnEmptyAnswerMustEndEmpty) {
    auto* tower = OpenLock<LockHanoiTowerBase>("LockHanoiTowerBase");
    ASSERT_NE(tower, nullptr);
    // Answers: the first column empty, the second [1], the third [2, 0] bottom up.
    DropAt(*tower, Piece(*tower, "C0/P2"), {150, 0});
    // The columns now hold [0], [1] and [2] bottom up. The second already matches its answer, but
    // the first is not empty and the third lacks part 0, so the lock stays shut.
    DropAt(*tower, Piece(*tower, "C0/P1"), {0, 0});
    EXPECT_FALSE(Saved("FxTower"));
    // The only part of the second column goes over and back: the column is left with nothing to take.
    DropAt(*tower, Piece(*tower, "C1/P1"), {150, 0});
    EXPECT_TRUE(tower->m_Infos[1].m_MyKey.empty());
    // The third column is now [2, 1], so part 2 is covered until part 1 is taken off again.
    EXPECT_FALSE(Touchable(Piece(*tower, "C2/P2")));
    DropAt(*tower, Piece(*tower, "C2/P1"), {0, 0});
    EXPECT_TRUE(Touchable(Piece(*tower, "C2/P2")));
    EXPECT_FALSE(Saved("FxTower"));
    DropAt(*tower, Piece(*tower, "C0/P0"), {150, 0});
    EXPECT_TRUE(Saved("FxTower"));
    // P1 and P0 are the tops of their columns and could be picked up in an unsolved tower, so this
    // shows that opening freezes the tops too.
    for (const char* part : {"C1/P1", "C2/P2", "C2/P0"}) {
        EXPECT_FALSE(Touchable(Piece(*tower, part))) << part;
    }
    rc.h->StepFrames(1);
    EXPECT_EQ(Piece(*tower, "C2/P0").SiblingIndex(), 0) << "the last part dropped is on top";
    // A larger y is higher up, so this checks that the layout really draws sibling 0 above the
    // part beneath it.
    EXPECT_GT(Piece(*tower, "C2/P0").rectTransform()->Position().y,
              Piece(*tower, "C2/P2").rectTransform()->Position().y);
}

TEST_P(DragLocks, AColumnWhoseAnswerIsEmptyMustEndEmpty) {
    auto* tower = MakeLock<LockHanoiTowerBase>("LockHanoiTowerBase");
    ASSERT_NE(tower, nullptr);
    tower->m_Infos[2].m_Key = {2}; // every other column matches while the first still holds part 0
    tower->Init({});
    Open(*tower);
    // After the two drops the columns hold [0], [1] and [2]. The second and third match, so the
    // leftover part in the first column is the one thing that keeps the lock shut.
    DropAt(*tower, Piece(*tower, "C0/P2"), {150, 0});
    DropAt(*tower, Piece(*tower, "C0/P1"), {0, 0});
    EXPECT_FALSE(Saved("FxTower"));
    EXPECT_FALSE(tower->m_LockOpend);
}

// ---- Jigsaw: three pieces set from the bag (items FxPiece1..3), targets (60, 60), (160, 60), (110, -40).

class Jigsaw : public DragLocks {
protected:
    // The item in the bag, selected, and the set button tapped.
    void SetFromBag(const LockJigsawBase& jigsaw, const std::string& item) {
        // Without bag data the item is not added, but the selection and the tap still go ahead.
        if (Save_BagData* bag = GameDataManager::BagData()) {
            bag->AddBagData(item);
        }
        // The selection is the fake's own record, separate from the bag data. Tests that need
        // nothing selected clear it themselves.
        fake->rec.selected = item;
        rc.h->Tap(PathIn(jigsaw, "SetButton"));
    }
    [[nodiscard]] bool InBag(const std::string& item) const {
        // The list is kept in a local so that begin, end and the result of find belong to the same
        // container.
        const auto items = BagFile();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    static Vec2 At(const LockJigsawBase& jigsaw, int n) {
        return Piece(jigsaw, "J" + std::to_string(n)).rectTransform()->AnchoredPosition();
    }
    // Builds the start of a piece's save keys from the name of the close-up's instance and the
    // piece's name. For piece 2 with "PosY" added, the key is "LockJigsawBase(Clone)J2PosY".
    static std::string Key(int n) { return "LockJigsawBase(Clone)J" + std::to_string(n); }
};

TEST_P(Jigsaw, APieceTenUnitsOffItsTargetIsPlacedAndTenAndAHalfIsNot) {
    auto* jigsaw = OpenLock<LockJigsawBase>("LockJigsawBase");
    ASSERT_NE(jigsaw, nullptr);
    for (int n = 1; n <= 3; ++n) {
        SetFromBag(*jigsaw, "FxPiece" + std::to_string(n));
    }
    // The pieces fade in over a second, so this passes the end of the fade before the dragging
    // starts.
    rc.h->StepSeconds(1.1);
    struct Case {
        int piece;
        Vec2 release;
        bool placed;
    };
    // The tolerance is 10 units on each axis, not a straight distance: (70, 70) is 10 off on both
    // axes, about 14.1 from (60, 60), and is still placed. An offset of 10.5 on x alone or on y
    // alone is refused. Piece 3 comes twice, so a refused piece is shown to be free for another
    // try.
    const Case cases[] = {
        {1, {70, 70}, true}, {2, {170.5f, 60}, false}, {3, {110, -50.5f}, false}, {3, {100, -30}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "piece " << c.piece << " at " << c.release.x << "," << c.release.y);
        engine::GameObject& piece = Piece(*jigsaw, "J" + std::to_string(c.piece));
        DropAt(*jigsaw, piece, c.release);
        EXPECT_EQ(piece.GetComponent<JigsawPart>()->m_Complete(), c.placed);
        EXPECT_EQ(Saved(Key(c.piece) + "Complete"), c.placed);
        EXPECT_EQ(Touchable(piece), !c.placed);
        EXPECT_NEAR(DataMgr::GetFloat(Key(c.piece) + "PosX", 0), c.release.x, kNear) << "the release point";
        // A placed piece moves on to its target after the release, so the position on screen is
        // read after a short wait, unlike the saved one above.
        rc.h->StepSeconds(0.15);
        const auto* part = piece.GetComponent<JigsawPart>();
        const Vec2 expect = c.placed ? part->m_RegionPos : c.release;
        EXPECT_NEAR(At(*jigsaw, c.piece).x, expect.x, kNear);
        EXPECT_NEAR(At(*jigsaw, c.piece).y, expect.y, kNear);
    }
    // Pieces 1 and 3 are placed by now, but piece 2 lies loose at (170.5, 60), so the jigsaw is
    // not solved.
    EXPECT_FALSE(Saved("FxJigsaw"));
    // A placed piece takes no drags.
    DropAt(*jigsaw, Piece(*jigsaw, "J1"), {-200, 0});
    EXPECT_NEAR(At(*jigsaw, 1).x, 60, kNear);
    // Piece 2 lands 5 units off (160, 60) on each axis, inside the tolerance, and as the last
    // piece it solves the jigsaw.
    DropAt(*jigsaw, Piece(*jigsaw, "J2"), {165, 55});
    EXPECT_TRUE(Saved("FxJigsaw"));
    EXPECT_EQ(CountEffect("Unlocking"), 1);
}

TEST_P(Jigsaw, ARestartBringsBackPositionsPlacementsAndThePiecesNeverSet) {
    auto* jigsaw = OpenLock<LockJigsawBase>("LockJigsawBase");
    ASSERT_NE(jigsaw, nullptr);
    const Vec2 unsetStart = At(*jigsaw, 3);
    SetFromBag(*jigsaw, "FxPiece1");
    SetFromBag(*jigsaw, "FxPiece2");
    rc.h->StepSeconds(1.1);
    // 8 units off the target on each axis, so the piece is placed, yet its release point differs
    // from (60, 60) and the two can be told apart after the restart.
    DropAt(*jigsaw, Piece(*jigsaw, "J1"), {52, 68});
    DropAt(*jigsaw, Piece(*jigsaw, "J2"), {-100, 50});
    rc.h->StepSeconds(0.2);
    // A damaged coordinate reads as where the template put the piece.
    DataMgr::SaveString(Key(2) + "PosY", "5O");

    Restart();
    // The lock and its pieces are fetched anew after the restart, so the pointer from before it is
    // replaced.
    jigsaw = OpenLock<LockJigsawBase>("LockJigsawBase");
    ASSERT_NE(jigsaw, nullptr);
    engine::GameObject& placed = Piece(*jigsaw, "J1");
    EXPECT_TRUE(placed.GetComponent<JigsawPart>()->m_Complete());
    EXPECT_FALSE(Touchable(placed));
    // The saved coordinates are those of the release, so the reloaded piece stands at (52, 68) and
    // not at its target.
    EXPECT_NEAR(At(*jigsaw, 1).x, 52, kNear) << "a placed piece comes back at its release point";
    EXPECT_NEAR(At(*jigsaw, 1).y, 68, kNear);
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*jigsaw, "J1")), 1, 0.01f);
    engine::GameObject& loose = Piece(*jigsaw, "J2");
    EXPECT_FALSE(loose.GetComponent<JigsawPart>()->m_Complete());
    EXPECT_TRUE(Touchable(loose));
    // Each axis is read on its own: the sound x of -100 is kept although the y beside it cannot be
    // read.
    EXPECT_NEAR(At(*jigsaw, 2).x, -100, kNear);
    EXPECT_NEAR(At(*jigsaw, 2).y, 0, kNear) << "the template's y";
    engine::GameObject& unset = Piece(*jigsaw, "J3");
    EXPECT_FALSE(Touchable(unset));
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*jigsaw, "J3")), 0, 0.01f) << "never set: still hidden";
    EXPECT_NEAR(At(*jigsaw, 3).x, unsetStart.x, kNear);
}

TEST_P(Jigsaw, TheSetButtonTakesOnePieceItemOnceAndRefusesWhatNamesNoPiece) {
    auto* jigsaw = OpenLock<LockJigsawBase>("LockJigsawBase");
    ASSERT_NE(jigsaw, nullptr);
    // The log is emptied here so that the check for no errors further down covers just the
    // successful set and the tap with nothing selected.
    rc.h->Log().Clear();
    SetFromBag(*jigsaw, "FxPiece3");
    EXPECT_FALSE(InBag("FxPiece3"));
    EXPECT_EQ(Calls("bag.UseItem(true)"), 1);
    EXPECT_TRUE(Saved("SetLockJigsawBase(Clone)J3"));
    EXPECT_TRUE(Touchable(Piece(*jigsaw, "J3")));
    // Half way through a one-second fade the alpha is near 0.5; the wide bounds leave room for the
    // frame steps.
    rc.h->StepSeconds(0.5);
    EXPECT_GT(rc.h->ReadAlpha(PathIn(*jigsaw, "J3")), 0.2f);
    EXPECT_LT(rc.h->ReadAlpha(PathIn(*jigsaw, "J3")), 0.8f) << "it fades in over a second";
    rc.h->StepSeconds(0.6);
    EXPECT_NEAR(rc.h->ReadAlpha(PathIn(*jigsaw, "J3")), 1, 0.01f);
    // The piece becomes the last sibling, so it is drawn over the others. The expected index is
    // the child count less one.
    EXPECT_EQ(Piece(*jigsaw, "J3").SiblingIndex(), static_cast<int>(jigsaw->gameObject().ChildCount()) - 1);
    fake->rec.selected.clear();
    rc.h->Tap(PathIn(*jigsaw, "SetButton"));
    EXPECT_EQ(Calls("bag.UseItem(true)"), 1) << "nothing selected: nothing taken";
    EXPECT_TRUE(rc.h->Log().Lines(engine::LogLevel::Error).empty());

    struct Refusal {
        const char* name;
        std::string item;
        std::string partName = "FxPiece";
        bool solved = false;
        bool logged = true;
    };
    // "A" lacks the prefix "FxPiece" and is refused without a log line. "FxPiece7" and "FxPiece1x"
    // have the prefix but name none of the three pieces, so those refusals are logged.
    const Refusal refusals[] = {
        {"another item", "A", "FxPiece", false, false},
        {"a piece number out of range", "FxPiece7"},
        {"a name with more after the number", "FxPiece1x"},
        {"a jigsaw without an item prefix", "FxPiece1", ""},
        {"a solved jigsaw", "FxPiece2", "FxPiece", true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        rc.h->Log().Clear();
        jigsaw->m_PartName = r.partName;
        // The solved flag is not taken back, so the solved case has to stay last in the list.
        if (r.solved) {
            DataMgr::SaveDo("FxJigsaw");
        }
        SetFromBag(*jigsaw, r.item);
        EXPECT_TRUE(InBag(r.item));
        // The total still stands at 1 from setting piece 3 above, so no refused item was used up.
        EXPECT_EQ(Calls("bag.UseItem(true)"), 1);
        EXPECT_FALSE(Saved("SetLockJigsawBase(Clone)J1"));
        const auto errors = rc.h->Log().Lines(engine::LogLevel::Error);
        // This must be an ASSERT, because front() below may not be called on an empty list.
        ASSERT_EQ(errors.size(), r.logged ? 1u : 0u);
        if (r.logged) {
            EXPECT_NE(errors.front().find(r.item), std::string::npos) << errors.front();
            EXPECT_NE(errors.front().find("LockJigsawBase(Clone)"), std::string::npos) << errors.front();
        }
        fake->rec.selected.clear();
    }
}

TEST_P(Jigsaw, FinishedWhileItsOpeningKeyIsUndoneItStaysUnsolvedAndOpensOnALaterOpen) {
    auto* jigsaw = MakeLock<LockJigsawBase>("LockJigsawBase");
    ASSERT_NE(jigsaw, nullptr);
    // Names an operation that has to be saved as done before the lock may open. It is set before
    // Init, so the lock starts out with it.
    jigsaw->m_completeLastOpreationNameComplete = "FxFrameHung";
    jigsaw->Init({});
    Open(*jigsaw);
    for (int n = 1; n <= 3; ++n) {
        SetFromBag(*jigsaw, "FxPiece" + std::to_string(n));
    }
    rc.h->StepSeconds(1.1);
    DropAt(*jigsaw, Piece(*jigsaw, "J1"), {60, 60});
    DropAt(*jigsaw, Piece(*jigsaw, "J2"), {160, 60});
    DropAt(*jigsaw, Piece(*jigsaw, "J3"), {110, -40});
    EXPECT_FALSE(Saved("FxJigsaw")) << "not solved while it cannot open";
    EXPECT_FALSE(jigsaw->m_LockOpend);

    Restart();
    jigsaw = MakeLock<LockJigsawBase>("LockJigsawBase");
    ASSERT_NE(jigsaw, nullptr);
    // The restart gives a lock with the template's fields, so the condition has to be set again.
    jigsaw->m_completeLastOpreationNameComplete = "FxFrameHung";
    jigsaw->Init({});
    Open(*jigsaw);
    EXPECT_FALSE(jigsaw->m_LockOpend) << "reloaded unsolved, every piece in place";
    EXPECT_TRUE(Piece(*jigsaw, "J3").GetComponent<JigsawPart>()->m_Complete());
    // The close is given time to finish, since the same lock object is opened again below without
    // a second Init.
    PopMgr::Instance()->CloseAllPop();
    rc.h->StepSeconds(0.6);

    DataMgr::SaveDo("FxFrameHung");
    // Earlier sounds are dropped, so the count below belongs to this opening alone.
    ClearEffects();
    // No piece is moved this time: opening the close-up checks the finished jigsaw again, and now
    // the condition is met.
    Open(*jigsaw);
    EXPECT_TRUE(jigsaw->m_LockOpend);
    EXPECT_TRUE(Saved("FxJigsaw"));
    EXPECT_EQ(CountEffect("Unlocking"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Jigsaw, droptest::kScreens, droptest::ScreenName);

// ---- Joystick: a 3 x 3 grid 100 apart, the knob on the middle cell (4), answer "5214".

class Joystick : public DragLocks {
protected:
    // Pushes the knob from where it stands and lets go.
    void Push(const LockRockerBase& lock, Vec2 offset) {
        // The path is given as offsets from the knob, so a push works from whichever cell it
        // stands on.
        DragPiece(lock.m_Rocker->gameObject(), {{0, 0}, offset});
    }
    static const RockerPart& Knob(const LockRockerBase& lock) { return *lock.m_Rocker; }
    static Vec2 KnobAt(const LockRockerBase& lock) {
        return lock.m_Rocker->rectTransform()->AnchoredPosition();
    }
};

// Each push is 40 units: past the 15-unit dead zone, so it counts as a step, and short of the 100
// units between cells, so 60 remain to travel in 0.3 s. The waits of 0.4 s between pushes cover
// that.
const Vec2 kRight{40, 0};
const Vec2 kLeft{-40, 0};
const Vec2 kUp{0, 40};
const Vec2 kDown{0, -40};

TEST_P(Joystick, AShortPushGoesBackQuicklyAndALongerOneStepsOneCellInTheRestOfTheTime) {
    auto* lock = OpenLock<LockRockerBase>("LockRockerBase");
    ASSERT_NE(lock, nullptr);
    // 14 units, inside the 15-unit dead zone: back in 14 / 200 = 0.07 s.
    Push(*lock, {14, 0}); // the release is one frame
    // The 0.07 s trip back is still under way after the release frame and these two, and is over
    // after two more.
    rc.h->StepFrames(2);
    EXPECT_GT(KnobAt(*lock).x, 0.5f);
    EXPECT_FALSE(Touchable(Piece(*lock, "Knob")));
    rc.h->StepFrames(2);
    EXPECT_NEAR(KnobAt(*lock).x, 0, kNear);
    EXPECT_TRUE(Touchable(Piece(*lock, "Knob")));
    EXPECT_EQ(lock->m_MyKey, "");

    // 40 units right: one column on, in (100 - 40) / 200 = 0.3 s, untouchable until it is there.
    Push(*lock, kRight);
    EXPECT_EQ(Knob(*lock).m_NowColIndex, 2);
    // The digit is added on release, before the knob arrives. Row 1, column 2 gives 1 x 3 + 2 = 5.
    EXPECT_EQ(lock->m_MyKey, "5");
    rc.h->StepSeconds(0.25);
    EXPECT_LT(KnobAt(*lock).x, 99.9f);
    EXPECT_FALSE(Touchable(Piece(*lock, "Knob")));
    // Together with the 0.25 s above this makes 0.32 s, just past the 0.3 s the move needs.
    rc.h->StepSeconds(0.07);
    EXPECT_NEAR(KnobAt(*lock).x, 100, kNear);
    EXPECT_NEAR(KnobAt(*lock).y, 0, kNear);
    EXPECT_TRUE(Touchable(Piece(*lock, "Knob")));

    // At the right edge a push right is held in the grid, and a diagonal keeps to one axis.
    Push(*lock, {60, 0});
    rc.h->StepSeconds(0.5);
    EXPECT_EQ(Knob(*lock).m_NowColIndex, 2);
    EXPECT_NEAR(KnobAt(*lock).x, 100, kNear);
    // Both parts of the push are beyond 15 units, but 45 down outweighs 20 left, so the row
    // changes and the column stays.
    Push(*lock, {-20, -45});
    EXPECT_EQ(Knob(*lock).m_NowRowIndex, 2);
    EXPECT_EQ(Knob(*lock).m_NowColIndex, 2);
    rc.h->StepSeconds(0.5);
    EXPECT_NEAR(KnobAt(*lock).x, 100, kNear);
    EXPECT_NEAR(KnobAt(*lock).y, -100, kNear);
    // The push against the edge added no digit: the key holds the 5 from the first step and 2 x 3
    // + 2 = 8 from the last.
    EXPECT_EQ(lock->m_MyKey, "58");
}

TEST_P(Joystick, TheRightCodeOpensOnItsLastMoveAndAWrongOneSendsTheKnobHomeAfterIt) {
    struct Case {
        const char* name;
        std::vector<Vec2> pushes;
        bool opens;
    };
    // From cell 4 the pushes reach 5, 2, 1 and then 4, or 0 when the last one goes left. The two
    // lists differ in their last move alone.
    const Case cases[] = {{"5 2 1 4", {kRight, kUp, kLeft, kDown}, true},
                          {"5 2 1 0", {kRight, kUp, kLeft, kLeft}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lock = OpenLock<LockRockerBase>("LockRockerBase");
        ASSERT_NE(lock, nullptr);
        for (size_t i = 0; i < c.pushes.size(); ++i) {
            EXPECT_FALSE(Saved("FxRocker"));
            Push(*lock, c.pushes[i]);
            // No wait follows the last push, so the checks below see the lock right after the
            // release.
            if (i + 1 < c.pushes.size()) {
                rc.h->StepSeconds(0.4);
            }
        }
        EXPECT_EQ(Saved("FxRocker"), c.opens) << "at once, on the last move";
        if (!c.opens) {
            EXPECT_EQ(lock->m_MyKey, "");
            // The last push starts at x 0 and lets go 40 units left on the way to -100, so an x
            // below -30 shows that the trip home has not begun.
            EXPECT_LT(KnobAt(*lock).x, -30) << "the last move runs first";
        }
        rc.h->StepSeconds(0.4);
        if (c.opens) {
            EXPECT_FALSE(Touchable(Piece(*lock, "Knob"))) << "a solved knob stays still";
            // The code ends on cell 4, the middle one, so a solved knob comes to rest at (0, 0)
            // without being sent home.
            EXPECT_NEAR(KnobAt(*lock).x, 0, kNear);
            EXPECT_NEAR(KnobAt(*lock).y, 0, kNear);
        } else {
            EXPECT_NEAR(KnobAt(*lock).x, 0, kNear) << "home again";
            EXPECT_NEAR(KnobAt(*lock).y, 0, kNear);
            EXPECT_TRUE(Touchable(Piece(*lock, "Knob")));
            // From home any way the middle cell allows: down reaches cell 7.
            Push(*lock, kDown);
            EXPECT_EQ(lock->m_MyKey, "7");
        }
        Close(lock);
        // The saved flag would carry over to the next case, which expects an unsolved lock.
        DataMgr::DeleteData("FxRocker");
    }
}

TEST_P(Joystick, CellsAreNumberedRowByRowOnAGridThatIsNotSquare) {
    auto* lock = MakeLock<LockRockerBase>("LockRockerBase");
    ASSERT_NE(lock, nullptr);
    // Two rows of three, the knob on the lower middle cell: left reaches cell 1 x 3 + 0 = 3, up from
    // there cell 0, right cell 1; row 1 column 0 and row 0 column 2 must not share a number.
    lock->m_Rocker->m_RowCount = 2;
    // The factor is the number of columns. With the two rows as factor, the lower left cell would
    // be 1 x 2 + 0 = 2, the same as the upper right one.
    lock->m_Key = "3012";
    lock->Init({});
    Open(*lock);
    for (Vec2 push : {kLeft, kUp, kRight, kRight}) {
        Push(*lock, push);
        // The lock opens on the release of the last push, so there is nothing to wait for after
        // it.
        if (!lock->m_LockOpend) {
            rc.h->StepSeconds(0.4);
        }
    }
    EXPECT_TRUE(Saved("FxRocker"));
}

TEST_P(Joystick, AKnobWithoutAParentRectLogsOnceAndStaysPutAndTouchable) {
    auto* lock = MakeLock<LockRockerBase>("LockRockerBase");
    ASSERT_NE(lock, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("Holder", &lock->gameObject(), false);
    // The knob is moved before Init, so the lock is set up with the new parent, and the knob's
    // path becomes "Holder/Knob".
    Piece(*lock, "Knob").SetParent(holder, false);
    lock->Init({});
    Open(*lock);
    rc.h->Log().Clear();
    for (Vec2 push : {kRight, kUp}) {
        Push(*lock, push);
        rc.h->StepSeconds(0.4);
    }
    EXPECT_NEAR(KnobAt(*lock).x, 0, kNear);
    EXPECT_NEAR(KnobAt(*lock).y, 0, kNear);
    EXPECT_TRUE(Touchable(Piece(*lock, "Holder/Knob")));
    EXPECT_EQ(lock->m_MyKey, "");
    const auto errors = rc.h->Log().Lines(engine::LogLevel::Error);
    // Two pushes give one line, so the error is not repeated for each push. The ASSERT also guards
    // the call of front() below.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors.front().find("Holder/Knob"), std::string::npos) << errors.front();
}

TEST_P(Joystick, TheRightCodeWaitingForItsOpeningKeyLeavesTheKnobPlayable) {
    auto* lock = MakeLock<LockRockerBase>("LockRockerBase");
    ASSERT_NE(lock, nullptr);
    lock->m_completeLastOpreationNameComplete = "FxPowerOn";
    lock->Init({});
    Open(*lock);
    for (Vec2 push : {kRight, kUp, kLeft, kDown}) {
        Push(*lock, push);
        rc.h->StepSeconds(0.4);
    }
    EXPECT_FALSE(Saved("FxRocker"));
    EXPECT_TRUE(Touchable(Piece(*lock, "Knob")));
    // The code was right but the opening was held back, so the key is cleared as after a wrong
    // one. The knob ends on cell 4, where it began, so the same four pushes spell the code again.
    EXPECT_EQ(lock->m_MyKey, "");
    DataMgr::SaveDo("FxPowerOn");
    for (Vec2 push : {kRight, kUp, kLeft, kDown}) {
        Push(*lock, push);
        rc.h->StepSeconds(0.4);
    }
    EXPECT_TRUE(Saved("FxRocker"));
}

// ---- Close-ups destroyed while the player is busy with them.

TEST_P(Joystick, ACloseUpDestroyedMidDragOrMidKnobMoveLeavesNothingBehind) {
    struct Case {
        const char* lock;
        const char* piece;
    };
    const Case midDrag[] = {{"LockKlotskiBase", "Bar"},
                            {"LockHuaRongDaoGame", "SmallC"},
                            {"LockHanoiTowerBase", "C0/P2"},
                            {"LockRockerBase", "Knob"}};
    for (const Case& c : midDrag) {
        SCOPED_TRACE(c.lock);
        LockBase* lock = OpenLock(c.lock);
        ASSERT_NE(lock, nullptr);
        const Vec2 from = RectCentre(Piece(*lock, c.piece));
        rc.h->PressAt(from);
        rc.h->MoveTo(from + Vec2{0, -30});
        // The piece goes while the finger is still down. The later move and the release must cope
        // with a drag whose target no longer exists.
        engine::GameObject::Destroy(&lock->gameObject());
        rc.h->MoveTo(from + Vec2{0, -60});
        rc.h->Release();
        rc.h->StepSeconds(0.5);
        PopMgr::Instance()->CloseAllPop();
        rc.h->StepFrames(1);
    }
    // The knob's move, and the wrong code's trip home, with their close-up gone.
    for (Vec2 last : {kDown, kLeft}) {
        auto* lock = OpenLock<LockRockerBase>("LockRockerBase");
        ASSERT_NE(lock, nullptr);
        for (Vec2 push : {kRight, kUp, kLeft}) {
            Push(*lock, push);
            rc.h->StepSeconds(0.4);
        }
        Push(*lock, last);
        // A push down from cell 1 leaves 0.3 s of travel, so the close-up is destroyed about a
        // third of the way through.
        rc.h->StepSeconds(0.1);
        engine::GameObject::Destroy(&lock->gameObject());
        // Long enough for a knob's move to have run out, so a step still holding on to the
        // destroyed close-up would show itself here.
        rc.h->StepSeconds(1.5);
        PopMgr::Instance()->CloseAllPop();
        rc.h->StepFrames(1);
    }
}

// GoogleTest runs a fixture's parameterised tests through an instantiation of that same fixture. A
// derived fixture does not take over that of DragLocks, so each of the three has its own.
INSTANTIATE_TEST_SUITE_P(Screens, Joystick, droptest::kScreens, droptest::ScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, DragLocks, droptest::kScreens, droptest::ScreenName);

} // namespace
