/*
 * Ties delayed calls to a requester: each overload that takes one wraps the action through OwnedBy
 * and hands the delegate to the inherited delay functions. The DelayStart forms schedule the call
 * themselves, while the Delay forms only return a routine for the caller to start.
 */
#include "ui/CoroutineManager.h"

#include "engine/core/Reflection.h"
#include "shell/GameManagerHost.h"
#include "ui/UiBaseNames.h"

void CoroutineManager::Reflect(engine::TypeBuilder<CoroutineManager>& t) {
    t.Method("RemoveCoroutine",
             static_cast<void (CoroutineManager::*)(const std::string&)>(&CoroutineManager::RemoveCoroutine));
}

CoroutineManager* CoroutineManager::Instance() {
    return FindOrAddOnGameManager(m_Instance, UiBaseNames::kCoroutineManager);
}

engine::Delegate<> CoroutineManager::OwnedBy(const engine::Object& requester, Action action) {
    return engine::Delegate<>::Owned(&requester, nullptr, std::move(action));
}

void CoroutineManager::DelayStart(const engine::Object& requester, Action action) {
    DelayNextFrame(OwnedBy(requester, std::move(action)));
}

void CoroutineManager::DelayStart(const engine::Object& requester, float seconds, Action action) {
    // With the seconds first and a delegate second this reaches the inherited overload, not this
    // one again.
    DelayStart(seconds, OwnedBy(requester, std::move(action)));
}

engine::Routine CoroutineManager::Delay(const engine::Object& requester, Action action) {
    return NextFrame(OwnedBy(requester, std::move(action)));
}

engine::Routine CoroutineManager::Delay(const engine::Object& requester, float seconds, Action action) {
    return Seconds(seconds, OwnedBy(requester, std::move(action)));
}
