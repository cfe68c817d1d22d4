/*
 * Checks how EventCenter keeps listeners under a name, calls them in the order they were added and
 * forgets them by owner. An event carries a std::any, and the recording listeners append to a
 * local list that is then compared. The bus is reached through static calls and its lists outlast
 * a test, so every test removes its owners before it ends. Names are distinct per test or row,
 * except for the built-in ones that also have an enum value.
 */
#include "sdk/EventCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Owners are plain objects; their addresses are the identity.
struct Owner {
    std::string tag;
};

// One rule of sending: act registers listeners and sends, then the calls made and the listeners
// left are compared.
struct BusCase {
    const char* what;
    // Registers listeners on `name` and sends; every listener appends to `calls`.
    std::function<void(const std::string& name, std::vector<std::string>& calls)> act;
    std::vector<std::string> expectedCalls;
    // Counted after the send and before the cleanup, so it shows whether the send itself dropped
    // an entry.
    size_t expectedListenersAfter;
};

// Namespace-scope objects keep a fixed address for the whole run, and the lambdas in the table can
// use them without a capture.
Owner g_a{"a"};
Owner g_b{"b"};

// Builds a listener that logs its label, plus ":" and the text when the argument holds a string.
// The pointer form of any_cast yields null for another type or an empty argument instead of
// throwing. The list is held by reference, so the listener has to be removed before the list goes
// out of scope.
EventCenter::Listener Record(std::vector<std::string>& calls, std::string label) {
    return [&calls, label](const std::any& arg) {
        const std::string* s = std::any_cast<std::string>(&arg);
        calls.push_back(label + (s ? ":" + *s : std::string()));
    };
}

// Each row runs under its own name and is cleaned up before the next. Two rows throw inside a
// listener; SendEvent must contain that, since an exception leaving it would fail the test.
TEST(EventCenter, SendRules) {
    const BusCase cases[] = {
        {"a name nobody registered does nothing",
         [](const std::string& name, std::vector<std::string>&) { EventCenter::SendEvent(name, {}); },
         {},
         0},
        {"an owner-less listener is not called and is dropped by the send",
         [](const std::string& name, std::vector<std::string>& calls) {
             // Registered first, so the send meets the owner-less entry before the valid one and
             // must still get to "a".
             EventCenter::AddEvent(nullptr, name, Record(calls, "orphan"));
             EventCenter::AddEvent(&g_a, name, Record(calls, "a"));
             EventCenter::SendEvent(name, std::string("x"));
         },
         {"a:x"},
         1},
        {"the same owner and action added twice run twice",
         [](const std::string& name, std::vector<std::string>& calls) {
             // One action is registered twice under the same owner. Both entries are kept and both
             // run, so the list does not filter duplicates.
             auto d = EventAction(&g_a, &g_b, Record(calls, "twice"));
             EventCenter::AddEvent(&g_a, name, d);
             EventCenter::AddEvent(&g_a, name, d);
             EventCenter::SendEvent(name, {});
         },
         {"twice", "twice"},
         2},
        {"SetEvent leaves only its own listener",
         [](const std::string& name, std::vector<std::string>& calls) {
             EventCenter::AddEvent(&g_a, name, Record(calls, "first"));
             EventCenter::AddEvent(&g_b, name, Record(calls, "second"));
             // Replaces the entries of both owners, not just those of g_b.
             EventCenter::SetEvent(&g_b, name, Record(calls, "set"));
             EventCenter::SendEvent(name, {});
         },
         {"set"},
         1},
        {"a listener added during a send runs in that send",
         [](const std::string& name, std::vector<std::string>& calls) {
             EventCenter::AddEvent(&g_a, name, [&calls, name](const std::any&) {
                 calls.push_back("adder");
                 // Adds the second listener on the first call only, so further calls of this
                 // listener could not make the list grow again. The name is captured by value for
                 // use inside the callback.
                 if (calls.size() == 1) {
                     EventCenter::AddEvent(&g_b, name, Record(calls, "added"));
                 }
             });
             EventCenter::SendEvent(name, {});
         },
         {"adder", "added"},
         2},
        {"a throwing listener ends the send and skips the drop step",
         [](const std::string& name, std::vector<std::string>& calls) {
             EventCenter::AddEvent(nullptr, name, Record(calls, "orphan"));
             EventCenter::AddEvent(&g_a, name, [&calls](const std::any&) {
                 calls.push_back("thrower");
                 // The send ends here, so "after" is not called. The clean-up of owner-less
                 // entries is skipped as well, which leaves orphan, thrower and after: three
                 // listeners.
                 throw std::runtime_error("listener broke");
             });
             EventCenter::AddEvent(&g_b, name, Record(calls, "after"));
             EventCenter::SendEvent(name, {});
         },
         {"thrower"},
         3},
        {"a listener that reads the argument as the wrong kind fails alone",
         [](const std::string& name, std::vector<std::string>& calls) {
             EventCenter::AddEvent(&g_a, name, [&calls](const std::any& arg) {
                 // The value form of any_cast throws on the int before push_back runs, so nothing
                 // is recorded. The listener itself stays registered.
                 calls.push_back(std::any_cast<std::string>(arg)); // an int was sent: bad_any_cast
             });
             EventCenter::SendEvent(name, 5);
         },
         {},
         1},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogRecorder log;
        // A name keeps its list even when that is empty, so a shared name would spoil the HasList
        // check. The row number makes each name new.
        const std::string name = "EventCenterTest.SendRules." + std::to_string(row++);
        std::vector<std::string> calls;
        c.act(name, calls);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(EventCenter::ListenerCount(name), c.expectedListenersAfter);
        // Holds for the row that sends to an unregistered name. The last row also records no calls
        // but keeps one listener, so it is left out.
        if (c.expectedListenersAfter == 0 && c.expectedCalls.empty()) {
            EXPECT_FALSE(EventCenter::HasList(name)) << "sending must not make a list";
        }
        // Must come before calls goes out of scope, because the listeners refer to it. The null
        // owner is removed too, since the throwing row leaves its orphan in the list.
        EventCenter::RemoveEvent(&g_a);
        EventCenter::RemoveEvent(&g_b);
        EventCenter::RemoveEvent(nullptr);
    }
}

// The exception must not escape SendEvent; it becomes one log line holding the event name and the
// exception's text.
TEST(EventCenter, ThrowingListenerIsLoggedWithTheName) {
    engine::LogRecorder log;
    EventCenter::AddEvent(&g_a, "EventCenterTest.Throw",
                          [](const std::any&) { throw std::runtime_error("boom"); });
    EventCenter::SendEvent("EventCenterTest.Throw", {});
    EXPECT_EQ(log.Count("\"EventCenterTest.Throw\" failed: boom"), 1);
    EventCenter::RemoveEvent(&g_a);
}

// An enum value and its text form must lead to one shared list. For every value, one listener is
// added through each form and one event is sent through each form, so all four combinations are
// seen.
TEST(EventCenter, EnumValueAndItsNameReachTheSameListeners) {
    const struct {
        EventCenterName value;
        const char* key;
    } names[] = {
        {EventCenterName::PlayVideoName, "PlayVideoName"},
        {EventCenterName::PlayInterstitialName, "PlayInterstitialName"},
        {EventCenterName::RewardComplete, "RewardComplete"},
        {EventCenterName::RewardClose, "RewardClose"},
        {EventCenterName::InterstitialClose, "InterstitialClose"},
        {EventCenterName::AdClose, "AdClose"},
        {EventCenterName::PlayAd, "PlayAd"},
        {EventCenterName::UserInfo, "UserInfo"},
        {EventCenterName::LoginOut, "LoginOut"},
        {EventCenterName::SwitchAccount, "SwitchAccount"},
    };
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i].key);
        // Pins the numeric values: the table is in enum order starting at 0, so inserting or
        // moving an entry fails here.
        EXPECT_EQ(static_cast<int>(names[i].value), static_cast<int>(i));
        std::vector<std::string> calls;
        EventCenter::AddEvent(&g_a, names[i].value, Record(calls, "enum"));
        EventCenter::AddEvent(&g_b, std::string_view(names[i].key), Record(calls, "text"));
        EventCenter::SendEvent(std::string_view(names[i].key), std::string("by-text"));
        EventCenter::SendEvent(names[i].value, std::string("by-enum"));
        // Each send reaches both listeners, in the order they were registered and not according to
        // the form used for sending.
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"enum:by-text", "text:by-text", "enum:by-enum", "text:by-enum"}));
        // The bus outlives this turn of the loop, and its listeners point at a list that does not.
        EventCenter::RemoveEvent(&g_a);
        EventCenter::RemoveEvent(&g_b);
    }
}

// The entries of g_a are mixed with those of others under two names. One call must take out a1, a2
// and a3 and leave b1, c1 and b2 in their old order.
TEST(EventCenter, RemoveEventTakesTheOwnerFromEveryNameAndKeepsTheOthersInOrder) {
    std::vector<std::string> calls;
    Owner c{"c"};
    EventCenter::AddEvent(&g_a, "EventCenterTest.One", Record(calls, "a1"));
    EventCenter::AddEvent(&g_b, "EventCenterTest.One", Record(calls, "b1"));
    EventCenter::AddEvent(&g_a, "EventCenterTest.One", Record(calls, "a2"));
    EventCenter::AddEvent(&c, "EventCenterTest.One", Record(calls, "c1"));
    EventCenter::AddEvent(&g_a, "EventCenterTest.Two", Record(calls, "a3"));
    EventCenter::AddEvent(&g_b, "EventCenterTest.Two", Record(calls, "b2"));
    EventCenter::RemoveEvent(&g_a);
    EventCenter::SendEvent("EventCenterTest.One", {});
    EventCenter::SendEvent("EventCenterTest.Two", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "c1", "b2"}));
    EventCenter::RemoveEvent(&g_b);
    // This owner is a local object. Its entry must go before the address can be reused by
    // something else.
    EventCenter::RemoveEvent(&c);
    EXPECT_EQ(EventCenter::ListenerCount("EventCenterTest.One"), 0u);
    EXPECT_TRUE(EventCenter::HasList("EventCenterTest.One")) << "a name keeps its (empty) list";
}

// A component with a member function as listener, used to see what happens to the binding when the
// component is destroyed.
class BusListener : public engine::Component {
public:
    int calls = 0;
    void OnReward(const std::any&) { ++calls; }
};

// Bind ties the action to the component, yet the bus entry is identified by the owner's address
// alone. After the destroy the entry is still counted, but sending must not run the member
// function.
TEST(EventCenter, MemberListenerOfADestroyedComponentIsSkippedNotCalled) {
    engine::testing::Harness h;
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<BusListener>();
    EventCenter::AddEvent(listener, "EventCenterTest.Member",
                          EventAction::Bind(listener, &BusListener::OnReward));
    EventCenter::SendEvent("EventCenterTest.Member", {});
    EXPECT_EQ(listener->calls, 1);
    // The address is saved before the object is freed. From then on it serves as a key for
    // RemoveEvent and is not dereferenced.
    const void* identity = listener;
    engine::GameObject::DestroyImmediate(&listener->gameObject());
    // The entry stays (its owner is still set) but its action no longer reaches the freed object.
    EventCenter::SendEvent("EventCenterTest.Member", {});
    EXPECT_EQ(EventCenter::ListenerCount("EventCenterTest.Member"), 1u);
    EventCenter::RemoveEvent(identity);
    EXPECT_EQ(EventCenter::ListenerCount("EventCenterTest.Member"), 0u);
}

} // namespace
