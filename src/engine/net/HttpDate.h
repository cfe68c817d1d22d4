#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// An HTTP date ("Thu, 01 Jan 1970 08:00:00 GMT", and the older RFC 850 and asctime forms) as Unix
// seconds. HTTP dates are GMT, so the device's time zone never enters; a date without a zone is read as
// GMT too. Null for text that is no date.
[[nodiscard]] std::optional<std::int64_t> ParseHttpDate(std::string_view text);

} // namespace engine
