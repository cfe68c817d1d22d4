/*
 * Keeps one listener list per notice and calls that list when the notice is raised. Adding,
 * raising and counting turn the enum value into text first, and that text is the map key they
 * share. Each action is wrapped on its way in, so an exception ends in the log rather than in the
 * code that raised the notice. Removal goes by owner and visits every list, as an owner may listen
 * under several names.
 */
#include "ui/NotificationCenter.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "ui/UiBaseNames.h"

#include <exception>

namespace {

// Listeners are other areas' code: one that throws must not keep the rest from hearing the notice.
std::function<void(const std::any&)> Guarded(std::string name, std::function<void(const std::any&)> action) {
    // The wrapper owns its copy of the name because it outlives the add call. An empty action is
    // accepted and does nothing when called.
    return [name = std::move(name), action = std::move(action)](const std::any& args) {
        if (!action) {
            return;
        }
        try {
            action(args);
        } catch (const std::exception& e) {
            engine::Log::Error("NotificationCenter: a listener of " + name + " failed: " + e.what());
        } catch (...) {
            engine::Log::Error("NotificationCenter: a listener of " + name + " failed");
        }
    };
}

} // namespace

std::string NotificationNameText(NotificationName name) {
    switch (name) {
    case NotificationName::RefreshGlod:
        return std::string(UiBaseNames::kRefreshGlod);
    case NotificationName::RefreshLanguage:
        return std::string(UiBaseNames::kRefreshLanguage);
    case NotificationName::Combi:
        return std::string(UiBaseNames::kCombi);
    case NotificationName::ShowCrusor:
        return std::string(UiBaseNames::kShowCrusor);
    case NotificationName::ShowImage:
        return std::string(UiBaseNames::kShowImage);
    }
    // Reached only by values without a case: 7 gives "7" and so gets a list of its own.
    return std::to_string(static_cast<int>(name));
}

void NotificationCenter::add(std::function<void(const std::any&)> action, const void* regTaget,
                             NotificationName enumName) {
    std::string key = NotificationNameText(enumName);
    notifyDic[key].Add(NotCenterStruct(regTaget, nullptr, Guarded(key, std::move(action))));
}

void NotificationCenter::add(std::function<void(const std::any&)> action, const engine::Object* regTaget,
                             NotificationName enumName) {
    if (!regTaget) {
        // The cast selects the other overload; a bare nullptr would fit both.
        add(std::move(action), static_cast<const void*>(nullptr), enumName);
        return;
    }
    std::string key = NotificationNameText(enumName);
    notifyDic[key].Add(NotCenterStruct::Owned(regTaget, nullptr, Guarded(key, std::move(action))));
}

void NotificationCenter::Remove(const void* regTaget) {
    for (auto& [name, list] : notifyDic) {
        list.RemoveOwner(regTaget);
    }
}

void NotificationCenter::Remove(const engine::Object* regTaget) {
    // Without the cast this would call itself without end.
    Remove(static_cast<const void*>(regTaget));
}

void NotificationCenter::Do(NotificationName enumName, const std::any& args) {
    // Uses find rather than [], so raising a notice nobody registered for adds no list.
    auto it = notifyDic.find(NotificationNameText(enumName));
    if (it == notifyDic.end()) {
        return;
    }
    it->second.Invoke(args);
}

size_t NotificationCenter::ListenerCount(NotificationName enumName) const {
    auto it = notifyDic.find(NotificationNameText(enumName));
    return it == notifyDic.end() ? 0 : it->second.Count();
}
