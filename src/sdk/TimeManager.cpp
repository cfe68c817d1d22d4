/*
 * Runs timers by subtracting the frame time from each task's remaining delay and calling those
 * that reach zero. Tasks enter through AddTask and leave through RemoveTask, RemoveAll or, for
 * one-shot tasks, after firing in Tick. Callbacks run inside Tick and may change the same list, so
 * Tick finds its place again after each one.
 */
#include "sdk/TimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace Z_SDK {

// The delay is stored twice: _timeDelay counts down, while _timeDelayOnly keeps the period for
// reloading.
TimeTask::TimeTask(float timeDelay, bool repeat, TimeTaskDelegate timeTaskCallBack)
    : _timeDelay(timeDelay), _timeDelayOnly(timeDelay), _repeat(repeat),
      _timeTaskCallBack(std::move(timeTaskCallBack)) {}

TimeTask::TimeTask(float timeDelay, TimeTaskDelegate timeTaskCallBack)
    : TimeTask(timeDelay, true, std::move(timeTaskCallBack)) {}

void TimeManager::Reflect(engine::TypeBuilder<TimeManager>& t) {
    t.Method("RemoveAll", &TimeManager::RemoveAll);
    t.Method("Tick", &TimeManager::Tick);
}

void TimeManager::AddTask(float timeDelay, bool repeat, TimeTaskDelegate timeTaskCallBack) {
    AddTask(std::make_shared<TimeTask>(timeDelay, repeat, std::move(timeTaskCallBack)));
}

void TimeManager::AddTask(std::shared_ptr<TimeTask> task) {
    // Compares pointers, not callbacks; listing one object twice would count it down twice per
    // frame.
    if (!task || std::find(taskList.begin(), taskList.end(), task) != taskList.end()) {
        return;
    }
    taskList.push_back(std::move(task));
}

bool TimeManager::RemoveTask(const TimeTaskDelegate& timeTaskCallBack) {
    if (!timeTaskCallBack || taskList.empty()) {
        return false;
    }
    for (auto it = taskList.begin(); it != taskList.end(); ++it) {
        if ((*it)->timeTaskCallBack() == timeTaskCallBack) {
            taskList.erase(it);
            return true;
        }
    }
    return false;
}

void TimeManager::RemoveAll() {
    taskList.clear();
}

void TimeManager::Tick() {
    const float dt = engine::Time::DeltaTime();
    // Walked by position against the current length: a callback may add or remove tasks.
    for (size_t i = 0; i < taskList.size();) {
        // This copy keeps the task and its delegate alive while the callback runs, even if the
        // callback removes the task from the list.
        std::shared_ptr<TimeTask> task = taskList[i];
        task->SetTimeDelay(task->timeDelay() - dt);
        if (task->timeDelay() > 0) {
            ++i;
            continue;
        }
        if (task->timeTaskCallBack()) {
            // A throwing callback is logged and then handled like a normal firing, so the
            // remaining tasks still advance.
            try {
                task->timeTaskCallBack()();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Z_SDK::TimeManager: a task callback failed: ") + e.what());
            } catch (...) {
                engine::Log::Error("Z_SDK::TimeManager: a task callback failed");
            }
        }
        // Go on from where the task stands now: the callback may have added or removed tasks.
        auto at = std::find(taskList.begin(), taskList.end(), task);
        if (at == taskList.end()) {
            continue; // it removed this task; the next one has moved into position i
        }
        size_t p = static_cast<size_t>(at - taskList.begin());
        // Read after the callback, so a SetRepeat made inside it takes effect now. With period 1,
        // 0.1 left and a frame of 0.25, the task fires once and restarts at 1, not 0.85.
        if (task->repeat()) {
            task->SetTimeDelay(task->timeDelayOnly());
            i = p + 1;
        } else {
            taskList.erase(at); // the next task moves into its place
            i = p;
        }
    }
}

} // namespace Z_SDK
