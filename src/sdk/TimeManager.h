#pragma once
#include "engine/core/Delegate.h"
#include "sdk/ComponentSingleton.h"
#include "sdk/SdkNames.h"

#include <memory>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Z_SDK {

// A task's callback; its identity (owner + key, or object + method) is what RemoveTask compares.
using TimeTaskDelegate = engine::Delegate<>;

// One timer: due after timeDelay seconds of game time; a repeating one reloads the full period after it
// fires (the overshoot is not carried over). Shared between the list and whoever made it.
class TimeTask {
public:
    TimeTask(float timeDelay, bool repeat, TimeTaskDelegate timeTaskCallBack);
    TimeTask(float timeDelay, TimeTaskDelegate timeTaskCallBack); // repeating

    [[nodiscard]] float timeDelay() const { return _timeDelay; }
    void SetTimeDelay(float v) { _timeDelay = v; }
    [[nodiscard]] float timeDelayOnly() const { return _timeDelayOnly; }
    [[nodiscard]] bool repeat() const { return _repeat; }
    void SetRepeat(bool v) { _repeat = v; }
    [[nodiscard]] const TimeTaskDelegate& timeTaskCallBack() const { return _timeTaskCallBack; }

private:
    float _timeDelay;
    float _timeDelayOnly;
    bool _repeat;
    TimeTaskDelegate _timeTaskCallBack;
};

// A per-frame list of one-shot and repeating timers, on "Z_SDK/TimeManager".
class TimeManager : public ComponentSingleton<TimeManager> {
public:
    static constexpr ComponentSingletonAttribute kComponentSingletonAttribute{SdkNames::kTimeManagerPath,
                                                                              true};
    static void Reflect(engine::TypeBuilder<TimeManager>& t);

    void AddTask(float timeDelay, bool repeat, TimeTaskDelegate timeTaskCallBack);
    // Ignores null and a task object that is already listed; the same callback may be in several tasks.
    void AddTask(std::shared_ptr<TimeTask> task);
    // Removes the first task whose callback equals this one; false for an empty callback or none found.
    bool RemoveTask(const TimeTaskDelegate& timeTaskCallBack);
    void RemoveAll();
    // Advances every task by this frame's game time; run once per frame from Update.
    void Tick();

    [[nodiscard]] const std::vector<std::shared_ptr<TimeTask>>& TaskList() const { return taskList; }

protected:
    void Update() override { Tick(); }

private:
    std::vector<std::shared_ptr<TimeTask>> taskList;
};

} // namespace Z_SDK
