#include "engine/net/HttpDate.h"

#include "engine/net/CurlApi.h"

#include <string>

namespace engine {

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
    std::string copy(text);
    if (copy.find_first_not_of(" \t") == std::string::npos) {
        return std::nullopt;
    }
    // libcurl's parser is the one the HTTP stack itself uses for dates; -1 is its "no date".
    if (!Curl().ok) {
        return std::nullopt;
    }
    time_t t = Curl().getdate(copy.c_str(), nullptr);
    if (t == static_cast<time_t>(-1)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(t);
}

} // namespace engine
