#pragma once
#include "engine/core/CallbackList.h"

#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// A configurable moment of a component (an operation completes, a puzzle opens, a drag ends): the calls
// scene data bound to it, each a public method of a component on a target object, with no argument or
// one constant argument. Code never adds bindings. Invoking runs them in binding order; a missing target
// or method is logged and the others still run.
//
//     "m_CompleteCall": {"m_CallBackEvent": [
//         {"target": "Pop/Door", "component": "GameBase", "method": "ShowTop", "arg": "535"}]}
class EventTrigger {
public:
    using CallBackEvent = engine::CallbackList<>;

    static void Reflect(engine::TypeBuilder<EventTrigger>& t);

    CallBackEvent m_CallBackEvent;

    void Invoke() { m_CallBackEvent.Invoke(); }
    [[nodiscard]] bool Empty() const { return m_CallBackEvent.Empty(); }

    // How every owner runs its trigger: nothing when there is none.
    static void Invoke(EventTrigger* trigger) {
        if (trigger) {
            trigger->Invoke();
        }
    }
};
