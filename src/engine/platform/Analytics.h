#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

// What the analytics service was started with.
struct AnalyticsSession {
    int starts = 0;
    std::string appId;
    std::string channel;
    std::string accountId;
    std::string accountType;
    std::string gameServer;
};

// The analytics sink off the device: every event is recorded for tests and the log, nothing is sent.
// Main thread only.
class Analytics {
public:
    static void OnEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
    [[nodiscard]] static const std::vector<AnalyticsEvent>& Events();
    [[nodiscard]] static int Count(const std::string& name);

    // The service's start and the account it reports under; recorded only.
    static void StartSession(const std::string& appId, const std::string& channel);
    static void SetAccount(const std::string& accountId, const std::string& accountType);
    static void SetGameServer(const std::string& server);
    [[nodiscard]] static const AnalyticsSession& Session();
    // The service's id of this device. Off the device it is one fixed text that names no real device.
    [[nodiscard]] static std::string DeviceId();

    // Forgets the events and the session.
    static void Clear();
};

} // namespace engine
