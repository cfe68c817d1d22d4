#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<AnalyticsEvent>& Recorded() {
    static std::vector<AnalyticsEvent> events;
    return events;
}
} // namespace

void Analytics::OnEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    std::string line = "analytics: " + name;
    for (const auto& [key, value] : parameters) {
        line += " " + key + "=" + value;
    }
    Log::Info(line);
    Recorded().push_back({name, parameters});
}

const std::vector<AnalyticsEvent>& Analytics::Events() {
    return Recorded();
}

int Analytics::Count(const std::string& name) {
    return static_cast<int>(std::count_if(Recorded().begin(), Recorded().end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name; }));
}

void Analytics::Clear() {
    Recorded().clear();
}

} // namespace engine
