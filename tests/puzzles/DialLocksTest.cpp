// The dial locks played by taps on their fixtures on the real root canvas: what each press does to the
// wheels and their looks, the press that opens, the resets, the solved look after a restart, and
// templates whose lists do not fit.
#include "LockFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "puzzles/LockEnglishDifferentBase.h"
#include "puzzles/LockMoveBackBase.h"
#include "puzzles/LockMoveBase.h"
#include "puzzles/LockRotateBase.h"
#include "puzzles/LockSelectBase.h"
#include "puzzles/LockSliderText.h"
#include "puzzles/LockSpriteBase.h"
#include "puzzles/LockTextBase.h"
#include "shell/DataMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using locktest::LockTest;

constexpr float kStep7 = -360.f / 7.f; // one clockwise step of a seven-position disc

// The positions of any dial family.
std::vector<int> MyKeyOf(const LockBase* lock) {
    // LockMoveBackBase has no branch of its own, so its rows depend on one of these casts matching
    // it through inheritance. A new family that matches none of them ends in the failure below.
    if (auto* l = dynamic_cast<const LockTextBase*>(lock))
        return l->m_MyKey;
    if (auto* l = dynamic_cast<const LockSpriteBase*>(lock))
        return l->m_MyKey;
    if (auto* l = dynamic_cast<const LockRotateBase*>(lock))
        return l->m_MyKey;
    if (auto* l = dynamic_cast<const LockSliderText*>(lock))
        return l->m_MyKey;
    if (auto* l = dynamic_cast<const LockMoveBase*>(lock))
        return l->m_MyKey;
    if (auto* l = dynamic_cast<const LockEnglishDifferentBase*>(lock))
        return l->m_MyKey;
    if (auto* l = dynamic_cast<const LockSelectBase*>(lock))
        return l->m_MyKey;
    // This failure does not stop the test. The empty list that follows then also fails the
    // caller's comparison, since the expected lists hold at least one position.
    ADD_FAILURE() << "not a dial lock";
    return {};
}

// How far apart two angles are, however many turns lie between them.
float AngleGap(float a, float b) {
    // The remainder drops whole turns, and the smaller of the two arcs is the gap: for 350 and 10
    // the difference is 340, so the result is min(340, 20) = 20.
    float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

// Adds readers and checks that take a child path below a lock. They are const so that a Look,
// which gets the fixture by const reference, can call them from outside the class.
class DialLocks : public LockTest {
public:
    [[nodiscard]] std::string Text(const LockBase& l, const std::string& c) const {
        return rc.h->ReadText(PathIn(l, c));
    }
    [[nodiscard]] std::string Sprite(const LockBase& l, const std::string& c) const {
        return rc.h->ReadSpriteName(PathIn(l, c));
    }
    [[nodiscard]] float Angle(const LockBase& l, const std::string& c) const {
        return rc.h->ReadRotation(PathIn(l, c));
    }
    [[nodiscard]] engine::Vec2 Pos(const LockBase& l, const std::string& c) const {
        return rc.h->ReadAnchoredPosition(PathIn(l, c));
    }
    [[nodiscard]] engine::Color Tint(const LockBase& l, const std::string& c) const {
        return rc.h->ReadColor(PathIn(l, c));
    }
    void ExpectAngle(const LockBase& l, const std::string& c, float degrees) const {
        // Comparing gaps instead of raw values lets a disc at 205.71 degrees pass for an expected
        // -154.29, so a test need not know how many turns the engine has counted.
        EXPECT_LT(AngleGap(Angle(l, c), degrees), 0.01f) << c << " stands at " << Angle(l, c);
    }
    void ExpectPos(const LockBase& l, const std::string& c, engine::Vec2 at) const {
        engine::Vec2 p = Pos(l, c);
        EXPECT_NEAR(p.x, at.x, 0.01f) << c;
        EXPECT_NEAR(p.y, at.y, 0.01f) << c;
    }
    void ExpectGrey(const LockBase& l, const std::string& c, bool grey) const {
        // Only the red channel is read: 0.5 counts as grey and 1 as untinted.
        EXPECT_FLOAT_EQ(Tint(l, c).r, grey ? 0.5f : 1.f) << c;
    }
    // The pops are closed while the lock still exists, and one frame runs before the caller builds
    // the next one. The pointer must not be used after this call.
    void Dispose(LockBase* lock) {
        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(lock->GetGameObject());
        rc.h->StepFrames(1);
    }
};

using Look = std::function<void(const DialLocks&, const LockBase&)>;

// The constructor is implicit so that a table can write {0, {1, 0}} for a press with its expected
// positions, or {0} alone for one whose positions are not compared.
struct Press {
    Press(int t, std::vector<int> a = {}) : trigger(t), after(std::move(a)) {} // NOLINT: rows read {0, {1}}
    int trigger;
    std::vector<int> after; // the positions after it; empty: not checked
};

struct DialRow {
    const char* name;
    const char* family;
    std::function<void(LockBase&)> change; // field changes before Init; may be null
    std::vector<Press> presses;
    int openingPress; // 1-based; 0: stays closed
    Look look;        // read once the tweens are done
};

// The solved look of each fixture; the first row of each family ends in it.
const Look kTextSolved = [](const DialLocks& t, const LockBase& l) {
    // This is the look of positions {1, 0, 2}. The third wheel is checked without a mirror because
    // the template gives it none.
    EXPECT_EQ(t.Text(l, "W0/Digit"), "1");
    EXPECT_EQ(t.Text(l, "W1/Digit"), "0");
    EXPECT_EQ(t.Text(l, "W2/Digit"), "2");
    EXPECT_EQ(t.Text(l, "Scene/M0"), "1");
    EXPECT_EQ(t.Text(l, "Scene/M1"), "0");
};
const Look kSpriteSolved = [](const DialLocks& t, const LockBase& l) {
    // Positions {2, 1}: the picture list runs moon, sun, star from index 0, so wheel 0 shows the
    // star and wheel 1 the sun.
    EXPECT_EQ(t.Sprite(l, "W0"), "DialStar");
    EXPECT_EQ(t.Sprite(l, "W1"), "DialSun");
    EXPECT_EQ(t.Sprite(l, "Scene/M0"), "DialStar");
};
const Look kRotateSolved = [](const DialLocks& t, const LockBase& l) {
    // Positions {3, 1}, as steps added to each object's own template angle: 0 for Disc0, 90 for
    // Disc1 and 30 for the mirror. Disc0 therefore ends at 3 * -51.43 = -154.29 degrees.
    t.ExpectAngle(l, "Disc0", 3 * kStep7);
    t.ExpectAngle(l, "Disc1", 90 + kStep7);
    t.ExpectAngle(l, "Scene/Mirror0", 30 + 3 * kStep7);
};
const Look kSliderSolved = [](const DialLocks& t, const LockBase& l) {
    // Positions {2, 1} at 40 units a digit: 2 * 40 = 80 and 1 * 40 = 40. The mirror follows wheel
    // 0.
    t.ExpectPos(l, "W0/Strip", {0, 80});
    t.ExpectPos(l, "W1/Strip", {0, 40});
    t.ExpectPos(l, "Scene/Mirror0", {0, 80});
};
const Look kMoveSolved = [](const DialLocks& t, const LockBase& l) {
    // Positions {2, 1}. A step lowers a piece by 50, so Piece0 goes from its template height of
    // 120 to 120 - 2 * 50 = 20.
    t.ExpectPos(l, "Piece0", {-130, 20});
    t.ExpectPos(l, "Piece1", {130, 70});
};
const Look kMoveBackSolved = [](const DialLocks& t, const LockBase& l) {
    // Positions {1, 2}. The opening row gets there with one direction shared by both pieces:
    // Piece0 turns back at 2, so the next press on Piece1 takes it from 1 down to 0, and it needs
    // two more presses to climb to 2.
    t.ExpectPos(l, "Piece0", {-130, 70});
    t.ExpectPos(l, "Piece1", {130, 20});
};
const Look kLettersSolved = [](const DialLocks& t, const LockBase& l) {
    // Positions {1, 1, 1}: each wheel shows the letter at index 1 of its own string.
    EXPECT_EQ(t.Text(l, "W0/Letter"), "C");
    EXPECT_EQ(t.Text(l, "W1/Letter"), "A");
    EXPECT_EQ(t.Text(l, "W2/Letter"), "T");
    EXPECT_EQ(t.Text(l, "Scene/M0"), "C");
};
const Look kSelectSolved = [](const DialLocks& t, const LockBase& l) {
    // T1 is left out because the two users expect different looks of it: untinted after the lock
    // is played open, grey after a restart.
    t.ExpectGrey(l, "T0", true);
    t.ExpectGrey(l, "T2", true);
};

TEST_F(DialLocks, EachPressStepsItsWheelAndItsMirrorAndTheCompletingPressOpens) {
    // The positions in a row are those right after the press, counted from the template's start.
    // In every row that opens, the opening press is the last one, so the touch count can be
    // compared with the length of the row.
    const std::vector<DialRow> rows = {
        {"digits count up; the third wheel has no mirror",
         "LockTextBase",
         nullptr,
         {{0, {1, 0, 0}}, {2, {1, 0, 1}}, {2, {1, 0, 2}}},
         3,
         kTextSolved},
        {"a start equal to the answer opens only after ten presses bring it back",
         "LockTextBase",
         [](LockBase& l) {
             // The wheels also start at {0, 0, 0}, so the lock matches its answer before any
             // press. It must still be closed then, since the match is judged at a press, and ten
             // steps lead through 9 back to 0.
             static_cast<LockTextBase&>(l).m_Key = {0, 0, 0};
         },
         {{0, {1, 0, 0}}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0, {9, 0, 0}}, {0, {0, 0, 0}}},
         10,
         [](const DialLocks& t, const LockBase& l) { EXPECT_EQ(t.Text(l, "W0/Digit"), "0"); }},
        {"pictures run round from the template's start",
         "LockSpriteBase",
         nullptr,
         {{0, {1, 1}}, {1, {1, 2}}, {1, {1, 0}}, {1, {1, 1}}, {0, {2, 1}}},
         5,
         kSpriteSolved},
        {"discs turn a seventh of a turn from their template angle",
         "LockRotateBase",
         nullptr,
         {{0, {2, 0}}, {0, {3, 0}}, {1, {3, 1}}},
         3,
         kRotateSolved},
        {"strips slide one digit up",
         "LockSliderText",
         nullptr,
         {{0, {1, 0}}, {0, {2, 0}}, {1, {2, 1}}},
         3,
         kSliderSolved},
        {"a strip from 9 rolls on to 0",
         "LockSliderText",
         nullptr,
         {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0, {9, 0}}, {0, {0, 0}}},
         0,
         [](const DialLocks& t, const LockBase& l) {
             // Wheel 0 passes its answer 2 on the way, but wheel 1 stays at 0 where the answer
             // wants 1, so the lock remains closed. Ten presses leave the strip at 0, not at 10 *
             // 40 = 400.
             t.ExpectPos(l, "W0/Strip", {0, 0});
             t.ExpectPos(l, "Scene/Mirror0", {0, 0});
         }},
        {"pieces step and wrap",
         "LockMoveBase",
         nullptr,
         {{0, {1, 0}}, {0, {2, 0}}, {0, {0, 0}}, {0, {1, 0}}, {0, {2, 0}}, {1, {2, 1}}},
         6,
         kMoveSolved},
        {"one piece goes there and back",
         "LockMoveBackBase",
         nullptr,
         {{0, {1, 0}}, {0, {2, 0}}, {0, {1, 0}}, {0, {0, 0}}, {0, {1, 0}}},
         0,
         [](const DialLocks& t, const LockBase& l) {
             // The piece went 0, 1, 2, 1, 0, 1, turning round at both ends, so it rests one step
             // down at 120 - 50 = 70. The lock stays closed because Piece1 never left 0.
             t.ExpectPos(l, "Piece0", {-130, 70});
         }},
        {"the direction one piece turned moves the other down",
         "LockMoveBackBase",
         nullptr,
         {{1, {0, 1}}, {0, {1, 1}}, {0, {2, 1}}, {0, {1, 1}}, {1, {1, 0}}, {1, {1, 1}}, {1, {1, 2}}},
         7,
         kMoveBackSolved},
        {"letters of each wheel's own string",
         "LockEnglishDifferentBase",
         nullptr,
         {{1, {0, 2, 0}}, {1, {0, 0, 0}}, {1, {0, 1, 0}}, {0, {1, 1, 0}}, {2, {1, 1, 1}}},
         5,
         kLettersSolved},
        {"a start equal to the answer opens only after a press brings it back",
         "LockEnglishDifferentBase",
         [](LockBase& l) {
             // Here the start is moved onto the answer, the opposite of the digit row above, which
             // moves the answer onto the start. Wheel 2 has three letters and so comes back after
             // three presses: 1, 2, 0, 1.
             static_cast<LockEnglishDifferentBase&>(l).m_MyKey = {1, 1, 1};
         },
         {{2, {1, 1, 2}}, {2, {1, 1, 0}}, {2, {1, 1, 1}}},
         3,
         kLettersSolved},
        {"selecting one too many waits; deselecting it opens",
         "LockSelectBase",
         nullptr,
         {{0, {0}}, {1, {0, 1}}, {2, {0, 1, 2}}, {1, {0, 2}}},
         4,
         [](const DialLocks& t, const LockBase& l) {
             // For this family the positions are the indices of the selected triggers. With {0, 1,
             // 2} the lock waits, and deselecting 1 leaves the answer {0, 2}.
             kSelectSolved(t, l);
             t.ExpectGrey(l, "T1", false);
         }},
    };
    for (const DialRow& row : rows) {
        SCOPED_TRACE(row.name);
        LockBase* lock = MakeLock(row.family);
        ASSERT_NE(lock, nullptr) << row.family;
        if (row.change) {
            // The change has to come between making the lock and Init, so that Init already works
            // with the altered fields.
            row.change(*lock);
        }
        lock->Init({});
        Open(*lock);
        // Effects played while opening the view are dropped, so the count of "Unlocking" below
        // covers the presses alone.
        ClearEffects();
        // Zero means not opened, the same coding as openingPress, so the two can be compared
        // directly. Only the first press that finds the lock open is recorded.
        int openedAt = 0;
        for (size_t p = 0; p < row.presses.size(); ++p) {
            TapTrigger(*lock, row.presses[p].trigger);
            if (!row.presses[p].after.empty()) {
                EXPECT_EQ(MyKeyOf(lock), row.presses[p].after) << "press " << p + 1;
            }
            if (openedAt == 0 && lock->m_LockOpend) {
                openedAt = static_cast<int>(p) + 1;
            }
            // The positions are compared before this wait because they change at the press itself.
            // The wait lets the movement end, so that the final look is read at rest.
            rc.h->StepSeconds(0.25);
        }
        EXPECT_EQ(openedAt, row.openingPress);
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, static_cast<int>(row.presses.size()));
        EXPECT_EQ(CountEffect("Unlocking"), row.openingPress ? 1 : 0);
        EXPECT_EQ(Saved(lock->m_OpreationName), row.openingPress != 0);
        row.look(*this, *lock);
        // Several rows use the same family and thus the same save name. Without this the next of
        // them would find its lock already solved.
        DataMgr::DeleteData(lock->m_OpreationName);
        Dispose(lock);
    }
}

TEST_F(DialLocks, AStripFromNineJumpsBelowZeroAndRollsUpWhileItsMirrorSlidesBack) {
    auto* lock = OpenLock<LockSliderText>("LockSliderText");
    ASSERT_NE(lock, nullptr);
    // Nine presses bring the strip from 0 to 9, which is 9 * 40 = 360 units up.
    for (int i = 0; i < 9; ++i) {
        TapTrigger(*lock, 0);
    }
    rc.h->StepSeconds(0.3);
    ExpectPos(*lock, "W0/Strip", {0, 360});
    ExpectPos(*lock, "Scene/Mirror0", {0, 360});

    TapTrigger(*lock, 0);
    // The tenth press puts the strip one digit below 0, at -40 at the lowest, so that it can go on
    // rolling upwards to 0. The check allows a range because the tween may already have moved it a
    // little by the time it is read.
    const float stripAtPress = Pos(*lock, "W0/Strip").y;
    EXPECT_LT(stripAtPress, 0.f) << "the strip starts below 0";
    EXPECT_GE(stripAtPress, -40.f);
    // This stops partway through the movement, where strip and mirror can be told apart: the strip
    // lies between -40 and 0 and rises, while the mirror is on its long way from 360 down to 0.
    rc.h->StepSeconds(0.1);
    const float strip = Pos(*lock, "W0/Strip").y;
    const float mirror = Pos(*lock, "Scene/Mirror0").y;
    EXPECT_GT(strip, stripAtPress) << "rolling up";
    EXPECT_LT(strip, 0.f);
    EXPECT_GT(mirror, 0.f) << "the mirror slides down, without the jump";
    EXPECT_LT(mirror, 360.f);
    // Together with the 0.1 s above this makes 0.25 s, enough for both to arrive at 0.
    rc.h->StepSeconds(0.15);
    ExpectPos(*lock, "W0/Strip", {0, 0});
    ExpectPos(*lock, "Scene/Mirror0", {0, 0});
}

TEST_F(DialLocks, ADiscComesBackAfterAFullTurnTurnsTheOtherWayWhenToldAndResetsOntoItsStart) {
    auto* lock = OpenLock<LockRotateBase>("LockRotateBase");
    ASSERT_NE(lock, nullptr);
    const float start = kStep7; // the template's 0 plus one step for m_initKey 1
    ExpectAngle(*lock, "Disc0", start);
    ExpectAngle(*lock, "Scene/Mirror0", 30 + start);
    // Quick presses overlap their 0.1 s turns; seven of them still make exactly one turn.
    for (int i = 0; i < 7; ++i) {
        TapTrigger(*lock, 0);
    }
    rc.h->StepSeconds(0.2);
    // From position 1, seven steps of a seven-position disc give (1 + 7) mod 7 = 1. The disc
    // passed its answer 3 on the way, but Disc1 stayed at 0, so the lock is still closed.
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{1, 0}));
    ExpectAngle(*lock, "Disc0", start);
    ExpectAngle(*lock, "Scene/Mirror0", 30 + start);
    EXPECT_FALSE(lock->m_LockOpend);

    // A reset in the middle of a turn lands on the start angle and stays there.
    TapTrigger(*lock, 0);
    // Two frames are enough to leave the start angle but not to finish the 0.1 s turn. The check
    // below proves that the reset really interrupts a turn.
    rc.h->StepFrames(2);
    EXPECT_GT(AngleGap(Angle(*lock, "Disc0"), start), 1.f) << "mid-turn";
    // The reset goes through the real button on the root, with the handler set here, instead of a
    // direct call to the lock.
    rc.root->ShowResetBtn([lock] { lock->LockReset(); });
    rc.h->Tap(std::string(vktest::kRegion) + "ResetButton");
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{1, 0}));
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0);
    // This waits longer than a whole turn takes, so a turn that survived the reset would carry the
    // disc off its start angle and fail the checks below.
    rc.h->StepSeconds(0.2);
    ExpectAngle(*lock, "Disc0", start);
    ExpectAngle(*lock, "Disc1", 90);
    ExpectAngle(*lock, "Scene/Mirror0", 30 + start);
    Dispose(lock);

    auto* other = MakeLock<LockRotateBase>("LockRotateBase");
    ASSERT_NE(other, nullptr);
    // Set before Init, this makes the discs turn anticlockwise: a step then adds 51.43 degrees
    // instead of taking them away.
    other->m_IsObey = false;
    other->Init({});
    Open(*other);
    TapTrigger(*other, 1);
    // Half of the 0.1 s turn. The angle must lie between 90 and 90 + 51.43 = 141.43, which shows
    // the direction; the end position alone would not tell which way the disc went.
    rc.h->StepSeconds(0.05);
    const float midway = Angle(*other, "Disc1");
    EXPECT_GT(midway, 90.f) << "anticlockwise";
    EXPECT_LT(midway, 90.f - kStep7);
    rc.h->StepSeconds(0.1);
    ExpectAngle(*other, "Disc1", 90 - kStep7);
}

TEST_F(DialLocks, OnlyThePictureAndDiscLocksResetTheirWheels) {
    struct Case {
        const char* family;
        std::vector<int> afterPress; // after one press of trigger 0, and after the reset
        std::vector<int> afterReset;
    };
    // In the other families a reset clears the touch count and leaves the wheels where the press
    // put them. Pictures go back to {0, 1} and discs to {1, 0}, their template starts, which are
    // not all zero.
    const Case cases[] = {
        {"LockTextBase", {1, 0, 0}, {1, 0, 0}},
        {"LockSpriteBase", {1, 1}, {0, 1}},
        {"LockRotateBase", {2, 0}, {1, 0}},
        {"LockSliderText", {1, 0}, {1, 0}},
        {"LockMoveBase", {1, 0}, {1, 0}},
        {"LockMoveBackBase", {1, 0}, {1, 0}},
        {"LockEnglishDifferentBase", {1, 1, 0}, {1, 1, 0}},
        {"LockSelectBase", {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        LockBase* lock = OpenLock(c.family);
        ASSERT_NE(lock, nullptr);
        TapTrigger(*lock, 0);
        EXPECT_EQ(MyKeyOf(lock), c.afterPress);
        lock->LockReset();
        EXPECT_EQ(MyKeyOf(lock), c.afterReset);
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0);
        // The picture lock's wheel and its mirror must be redrawn as well, not just its positions
        // put back. The name is wrapped in std::string because comparing two char pointers would
        // compare addresses.
        if (std::string(c.family) == "LockSpriteBase") {
            EXPECT_EQ(Sprite(*lock, "W0"), "DialMoon");
            EXPECT_EQ(Sprite(*lock, "Scene/M0"), "DialMoon");
        }
        Dispose(lock);
    }
}

TEST_F(DialLocks, AfterARestartASolvedDialShowsItsAnswerAndTakesNoPress) {
    struct Case {
        const char* family;
        Look look;
    };
    const Case cases[] = {
        {"LockTextBase", kTextSolved},
        {"LockSpriteBase", kSpriteSolved},
        {"LockRotateBase", kRotateSolved},
        {"LockSliderText", kSliderSolved},
        {"LockMoveBase", kMoveSolved},
        {"LockMoveBackBase", kMoveBackSolved},
        {"LockEnglishDifferentBase", kLettersSolved},
        {"LockSelectBase",
         [](const DialLocks& t, const LockBase& l) {
             kSelectSolved(t, l);
             // A restored lock shows T1 grey too, although it is not part of the answer {0, 2};
             // played open, the same trigger ends untinted.
             t.ExpectGrey(l, "T1", true);
         }},
    };
    for (const Case& c : cases) {
        // These locks are built only to learn their save names. Each is marked as solved and
        // destroyed, so that after the restart a fresh one has nothing but the saved data to go
        // by.
        LockBase* lock = MakeLock(c.family);
        ASSERT_NE(lock, nullptr);
        DataMgr::SaveDo(lock->m_OpreationName);
        engine::GameObject::Destroy(lock->GetGameObject());
    }
    Restart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        LockBase* lock = OpenLock(c.family);
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->m_LockOpend);
        c.look(*this, *lock);
        // Cleared after opening, so that the empty list expected below speaks for the taps alone.
        ClearEffects();
        for (size_t i = 0; i < lock->m_Triggers.size(); ++i) {
            TapTrigger(*lock, static_cast<int>(i));
            auto* button = lock->m_Triggers[i]->GetComponent<engine::Button>();
            ASSERT_NE(button, nullptr);
            // A solved lock binds no click listener at all, which is stricter than a listener that
            // ignores the press.
            EXPECT_EQ(button->onClick.ListenerCount(), 0u) << "trigger " << i << " is bound";
        }
        // The wait gives a wrongly started tween time to show. The look is then read a second time
        // to prove that the taps moved nothing.
        rc.h->StepSeconds(0.3);
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 0);
        EXPECT_TRUE(Effects().empty());
        c.look(*this, *lock);
        Dispose(lock);
    }
}

TEST_F(DialLocks, AWheelWhoseTemplateDoesNotFitSaysSoOnceAndStandsStill) {
    struct Case {
        const char* name;
        const char* family;
        std::function<void(LockBase&)> spoil;
        int trigger;
        const char* field; // named in the one log line
        Look still;
    };
    // Each row spoils one field and presses a wheel that needs it: with m_Texts cut to two
    // entries, trigger 2 is the one left without a text.
    const Case cases[] = {
        {"a text list shorter than the answer", "LockTextBase",
         [](LockBase& l) { static_cast<LockTextBase&>(l).m_Texts.resize(2); }, 2, "m_Texts",
         [](const DialLocks& t, const LockBase& l) { EXPECT_EQ(t.Text(l, "W2/Digit"), "0"); }},
        {"no steps on a digit wheel", "LockTextBase",
         [](LockBase& l) { static_cast<LockTextBase&>(l).m_MaxKey = 0; }, 0, "m_MaxKey",
         [](const DialLocks& t, const LockBase& l) { EXPECT_EQ(t.Text(l, "W0/Digit"), "0"); }},
        {"no pictures", "LockSpriteBase",
         [](LockBase& l) { static_cast<LockSpriteBase&>(l).m_Sprites.clear(); }, 0, "m_Sprites",
         [](const DialLocks& t, const LockBase& l) { EXPECT_EQ(t.Sprite(l, "W0"), "DialMoon"); }},
        {"start positions shorter than the answer", "LockSpriteBase",
         [](LockBase& l) { static_cast<LockSpriteBase&>(l).m_MyKey = {0}; }, 1, "m_MyKey",
         [](const DialLocks& t, const LockBase& l) { EXPECT_EQ(t.Sprite(l, "W1"), "DialSun"); }},
        {"no positions per turn", "LockRotateBase",
         [](LockBase& l) { static_cast<LockRotateBase&>(l).m_MaxKey = 0; }, 0, "m_MaxKey",
         [](const DialLocks& t, const LockBase& l) { t.ExpectAngle(l, "Disc0", 0); }},
        {"fewer discs than the answer", "LockRotateBase",
         [](LockBase& l) { static_cast<LockRotateBase&>(l).m_moveTrans.resize(1); }, 1, "m_moveTrans",
         [](const DialLocks& t, const LockBase& l) { t.ExpectAngle(l, "Disc1", 90); }},
        {"no digits on a strip", "LockSliderText",
         [](LockBase& l) { static_cast<LockSliderText&>(l).m_MaxKey = 0; }, 0, "m_MaxKey",
         [](const DialLocks& t, const LockBase& l) {
             t.ExpectPos(l, "W0/Strip", {0, 0});
         }},
        {"no steps for a piece", "LockMoveBase",
         [](LockBase& l) { static_cast<LockMoveBase&>(l).m_MaxKey = 0; }, 0, "m_MaxKey",
         [](const DialLocks& t, const LockBase& l) {
             // The template height of 120, so the piece has not taken a single step.
             t.ExpectPos(l, "Piece0", {-130, 120});
         }},
        {"no far end for a pendulum", "LockMoveBackBase",
         [](LockBase& l) { static_cast<LockMoveBackBase&>(l).m_MaxKey = 0; }, 0, "m_MaxKey",
         [](const DialLocks& t, const LockBase& l) {
             t.ExpectPos(l, "Piece0", {-130, 120});
         }},
        {"an empty letter string", "LockEnglishDifferentBase",
         [](LockBase& l) { static_cast<LockEnglishDifferentBase&>(l).m_contentStr[0].clear(); }, 0,
         "m_contentStr",
         [](const DialLocks& t, const LockBase& l) { EXPECT_EQ(t.Text(l, "W0/Letter"), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LockBase* lock = MakeLock(c.family);
        ASSERT_NE(lock, nullptr);
        // The field is spoilt before Init, so the lock never works with the fitting template.
        c.spoil(*lock);
        const std::string where = lock->gameObject().Path() + ": " + c.field;
        // The log is cleared before Init, so a complaint counts whether it comes from Init, from
        // opening or from a press.
        rc.h->Log().Clear();
        lock->Init({});
        Open(*lock);
        // Three presses on the same wheel show that the complaint is not repeated: the line with
        // the lock's path and the field name must appear exactly once.
        for (int i = 0; i < 3; ++i) {
            TapTrigger(*lock, c.trigger);
        }
        rc.h->StepSeconds(0.3);
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 3) << "the presses still count";
        c.still(*this, *lock);
        EXPECT_FALSE(lock->m_LockOpend);
        EXPECT_EQ(rc.h->Log().Count(where), 1) << where;
        // The same fault must also be reported by ConfigFaults, which finds it from the fields
        // without needing a press.
        EXPECT_FALSE(lock->ConfigFaults().empty()) << "the content check refuses it";
        Dispose(lock);
    }
}

} // namespace
