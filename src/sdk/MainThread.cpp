#include "sdk/MainThread.h"

#include "engine/core/Engine.h"

#include <mutex>
#include <vector>

namespace Z_SDK {
namespace {
struct Pending {
    std::mutex mutex;
    std::vector<std::function<void()>> steps;
};
Pending& P() {
    static Pending* p = new Pending(); // workers may still hand back during exit
    return *p;
}
} // namespace

void MainThread::Queue(std::function<void()> step) {
    std::lock_guard lock(P().mutex);
    P().steps.push_back(std::move(step));
}

void MainThread::Attach(engine::Engine& engine) {
    {
        std::lock_guard lock(P().mutex);
        P().steps.clear(); // left over from an engine that is gone
    }
    engine.AddHook(engine::Engine::Phase::Input, [](float) {
        std::vector<std::function<void()>> steps;
        {
            std::lock_guard lock(P().mutex);
            steps.swap(P().steps);
        }
        for (auto& s : steps) {
            s();
        }
    });
}

} // namespace Z_SDK
