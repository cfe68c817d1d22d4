#pragma once
#include "engine/core/Delegate.h"
#include "sdk/Singleton.h"

#include <any>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Object;
}

enum class NotificationName {
    RefreshGlod = 0,
    RefreshLanguage = 1,
    Combi = 2,
    ShowCrusor = 3,
    ShowImage = 4,
};

// The name's text ("Combi"), which keys the listener lists; an undeclared value gives its decimal text.
[[nodiscard]] std::string NotificationNameText(NotificationName name);

// One listener: its owner (only used to remove it) and its action. The identity is the owner.
using NotCenterStruct = engine::Delegate<const std::any&>;

// The game's in-process message hub: listeners register an action under a name, and raising the name
// calls each of them with one argument, in the order they were added (the same pair added twice runs
// twice). A listener added during a raise runs from the next raise; one removed during it still runs
// that once. An owner that is an engine object is also watched: once it is destroyed its listeners are
// dropped unrun. Main thread only.
class NotificationCenter : public Singleton<NotificationCenter> {
public:
    void add(std::function<void(const std::any&)> action, const void* regTaget, NotificationName enumName);
    void add(std::function<void(const std::any&)> action, const engine::Object* regTaget,
             NotificationName enumName);
    // Removes every listener of that owner (by identity) from every list; emptied lists stay.
    void Remove(const void* regTaget);
    void Remove(const engine::Object* regTaget);
    void Do(NotificationName enumName, const std::any& args = {});

    [[nodiscard]] size_t ListenerCount(NotificationName enumName) const;

private:
    friend class SingletonCreator;
    NotificationCenter() = default;

    std::map<std::string, engine::Event<const std::any&>> notifyDic;
};
