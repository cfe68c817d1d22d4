/*
 * Turns host names into IPv4 text and exchanges UDP datagrams with one peer, with waits for
 * answers that end at a time limit or on a cancel flag. A lookup runs on a detached thread, which
 * shares a reference-counted record with the caller that waits for it. The dotted text it yields
 * is the form Connect takes; Send and Receive then work on the descriptor Connect opened. Failures
 * come back as false or nullopt, with the reason in the caller's error string or in m_error.
 */
#include "engine/net/UdpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

namespace {

std::optional<std::string> SystemLookup(const std::string& host, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // One socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        error = std::string("cannot resolve ") + host + ": " + gai_strerror(rc);
        return std::nullopt;
    }
    std::optional<std::string> found;
    for (addrinfo* a = list; a && !found; a = a->ai_next) {
        if (a->ai_family != AF_INET) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text))) {
            found = std::string(text);
        }
    }
    freeaddrinfo(list);
    if (!found) {
        error = "no IPv4 address for " + host;
    }
    return found;
}

std::atomic<LookupFunction> g_lookup{nullptr};

// What the lookup thread hands to whoever still waits; either side may be the last to let go.
struct Lookup {
    // Guards the three fields below; the condition variable is signalled once they are filled.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<std::string> address;
    std::string error;
};

} // namespace

void SetLookupForTests(LookupFunction lookup) {
    g_lookup = lookup;
}

std::optional<std::string> ResolveFirstIPv4(const std::string& host, std::string& error,
                                             const std::atomic<bool>* cancel, int timeoutMs) {
    in_addr numeric{};
    if (inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
        return host;
    }
    // Shared because the caller may return at its deadline while the thread still has a result to
    // write. The thread also captures its own copy of the host, since the caller's string may be
    // gone by then.
    auto state = std::make_shared<Lookup>();
    LookupFunction lookup = g_lookup.load();
    if (lookup == nullptr) {
        lookup = &SystemLookup;
    }
    try {
        // The system resolver cannot be interrupted; the thread is left to finish on its own.
        std::thread([state, host, lookup] {
            std::string why;
            // Runs without the lock, so the waiting side can keep checking the flag and the
            // deadline.
            std::optional<std::string> found = lookup(host, why);
            std::lock_guard lock(state->mutex);
            state->address = std::move(found);
            state->error = std::move(why);
            state->finished = true;
            state->done.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        // The std::thread constructor throws when no thread can be started; that becomes an
        // ordinary lookup failure.
        error = std::string("cannot resolve ") + host + ": " + e.what();
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    std::unique_lock lock(state->mutex);
    while (!state->finished) {
        if (cancel && cancel->load()) {
            error = std::string("cannot resolve ") + host + ": cancelled";
            return std::nullopt;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            error = std::string("cannot resolve ") + host + ": no answer in " + std::to_string(timeoutMs) + " ms";
            return std::nullopt;
        }
        // Setting the cancel flag notifies nobody, so the wait is cut into slices of at most 20
        // ms; with 7 ms left it waits 7. The lock is released meanwhile, which lets the thread
        // publish its result, and a spurious wake-up merely loops.
        state->done.wait_for(lock, std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(20)));
    }
    error = state->error;
    return state->address;
}

UdpSocket::~UdpSocket() {
    Close();
}

bool UdpSocket::Connect(const std::string& ipv4, std::uint16_t port) {
    Close();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (inet_pton(AF_INET, ipv4.c_str(), &addr.sin_addr) != 1) {
        m_error = "not an IPv4 address: " + ipv4;
        return false;
    }
    m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        m_error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // On a UDP socket this sends nothing, so success does not show that the peer exists.
    if (connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
        // The text is taken before Close, which may change errno.
        m_error = std::string("connect: ") + std::strerror(errno);
        Close();
        return false;
    }
    return true;
}

bool UdpSocket::Send(const void* data, size_t size) {
    if (m_fd < 0) {
        m_error = "socket not open";
        return false;
    }
    // MSG_NOSIGNAL makes a broken socket an error return instead of a SIGPIPE that could end the
    // process.
    ssize_t sent = send(m_fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 || static_cast<size_t>(sent) != size) {
        m_error = std::string("send: ") + (sent < 0 ? std::strerror(errno) : "short write");
        return false;
    }
    return true;
}

std::optional<size_t> UdpSocket::Receive(void* buffer, size_t capacity, int timeoutMs,
                                         const std::atomic<bool>* cancel) {
    if (m_fd < 0) {
        m_error = "socket not open";
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    while (true) {
        if (cancel && cancel->load()) {
            m_error = "cancelled";
            return std::nullopt;
        }
        // Rounded down to whole milliseconds: 0.6 ms left counts as 0 and ends the wait. A
        // timeoutMs of 0 or less therefore fails without looking at the socket.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            m_error = "no reply within " + std::to_string(timeoutMs) + " ms";
            return std::nullopt;
        }
        pollfd p{m_fd, POLLIN, 0};
        // With a cancel flag, 120 ms is waited as about 50, 50 and 20; without one, a single poll
        // covers all that is left.
        int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, cancel ? 50 : left)));
        if (ready < 0 && errno != EINTR) {
            m_error = std::string("poll: ") + std::strerror(errno);
            return std::nullopt;
        }
        // A slice that ran out or a signal; both go back to the checks above.
        if (ready <= 0) {
            continue;
        }
        // A datagram longer than capacity is cut and its rest lost. An empty one returns 0, which
        // is a valid result.
        ssize_t got = recv(m_fd, buffer, capacity, 0);
        if (got < 0) {
            // A refused port shows up here as ECONNREFUSED on a connected socket.
            m_error = std::string("receive: ") + std::strerror(errno);
            return std::nullopt;
        }
        return static_cast<size_t>(got);
    }
}

void UdpSocket::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        // Makes a repeated Close harmless and IsOpen false.
        m_fd = -1;
    }
}

} // namespace engine
