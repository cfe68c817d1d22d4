/*
 * Delivers named events to registered listeners, synchronously and in the order they were added.
 * One map, shared by the whole program, holds a list per name; the enum overloads turn their value
 * into a name and the plain callables are wrapped, so all forms end in the same lists. Each entry
 * carries the target it was registered for, which RemoveEvent uses to drop a target's listeners
 * under all names. The map has no lock, so calls must not overlap between threads.
 */
#include "sdk/EventCenter.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstdint>
#include <exception>

// Enum and text callers meet in the same list through these strings: a listener added with
// EventCenterName::AdClose also hears SendEvent("AdClose"). Changing a string here cuts off
// callers that use the text form.
std::string_view EventCenterNameKey(EventCenterName name) {
    switch (name) {
    case EventCenterName::PlayVideoName:
        return "PlayVideoName";
    case EventCenterName::PlayInterstitialName:
        return "PlayInterstitialName";
    case EventCenterName::RewardComplete:
        return "RewardComplete";
    case EventCenterName::RewardClose:
        return "RewardClose";
    case EventCenterName::InterstitialClose:
        return "InterstitialClose";
    case EventCenterName::AdClose:
        return "AdClose";
    case EventCenterName::PlayAd:
        return "PlayAd";
    case EventCenterName::UserInfo:
        return "UserInfo";
    case EventCenterName::LoginOut:
        return "LoginOut";
    case EventCenterName::SwitchAccount:
        return "SwitchAccount";
    }
    return "";
}

// Built on first use, so code running during static initialisation finds it ready. The std::less<>
// comparator allows lookups by string_view without building a std::string.
std::map<std::string, std::vector<EventStruct>, std::less<>>& EventCenter::notifyDic() {
    static std::map<std::string, std::vector<EventStruct>, std::less<>> dic;
    return dic;
}

namespace {
// Creates an empty list for an unknown name; the key is copied into a std::string only then.
std::vector<EventStruct>& ListOf(std::map<std::string, std::vector<EventStruct>, std::less<>>& dic,
                                 std::string_view name) {
    auto it = dic.find(name);
    if (it == dic.end()) {
        it = dic.emplace(std::string(name), std::vector<EventStruct>{}).first;
    }
    return it->second;
}
} // namespace

EventAction EventCenter::Wrap(const void* regTaget, Listener action) {
    if (!action) {
        // An empty callable becomes an empty action, which can still be registered; SendEvent
        // skips it and removes it later.
        return {};
    }
    // Each plain callable gets its own key, so it never compares equal to another listener.
    static std::atomic<std::uintptr_t> nextKey{1};
    // The number serves as an identity and is not an address to read from. Counting starts at 1,
    // so the first key is not null.
    const void* key = reinterpret_cast<const void*>(nextKey.fetch_add(1));
    return EventAction(regTaget, key, std::move(action));
}

// Does not look for duplicates: an action added twice runs twice per send.
void EventCenter::AddEvent(const void* regTaget, std::string_view name, EventAction action) {
    ListOf(notifyDic(), name).push_back(EventStruct{regTaget, std::move(action)});
}
void EventCenter::AddEvent(const void* regTaget, EventCenterName name, EventAction action) {
    AddEvent(regTaget, EventCenterNameKey(name), std::move(action));
}
void EventCenter::AddEvent(const void* regTaget, std::string_view name, Listener action) {
    AddEvent(regTaget, name, Wrap(regTaget, std::move(action)));
}
void EventCenter::AddEvent(const void* regTaget, EventCenterName name, Listener action) {
    AddEvent(regTaget, EventCenterNameKey(name), Wrap(regTaget, std::move(action)));
}

void EventCenter::SetEvent(const void* regTaget, std::string_view name, EventAction action) {
    auto& list = ListOf(notifyDic(), name);
    // Drops the listeners of all targets, not just regTaget's. When a listener does this to the
    // event being sent, the new entry lands at index 0, which the running send has already passed.
    list.clear();
    list.push_back(EventStruct{regTaget, std::move(action)});
}
void EventCenter::SetEvent(const void* regTaget, EventCenterName name, EventAction action) {
    SetEvent(regTaget, EventCenterNameKey(name), std::move(action));
}
void EventCenter::SetEvent(const void* regTaget, std::string_view name, Listener action) {
    SetEvent(regTaget, name, Wrap(regTaget, std::move(action)));
}
void EventCenter::SetEvent(const void* regTaget, EventCenterName name, Listener action) {
    SetEvent(regTaget, EventCenterNameKey(name), Wrap(regTaget, std::move(action)));
}

// Lists that become empty keep their name in the map, so HasList still returns true for them.
void EventCenter::RemoveEvent(const void* regTaget) {
    for (auto& [name, list] : notifyDic()) {
        // Backwards, so the positions still to be visited do not move.
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].regTaget == regTaget) {
                list.erase(list.begin() + static_cast<long>(i));
            }
        }
    }
}

void EventCenter::SendEvent(std::string_view name, const std::any& args) {
    auto& dic = notifyDic();
    auto it = dic.find(name);
    if (it == dic.end()) {
        return;
    }
    // The map node stays put while listeners add names, so this reference stays valid.
    std::vector<EventStruct>& list = it->second;
    // Entries to remove are gathered here and erased after the walk, since erasing during it would
    // shift the indices still to come.
    std::vector<EventStruct> broken;
    // Index walking on purpose: the length is read again before every step, so listeners appended by a
    // listener of this send are reached in this send.
    for (size_t i = 0; i < list.size(); ++i) {
        EventStruct entry = list[i]; // a copy: the call may grow or shrink the list
        // An entry without a target is not called, even if its action is set.
        if (entry.regTaget == nullptr || !entry.action) {
            broken.push_back(std::move(entry));
            continue;
        }
        try {
            entry.action(args);
        } catch (const std::exception& e) {
            engine::Log::Error("EventCenter: a listener of \"" + std::string(name) +
                               "\" failed: " + e.what() + "; the rest of this send is skipped");
            // Leaving here also skips the clean-up below, so entries gathered in broken stay
            // listed until a later send gets to the end.
            return;
        } catch (...) {
            engine::Log::Error("EventCenter: a listener of \"" + std::string(name) +
                               "\" failed; the rest of this send is skipped");
            return;
        }
    }
    for (const auto& b : broken) {
        for (auto at = list.begin(); at != list.end(); ++at) {
            // Searches by equality because listeners may have moved or removed entries since the
            // walk; if none matches, nothing is erased. The break limits each gathered entry to
            // one removal and avoids using the iterator that erase has invalidated.
            if (*at == b) {
                list.erase(at);
                break;
            }
        }
    }
}

void EventCenter::SendEvent(EventCenterName name, const std::any& args) {
    SendEvent(EventCenterNameKey(name), args);
}

bool EventCenter::HasList(std::string_view name) {
    return notifyDic().contains(name);
}

// Counts entries as stored, including ones without a target or action that no send has removed
// yet.
size_t EventCenter::ListenerCount(std::string_view name) {
    auto it = notifyDic().find(name);
    return it == notifyDic().end() ? 0 : it->second.size();
}
