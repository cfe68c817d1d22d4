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
