#include "sdk/Log.h"

#include <atomic>

namespace {
std::atomic<Log::DebugFlag> g_debugFlag{nullptr};
}

void Log::SetDebugFlag(DebugFlag flag) {
    g_debugFlag = flag;
}

bool Log::IsDebug() {
    DebugFlag flag = g_debugFlag.load();
    return flag != nullptr && flag();
}
