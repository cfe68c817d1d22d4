#pragma once
#include "sdk/ReqTimeResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class WebRequest;
}

namespace Z_SDK {

// Two of the trusted clock's samples come from public HTTP endpoints that tell the time, each in its own
// format. The list is shuffled once per run and handed out in rotation, so two requests in a row go to
// two different endpoints.
class HttpTimeClient {
public:
    enum class ParseRule { JD, QQVideo, Suning, Taobao, HK, Tindrel };
    struct Endpoint {
        ParseRule rule;
        std::string url; // settings base + fixed path; "{0}" still in it
    };

    // Requests the next endpoint of the rotation; the result reaches `callback` on the main thread.
    static void GetHttpTimeAsync(ReqTimeCallback callback);
    // The six endpoints in their fixed order, from the current settings.
    [[nodiscard]] static std::vector<Endpoint> Endpoints();
    // A fresh run: no order drawn yet, rotation at the start.
    static void Reset();

    // The shuffled endpoint addresses; empty until the first request.
    static std::vector<std::string> sortUrls;
    static int index;

    // One request and the reading of its answer.
    class RequestParseTime : public std::enable_shared_from_this<RequestParseTime> {
    public:
        static void RequestTimeAsync(const std::string& url, ReqTimeCallback callback);
        void RequestTime(const std::string& url, ReqTimeCallback callback);

        // The reading rule of the endpoint `url` was made from; 0 for an address of no endpoint.
        [[nodiscard]] static std::int64_t ParseText(const std::string& url, const std::string& text);
        [[nodiscard]] static std::int64_t JD_Parse(const std::string& text);
        [[nodiscard]] static std::int64_t QQVideo_Parse(const std::string& text);
        [[nodiscard]] static std::int64_t Suning_Parse(const std::string& text);
        [[nodiscard]] static std::int64_t Taobao_Parse(const std::string& text);
        [[nodiscard]] static std::int64_t HK_Parse(const std::string& text);
        [[nodiscard]] static std::int64_t Tindrel_Parse(const std::string& text);
        // The first 10 characters as a whole number of seconds (64-bit); 0 when shorter or unreadable.
        [[nodiscard]] static std::int64_t FirstTenDigits(std::string_view value);

        std::int64_t reqTimeStamp = 0;
        ReqTimeCallback _action;
        std::string _url;

    private:
        void OnAnswer(bool success, engine::WebRequest* response);
    };
};

} // namespace Z_SDK
