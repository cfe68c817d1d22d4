#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The first IPv4 address of a host name, as dotted text ("127.0.0.1" passes through). Blocks on the
// system resolver: call it on a worker thread. On failure `error` says why.
[[nodiscard]] std::optional<std::string> ResolveFirstIPv4(const std::string& host, std::string& error);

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
