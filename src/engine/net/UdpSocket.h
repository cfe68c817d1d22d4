#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// How long a name lookup may take before it counts as failed.
inline constexpr int kLookupTimeoutMs = 5000;

// The first IPv4 address of a host name, as dotted text ("127.0.0.1" passes through). Waits for the
// system resolver: call it on a worker thread. The lookup itself runs on a thread of its own that
// nobody joins, so the wait ends at `timeoutMs` or as soon as `cancel` is set (looked at every 20 ms)
// even while the system is still resolving; a late answer is dropped. On failure `error` says why.
[[nodiscard]] std::optional<std::string> ResolveFirstIPv4(const std::string& host, std::string& error,
                                                          const std::atomic<bool>* cancel = nullptr,
                                                          int timeoutMs = kLookupTimeoutMs);

// Tests replace the system's lookup (host -> first IPv4 or nullopt with the error); null restores it.
using LookupFunction = std::optional<std::string> (*)(const std::string& host, std::string& error);
void SetLookupForTests(LookupFunction lookup);

// An IPv4 UDP socket for one exchange with one peer. Closed by Close or the destructor. Any thread, one
// thread at a time.
class UdpSocket {
public:
    UdpSocket() = default;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    // Opens the socket and fixes its peer; datagrams from other addresses are then not received.
    bool Connect(const std::string& ipv4, std::uint16_t port);
    bool Send(const void* data, size_t size);
    // Waits up to timeoutMs for one datagram; the byte count, or nullopt on time-out or error. `cancel`,
    // when given, is looked at every 50 ms and ends the wait early.
    [[nodiscard]] std::optional<size_t> Receive(void* buffer, size_t capacity, int timeoutMs,
                                                const std::atomic<bool>* cancel = nullptr);
    void Close();

    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    [[nodiscard]] const std::string& LastError() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};

} // namespace engine
