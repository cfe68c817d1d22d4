#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"

#include <exception>
#include <vector>

namespace engine {

// Logs a handler that threw, with its object path; the event goes on to the other handlers.
void ReportHandlerFailure(const Component& c, const char* what);

// Sends an event kind to handlers. H is one of the handler interfaces.
class ExecuteEvents {
public:
    // Whether obj has an active, enabled component handling H.
    template <typename H>
    [[nodiscard]] static bool CanHandle(const GameObject& obj);
    // The nearest of obj and its ancestors that handles H, or null.
    template <typename H>
    [[nodiscard]] static GameObject* GetEventHandler(GameObject* obj);
    // Calls every H handler on target; false when it has none.
    template <typename H, typename Fn>
    static bool Execute(GameObject* target, Fn&& call);
    // Executes on the nearest handler from start upwards; returns the object that handled it, or null
    // (also when a handler destroyed it).
    template <typename H, typename Fn>
    static GameObject* ExecuteHierarchy(GameObject* start, Fn&& call);
};

template <typename H>
bool ExecuteEvents::CanHandle(const GameObject& obj) {
    for (const auto& c : obj.Components()) {
        if (!c->IsDestroying() && dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

template <typename H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* obj) {
    for (GameObject* g = obj; g; g = g->Parent()) {
        if (CanHandle<H>(*g)) {
            return g;
        }
    }
    return nullptr;
}

template <typename H, typename Fn>
bool ExecuteEvents::Execute(GameObject* target, Fn&& call) {
    if (!target) {
        return false;
    }
    // Handlers may add, remove or destroy components; work on handles taken first.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components()) {
        if (!c->IsDestroying() && dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) {
            handlers.emplace_back(c.get());
        }
    }
    for (auto& r : handlers) {
        Component* c = r.Get();
        if (c && c->IsActiveAndEnabled()) {
            try {
                call(*dynamic_cast<H*>(c));
            } catch (const std::exception& e) {
                ReportHandlerFailure(*c, e.what());
            }
        }
    }
    return !handlers.empty();
}

template <typename H, typename Fn>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, Fn&& call) {
    Ref<GameObject> target = GetEventHandler<H>(start);
    if (target) {
        Execute<H>(target.Get(), call);
    }
    return target.Get();
}

} // namespace engine
