#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The JSON text of save files. Writing is ours because the files fix the exact bytes: compact, members
// in their stored order, and only these escapes: \" \\ \b \t \n \f \r, lower-case \u00xx for the other
// control characters and for U+0085, U+2028, U+2029; everything else, Chinese included, raw UTF-8.
namespace SaveJson {

using Json = nlohmann::ordered_json;

// Appends `s` as a quoted JSON string. Bytes that are not UTF-8 are written as U+FFFD.
void AppendString(std::string& out, std::string_view s);
[[nodiscard]] std::string Write(const Json& value);

// Deeper nesting than this is damage: no save record comes near it.
inline constexpr int kMaxDepth = 64;

// Any JSON text, white space allowed. Discarded (is_discarded()) when it is not JSON or nests deeper
// than kMaxDepth.
[[nodiscard]] Json Parse(std::string_view text);
// Member lookup as save files are read: the exact name, else the first member equal to it without
// regard to ASCII case. Null when absent or when `object` is not an object.
[[nodiscard]] const Json* FindMember(const Json& object, std::string_view name);

} // namespace SaveJson
