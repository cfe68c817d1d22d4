#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/DelayCallAction.h"

#include <string>

namespace engine {
class Object;
template <typename T>
class TypeBuilder;
} // namespace engine

// The game's delayed calls: after some seconds of game time, in the next frame, or as a named routine
// that can be stopped by its name. Everything runs on the manager, which sits on the game manager's
// persistent object, so a delay survives the panel, pop-up or chapter that asked for it.
//
// A delay never touches a destroyed object. Give the requester (`DelayStart(*this, 1, [this] {...})`)
// when the action uses it: the action is then skipped once the requester is gone. An action without a
// requester always runs and must capture only values and Refs.
//
//     CoroutineManager::Instance()->DelayStart(*this, 0.5f, [this] { Close(); });
//     CoroutineManager::Instance()->AddCoroutine("Pulse", Pulse());
class CoroutineManager : public DelayCallService {
public:
    static void Reflect(engine::TypeBuilder<CoroutineManager>& t);

    // The manager, made on first use: on the object "GameManager" when there is one, else on its own
    // persistent object "CoroutineManager". Null (with a warning) when no scene is running.
    static CoroutineManager* Instance();

    using DelayCallService::DelayStart;
    // The action runs once, in the next frame (never within this call).
    void DelayStart(Action action) { DelayNextFrame(std::move(action)); }
    void DelayStart(engine::Delegate<> action) { DelayNextFrame(std::move(action)); }
    // Owned by the requester: skipped once the requester is destroyed.
    void DelayStart(const engine::Object& requester, Action action);
    void DelayStart(const engine::Object& requester, float seconds, Action action);

    // Routines, not started: wait one frame (or the seconds), then invoke the action once. Callers start
    // them on the manager (`StartRoutine`, `AddCoroutine`).
    static engine::Routine Delay(Action action) { return NextFrame(Unowned(std::move(action))); }
    static engine::Routine Delay(float seconds, Action action) {
        return Seconds(seconds, Unowned(std::move(action)));
    }
    // The same, owned by the requester: the action is skipped once the requester is destroyed.
    static engine::Routine Delay(const engine::Object& requester, Action action);
    static engine::Routine Delay(const engine::Object& requester, float seconds, Action action);

private:
    static engine::Delegate<> OwnedBy(const engine::Object& requester, Action action);
    static inline engine::Ref<CoroutineManager> m_Instance;
};
