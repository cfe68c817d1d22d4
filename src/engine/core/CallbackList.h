#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace engine {

// One data-bound call: a method by name on a component of a target object, with a constant argument,
// or with the event's own value when `dynamic` is set.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component; // registered type name; empty means the first component that has the method
    std::string method;
    MethodArg arg;
    bool dynamic = false;
};

// Runs one persistent call; logs and returns false when its target, component or method is missing.
bool InvokePersistent(const PersistentCall& call, const MethodArg& eventValue, const std::string& where);
MethodArg ToMethodArg();
MethodArg ToMethodArg(int v);
MethodArg ToMethodArg(float v);
MethodArg ToMethodArg(const std::string& v);
MethodArg ToMethodArg(bool v);
MethodArg ToMethodArg(Vec2 v);
MethodArg ToMethodArg(GameObject* v);

// A callback list as templates carry it (button clicks, trigger lists, animation event lists): data-bound
// calls in binding order, then run-time listeners in add order.
template <typename... Args>
class CallbackList {
public:
    std::vector<PersistentCall> calls;

    void AddListener(Delegate<Args...> d) { m_listeners.Add(std::move(d)); }
    // For a lambda with no identity; it can only go with RemoveAllListeners.
    void AddListener(std::function<void(Args...)> fn) { m_listeners.Add(Delegate<Args...>(nullptr, nullptr, std::move(fn))); }
    bool RemoveListener(const Delegate<Args...>& d) { return m_listeners.Remove(d); }
    // Removes run-time listeners; data bindings stay.
    void RemoveAllListeners() { m_listeners.Clear(); }
    [[nodiscard]] size_t ListenerCount() const { return m_listeners.Count(); }
    [[nodiscard]] bool Empty() const { return calls.empty() && m_listeners.Count() == 0; }

    void Invoke(Args... a) {
        MethodArg value = ToMethodArg(a...);
        auto snapshot = calls;
        for (const auto& c : snapshot) {
            InvokePersistent(c, value, "callback list");
        }
        m_listeners.Invoke(a...);
    }

    CallbackList() = default;
    CallbackList(const CallbackList& o) : calls(o.calls) {} // listeners are run-time only and never copied
    CallbackList& operator=(const CallbackList& o) {
        calls = o.calls;
        return *this;
    }

private:
    Event<Args...> m_listeners;
};

bool ReadPersistentCall(const Json& v, PersistentCall& out, ReadContext& ctx);
Json WritePersistentCall(const PersistentCall& c);

template <typename... Args>
struct Codec<CallbackList<Args...>> {
    static bool Read(const Json& v, CallbackList<Args...>& out, ReadContext& ctx) {
        const Json* list = &v;
        if (v.is_object() && v.contains("calls")) {
            list = &v["calls"];
        }
        if (!list->is_array()) {
            return false;
        }
        out.calls.clear();
        out.calls.resize(list->size());
        bool ok = true;
        for (size_t i = 0; i < list->size(); ++i) {
            ok = ReadPersistentCall((*list)[i], out.calls[i], ctx) && ok;
        }
        return ok;
    }
    static Json Write(const CallbackList<Args...>& l) {
        Json j = Json::array();
        for (const auto& c : l.calls) {
            j.push_back(WritePersistentCall(c));
        }
        return j;
    }
    static void Remap(CallbackList<Args...>& l, const RemapTable& remap) {
        for (auto& c : l.calls) {
            Codec<Ref<GameObject>>::Remap(c.target, remap);
            if (auto* r = std::get_if<Ref<GameObject>>(&c.arg)) {
                Codec<Ref<GameObject>>::Remap(*r, remap);
            }
        }
    }
};

} // namespace engine
