#pragma once
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// A load that finishes in a later frame: the asset database's pump runs it at the start of the next frame
// (never in the frame that started it). Poll IsDone/Progress, add a completion callback, or wait on it in
// a routine: `co_await engine::WaitFor(request);`.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    [[nodiscard]] bool IsDone() const { return m_done; }
    // 0 while pending, 1 once done.
    [[nodiscard]] float Progress() const { return m_done ? 1.f : m_progress; }
    // Runs once when the operation finishes; at once when it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    // The frame it was started in; the pump leaves it alone until a later frame.
    [[nodiscard]] std::int64_t StartFrame() const { return m_startFrame; }
    // Does the work now (the pump, or a synchronous load that overtakes a pending one).
    void Finish();
    // Drops the completion callback unrun, when the engine goes away before the operation ran: a
    // callback holding its own request would otherwise keep both, and the bundle, alive for ever.
    void Abandon() { m_onCompleted = nullptr; }

protected:
    virtual void Run() = 0;

private:
    std::int64_t m_startFrame = 0;
    float m_progress = 0;
    bool m_done = false;
    bool m_running = false;
    std::function<void(AsyncOperation&)> m_onCompleted;
};

// Hands the operation to the current engine's pump; without an engine it finishes at once.
void ScheduleAsync(const std::shared_ptr<AsyncOperation>& op);

// For routines: resumes in the first routine phase after the operation is done.
[[nodiscard]] WaitUntil WaitFor(std::shared_ptr<AsyncOperation> op);

} // namespace engine
