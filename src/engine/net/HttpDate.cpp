#include "engine/net/HttpDate.h"

#include <curl/curl.h>

#include <string>

namespace engine {

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
    std::string copy(text);
    if (copy.find_first_not_of(" \t") == std::string::npos) {
        return std::nullopt;
    }
    // libcurl's parser is the one the HTTP stack itself uses for dates; -1 is its "no date".
    time_t t = curl_getdate(copy.c_str(), nullptr);
    if (t == static_cast<time_t>(-1)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(t);
}

} // namespace engine
