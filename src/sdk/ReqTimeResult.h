#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Z_SDK {

// One time sample from a network source, or the error that took its place.
class ReqTimeResult {
public:
    // A good sample: code 0.
    ReqTimeResult(std::int64_t time, std::string sourceUrl) : reqTime(time), url(std::move(sourceUrl)) {}
    // An error: code 1.
    ReqTimeResult(std::string errorMsg, std::string sourceUrl)
        : code(1), msg(std::move(errorMsg)), url(std::move(sourceUrl)) {}

    int code = 0;
    std::string msg;
    std::int64_t reqTime = 0; // Unix seconds
    std::string url;
};

using ReqTimeCallback = std::function<void(ReqTimeResult)>;

} // namespace Z_SDK
