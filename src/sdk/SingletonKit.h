#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {
class GameObject;
}

// What the game's singleton kit and the SDK's copy of it share.
namespace singleton_kit {

// "Z_SDK::TimeManager" for the full name, "TimeManager" for the simple one.
[[nodiscard]] std::string FullName(const std::type_info& type);
[[nodiscard]] std::string SimpleName(const std::type_info& type);

// Splits the path at '/' and walks it from the scene (an active object of the first name anywhere),
// then child by child. With `build`, missing objects are made; a root the walk makes is marked to
// survive scene changes when dontDestroy is set and unit-test mode is off. Empty path: null.
engine::GameObject* FindObjectByPath(std::string_view path, bool build, bool dontDestroy, bool unitTestMode);
engine::GameObject* FindObjectByPath(engine::GameObject* root, const std::vector<std::string>& subPath,
                                     int index, bool build, bool dontDestroy, bool unitTestMode);

// The one instance of a plain singleton T, made under its own lock. A disposed instance is only
// forgotten: it stays alive (and valid for anyone still holding it) until the process ends.
template <typename T>
struct Holder {
    static inline std::unique_ptr<T> mInstance;
    static inline std::recursive_mutex mLock;
    static inline std::vector<std::unique_ptr<T>> mRetired;

    template <typename Creator>
    static T* Instance() {
        std::lock_guard lock(mLock);
        if (!mInstance) {
            mInstance = Creator::template CreateSingleton<T>();
        }
        return mInstance.get();
    }
    static void Dispose() {
        std::lock_guard lock(mLock);
        if (mInstance) {
            mRetired.push_back(std::move(mInstance));
        }
    }
};

// Base of a plain singleton class T.
template <typename T, typename Interface, typename Creator>
class SingletonOf : public Interface {
public:
    // Thread-safe; made on first use.
    static T* Instance() { return Holder<T>::template Instance<Creator>(); }
    // Forgets the instance; the next Instance makes a new one.
    virtual void Dispose() { Holder<T>::Dispose(); }
    void OnSingletonInit() override {}

protected:
    SingletonOf() = default;
};

// The same instance rules for a class T that cannot take the base (T implements the interface).
template <typename T, typename Creator>
class PropertyOf {
public:
    static T* Instance() { return Holder<T>::template Instance<Creator>(); }
    static void Dispose() { Holder<T>::Dispose(); }
};

} // namespace singleton_kit
