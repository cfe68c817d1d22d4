#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <any>
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <type_traits>
#include <utility>

namespace engine {

// The handlers of every RunSlot for one engine run; dropped with the engine, so a handler set in one
// run (and what it holds) never outlives it.
class RunSlotStore final : public EngineService {
public:
    // A number of its own for every slot of the process, whatever its signature.
    static std::size_t NewSlotId() {
        static std::atomic<std::size_t> next{1};
        return next.fetch_add(1);
    }
    [[nodiscard]] std::any Get(std::size_t slot) {
        std::lock_guard lock(m_lock);
        auto it = m_handlers.find(slot);
        return it == m_handlers.end() ? std::any() : it->second;
    }
    void Set(std::size_t slot, std::any handler) {
        std::lock_guard lock(m_lock);
        if (handler.has_value()) {
            m_handlers[slot] = std::move(handler);
        } else {
            m_handlers.erase(slot);
        }
    }

private:
    std::mutex m_lock;
    std::map<std::size_t, std::any> m_handlers;
};

// A named callback slot that a platform or SDK class exposes as a static member, living with the
// engine run: `Slot = handler;`, `if (Slot) Slot(args);`, `Slot = nullptr;` act on the current run's
// handler, and a new run starts empty. Without an engine the slot is empty and setting it is refused.
template <typename Signature>
class RunSlot {
public:
    using Function = std::function<Signature>;

    RunSlot() : m_id(RunSlotStore::NewSlotId()) {}
    RunSlot(const RunSlot&) = delete;
    RunSlot& operator=(const RunSlot&) = delete;

    RunSlot& operator=(Function handler) {
        if (!Engine::HasCurrent()) {
            if (handler) {
                Log::Warning("a run callback was set with no engine running; it is dropped");
            }
            return *this;
        }
        Store().Set(m_id, handler ? std::any(std::move(handler)) : std::any());
        return *this;
    }
    RunSlot& operator=(std::nullptr_t) { return *this = Function(); }

    // The current run's handler; empty without one. A copy, so a handler may replace itself safely.
    [[nodiscard]] Function Get() const {
        if (!Engine::HasCurrent()) {
            return {};
        }
        std::any held = Store().Get(m_id);
        const Function* fn = std::any_cast<Function>(&held);
        return fn ? *fn : Function();
    }
    explicit operator bool() const { return static_cast<bool>(Get()); }

    template <typename... Args>
    auto operator()(Args&&... args) const {
        Function fn = Get();
        using Result = typename Function::result_type;
        if (!fn) {
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                return Result{};
            }
        }
        return fn(std::forward<Args>(args)...);
    }

private:
    static RunSlotStore& Store() { return Engine::Current().Service<RunSlotStore>(); }

    std::size_t m_id;
};

} // namespace engine
