/*
 * Runs a small web server inside the test process, so client code can be checked over real
 * sockets. The constructor binds, listens and starts an acceptor thread, which hands each accepted
 * connection to a worker; the worker reads one request, records it, looks up a handler by exact
 * path and writes the answer. Routes, the fallback, the recorded requests and the worker list
 * share one mutex, so a test may change routes or read requests while traffic runs. Stopping
 * raises a flag that the loops poll, wakes held workers and joins the threads.
 */
#pragma once
// A tiny HTTP/1.1 server for tests, on 127.0.0.1 only, on a port the system picks. It answers by path
// from routes the test sets, can hold a path's requests unanswered (a hanging endpoint), and records
// every request (method, target, headers, body). One thread per connection; every answer closes its
// connection. Stopping the server ends held requests.
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vktest {

struct HttpRequestSeen {
    std::string method;
    std::string target;                         // as sent: path and query
    std::string path;                           // target without the query
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    // The name must already be in lower case, since ParseHead stores it that way. A missing header
    // and a blank one both give an empty string.
    [[nodiscard]] std::string Header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    bool hang = false; // hold the request until the server stops

    static HttpAnswer Ok(std::string body, std::string contentType = "text/plain") {
        HttpAnswer a;
        a.body = std::move(body);
        a.contentType = std::move(contentType);
        return a;
    }
    static HttpAnswer Status(int status, std::string body) {
        HttpAnswer a;
        a.status = status;
        a.body = std::move(body);
        return a;
    }
    static HttpAnswer Hanging() {
        HttpAnswer a;
        a.hang = true;
        return a;
    }
    // Returns the same answer so calls can be chained. A name added twice is sent twice, because
    // the list keeps duplicates.
    HttpAnswer& WithHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
};

class LoopbackHttpServer {
public:
    using Handler = std::function<HttpAnswer(const HttpRequestSeen&)>;

    LoopbackHttpServer() {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks for any free port, so the real number is known only after bind, from
        // getsockname.
        addr.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(m_listen, 32);
        socklen_t len = sizeof(addr);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_acceptor = std::thread([this] { AcceptLoop(); });
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer() { Stop(); }

    [[nodiscard]] std::uint16_t Port() const { return m_port; }
    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // Answers for one path (no query); the fallback answers everything else (404 when unset).
    void Route(const std::string& path, HttpAnswer answer) {
        Route(path, [answer](const HttpRequestSeen&) { return answer; });
    }
    void Route(const std::string& path, Handler handler) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(handler);
    }
    void Hang(const std::string& path) { Route(path, HttpAnswer::Hanging()); }
    void Fallback(Handler handler) {
        std::lock_guard lock(m_mutex);
        m_fallback = std::move(handler);
    }

    // A copy, so the caller can walk it without the lock while workers append. A request is
    // recorded before its answer is made, so held and unrouted ones are here too.
    [[nodiscard]] std::vector<HttpRequestSeen> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    [[nodiscard]] int RequestCount(const std::string& path = "") const {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count_if(m_seen.begin(), m_seen.end(), [&](const HttpRequestSeen& r) {
            return path.empty() || r.path == path;
        }));
    }
    // Requests held by a hanging route right now.
    [[nodiscard]] int HeldCount() const { return m_held.load(); }

    void Stop() {
        // The exchange lets one caller do the shutdown, so an explicit Stop followed by the
        // destructor does not join twice.
        if (m_stop.exchange(true)) {
            return;
        }
        { std::lock_guard lock(m_mutex); } // a holder between its check and its wait sees the flag
        m_holdRelease.notify_all();
        // The acceptor goes first: once it has ended, nothing adds to m_workers and the listening
        // socket is out of use.
        if (m_acceptor.joinable()) {
            m_acceptor.join();
        }
        ::close(m_listen);
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            // Moved out under the lock but joined without it, because a worker still in Serve may
            // need m_mutex to finish.
            workers = std::move(m_workers);
        }
        for (auto& w : workers) {
            w.join();
        }
    }

private:
    void AcceptLoop() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 20 ms timeout bounds how long a quiet loop takes to notice m_stop; a blocking
            // accept would keep Stop waiting for a connection.
            if (poll(&p, 1, 20) <= 0) {
                continue;
            }
            int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                continue;
            }
            std::lock_guard lock(m_mutex);
            m_workers.emplace_back([this, fd] {
                Serve(fd);
                ::close(fd);
            });
        }
    }

    // Reads until the headers and the announced body are in; false when the peer went away first.
    bool ReadRequest(int fd, HttpRequestSeen& req) {
        std::string data;
        char buf[4096];
        size_t headerEnd = std::string::npos;
        size_t need = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            // Checked before polling again, as a complete request may bring no more bytes. With
            // "PUT / HTTP/1.1" and "Content-Length: 5" as the whole head, the blank line is found
            // at 33, so the request is complete at 33 + 4 + 5 = 42 bytes.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) {
                req.body = data.substr(headerEnd + 4, need);
                return true;
            }
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) {
                continue;
            }
            ssize_t got = recv(fd, buf, sizeof(buf), 0);
            if (got <= 0) {
                return false;
            }
            data.append(buf, static_cast<size_t>(got));
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                ParseHead(data.substr(0, headerEnd), req);
                // Without the header atol gets an empty string and gives 0, so the request ends at
                // its blank line.
                need = static_cast<size_t>(std::atol(req.Header("content-length").c_str()));
            }
        }
        return false;
    }

    static void ParseHead(const std::string& head, HttpRequestSeen& req) {
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        size_t sp1 = first.find(' ');
        size_t sp2 = first.find(' ', sp1 + 1);
        req.method = first.substr(0, sp1);
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // "/a?x=1" and the path "/a".
        req.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        req.path = req.target.substr(0, req.target.find('?'));
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) {
                end = head.size();
            }
            std::string line = head.substr(pos, end - pos);
            if (size_t colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                size_t v = line.find_first_not_of(' ', colon + 1);
                req.headers[name] = v == std::string::npos ? "" : line.substr(v);
            }
            pos = end + 2;
        }
    }

    void Serve(int fd) {
        HttpRequestSeen req;
        if (!ReadRequest(fd, req)) {
            return;
        }
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            m_seen.push_back(req);
            auto it = m_routes.find(req.path);
            // The handler is copied out and called without the lock, so it may itself call Route
            // or Requests, and a slow one does not block other connections.
            handler = it != m_routes.end() ? it->second : m_fallback;
        }
        HttpAnswer answer = handler ? handler(req) : HttpAnswer::Status(404, "not found");
        // A held client gets no bytes at all: the worker waits for Stop and then returns, which
        // closes the connection.
        if (answer.hang) {
            ++m_held;
            std::unique_lock lock(m_mutex);
            m_holdRelease.wait(lock, [this] { return m_stop.load(); });
            --m_held;
            return;
        }
        std::string out =
            "HTTP/1.1 " + std::to_string(answer.status) + (answer.status < 400 ? " OK" : " Error") +
            "\r\nContent-Type: " + answer.contentType +
            "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n";
        for (const auto& [n, v] : answer.headers) {
            out += n + ": " + v + "\r\n";
        }
        out += "\r\n";
        if (req.method != "HEAD") {
            out += answer.body;
        }
        size_t sent = 0;
        while (sent < out.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has gone into an error return instead of a SIGPIPE, which by default would end
            // the test process.
            ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
        shutdown(fd, SHUT_WR);
    }

    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    // Raised after the request is recorded, so once HeldCount reaches 1 that request is in
    // Requests.
    std::atomic<int> m_held{0};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::condition_variable m_holdRelease;
    std::map<std::string, Handler> m_routes;
    Handler m_fallback;
    std::vector<HttpRequestSeen> m_seen;
    std::vector<std::thread> m_workers;
};

} // namespace vktest
