/*
 * Checks the notification hub: listeners are added under a name together with an owner, Do runs
 * those of one name with an optional payload, and Remove drops those of one owner. The hub is a
 * single shared instance, so the fixture removes its owners after each test. Record turns each
 * call into a string, and the order of the collected strings is what most tests compare. Two tests
 * cover failure: an owner destroyed without being removed, and a listener that throws.
 */
#include "ui/NotificationCenter.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class Listener : public engine::Component {
public:
    int heard = 0;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // The recorded listeners capture the fixture, which is destroyed after each test, while the
    // hub lives on. One left behind would write into a dead object at the next Do.
    void TearDown() override {
        for (const void* owner : owners) {
            hub->Remove(owner);
        }
    }
    // The payload is read as an int, and any other type would make any_cast throw. A call with 7
    // is recorded as "a:7", a call without payload as "a".
    std::function<void(const std::any&)> Record(std::string who) {
        return [this, who](const std::any& a) {
            heard.push_back(who + (a.has_value() ? ":" + std::to_string(std::any_cast<int>(a)) : ""));
        };
    }
    NotificationCenter* hub = NotificationCenter::Instance();
    // Only the addresses matter, as owner keys. stranger never adds a listener, so TearDown need
    // not know it.
    int ownerA = 0, ownerB = 0, stranger = 0;
    std::vector<const void*> owners{&ownerA, &ownerB};
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, KeysAreTheNamesText) {
    EXPECT_EQ(NotificationNameText(NotificationName::RefreshGlod), "RefreshGlod");
    EXPECT_EQ(NotificationNameText(NotificationName::RefreshLanguage), "RefreshLanguage");
    EXPECT_EQ(NotificationNameText(NotificationName::Combi), "Combi");
    EXPECT_EQ(NotificationNameText(NotificationName::ShowCrusor), "ShowCrusor");
    EXPECT_EQ(NotificationNameText(NotificationName::ShowImage), "ShowImage");
    EXPECT_EQ(static_cast<int>(NotificationName::ShowImage), 4);
    // A value without a name falls back to its digits.
    EXPECT_EQ(NotificationNameText(static_cast<NotificationName>(9)), "9");
}

TEST_F(NotificationCenterTest, ListenersHearTheirNameInAddOrderDuplicatesTwice) {
    hub->Do(NotificationName::ShowImage, 1); // nobody listens: nothing happens
    hub->add(Record("a"), &ownerA, NotificationName::Combi);
    hub->add(Record("b"), &ownerB, NotificationName::Combi);
    hub->add(Record("a"), &ownerA, NotificationName::Combi);
    hub->add(Record("a-gold"), &ownerA, NotificationName::RefreshGlod);
    hub->Do(NotificationName::Combi, 7);
    hub->Do(NotificationName::Combi);
    // The same listener added twice is kept twice and holds both places in the order. The one for
    // RefreshGlod stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:7", "b:7", "a:7", "a", "b", "a"}));
}

TEST_F(NotificationCenterTest, RemoveTakesEveryListenerOfThatOwnerOnly) {
    hub->add(Record("a"), &ownerA, NotificationName::Combi);
    hub->add(Record("a-gold"), &ownerA, NotificationName::RefreshGlod);
    hub->add(Record("b"), &ownerB, NotificationName::Combi);
    hub->Remove(&stranger);
    EXPECT_EQ(hub->ListenerCount(NotificationName::Combi), 2u);
    hub->Remove(&ownerA);
    hub->Do(NotificationName::Combi, 1);
    hub->Do(NotificationName::RefreshGlod, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:1"}));
    EXPECT_EQ(hub->ListenerCount(NotificationName::RefreshGlod), 0u);
}

TEST_F(NotificationCenterTest, ADestroyedOwnersListenersAreDroppedUnrun) {
    engine::testing::Harness h;
    GameObject* window = GameObject::Create("Window_Bag");
    Listener* listener = window->AddComponent<Listener>();
    // The component itself is passed as the owner, which lets the hub notice its destruction
    // without a Remove.
    hub->add([listener](const std::any&) { ++listener->heard; }, listener, NotificationName::Combi);
    hub->Do(NotificationName::Combi);
    EXPECT_EQ(listener->heard, 1);
    GameObject::DestroyImmediate(window); // running the listener now would touch freed memory
    hub->Do(NotificationName::Combi);
    // The entry is gone after the Do that met the dead owner.
    EXPECT_EQ(hub->ListenerCount(NotificationName::Combi), 0u);
}

TEST_F(NotificationCenterTest, AThrowingListenerIsLoggedAndTheNextStillHears) {
    engine::testing::Harness h;
    // Added first, so an exception that escaped would keep the second listener from being reached.
    hub->add([](const std::any&) { throw std::runtime_error("listener broke"); }, &ownerA,
             NotificationName::RefreshLanguage);
    hub->add(Record("b"), &ownerB, NotificationName::RefreshLanguage);
    hub->Do(NotificationName::RefreshLanguage, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:3"}));
    EXPECT_TRUE(h.Log().Contains("listener broke"));
}

} // namespace
