#include "engine/platform/Reachability.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

// Test executables must never reach a real server by accident, so "no network" is their default.
TEST(Reachability, TestsStartOfflineAndToggleTheSetting) {
    engine::testing::Harness h;
    EXPECT_FALSE(engine::Reachability::AnyNetwork());
    engine::Reachability::SetForced(true);
    EXPECT_TRUE(engine::Reachability::AnyNetwork());
    engine::Reachability::SetForced(std::nullopt);
    engine::Reachability::SetProbe([] { return true; });
    EXPECT_TRUE(engine::Reachability::AnyNetwork());
    h.Restart(); // a new run starts from the defaults again
    EXPECT_FALSE(engine::Reachability::AnyNetwork());
}

// Waiting code asks every frame; the system is asked at most once a second, and a new probe or a
// change of the forced setting answers at once.
TEST(Reachability, AsksTheProbeAtMostOnceASecond) {
    engine::testing::Harness h;
    int asked = 0;
    bool up = false;
    engine::Reachability::SetProbe([&] {
        ++asked;
        return up;
    });
    EXPECT_FALSE(engine::Reachability::AnyNetwork());
    up = true;
    for (int frame = 0; frame < 50; ++frame) { // under a second at 60 frames a second
        h.StepFrames(1);
        EXPECT_FALSE(engine::Reachability::AnyNetwork());
    }
    EXPECT_EQ(asked, 1);
    h.StepFrames(15);
    EXPECT_TRUE(engine::Reachability::AnyNetwork());
    EXPECT_EQ(asked, 2);
    engine::Reachability::SetForced(false);
    EXPECT_FALSE(engine::Reachability::AnyNetwork());
    engine::Reachability::SetForced(std::nullopt);
    EXPECT_TRUE(engine::Reachability::AnyNetwork());
    engine::Reachability::SetProbe([&] { return false; });
    EXPECT_FALSE(engine::Reachability::AnyNetwork());
    engine::Reachability::Reset();
}
