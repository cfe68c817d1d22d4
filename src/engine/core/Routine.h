#pragma once
#include "engine/core/Ref.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for. Every wait ends in a later frame than the one it began in,
// so a 0-second wait never resumes inside the call that started it.
struct RoutineWait {
    enum class Kind { None, Frames, Seconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    std::int64_t startFrame = 0;
    std::int64_t targetFrame = 0;
    double target = 0;
    std::function<bool()> predicate;
    std::uint64_t child = 0;
};

// A C++20 coroutine run by the engine for a component: `engine::Routine Fade() { co_await WaitSeconds(1); }`.
// Take coroutine parameters by value: a reference dangles at the first suspension.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::uint64_t id = 0;
        Component* owner = nullptr;
        // Set for a routine that also stops once another object (its guard) is destroyed; children
        // inherit it.
        std::weak_ptr<void> guard;
        bool guarded = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a child of the awaiting one (same owner) and resumes when it ends.
    bool await_ready() const noexcept { return !m_handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle m_handle = nullptr;
};

// Awaitables. Use them only inside an engine::Routine.
struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitFrames NextFrame() { return WaitFrames{1}; }

struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> pred) {
    return WaitUntil{[p = std::move(pred)] { return !p(); }};
}

// Runs every routine. One per engine; the routine phase calls Tick.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    static RoutineScheduler* Current();
    static void SetCurrent(RoutineScheduler* s);

    // Runs the routine at once up to its first wait. With a guard, the routine also stops once the
    // guard object is destroyed (checked before every resume), whoever owns it.
    RoutineHandle Start(Routine routine, Component* owner, const Object* guard = nullptr);
    void Stop(RoutineHandle h);
    void StopOwner(const Component* owner);
    [[nodiscard]] bool IsRunning(RoutineHandle h) const;
    [[nodiscard]] size_t Count() const;
    void Tick();
    void Clear();

private:
    friend class Routine;
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Ref<Component> owner;
        bool hasOwner = false;
        bool stopped = false;
        bool done = false;
    };
    std::uint64_t StartChild(Routine::Handle child, Component* owner);
    void Resume(size_t index);
    [[nodiscard]] bool Ready(const Entry& e) const;
    [[nodiscard]] bool OwnerGone(const Entry& e) const;
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    void Reap();

    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
    int m_depth = 0;
};

} // namespace engine
