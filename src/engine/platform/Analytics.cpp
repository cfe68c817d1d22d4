/*
 * Keeps the events and the session in function-local statics, created on first use and shared by
 * the whole program. Each event is logged and then appended, and readers get references to the
 * live data, not snapshots.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<AnalyticsEvent>& Recorded() {
    static std::vector<AnalyticsEvent> events;
    return events;
}
AnalyticsSession& CurrentSession() {
    static AnalyticsSession session;
    return session;
}
} // namespace

void Analytics::OnEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    std::string line = "analytics: " + name;
    // The map is sorted by key, so the log order is fixed: b=2 and a=1 are written as " a=1 b=2".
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

void Analytics::StartSession(const std::string& appId, const std::string& channel) {
    AnalyticsSession& s = CurrentSession();
    // Counts repeated starts, while the id and channel keep only the latest values; account and
    // server are left as they were.
    ++s.starts;
    s.appId = appId;
    s.channel = channel;
}

void Analytics::SetAccount(const std::string& accountId, const std::string& accountType) {
    CurrentSession().accountId = accountId;
    CurrentSession().accountType = accountType;
}

void Analytics::SetGameServer(const std::string& server) {
    CurrentSession().gameServer = server;
}

const AnalyticsSession& Analytics::Session() {
    return CurrentSession();
}

std::string Analytics::DeviceId() {
    return "local-device";
}

void Analytics::Clear() {
    Recorded().clear();
    // Also sets the start count back to 0.
    CurrentSession() = {};
}

} // namespace engine
