/*
 * Takes messages from any thread into a queue and later runs the named method on the components of
 * an active object. Send appends under the mutex. Deliver swaps the queue into a batch of its own,
 * so no lock is held while a handler runs and a handler may call Send; what it sends waits for the
 * next Deliver. A message without a receiver is logged and dropped, not queued again.
 */
#include "engine/platform/NativeMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<NativeMessage> g_queue;
std::vector<NativeMessage> g_delivered;
// Per thread, so another thread that asks while a handler runs here gets false.
thread_local bool t_delivering = false;

// Marks the handler call, also when the handler throws.
struct DeliveringScope {
    DeliveringScope() { t_delivering = true; }
    ~DeliveringScope() { t_delivering = false; }
    DeliveringScope(const DeliveringScope&) = delete;
    DeliveringScope& operator=(const DeliveringScope&) = delete;
};
} // namespace

void NativeMessages::Send(std::string object, std::string method, std::string message) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back({std::move(object), std::move(method), std::move(message)});
}

void NativeMessages::Deliver() {
    std::vector<NativeMessage> batch;
    {
        std::lock_guard lock(g_mutex);
        batch.swap(g_queue);
    }
    const TypeRegistry& reg = TypeRegistry::Instance();
    for (auto& m : batch) {
        {
            std::lock_guard lock(g_mutex);
            // Recorded before the lookup, so Delivered also lists messages that found no object or
            // no handler.
            g_delivered.push_back(m);
        }
        GameObject* target = GameObject::FindActive(m.object);
        if (!target) {
            Log::Warning("native message " + m.method + " for '" + m.object + "': no such active object");
            continue;
        }
        bool handled = false;
        // The handlers run from this copy because one of them may change the object's component
        // list. A reference that has become null by its turn is skipped.
        std::vector<Ref<Component>> comps;
        for (const auto& c : target->Components()) {
            comps.emplace_back(c.get());
        }
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || !reg.HasMethod(c, m.method)) {
                continue;
            }
            DeliveringScope scope;
            reg.Invoke(c, m.method, MethodArg(m.message));
            handled = true;
        }
        if (!handled) {
            Log::Warning("native message " + m.method + " for '" + m.object + "': no component handles it");
        }
    }
}

bool NativeMessages::IsDelivering() {
    return t_delivering;
}

size_t NativeMessages::Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

std::vector<NativeMessage> NativeMessages::Delivered() {
    std::lock_guard lock(g_mutex);
    return g_delivered;
}

void NativeMessages::Reset() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
    g_delivered.clear();
}

} // namespace engine
