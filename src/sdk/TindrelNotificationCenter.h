#pragma once
#include "engine/core/Delegate.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The SDK's older notice hub, kept beside EventCenter for code that still names it.
namespace Tindrel::SDK {

enum class NotificationName {
    RefreshGlod = 0,
    RefreshLanguage = 1,
};

[[nodiscard]] std::string_view NotificationNameKey(NotificationName name);

struct NotCenterStruct {
    const void* regTaget = nullptr;
    engine::Delegate<const std::any&> action;
};

// Main thread only. A listener must not add or remove listeners of the name being sent: such a send
// ends with a logged error after that listener.
class NotificationCenter {
public:
    using Action = engine::Delegate<const std::any&>;

    static NotificationCenter& Instance();

    void addObserver(Action action, const void* regTaget, NotificationName name);
    void addObserver(Action action, const void* regTaget, std::string_view name);
    // Removes this owner's entries from every list.
    void RemoveObserver(const void* regTaget);
    // Calls every listener of the name in order; no owner test and no clean-up.
    void DoNotificationCenter(NotificationName name, const std::any& args = {});
    void DoNotificationCenter(std::string_view name, const std::any& args = {});

    [[nodiscard]] size_t ObserverCount(std::string_view name) const;

private:
    NotificationCenter() = default;
    struct Entry {
        std::vector<NotCenterStruct> list;
        std::uint64_t version = 0; // bumped on every change, so a send sees when a listener changed it
    };
    std::map<std::string, Entry, std::less<>> notifyDic;
};

} // namespace Tindrel::SDK
