/*
 * Tests a notification centre that calls observers by notification name and removes them by owner.
 * Both tests work on the one shared instance, so observers left behind would be called by later
 * sends. Each test therefore removes its owners before it ends.
 */
#include "sdk/TindrelNotificationCenter.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tindrel::SDK::NotificationCenter;
using Tindrel::SDK::NotificationName;

TEST(TindrelNotificationCenter, SendsInOrderAndRemovesByOwner) {
    NotificationCenter& nc = NotificationCenter::Instance();
    // Owners are identified by address alone, and the values of these integers play no part.
    int ownerA = 0;
    int ownerB = 0;
    std::vector<std::string> calls;
    auto rec = [&](const void* owner, std::string label) {
        // The label is copied because the action is stored and runs after this helper has
        // returned. The call list is captured by reference, so the observers must be gone before
        // it leaves scope.
        return NotificationCenter::Action(owner, nullptr,
                                          [&calls, label](const std::any&) { calls.push_back(label); });
    };
    nc.addObserver(rec(&ownerA, "a1"), &ownerA, NotificationName::RefreshGlod);
    // Registered by text while its neighbours use the constant. Both forms must reach the same
    // list, or the order checked below would break.
    nc.addObserver(rec(&ownerB, "b"), &ownerB, "RefreshGlod");
    nc.addObserver(rec(&ownerA, "a2"), &ownerA, NotificationName::RefreshGlod);
    nc.DoNotificationCenter("RefreshGlod");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "a2"}));
    nc.RemoveObserver(&ownerA);
    calls.clear();
    nc.DoNotificationCenter(NotificationName::RefreshGlod);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    nc.RemoveObserver(&ownerB);
    EXPECT_EQ(nc.ObserverCount("RefreshGlod"), 0u);
}

TEST(TindrelNotificationCenter, ChangingTheListDuringASendEndsItWithAnError) {
    NotificationCenter& nc = NotificationCenter::Instance();
    engine::LogRecorder log;
    int owner = 0;
    std::vector<std::string> calls;
    nc.addObserver(NotificationCenter::Action(&owner, nullptr,
                                              [&](const std::any&) {
                                                  calls.push_back("adder");
                                                  // Adds to the very list that is being sent. The send
                                                  // stops after the current observer, so neither
                                                  // "second" nor "new" is recorded.
                                                  nc.addObserver(
                                                      NotificationCenter::Action(
                                                          &owner, &owner,
                                                          [&](const std::any&) { calls.push_back("new"); }),
                                                      &owner, NotificationName::RefreshLanguage);
                                              }),
                   &owner, NotificationName::RefreshLanguage);
    nc.addObserver(
        NotificationCenter::Action(&owner, &calls, [&](const std::any&) { calls.push_back("second"); }),
        &owner, NotificationName::RefreshLanguage);
    nc.DoNotificationCenter(NotificationName::RefreshLanguage);
    EXPECT_EQ(calls, std::vector<std::string>{"adder"});
    EXPECT_TRUE(log.Contains("changed during a send"));
    // Needed even after the aborted send: the stored actions refer to locals of this test, and the
    // centre outlives them.
    nc.RemoveObserver(&owner);
}

} // namespace
