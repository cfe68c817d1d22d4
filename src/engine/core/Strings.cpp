/*
 * Parses and formats numbers and colors, compares and edits text, and decodes and encodes UTF-8.
 * Parsers return an empty optional unless the whole trimmed input fits, so callers never get a
 * half-read value. Case handling touches ASCII letters only, which leaves multi-byte characters
 * intact. The functions that read UTF-8 share one strict decoder, so they agree on which bytes are
 * invalid.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view Trim(std::string_view s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && ws(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && ws(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

template <typename T>
static std::optional<T> ParseIntegral(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars accepts a minus but no plus, so the plus is stripped above; without this
        // check "+-5" would then parse as -5.
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            return std::nullopt;
        }
    }
    if (s.empty()) {
        return std::nullopt;
    }
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Leftover text is an error: "12px" stops at 'p' and is refused. Overflow is reported through
    // ec, as for "2147483648" read as a 32-bit int.
    if (ec != std::errc() || p != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<int> ParseInt(std::string_view s) { return ParseIntegral<int>(s); }
std::optional<std::int64_t> ParseInt64(std::string_view s) { return ParseIntegral<std::int64_t>(s); }

std::optional<double> ParseDouble(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return std::nullopt;
    }
    double v = 0;
    // from_chars ignores the locale and takes only '.' as the decimal point, so "1,5" stops at the
    // comma and is refused below.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

std::string FormatFloat(double v, int significant) {
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v > 0 ? "Infinity" : "-Infinity";
    }
    char buf[64];
    // %g drops trailing zeros and turns to an exponent for large values: with 7 digits, 0.50 gives
    // "0.5" and 12345678 gives "1.234568e+07".
    std::snprintf(buf, sizeof buf, "%.*g", significant, v);
    std::string s = buf;
    // Negative zero would otherwise show its sign.
    if (s == "-0") {
        s = "0";
    }
    return s;
}

std::string FormatFixed(double v, int decimals) {
    char buf[64];
    // printf treats a negative precision as absent and would print six decimals, hence the clamp
    // to 0.
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, decimals), v);
    return buf;
}

// The width counts digits only and the sign comes on top: PadInt(-5, 3) gives "-005".
std::string PadInt(long long v, int width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    while (static_cast<int>(digits.size()) < width) {
        digits.insert(digits.begin(), '0');
    }
    return v < 0 ? "-" + digits : digits;
}

// Keeps empty pieces, so n separators give n + 1 parts: "a,,b" becomes "a", "", "b", and empty
// input gives one empty string.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        out.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            break;
        }
        start = at + 1;
    }
    return out;
}

static char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (auto& c : out) {
        c = LowerAscii(c);
    }
    return out;
}

// substr clamps the length, so text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size check must come first, because the unsigned subtraction would wrap for a longer
    // suffix.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty pattern matches at any position, so the loop would not advance through the text
    // properly.
    if (from.empty()) {
        return s;
    }
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Skips the inserted text, so a replacement that contains the pattern is not replaced
        // again: "a" to "aa" turns "aba" into "aabaa".
        pos += to.size();
    }
    return s;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<Color> ParseHtmlColor(std::string_view s) {
    if (!s.empty() && s.front() == '#') {
        s.remove_prefix(1);
    }
    if (s.size() != 6 && s.size() != 8) {
        return std::nullopt;
    }
    // Alpha stays 255 when only six digits are given, since the loop then fills three entries.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[2 * i]);
        int lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128.
        v[i] = hi * 16 + lo;
    }
    return Color::From255(v[0], v[1], v[2], v[3]);
}

std::string ToHtmlColor(Color c, bool withAlpha) {
    // Clamping keeps each channel within two hex digits; 0.5 becomes 127.5, rounds to 128 and
    // prints as "80".
    auto b = [](float f) { return static_cast<int>(std::lround(Clamp01(f) * 255.f)); };
    char buf[16];
    if (withAlpha) {
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    } else {
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", b(c.r), b(c.g), b(c.b));
    }
    return buf;
}

// Decodes one code point at s[i]; returns its length or 0 when the bytes are not valid UTF-8.
static size_t DecodeOne(std::string_view s, size_t i, char32_t& cp) {
    auto u = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = u(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len = 0;
    char32_t min = 0;
    // The lead byte's high bits give the length and its low bits start the value. E2 82 AC: 0x2,
    // then 0x82, then 0x20AC. min is the smallest value that needs this length.
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        // A continuation byte or 0xF8 and above cannot start a character.
        return 0;
    }
    if (i + len > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        if ((u(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (u(i + k) & 0x3F);
    }
    // Refuses overlong forms (C0 80 would decode to 0, below 0x80), values past the Unicode range
    // and UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        size_t n = DecodeOne(s, i, cp);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // Runs of ASCII (most of any save) are copied at once.
        size_t ascii = i;
        while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80) {
            ++ascii;
        }
        if (ascii > i) {
            out.append(s.substr(i, ascii - i));
            i = ascii;
            continue;
        }
        char32_t cp;
        size_t n = DecodeOne(s, i, cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a valid character right after a bad byte is still
            // found. A cut-off E2 82 therefore yields two replacement characters.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        size_t n = DecodeOne(s, i, cp);
        if (n == 0) {
            out.push_back(0xFFFD);
            ++i;
        } else {
            out.push_back(cp);
            i += n;
        }
    }
    return out;
}

// The reverse of DecodeOne: the top bits go in the lead byte and six bits in each following one,
// so U+20AC gives E2 82 AC. The value is not checked here.
std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Counts code points, not bytes: C3 A9 counts as one. An invalid byte also counts as one.
size_t Utf8Length(std::string_view s) { return DecodeUtf8(s).size(); }

} // namespace engine
