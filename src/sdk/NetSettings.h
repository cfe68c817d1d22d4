#pragma once
#include <string>
#include <vector>

namespace Z_SDK {

// Where the SDK's time sources live and how long it waits for them. The paths and answer formats of
// the time endpoints are fixed; their hosts, the SNTP servers and the ports are settings so a build
// can choose its services and tests can point everything at loopback. Main thread only; a worker
// takes a copy when it starts.
struct NetSettings {
    // Scheme, host and optional port of each time endpoint, in the fixed endpoint order
    // ("https://a.example"); the endpoint's path is appended. Empty: that endpoint is not configured.
    std::vector<std::string> m_TimeEndpointBases;
    // SNTP servers in order of trial: "host" (on m_SntpPort) or "host:port".
    std::vector<std::string> m_SntpHosts;
    int m_SntpPort = 123;
    int m_SntpReceiveTimeoutMs = 4000;
    // Time-out of a time-source GET; without one a silent endpoint would never report.
    double m_TimeRequestTimeoutSeconds = 15.0;
    // Time-out of the timed GET and the JSON POST.
    double m_RequestTimeoutSeconds = 15.0;
    // A download that receives nothing for this long is given up, so the ones queued after it run.
    double m_DownloadStallSeconds = 30.0;

    [[nodiscard]] static NetSettings Defaults();
    [[nodiscard]] static NetSettings& Current();
    static void Reset();
};

} // namespace Z_SDK
