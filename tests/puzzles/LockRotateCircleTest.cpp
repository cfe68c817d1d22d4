// The dot rings played by taps on the real root canvas: a turn carries every colour with its dot, also
// through the places two rings share; full turns bring a ring back; the answer opens at the press; the
// reset puts every dot back exactly, glides or not.
#include "puzzles/LockRotateCircle.h"

#include "LockFixture.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "shell/DataMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using locktest::LockTest;

constexpr int kDots = 22;
const char* const kColour[] = {"DotRed", "DotAmber", "DotTeal"};

class RingLock : public LockTest {
protected:
    LockRotateCircle* Open() {
        lock = OpenLock<LockRotateCircle>("LockRotateCircle");
        if (lock) {
            for (int d = 0; d < kDots; ++d) {
                start.push_back(rc.h->ReadAnchoredPosition(Dot(d)));
            }
        }
        return lock;
    }
    [[nodiscard]] std::string Dot(int d) const { return PathIn(*lock, "D" + std::to_string(d)); }
    // Taps the trigger of ring 1, 2 or 3 `times` times.
    void Turn(int ring, int times = 1) {
        for (int i = 0; i < times; ++i) {
            TapTrigger(*lock, ring - 1);
        }
    }
    // The dot image standing on dot d's place, once the glides are over; -1 for none.
    [[nodiscard]] int StandingOn(int d) const {
        for (int i = 0; i < kDots; ++i) {
            engine::Vec2 at = rc.h->ReadAnchoredPosition(Dot(i));
            if (std::abs(at.x - start[d].x) < 0.01f && std::abs(at.y - start[d].y) < 0.01f) {
                return i;
            }
        }
        return -1;
    }
    // The colour picture shown on every place, and the one the lock's values say it should show.
    [[nodiscard]] std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (int d = 0; d < kDots; ++d) {
            const int i = StandingOn(d);
            out.push_back(i < 0 ? "nothing" : rc.h->ReadSpriteName(Dot(i)));
        }
        return out;
    }
    [[nodiscard]] std::vector<std::string> Expected(const std::vector<int>& values) const {
        std::vector<std::string> out;
        for (int v : values) {
            out.push_back(kColour[v]);
        }
        return out;
    }
    [[nodiscard]] bool EveryDotOnItsOwnPlace() const {
        for (int d = 0; d < kDots; ++d) {
            if (StandingOn(d) != d) {
                return false;
            }
        }
        return true;
    }

    LockRotateCircle* lock = nullptr;
    std::vector<engine::Vec2> start; // each dot's place when the lock first showed
};

TEST_F(RingLock, EachTapTurnsOneRingOnePlaceAndFullTurnsBringItBack) {
    struct Case {
        int ring;
        int fullTurn;
    };
    for (const Case c : {Case{1, 8}, Case{2, 8}, Case{3, 10}}) {
        SCOPED_TRACE("ring " + std::to_string(c.ring));
        ASSERT_NE(Open(), nullptr);
        const std::vector<int> values = lock->FirstKey;
        const std::vector<int>& ring =
            c.ring == 1 ? lock->circleDot1 : (c.ring == 2 ? lock->circleDot2 : lock->circleDot3);
        const std::vector<int> order = ring;

        Turn(c.ring);
        rc.h->StepSeconds(0.5);
        // One place along the ring, though the lock set itself up twice (its mission and its first show).
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(lock->FirstKey[order[i]], values[order[(i + 1) % order.size()]]) << "slot " << i;
        }
        EXPECT_EQ(Shown(), Expected(lock->FirstKey));
        EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 1);

        Turn(c.ring, c.fullTurn - 1);
        rc.h->StepSeconds(0.5);
        EXPECT_EQ(lock->FirstKey, values);
        EXPECT_TRUE(EveryDotOnItsOwnPlace());
        EXPECT_EQ(Shown(), Expected(values));
        EXPECT_FALSE(lock->m_LockOpend);

        engine::GameObject::Destroy(lock->GetGameObject());
        PopMgr::Instance()->CloseAllPop();
        rc.h->StepFrames(1);
        start.clear();
    }
}

TEST_F(RingLock, AColourMovedIntoASharedPlaceTravelsOnAlongTheOtherRing) {
    ASSERT_NE(Open(), nullptr);
    // Ring 1 slot 0 is ring 3 slot 3 (dot 3); a turn of ring 1 brings the colour of the next dot there.
    const int next = lock->circleDot1[1];
    const int colour = lock->FirstKey[next];
    Turn(1);
    rc.h->StepSeconds(0.5);
    ASSERT_EQ(lock->FirstKey[3], colour);
    const int image = StandingOn(3);
    EXPECT_EQ(image, next) << "the dot itself glided into the shared place";

    // Ring 3 carries it on: ring 3 slot 2 takes slot 3's colour, and the same image glides there.
    Turn(3);
    rc.h->StepSeconds(0.5);
    EXPECT_EQ(lock->FirstKey[lock->circleDot3[2]], colour);
    EXPECT_EQ(StandingOn(lock->circleDot3[2]), image);
    EXPECT_EQ(rc.h->ReadSpriteName(Dot(image)), kColour[colour]);

    // Any mix of turns, some tapped during a glide, keeps every place showing its value.
    for (int ring : {2, 3, 3, 1, 2, 1, 3, 2, 2, 3, 1, 1}) {
        Turn(ring);
    }
    rc.h->StepSeconds(0.5);
    EXPECT_EQ(Shown(), Expected(lock->FirstKey));
}

TEST_F(RingLock, ThePressThatCompletesTheAnswerOpensWhileTheDotsStillGlide) {
    ASSERT_NE(Open(), nullptr);
    // The start is the answer turned ring 1, 3, 2, 3 once each; undo it with the remaining turns.
    Turn(3, 9);
    Turn(2, 7);
    Turn(3, 9);
    Turn(1, 6);
    EXPECT_FALSE(lock->m_LockOpend);
    EXPECT_NE(lock->FirstKey, lock->TrueKey);
    Turn(1);
    EXPECT_TRUE(lock->m_LockOpend);
    EXPECT_TRUE(Saved("FxRings"));
    EXPECT_TRUE(engine::IsTweening(lock->circleDotRotate1[0].Get())) << "opened before the glide ended";
    EXPECT_FALSE(rc.h->ReadRaycastTarget(PathIn(*lock, "T1")));
    rc.h->StepSeconds(0.5);
    EXPECT_EQ(Shown(), Expected(lock->TrueKey));
}

TEST_F(RingLock, AResetMidGlidePutsEveryDotExactlyBackAndKeepsThePressCount) {
    ASSERT_NE(Open(), nullptr);
    const std::vector<int> values = lock->FirstKey;
    Turn(1);
    Turn(3);
    Turn(2);
    rc.h->StepSeconds(0.5);
    Turn(3); // still gliding when the reset comes
    rc.root->ShowResetBtn([l = lock] { l->LockReset(); });
    rc.h->Log().Clear();
    rc.h->Tap(std::string(vktest::kRegion) + "ResetButton");
    EXPECT_TRUE(rc.h->Log().Contains("重置"));
    EXPECT_EQ(lock->FirstKey, values);
    rc.h->StepSeconds(0.5);
    for (int d = 0; d < kDots; ++d) {
        EXPECT_EQ(rc.h->ReadAnchoredPosition(Dot(d)), start[d]) << "dot " << d << " drifted";
    }
    EXPECT_EQ(Shown(), Expected(values));
    EXPECT_EQ(lock->m_TouchNumber.m_TouchCount, 4);

    // The rings play on from the start.
    Turn(3);
    rc.h->StepSeconds(0.5);
    EXPECT_EQ(Shown(), Expected(lock->FirstKey));
    EXPECT_EQ(lock->FirstKey[lock->circleDot3[9]], values[lock->circleDot3[0]]);
}

TEST_F(RingLock, DestroyedMidGlideNothingTouchesTheDots) {
    ASSERT_NE(Open(), nullptr);
    Turn(3);
    Turn(1);
    engine::GameObject::Destroy(lock->GetGameObject());
    rc.h->StepSeconds(1.0);
    SUCCEED();
}

TEST_F(RingLock, TheContentCheckRefusesRingsThatCannotWork) {
    struct Case {
        const char* name;
        void (*spoil)(LockRotateCircle&);
        const char* fault;
    };
    const Case cases[] = {
        {"images running the same way as the dots",
         [](LockRotateCircle& l) {
             std::vector<engine::Ref<engine::RectTransform>> r(l.circleDotRotate2.rbegin(),
                                                               l.circleDotRotate2.rend());
             l.circleDotRotate2 = r;
         },
         "opposite order"},
        {"a shared slot naming another dot", [](LockRotateCircle& l) { l.circleDot1[4] = 13; },
         "ring 1 slot 4 must be ring 3 slot 4"},
        {"a short ring", [](LockRotateCircle& l) { l.circleDot3.pop_back(); }, "ring 3 needs 10"},
        {"a dot that does not exist", [](LockRotateCircle& l) { l.circleDot2[2] = 40; }, "dot 40"},
        {"an answer of the wrong length", [](LockRotateCircle& l) { l.TrueKey.pop_back(); },
         "one value per dot"},
    };
    auto* fine = MakeLock<LockRotateCircle>("LockRotateCircle");
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->ConfigFaults(), std::vector<std::string>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* l = MakeLock<LockRotateCircle>("LockRotateCircle");
        ASSERT_NE(l, nullptr);
        c.spoil(*l);
        const auto faults = l->ConfigFaults();
        bool found = false;
        for (const auto& f : faults) {
            found = found || f.find(c.fault) != std::string::npos;
        }
        EXPECT_TRUE(found) << (faults.empty() ? std::string("no fault") : faults.front());
    }
}

} // namespace
