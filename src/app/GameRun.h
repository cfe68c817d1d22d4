#pragma once
#include "app/CommandLine.h"

#include <functional>

namespace vellmark {

struct RunHooks {
    // Called before each frame with the number of frames run so far; tests push window events here.
    std::function<void(long long frame)> beforeFrame;
};

// Runs the game as the command line asks, from the engine's start to its end; returns the exit code:
// 0, 1 for a failed replay or monkey run or a stopped start-up, 2 for a replay that cannot be read.
int RunGame(const CommandLine& cl, const RunHooks& hooks = {});

} // namespace vellmark
