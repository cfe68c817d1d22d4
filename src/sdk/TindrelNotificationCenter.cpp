/*
 * Delivers notices to listeners stored in one ordered list per name. The enum overloads translate
 * to a text key and forward, so an enum value and its matching string reach the same list. Adding
 * and removing raise the list's version, which a running send compares after each listener to
 * detect changes.
 */
#include "sdk/TindrelNotificationCenter.h"

#include "engine/core/Log.h"

#include <exception>

namespace Tindrel::SDK {

std::string_view NotificationNameKey(NotificationName name) {
    switch (name) {
    case NotificationName::RefreshGlod:
        return "RefreshGlod";
    case NotificationName::RefreshLanguage:
        return "RefreshLanguage";
    }
    return "";
}

NotificationCenter& NotificationCenter::Instance() {
    // Allocated and never deleted, so it can still be used while other static objects are being
    // destroyed at exit.
    static NotificationCenter* instance = new NotificationCenter(); // lives for the process
    return *instance;
}

void NotificationCenter::addObserver(Action action, const void* regTaget, NotificationName name) {
    addObserver(std::move(action), regTaget, NotificationNameKey(name));
}

void NotificationCenter::addObserver(Action action, const void* regTaget, std::string_view name) {
    auto it = notifyDic.find(name);
    if (it == notifyDic.end()) {
        it = notifyDic.emplace(std::string(name), Entry{}).first;
    }
    it->second.list.push_back(NotCenterStruct{regTaget, std::move(action)});
    ++it->second.version;
}

void NotificationCenter::RemoveObserver(const void* regTaget) {
    for (auto& [name, entry] : notifyDic) {
        // Goes backwards so that erasing an element does not shift those still to be checked.
        // Emptied entries stay in the map.
        for (size_t i = entry.list.size(); i-- > 0;) {
            if (entry.list[i].regTaget == regTaget) {
                entry.list.erase(entry.list.begin() + static_cast<long>(i));
                ++entry.version;
            }
        }
    }
}

void NotificationCenter::DoNotificationCenter(NotificationName name, const std::any& args) {
    DoNotificationCenter(NotificationNameKey(name), args);
}

void NotificationCenter::DoNotificationCenter(std::string_view name, const std::any& args) {
    auto it = notifyDic.find(name);
    if (it == notifyDic.end()) {
        return;
    }
    // This reference survives listeners that add names, because std::map does not move its
    // elements.
    Entry& entry = it->second;
    const std::uint64_t version = entry.version;
    for (size_t i = 0; i < entry.list.size(); ++i) {
        // A copy, because a listener that registers another could reallocate the list and destroy
        // the stored delegate while it runs.
        Action action = entry.list[i].action;
        try {
            action(args);
        } catch (const std::exception& e) {
            engine::Log::Error("Tindrel::SDK::NotificationCenter: a listener of \"" + std::string(name) +
                               "\" failed: " + e.what());
            return;
        }
        // With three listeners added, the version is 3; if the second adds a fourth, it becomes 4
        // and the third is not called.
        if (entry.version != version) {
            engine::Log::Error("Tindrel::SDK::NotificationCenter: the listeners of \"" + std::string(name) +
                               "\" changed during a send; the send ends here");
            return;
        }
    }
}

size_t NotificationCenter::ObserverCount(std::string_view name) const {
    auto it = notifyDic.find(name);
    return it == notifyDic.end() ? 0 : it->second.list.size();
}

} // namespace Tindrel::SDK
