#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Culture-invariant text helpers. Nothing here throws.

// 32-bit integer; surrounding white space and a sign allowed; null on anything else or overflow.
[[nodiscard]] std::optional<int> ParseInt(std::string_view s);
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view s);
[[nodiscard]] std::optional<double> ParseDouble(std::string_view s);
// Shortest general form with up to 7 significant digits: 34.83, 0.47, 5.
[[nodiscard]] std::string FormatFloat(double v, int significant = 7);
// Fixed decimals: FormatFixed(3.14159, 2) == "3.14".
[[nodiscard]] std::string FormatFixed(double v, int decimals);
// Zero-padded integer: PadInt(5, 2) == "05".
[[nodiscard]] std::string PadInt(long long v, int width);

[[nodiscard]] std::string_view Trim(std::string_view s);
[[nodiscard]] std::vector<std::string> Split(std::string_view s, char sep);
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b);
[[nodiscard]] std::string ToLowerAscii(std::string_view s);
[[nodiscard]] bool StartsWith(std::string_view s, std::string_view prefix);
[[nodiscard]] bool EndsWith(std::string_view s, std::string_view suffix);
[[nodiscard]] std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);

// "#RRGGBB" or "#RRGGBBAA" (the '#' optional).
[[nodiscard]] std::optional<Color> ParseHtmlColor(std::string_view s);
[[nodiscard]] std::string ToHtmlColor(Color c, bool withAlpha = true);

// UTF-8: validity, code points, and a copy with invalid bytes replaced by U+FFFD.
[[nodiscard]] bool IsValidUtf8(std::string_view s);
[[nodiscard]] std::string SanitizeUtf8(std::string_view s);
[[nodiscard]] std::vector<char32_t> DecodeUtf8(std::string_view s);
[[nodiscard]] std::string EncodeUtf8(char32_t cp);
[[nodiscard]] size_t Utf8Length(std::string_view s);

} // namespace engine
