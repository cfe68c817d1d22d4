#pragma once
// Bounded waiting for tests that talk to loopback servers: step frames, giving the server and the
// workers a moment of real time between frames, until the condition holds or the frames run out.
#include "engine/testing/Harness.h"

#include <chrono>
#include <functional>
#include <thread>

namespace vktest {

inline bool StepUntil(engine::testing::Harness& h, const std::function<bool()>& done, int maxFrames = 4000,
                      int realMsPerFrame = 2) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        h.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(realMsPerFrame));
    }
    return done();
}

// Steps exactly `frames` frames with the same real-time gaps (to let answers that should not come, not come).
inline void StepFramesSlowly(engine::testing::Harness& h, int frames, int realMsPerFrame = 2) {
    for (int i = 0; i < frames; ++i) {
        h.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(realMsPerFrame));
    }
}

} // namespace vktest
