#pragma once
#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks), the envelope of every save file.
namespace Base64 {

[[nodiscard]] std::string Encode(std::string_view bytes);
// White space anywhere is skipped; any other character outside the alphabet, a wrong length or
// misplaced padding gives null.
[[nodiscard]] std::optional<std::string> Decode(std::string_view text);

} // namespace Base64
