#pragma once
#include <functional>

namespace engine {
class Engine;
}

namespace Z_SDK {

// Hands work from a worker thread to the main thread, where it runs at the start of a later frame.
class MainThread {
public:
    static void Queue(std::function<void()> step);
    // Drains the queue once per frame of this engine.
    static void Attach(engine::Engine& engine);
};

} // namespace Z_SDK
