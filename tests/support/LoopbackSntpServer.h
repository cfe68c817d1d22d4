/*
 * Stands in for a time server, so clock code can be tested with chosen times. The constructor
 * binds a socket and starts one thread; for each datagram it counts the request, copies the
 * current answer under the mutex and, unless told to keep silent, sends a 48-byte packet back to
 * the sender. Tests may change the answer between requests. The request's contents are not
 * examined.
 */
#pragma once
// A UDP SNTP responder for tests on 127.0.0.1 and a port the system picks. It answers each request
// with the configured transmit timestamp and header byte values, or stays silent, and counts requests.
#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vktest {

struct SntpAnswer {
    std::uint32_t seconds = 0;  // since 1900, as on the wire
    std::uint32_t fraction = 0; // units of 2^-32 s
    int leap = 0;
    int version = 3;
    int mode = 4; // server
    int stratum = 2;
    bool silent = false;

    static SntpAnswer At(std::uint32_t seconds, std::uint32_t fraction = 0) {
        SntpAnswer a;
        a.seconds = seconds;
        a.fraction = fraction;
        return a;
    }
    static SntpAnswer Silent() {
        SntpAnswer a;
        a.silent = true;
        return a;
    }
};

class LoopbackSntpServer {
public:
    LoopbackSntpServer() {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Loop(); });
    }
    LoopbackSntpServer(const LoopbackSntpServer&) = delete;
    LoopbackSntpServer& operator=(const LoopbackSntpServer&) = delete;
    ~LoopbackSntpServer() {
        // The socket is closed after the join, so the loop never polls a closed descriptor; its 20
        // ms poll keeps the wait short.
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }

    [[nodiscard]] std::uint16_t Port() const { return m_port; }
    // "127.0.0.1:<port>", the form a host entry takes.
    [[nodiscard]] std::string HostEntry() const { return "127.0.0.1:" + std::to_string(m_port); }
    void Answer(SntpAnswer a) {
        std::lock_guard lock(m_mutex);
        m_answer = a;
    }
    // Answers with the NTP form of these Unix seconds.
    void AnswerUnix(std::int64_t unixSeconds) {
        // 2208988800 is the number of seconds from 1900 to 1970. The sum is made in 64 bits and
        // cut to 32, so Unix time 2085978496 wraps to 0, where the next NTP era starts.
        Answer(SntpAnswer::At(static_cast<std::uint32_t>(unixSeconds + 2208988800LL)));
    }
    [[nodiscard]] int RequestCount() const { return m_requests.load(); }

private:
    void Loop() {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) {
                continue;
            }
            unsigned char buf[128];
            sockaddr_in from{};
            socklen_t len = sizeof(from);
            ssize_t got = recvfrom(m_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (got <= 0) {
                continue;
            }
            // Counted before the silent check, so a test can see that a client asked even when it
            // gets no reply.
            ++m_requests;
            SntpAnswer a;
            {
                std::lock_guard lock(m_mutex);
                a = m_answer;
            }
            if (a.silent) {
                continue;
            }
            unsigned char out[48] = {};
            // Leap takes the top two bits, version the next three and mode the low three: 0, 3 and
            // 4 give 24 + 4 = 28. A version above 7 would spill into the leap bits.
            out[0] = static_cast<unsigned char>((a.leap << 6) | (a.version << 3) | a.mode);
            out[1] = static_cast<unsigned char>(a.stratum);
            // High byte first: seconds 0x01020304 fills bytes 40 to 43 with 1, 2, 3, 4. Bytes 2 to
            // 39 stay zero.
            for (int i = 0; i < 4; ++i) {
                out[40 + i] = static_cast<unsigned char>(a.seconds >> (24 - 8 * i));
                out[44 + i] = static_cast<unsigned char>(a.fraction >> (24 - 8 * i));
            }
            sendto(m_fd, out, sizeof(out), 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }

    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    SntpAnswer m_answer;
    std::thread m_thread;
};

} // namespace vktest
