#include "sdk/Log.h"

#include "engine/core/Engine.h"

#include <atomic>

namespace {
std::atomic<Log::DebugFlag> g_debugFlag{nullptr};
// The flag's last answer on the main thread. Workers read this instead of asking the flag, which may
// read resources and is not made for other threads.
std::atomic<bool> g_lastAnswer{false};
} // namespace

void Log::SetDebugFlag(DebugFlag flag) {
    g_debugFlag = flag;
    g_lastAnswer = false;
}

bool Log::IsDebug() {
    DebugFlag flag = g_debugFlag.load();
    if (!flag) {
        return false;
    }
    if (!engine::Engine::OnMainThread()) {
        return g_lastAnswer.load();
    }
    bool answer = flag();
    g_lastAnswer = answer;
    return answer;
}
