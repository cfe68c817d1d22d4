/*
 * Asks a list of SNTP servers for the time, one UDP exchange after another on a pool worker, and
 * reports the first usable answer, or one failure, to the requester's callback. AsyncStart copies
 * the settings on the calling thread and starts the worker. RequestTime walks the hosts, GetTime
 * does one exchange, ReadReply checks the packet and ToUnixSeconds converts its time, then
 * HandBack queues the callback through Loom. A stop of the pool seen between hosts ends the pass
 * without a report.
 */
#include "sdk/NTPTimeClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/ThreadPool.h"
#include "engine/net/UdpSocket.h"
#include "sdk/Log.h"
#include "sdk/Loom.h"
#include "sdk/NetSettings.h"
#include "sdk/SdkNetNames.h"

#include <chrono>
#include <thread>

namespace Z_SDK {
namespace {

// From 1900 to 1970 there are 25,567 days (70 years with 17 leap days), times 86,400,000 ms.
constexpr std::int64_t kUnixEpochInNtpMs = 2208988800000LL;
constexpr std::int64_t kNtpEra = 1LL << 32;

// "name" or "name:port".
std::pair<std::string, int> SplitHost(const std::string& entry, int defaultPort) {
    // Only a port from 1 to 65535 after the last colon is split off. "host:1123" gives {"host",
    // 1123}, while "host:70000" stays whole as the name and gets defaultPort.
    size_t colon = entry.rfind(':');
    if (colon != std::string::npos) {
        if (auto port = engine::ParseInt(std::string_view(entry).substr(colon + 1));
            port && *port > 0 && *port < 65536) {
            return {entry.substr(0, colon), *port};
        }
    }
    return {entry, defaultPort};
}

std::string Format2(std::string_view pattern, const std::string& a, const std::string& b) {
    std::string s = engine::ReplaceAll(std::string(pattern), "{0}", a);
    return engine::ReplaceAll(std::move(s), "{1}", b);
}

// Sleeps in short steps so a stopping pool is not kept waiting.
void Pause(int ms, const std::atomic<bool>* stop) {
    // The steady clock keeps the length of the pause independent of changes to the system time. A
    // null stop just means the full wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end && !(stop && stop->load())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

std::vector<std::string> NTPTimeClient::timeUrl() {
    return NetSettings::Current().m_SntpHosts;
}

void NTPTimeClient::GetTimeAsync(ReqTimeCallback callback, bool isTest) {
    std::make_shared<RequestNtp>()->AsyncStart(std::move(callback), isTest);
}

// The request must be owned by a shared_ptr, as GetTimeAsync makes it: shared_from_this throws
// otherwise. The worker's copy, self, then keeps the object alive after the caller has dropped its
// own pointer.
void NTPTimeClient::RequestNtp::AsyncStart(ReqTimeCallback callback, bool test) {
    _action = std::move(callback);
    isTest = test;
    const NetSettings& settings = NetSettings::Current();
    m_port = settings.m_SntpPort;
    m_receiveTimeoutMs = settings.m_SntpReceiveTimeoutMs;
    Loom::Initialize(); // the hand-back needs the queue; it is made on the main thread only
    engine::Engine::Current().Service<engine::ThreadPool>().Run(
        [self = shared_from_this(), hosts = timeUrl()](const std::atomic<bool>& stop) {
            // The flag belongs to the pool and reaches the worker by reference, so the pointer is
            // kept only for the length of this run.
            self->m_stop = &stop;
            self->RequestTime(hosts);
            self->m_stop = nullptr;
        });
}

void NTPTimeClient::RequestNtp::RequestTime(std::vector<std::string> hosts) {
    for (const std::string& host : hosts) {
        if (m_stop && m_stop->load()) {
            return; // the engine is going away: nobody is left to hear the result
        }
        // GetTime stands first so that test mode still performs and logs the exchange. With three
        // hosts a test makes three exchanges, good or bad, and then falls through to the failure
        // result.
        if (GetTime(host) && !isTest) {
            HandBack(true, host);
            return;
        }
        Pause(NetNames::kSntpPauseMs, m_stop);
    }
    // A stop may have arrived during the last exchange or pause, after the check at the top of the
    // loop.
    if (!(m_stop && m_stop->load())) {
        HandBack(false, std::string(NetNames::kNtpErrorUrl));
    }
}

void NTPTimeClient::RequestNtp::HandBack(bool success, const std::string& host) {
    if (!_action) {
        return;
    }
    // The callback moves into the step, so it is run and released on the main thread only.
    Loom::QueueOnMainThread([action = std::move(_action), time = NTPTime, success, host] {
        if (success) {
            action(ReqTimeResult(time, host));
        } else {
            // The text argument selects the error constructor: code becomes 1 and reqTime stays 0.
            action(ReqTimeResult(std::string(NetNames::kNtpError), host));
        }
    });
}

bool NTPTimeClient::RequestNtp::GetTime(const std::string& entry) {
    auto [name, port] = SplitHost(entry, m_port);
    // The remaining 47 bytes are zero. The same array then receives the reply over the request.
    std::uint8_t buffer[48] = {0x1B}; // leap 0, version 3, mode 3 (client)
    std::string error;
    std::optional<std::int64_t> time;
    // Each step that fails leaves time empty and its reason in error, so the one log line below
    // covers name lookup, sending, receiving and a rejected reply.
    if (auto address = engine::ResolveFirstIPv4(name, error, m_stop)) {
        engine::UdpSocket socket;
        if (socket.Connect(*address, static_cast<std::uint16_t>(port)) &&
            socket.Send(buffer, sizeof(buffer))) {
            if (auto got = socket.Receive(buffer, sizeof(buffer), m_receiveTimeoutMs, m_stop)) {
                time = ReadReply(buffer, *got, error);
            } else {
                error = socket.LastError();
            }
        } else {
            error = socket.LastError();
        }
    }
    if (!time) {
        Log::i(std::string(NetNames::kNtpFailurePrefix) + entry + "], " + error);
        return false;
    }
    NTPTime = *time;
    Log::i(Format2(NetNames::kNtpSuccessLog, entry, std::to_string(NTPTime)));
    return true;
}

std::optional<std::int64_t> NTPTimeClient::RequestNtp::ReadReply(const std::uint8_t* reply, size_t size,
                                                                 std::string& why) {
    // The reads below go up to byte 47, so this check has to come first.
    if (size < 48) {
        why = "short reply (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    // Byte 0 packs leap (2 bits), version (3) and mode (3). 0x1C is 00 011 100: leap 0, version 3,
    // mode 4, which passes. 0xDC differs only in leap 3 and is refused. The version is not
    // checked.
    const int leap = reply[0] >> 6;
    const int mode = reply[0] & 7;
    const int stratum = reply[1];
    // Unsynchronised servers and kiss-of-death answers carry no usable time.
    if (mode != 4) {
        why = "reply not in server mode (" + std::to_string(mode) + ")";
        return std::nullopt;
    }
    if (stratum == 0) {
        why = "kiss-of-death reply (stratum 0)";
        return std::nullopt;
    }
    if (leap == 3) {
        why = "server clock not synchronised (leap indicator 3)";
        return std::nullopt;
    }
    // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a byte of 0x80 or
    // more shifted by 24 would run into the sign bit.
    auto word = [reply](size_t at) {
        return (std::uint32_t{reply[at]} << 24) | (std::uint32_t{reply[at + 1]} << 16) |
               (std::uint32_t{reply[at + 2]} << 8) | std::uint32_t{reply[at + 3]};
    };
    const std::uint32_t seconds = word(40); // most significant byte first
    const std::uint32_t fraction = word(44);
    if (seconds == 0 && fraction == 0) {
        why = "reply without a transmit time";
        return std::nullopt;
    }
    return ToUnixSeconds(seconds, fraction);
}

std::int64_t NTPTimeClient::RequestNtp::ToUnixSeconds(std::uint32_t seconds, std::uint32_t fraction) {
    // Signed arithmetic throughout, so a time before 1970 stays negative instead of wrapping.
    std::int64_t fullSeconds = seconds;
    // The top bit tells the eras apart, which covers 1968 to 2104. Seconds 0 becomes 4294967296,
    // less 2208988800 gives Unix 2085978496, in February 2036.
    if ((seconds & 0x80000000u) == 0) {
        fullSeconds += kNtpEra; // 2036-02-07 onwards
    }
    // The product needs 64 bits. A fraction of 0x80000000 is half a second: times 1000, shifted
    // down by 32, it gives 500. The result stays within 0 to 999.
    const std::int64_t fractionMs =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(fraction) * 1000u) >> 32);
    const std::int64_t unixMs = fullSeconds * 1000 + fractionMs - kUnixEpochInNtpMs;
    std::int64_t whole = unixMs / 1000;
    std::int64_t rest = unixMs % 1000;
    // C++ division cuts toward zero, so a negative time is moved to the second below it. -1500 ms
    // gives whole -1 and rest -500, which become -2 and 500.
    if (rest < 0) {
        rest += 1000;
        --whole;
    }
    // On a tie only an odd second moves up: 10500 ms stays 10, 11500 ms becomes 12, and -1500 ms
    // stays -2.
    if (rest > 500 || (rest == 500 && (whole & 1) != 0)) {
        ++whole;
    }
    return whole;
}

} // namespace Z_SDK
