#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

// The analytics sink off the device: every event is recorded for tests and the log, nothing is sent.
// Main thread only.
class Analytics {
public:
    static void OnEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
    [[nodiscard]] static const std::vector<AnalyticsEvent>& Events();
    [[nodiscard]] static int Count(const std::string& name);
    static void Clear();
};

} // namespace engine
