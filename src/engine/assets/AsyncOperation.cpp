/*
 * Runs a load at most once and then its completion callback, either at once when no engine exists
 * or later from the asset database's queue.
 */
#include "engine/assets/AsyncOperation.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AsyncOperation::AsyncOperation() : m_startFrame(Time::FrameCount()) {}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (m_done) {
        if (callback) {
            callback(*this);
        }
        return;
    }
    m_onCompleted = std::move(callback);
}

void AsyncOperation::Finish() {
    // m_running turns away a nested call, as when Run reaches Finish on its own operation.
    if (m_done || m_running) {
        return;
    }
    m_running = true;
    try {
        Run();
    } catch (const std::exception& e) {
        Log::Error(std::string("asynchronous load failed: ") + e.what());
    }
    m_running = false;
    // A load that threw ends as done too, so waiting routines still resume.
    m_done = true;
    m_progress = 1;
    // Moved out first, so the callback and what it captured are released after this one call.
    if (auto cb = std::move(m_onCompleted)) {
        m_onCompleted = nullptr;
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("completion callback of an asynchronous load failed: ") + e.what());
        }
    }
}

void ScheduleAsync(const std::shared_ptr<AsyncOperation>& op) {
    if (!op) {
        return;
    }
    if (!Engine::HasCurrent()) {
        op->Finish();
        return;
    }
    Engine::Current().Service<AssetDatabase>().Enqueue(op);
}

WaitUntil WaitFor(std::shared_ptr<AsyncOperation> op) {
    return WaitUntil{[op = std::move(op)] { return !op || op->IsDone(); }};
}

} // namespace engine
