#pragma once
#include "engine/core/Log.h"
#include "sdk/SdkNames.h"
#include "sdk/SingletonKit.h"

#include <memory>
#include <string>
#include <type_traits>

// Plain singletons: one instance of a class that is not a scene component, made on first use by the kit
// through the class's own parameterless constructor. The game's kit wants that constructor non-public,
// so nobody else can make a second instance:
//
//   class PopMgr : public Singleton<PopMgr> {
//       friend class SingletonCreator;
//       PopMgr() = default;
//   public:
//       void OnSingletonInit() override; // one-time set-up
//   };
//   PopMgr::Instance()->ClosePop();
//
// The SDK's copy (namespace Z_SDK) takes a public constructor too. A class the kit cannot make gets a
// logged error and a null instance.

// Called once on every new instance, right after it is made.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

class SingletonCreator {
public:
    template <typename T>
    static std::unique_ptr<T> CreateSingleton();
};

template <typename T>
using Singleton = singleton_kit::SingletonOf<T, ISingleton, SingletonCreator>;
template <typename T>
using SingletonProperty = singleton_kit::PropertyOf<T, SingletonCreator>;

template <typename T>
std::unique_ptr<T> SingletonCreator::CreateSingleton() {
    static_assert(std::is_base_of_v<ISingleton, T>, "a singleton implements ISingleton");
    // A public parameterless constructor does not count: the game's kit accepts only a non-public one.
    if constexpr (std::is_default_constructible_v<T> || !requires { ::new T(); }) {
        engine::Log::Error(std::string(SdkNames::kNonPublicConstructorNotFound) +
                           singleton_kit::FullName(typeid(T)));
        return nullptr;
    } else {
        std::unique_ptr<T> made(new T());
        static_cast<ISingleton&>(*made).OnSingletonInit();
        return made;
    }
}

namespace Z_SDK {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

class SingletonCreator {
public:
    template <typename T>
    static std::unique_ptr<T> CreateSingleton();
};

template <typename T>
using Singleton = singleton_kit::SingletonOf<T, ISingleton, SingletonCreator>;
template <typename T>
using SingletonProperty = singleton_kit::PropertyOf<T, SingletonCreator>;

template <typename T>
std::unique_ptr<T> SingletonCreator::CreateSingleton() {
    static_assert(std::is_base_of_v<ISingleton, T>, "a singleton implements Z_SDK::ISingleton");
    // Public or not, any parameterless constructor the kit can reach will do.
    if constexpr (!requires { ::new T(); }) {
        engine::Log::Error(std::string(SdkNames::kMissingConstructor) + singleton_kit::FullName(typeid(T)));
        return nullptr;
    } else {
        std::unique_ptr<T> made(new T());
        static_cast<ISingleton&>(*made).OnSingletonInit();
        return made;
    }
}

} // namespace Z_SDK
