#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HttpClient;
struct WebRequestAccess;

enum class HttpMethod { Get, Head, Post };

// One HTTP(S) exchange. Build it, set headers and options, then Send(); the engine's HttpClient advances
// every running request once per frame on the main thread, and the owner reads the outcome from a
// routine. TLS peer and host verification are always on; only http and https are spoken.
//
//     auto req = engine::WebRequest::Get("https://example.test/time");
//     req->SetTimeout(15);
//     req->Send();
//     engine::WaitUntil finished{[req] { return req->IsFinished(); }};
//     co_await finished; // named: g++ 12 destroys a lambda temporary inside co_await twice
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class State { Created, Running, Done, Aborted };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    WebRequest(HttpMethod method, std::string url);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);
    [[nodiscard]] static std::shared_ptr<WebRequest> Head(std::string url);
    // Raw body; contentType empty sends no Content-Type of ours.
    [[nodiscard]] static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                                          std::string contentType);
    // application/x-www-form-urlencoded, fields in the given order.
    [[nodiscard]] static std::shared_ptr<WebRequest> PostForm(std::string url, const Fields& fields);
    [[nodiscard]] static std::string EncodeForm(const Fields& fields);

    // Before Send. A later header of the same name replaces the earlier one.
    void SetHeader(const std::string& name, const std::string& value);
    // Whole-exchange limit in real seconds; 0 or less: none.
    void SetTimeout(double seconds);
    // Gives up when no byte arrives for this long (whole seconds, at least 1), the wait for the answer
    // included; 0 or less: never. For long downloads, where a whole-exchange limit would cut them.
    void SetStallTimeout(double seconds);
    // A body kept in memory larger than this fails the request (bodies saved to a file have no bound).
    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{8} << 20;
    void SetMaxBodyBytes(std::size_t bytes);
    // Streams the body into "<path>.download" and renames it over `path` once the exchange succeeded;
    // on any failure the temporary file is removed and `path` is left as it was. The body is then not
    // kept in memory.
    void SetSaveToFile(std::string path);

    // Hands the request to the engine's client; false (and finished with an error) when it cannot start.
    bool Send();
    // Stops a running request: it finishes as Aborted, not done, with an error text.
    void Abort();

    [[nodiscard]] HttpMethod Method() const { return m_method; }
    [[nodiscard]] const std::string& Url() const { return m_url; }
    [[nodiscard]] State GetState() const { return m_state; }
    [[nodiscard]] bool IsFinished() const { return m_state == State::Done || m_state == State::Aborted; }
    // Finished with an outcome: an answer (any status) or a network failure.
    [[nodiscard]] bool IsDone() const { return m_state == State::Done; }
    // Empty on success; set for network failures (time-out included), statuses of 400 and above, aborts.
    [[nodiscard]] const std::string& Error() const { return m_error; }
    [[nodiscard]] bool IsNetworkError() const { return m_networkError; }
    [[nodiscard]] bool IsHttpError() const { return m_status >= 400; }
    [[nodiscard]] bool TimedOut() const { return m_timedOut; }
    // 0 until an answer arrived.
    [[nodiscard]] long Status() const { return m_status; }
    [[nodiscard]] const std::string& Text() const { return m_body; }
    [[nodiscard]] std::vector<std::uint8_t> Bytes() const { return {m_body.begin(), m_body.end()}; }
    // 0..1 of the announced length; 1 once done.
    [[nodiscard]] float DownloadProgress() const;
    [[nodiscard]] std::optional<std::string> ResponseHeader(const std::string& name) const;
    [[nodiscard]] const Fields& ResponseHeaders() const { return m_responseHeaders; }

    // What the request sends; for tests and logs.
    [[nodiscard]] const Fields& RequestHeaders() const { return m_requestHeaders; }
    [[nodiscard]] const std::string& RequestBody() const { return m_requestBody; }

private:
    friend class HttpClient;
    friend struct WebRequestAccess;
    struct Transfer;

    void FinishWith(long curlCode, const char* detail);
    void FinishAborted();
    void CloseSaveFile(bool keep);

    HttpMethod m_method;
    std::string m_url;
    Fields m_requestHeaders;
    std::string m_requestBody;
    double m_timeout = 0;
    double m_stallTimeout = 0;
    std::size_t m_maxBodyBytes = kDefaultMaxBodyBytes;
    bool m_bodyTooLarge = false;
    std::string m_savePath;

    State m_state = State::Created;
    std::string m_error;
    bool m_networkError = false;
    bool m_timedOut = false;
    long m_status = 0;
    std::string m_body;
    Fields m_responseHeaders;
    std::int64_t m_received = 0;
    std::int64_t m_expected = 0;
    std::unique_ptr<Transfer> m_transfer;
};

} // namespace engine
