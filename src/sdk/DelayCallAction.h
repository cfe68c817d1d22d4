#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "sdk/SdkNames.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// Runs code later on the main thread, on a component that lives for the whole run, so a delay outlives
// the object that asked for it. Nothing cancels an unnamed delay: an action that touches an object which
// may be gone must be given as a Delegate owned by that object (it is then skipped once the owner is
// destroyed), or capture only values and Refs. Named routines replace each other. The SDK's two services
// and the game's CoroutineManager all run on this.
class DelayCallService : public engine::Component {
public:
    using Action = std::function<void()>;

    // Stops a running routine of the same name, then starts this one under the name. With a guard (the
    // object the routine works for) it also stops once the guard is destroyed.
    void AddCoroutine(const std::string& name, engine::Routine routine,
                      const engine::Object* guard = nullptr);
    // Stops and forgets the named routine; an unknown name is ignored.
    void RemoveCoroutine(const std::string& name);
    [[nodiscard]] bool HasCoroutine(const std::string& name) const { return m_Coroutines.contains(name); }

    // The action runs once, Time seconds of game time later; 0 or less still means a later frame.
    void DelayStart(float Time, Action action) { StartRoutine(Seconds(Time, Unowned(std::move(action)))); }
    void DelayStart(float Time, engine::Delegate<> action) { StartRoutine(Seconds(Time, std::move(action))); }
    void DelayAction(float Time, Action action) { DelayStart(Time, std::move(action)); }
    void DelayAction(float Time, engine::Delegate<> action) { DelayStart(Time, std::move(action)); }

    // Runs the action in the next frame.
    void DelayNextFrame(Action action) { StartRoutine(NextFrame(Unowned(std::move(action)))); }
    void DelayNextFrame(engine::Delegate<> action) { StartRoutine(NextFrame(std::move(action))); }

protected:
    static engine::Delegate<> Unowned(Action action) {
        return engine::Delegate<>(nullptr, nullptr, std::move(action));
    }
    static engine::Routine Seconds(float seconds, engine::Delegate<> action) {
        co_await engine::WaitSeconds{seconds};
        action();
    }
    static engine::Routine NextFrame(engine::Delegate<> action) {
        co_await engine::NextFrame();
        action();
    }

private:
    std::map<std::string, engine::RoutineHandle> m_Coroutines;
};

// The SDK's services: each on a service object of its own, named by the derived class, that survives
// scene changes.
template <typename Derived>
class DelayCallActionBase : public DelayCallService {
public:
    // The service, made on first use; null (with a warning) when no scene is running.
    static Derived* Instance();

    // A routine, not started, that waits exactly one frame whatever Frame is (not Frame frames). Callers
    // rely on the one-frame wait; use DelayNextFrame in new code.
    engine::Routine Delay(int Frame, Action action) {
        (void)Frame;
        return NextFrame(Unowned(std::move(action)));
    }

protected:
    void Awake() override;

private:
    static inline engine::Ref<Derived> s_instance;
    static inline bool s_making = false;
};

// The game's delayed-call service, on the object "DelayCallAction".
class DelayCallAction : public DelayCallActionBase<DelayCallAction> {
public:
    static constexpr std::string_view kObjectName = SdkNames::kGameDelayCallAction;
    static void Reflect(engine::TypeBuilder<DelayCallAction>& t);

    using DelayCallActionBase::Delay;
    using DelayCallActionBase::DelayStart;
    // Starts Delay(Frame, action): the action runs in the next frame, whatever Frame is.
    void DelayStart(int Frame, Action action) { StartRoutine(Delay(Frame, std::move(action))); }
    void DelayStart(int Frame, engine::Delegate<> action) {
        (void)Frame;
        DelayNextFrame(std::move(action));
    }
    // A routine, not started, that waits Time seconds and then calls the action once.
    engine::Routine Delay(float Time, Action action) { return Seconds(Time, Unowned(std::move(action))); }
};

namespace Z_SDK {

// The SDK layer's own copy of the service, on the object "[DelayCallAction]".
class DelayCallAction : public DelayCallActionBase<DelayCallAction> {
public:
    static constexpr std::string_view kObjectName = SdkNames::kSdkDelayCallAction;
    static void Reflect(engine::TypeBuilder<DelayCallAction>& t);

    // Makes sure the service object exists.
    static void Create() { (void)Instance(); }
    // Its name for the seconds routine: returned, not started (start it with AddCoroutine or DelayStart).
    engine::Routine DelayFloat(float Time, Action action) {
        return Seconds(Time, Unowned(std::move(action)));
    }
};

} // namespace Z_SDK

template <typename Derived>
Derived* DelayCallActionBase<Derived>::Instance() {
    if (!s_instance) {
        if (!engine::Scene::HasCurrent()) {
            engine::Log::Warning(std::string(Derived::kObjectName) +
                                 " could not be made: no scene is running");
            return nullptr;
        }
        s_making = true;
        engine::GameObject* go = engine::GameObject::Create(std::string(Derived::kObjectName));
        s_instance = go->AddComponent<Derived>();
        go->SetPersistent(true);
        s_making = false;
    }
    return s_instance.Get();
}

template <typename Derived>
void DelayCallActionBase<Derived>::Awake() {
    if (!s_making) {
        engine::Log::Warning(std::string(Derived::kObjectName) + " component found in a scene on " +
                             gameObject().Path() +
                             "; remove it from the scene, the service makes its own object");
    }
}
