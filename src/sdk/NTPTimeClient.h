#pragma once
#include "sdk/ReqTimeResult.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Z_SDK {

// The trusted clock's third sample comes from SNTP servers. One request is one pass over the server
// list on a worker thread, first answer wins; the result comes back on the main thread.
class NTPTimeClient {
public:
    // Starts one request; `callback` runs on the main thread in a later frame. In test mode every host
    // is asked and the pass ends with the failure result.
    static void GetTimeAsync(ReqTimeCallback callback, bool isTest);
    // The SNTP servers, in order of trial (from the settings).
    [[nodiscard]] static std::vector<std::string> timeUrl();

    class RequestNtp : public std::enable_shared_from_this<RequestNtp> {
    public:
        void AsyncStart(ReqTimeCallback callback, bool isTest);
        // One SNTP exchange with one host ("name" or "name:port"); true and NTPTime set on a good reply.
        bool GetTime(const std::string& host);

        // The transmit timestamp (seconds since 1900, fraction in 2^-32 s) as Unix seconds, rounded to
        // the nearest second, ties to even. Seconds below 2^31 belong to the era that began in 2036.
        [[nodiscard]] static std::int64_t ToUnixSeconds(std::uint32_t seconds, std::uint32_t fraction);
        // A 48-byte reply: its time, or nullopt with `why` for replies that must not be trusted.
        [[nodiscard]] static std::optional<std::int64_t> ReadReply(const std::uint8_t* reply, size_t size,
                                                                   std::string& why);

        ReqTimeCallback _action;
        std::int64_t NTPTime = 0;
        bool isTest = false;

    private:
        // The worker: one pass over the hosts taken when the request started.
        void RequestTime(std::vector<std::string> hosts);
        void HandBack(bool success, const std::string& host);

        int m_port = 123;
        int m_receiveTimeoutMs = 4000;
        const std::atomic<bool>* m_stop = nullptr; // the pool's stop flag while the worker runs
    };
};

} // namespace Z_SDK
