#pragma once
#include "engine/core/Delegate.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The names of the SDK event bus. A value reaches the same listeners as its name given as text
// (RewardComplete is the key "RewardComplete").
enum class EventCenterName {
    PlayVideoName = 0, // the ad layer is about to ask for a rewarded video; argument: the backend's name
    PlayInterstitialName = 1, // ... an interstitial or full-screen video; argument: the backend's name
    RewardComplete = 2,
    RewardClose = 3,
    InterstitialClose = 4,
    AdClose = 5,
    PlayAd = 6,
    UserInfo = 7,
    LoginOut = 8,
    SwitchAccount = 9,
};

// The key a value stands for: its name.
[[nodiscard]] std::string_view EventCenterNameKey(EventCenterName name);

// The argument travels as std::any; a listener that expects a string reads it with std::any_cast.
using EventAction = engine::Delegate<const std::any&>;

// One listener. Two entries are equal when they have the same owner and the same action identity.
struct EventStruct {
    const void* regTaget = nullptr;
    EventAction action;

    bool operator==(const EventStruct& o) const {
        return regTaget == o.regTaget && action == o.action &&
               static_cast<bool>(action) == static_cast<bool>(o.action);
    }
};

// The SDK's process-wide event bus, main thread only. Listeners register under a name with an owner;
// the owner is how they are removed (RemoveEvent). Nothing removes listeners by itself.
//
//   EventCenter::AddEvent(this, EventCenterName::RewardComplete, EventAction::Bind(this,
//   &AdManager::OnReward)); EventCenter::SendEvent(EventCenterName::RewardComplete, {});
class EventCenter {
public:
    using Listener = std::function<void(const std::any&)>;

    // Appends (owner, action); the same pair added twice is called twice.
    static void AddEvent(const void* regTaget, std::string_view name, EventAction action);
    static void AddEvent(const void* regTaget, EventCenterName name, EventAction action);
    // A plain callable; it can be removed only through its owner.
    static void AddEvent(const void* regTaget, std::string_view name, Listener action);
    static void AddEvent(const void* regTaget, EventCenterName name, Listener action);

    // Makes (owner, action) the name's only listener.
    static void SetEvent(const void* regTaget, std::string_view name, EventAction action);
    static void SetEvent(const void* regTaget, EventCenterName name, EventAction action);
    static void SetEvent(const void* regTaget, std::string_view name, Listener action);
    static void SetEvent(const void* regTaget, EventCenterName name, Listener action);

    // Removes every entry of this owner under every name.
    static void RemoveEvent(const void* regTaget);

    // Calls the name's listeners with args. The list is walked by position against its current length,
    // so a listener added during the send is called in the same send. Entries without an owner or an
    // action are not called and are dropped after the walk. A listener that throws ends the send: the
    // failure is logged, later listeners are not called and the drop step is skipped.
    static void SendEvent(std::string_view name, const std::any& args = {});
    static void SendEvent(EventCenterName name, const std::any& args = {});

    // Whether the name has a list (made at its first registration, kept for the run).
    [[nodiscard]] static bool HasList(std::string_view name);
    [[nodiscard]] static size_t ListenerCount(std::string_view name);

private:
    static EventAction Wrap(const void* regTaget, Listener action);
    static std::map<std::string, std::vector<EventStruct>, std::less<>>& notifyDic();
};
