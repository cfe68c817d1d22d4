#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Z_SDK {

// The SDK's HTTP service: a component on its own persistent object "ZSDk_HttpRequest". Every request
// runs as a routine on it and reports to its callback on the main thread when it ends. A GET started by
// Request or Get replaces (without callback) the running GET of the same URL.
//
// The callback gets the finished request; it is valid only during the call, so copy what you need.
class HttpRequest : public engine::Component {
public:
    using Callback = std::function<void(bool success, engine::WebRequest* response)>;
    using Form = engine::WebRequest::Fields;
    using Headers = std::map<std::string, std::string>;

    // The service, made on first use on its own persistent object.
    [[nodiscard]] static HttpRequest* Instance();

    // GET with the browser User-Agent; no time-out unless one is given (seconds, 0 = none).
    void Request(const std::string& url, Callback callback, double timeoutSeconds = 0);
    // GET with the request time-out; (false, null) on any failure, after one log line.
    void Get(const std::string& url, Callback callback);
    // Form POST; (false, null) one frame later when form is null.
    void Post(const std::string& url, const Form* form, Callback callback);
    // JSON POST with the request time-out; (false, null) on any failure, after one log line.
    void Post(const std::string& url, const std::vector<std::uint8_t>& postData, Callback callback);
    // Raw POST with the given headers; (false, null) one frame later when postData is null.
    void Post(const std::string& url, const std::vector<std::uint8_t>* postData, const Headers& headers,
              Callback callback);

    // Running GETs by URL.
    [[nodiscard]] bool IsRunning(const std::string& url) const { return dic.count(url) != 0; }

private:
    struct Entry {
        engine::RoutineHandle routine;
        std::uint64_t token = 0;
    };
    // Stops the URL's running GET, starts `task` and records it; the task gets its token.
    void StartRecorded(const std::string& url,
                       engine::Routine (HttpRequest::*task)(std::string, Callback, double, std::uint64_t),
                       Callback callback, double timeoutSeconds);
    // True when the URL's entry is still this task's; removes it.
    bool ReleaseEntry(const std::string& url, std::uint64_t token);

    engine::Routine RequestTask(std::string url, Callback callback, double timeoutSeconds,
                                std::uint64_t token);
    engine::Routine GetTask(std::string url, Callback callback, double timeoutSeconds, std::uint64_t token);
    engine::Routine JsonPostTask(std::string url, std::vector<std::uint8_t> body, Callback callback);
    engine::Routine PlainPostTask(std::shared_ptr<engine::WebRequest> request, Callback callback);
    engine::Routine MissingDataTask(Callback callback);

    std::map<std::string, Entry> dic;
    std::uint64_t m_nextToken = 1;
};

} // namespace Z_SDK
