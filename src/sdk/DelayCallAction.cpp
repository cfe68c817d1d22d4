/*
 * Keeps at most one routine handle per name for DelayCallService, and registers RemoveCoroutine by
 * name for both DelayCallAction classes.
 */
#include "sdk/DelayCallAction.h"

#include "engine/core/Reflection.h"

void DelayCallAction::Reflect(engine::TypeBuilder<DelayCallAction>& t) {
    // RemoveCoroutine is inherited, so its address has the base class's member pointer type; the
    // cast makes it one of DelayCallAction.
    t.Method("RemoveCoroutine",
             static_cast<void (DelayCallAction::*)(const std::string&)>(&DelayCallAction::RemoveCoroutine));
}

namespace Z_SDK {

void DelayCallAction::Reflect(engine::TypeBuilder<DelayCallAction>& t) {
    t.Method("RemoveCoroutine",
             static_cast<void (DelayCallAction::*)(const std::string&)>(&DelayCallAction::RemoveCoroutine));
}

} // namespace Z_SDK

void DelayCallService::AddCoroutine(const std::string& name, engine::Routine routine,
                                    const engine::Object* guard) {
    // Must come first: assigning over the old handle would lose it with its routine unstopped.
    RemoveCoroutine(name);
    m_Coroutines[name] = guard ? StartRoutine(std::move(routine), *guard) : StartRoutine(std::move(routine));
}

void DelayCallService::RemoveCoroutine(const std::string& name) {
    auto it = m_Coroutines.find(name);
    if (it == m_Coroutines.end()) {
        return;
    }
    StopRoutine(it->second);
    m_Coroutines.erase(it);
}
