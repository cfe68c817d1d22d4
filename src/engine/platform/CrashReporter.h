#pragma once
#include <string>
#include <vector>

namespace engine {

// The crash reporter off the device: starts are recorded for tests and the log, nothing is sent.
// Main thread only.
class CrashReporter {
public:
    static void Start(const std::string& appId);
    // The app ids it was started with, in order.
    [[nodiscard]] static const std::vector<std::string>& Starts();
    static void Clear();
};

} // namespace engine
