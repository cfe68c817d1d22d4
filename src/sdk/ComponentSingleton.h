#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "sdk/SdkNames.h"
#include "sdk/Singleton.h"
#include "sdk/SingletonKit.h"

#include <string>
#include <string_view>
#include <vector>

// Component singletons: one component T in the scene, found or made on first use of T::Instance().
// An active T already in the scene is adopted. Otherwise the component goes on the object at the path
// the class names with a ComponentSingletonAttribute, or on "[ComponentSingelton]/<T's name>"; the roots
// the kit makes survive scene changes. The SDK's copy (namespace Z_SDK) behaves the same.
//
//   class TimeManager : public Z_SDK::ComponentSingleton<TimeManager> {
//   public:
//       static constexpr ComponentSingletonAttribute kComponentSingletonAttribute{"Z_SDK/TimeManager", true};
//   };

// Where the carrier object of a component singleton sits. A class "carries" it as the static member
// kComponentSingletonAttribute (inherited ones count).
class ComponentSingletonAttribute {
public:
    constexpr explicit ComponentSingletonAttribute(std::string_view path) : mPathInHierarchy(path) {}
    constexpr ComponentSingletonAttribute(std::string_view path, bool dontDestroy)
        : mPathInHierarchy(path), mDontDestroy(dontDestroy) {}

    [[nodiscard]] constexpr std::string_view PathInHierarchy() const { return mPathInHierarchy; }
    [[nodiscard]] constexpr bool DontDestroy() const { return mDontDestroy; }

private:
    std::string_view mPathInHierarchy;
    bool mDontDestroy = true;
};

namespace singleton_kit {

template <typename Tag>
class ComponentCreatorOf {
public:
    // Off by default. On: nothing is marked to survive scene changes and Dispose destroys at once.
    [[nodiscard]] static bool IsUnitTestMode() { return s_unitTestMode; }
    static void SetIsUnitTestMode(bool on) { s_unitTestMode = on; }

    template <typename T>
    static T* CreateComponentSingleton();
    template <typename T>
    static T* CreateComponentOnObject(std::string_view path, bool dontDestroy);

    static engine::GameObject* FindObjectByPath(std::string_view path, bool build, bool dontDestroy) {
        return singleton_kit::FindObjectByPath(path, build, dontDestroy, s_unitTestMode);
    }
    static engine::GameObject* FindObjectByPath(engine::GameObject* root,
                                                const std::vector<std::string>& subPath, int index,
                                                bool build, bool dontDestroy) {
        return singleton_kit::FindObjectByPath(root, subPath, index, build, dontDestroy, s_unitTestMode);
    }

private:
    static inline bool s_unitTestMode = false;
};

template <typename T, typename Interface, typename Creator>
class ComponentSingletonOf : public engine::Component, public Interface {
public:
    // Main thread only. Null when no scene is running.
    static T* Instance() {
        if (!mInstance) {
            mInstance = Creator::template CreateComponentSingleton<T>();
        }
        return mInstance.Get();
    }

    void OnSingletonInit() override {}

    // In unit-test mode: destroys the object and its ancestors at once. Otherwise the object goes at the
    // end of the frame and OnComponentDestroyed forgets the instance.
    virtual void Dispose() {
        if (Creator::IsUnitTestMode()) {
            std::vector<engine::Ref<engine::GameObject>> chain;
            for (engine::GameObject* g = GetGameObject(); g; g = g->Parent()) {
                chain.emplace_back(g);
            }
            mInstance.Reset();
            for (auto& r : chain) { // `this` may be gone after the first step
                if (engine::GameObject* g = r.Get()) {
                    engine::GameObject::DestroyImmediate(g);
                }
            }
            return;
        }
        engine::GameObject::Destroy(GetGameObject());
    }

    // Run by the engine when the component is destroyed.
    virtual void OnComponentDestroyed() {
        if (mInstance.Identity() == static_cast<const void*>(static_cast<T*>(this))) {
            mInstance.Reset();
        }
    }

protected:
    void OnDestroy() override { OnComponentDestroyed(); }

private:
    static inline engine::Ref<T> mInstance;
};

template <typename T, typename Creator>
class ComponentPropertyOf {
public:
    static T* Instance() {
        if (!mInstance) {
            mInstance = Creator::template CreateComponentSingleton<T>();
        }
        return mInstance.Get();
    }
    static void Dispose() {
        if (T* t = mInstance.Get()) {
            if (Creator::IsUnitTestMode()) {
                engine::GameObject::DestroyImmediate(t->GetGameObject());
            } else {
                engine::GameObject::Destroy(t->GetGameObject());
            }
        }
        mInstance.Reset();
    }

private:
    static inline engine::Ref<T> mInstance;
};

template <typename Tag>
template <typename T>
T* ComponentCreatorOf<Tag>::CreateComponentSingleton() {
    if (!s_unitTestMode && !engine::Application::IsPlaying()) {
        return nullptr;
    }
    if (!engine::Scene::HasCurrent()) {
        engine::Log::Warning("component singleton " + FullName(typeid(T)) +
                             " asked for with no scene running");
        return nullptr;
    }
    T* component = engine::GameObject::FindObjectOfType<T>();
    if (!component) {
        if constexpr (requires { T::kComponentSingletonAttribute; }) {
            const ComponentSingletonAttribute& a = T::kComponentSingletonAttribute;
            component = CreateComponentOnObject<T>(a.PathInHierarchy(), a.DontDestroy());
        } else {
            component = CreateComponentOnObject<T>(
                std::string(SdkNames::kComponentSingletonRoot) + "/" + SimpleName(typeid(T)), true);
        }
    }
    component->OnSingletonInit();
    return component;
}

template <typename Tag>
template <typename T>
T* ComponentCreatorOf<Tag>::CreateComponentOnObject(std::string_view path, bool dontDestroy) {
    engine::GameObject* obj = FindObjectByPath(path, true, dontDestroy);
    if (!obj) {
        obj = engine::GameObject::Create(std::string(SdkNames::kSingletonOfPrefix) + SimpleName(typeid(T)));
        if (dontDestroy && !s_unitTestMode) {
            obj->SetPersistent(true);
        }
    }
    return obj->AddComponent<T>();
}

struct GameKit;
struct SdkKit;

} // namespace singleton_kit

using ComponentSingletonCreator = singleton_kit::ComponentCreatorOf<singleton_kit::GameKit>;
template <typename T>
using ComponentSingleton = singleton_kit::ComponentSingletonOf<T, ISingleton, ComponentSingletonCreator>;
template <typename T>
using ComponentSingletonProperty = singleton_kit::ComponentPropertyOf<T, ComponentSingletonCreator>;

namespace Z_SDK {
using ComponentSingletonAttribute = ::ComponentSingletonAttribute;
using ComponentSingletonCreator = singleton_kit::ComponentCreatorOf<singleton_kit::SdkKit>;
template <typename T>
using ComponentSingleton = singleton_kit::ComponentSingletonOf<T, ISingleton, ComponentSingletonCreator>;
template <typename T>
using ComponentSingletonProperty = singleton_kit::ComponentPropertyOf<T, ComponentSingletonCreator>;
} // namespace Z_SDK
