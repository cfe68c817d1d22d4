// Z_SDK::Tools: time texts, numbers, colours, hashes, Base64, random values and file forwards.
#include "sdk/Tools.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "sdk/FileUtil.h"
#include "sdk/SdkUtilNames.h"

#include <openssl/evp.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace Z_SDK {
namespace {

// A character's position is its 6-bit value: 'A' is 0, 'a' is 26, '0' is 52 and '/' is 63.
// Encoding indexes this string, and Base64Values inverts it, so the order must not change.
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives two lowercase hex digits per digest byte, high half first, so 0xA7 becomes "a7". Any
// failing digest step gives nullopt, and the unique_ptr frees the context on every path.
std::optional<std::string> Md5Hex(std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1) {
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
}

// -1 for a byte outside the alphabet; a table because saves are decoded whole at every load.
const std::array<signed char, 256>& Base64Values() {
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> t{};
        // Zero cannot mark an invalid byte because it is the value of 'A'.
        t.fill(-1);
        for (size_t i = 0; i < kBase64Alphabet.size(); ++i) {
            t[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<signed char>(i);
        }
        return t;
    }();
    return table;
}

int Base64Value(char c) {
    // The cast matters where char is signed: a byte of 0x80 or above would otherwise be a negative
    // index.
    return Base64Values()[static_cast<unsigned char>(c)];
}

bool IsBase64Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// Days appear only when there are some, and the sign goes in front of everything: 90061 gives
// "1.01:01:01" and -5 gives "-00:00:05".
std::string Tools::FormatTime(int time) {
    // 64-bit so that the smallest int still has a magnitude.
    long long total = time;
    const bool negative = total < 0;
    if (negative) {
        total = -total;
    }
    const long long days = total / 86400;
    std::string text = negative ? "-" : "";
    if (days > 0) {
        text += std::to_string(days) + ".";
    }
    text += engine::PadInt(total / 3600 % 24, 2) + ":" + engine::PadInt(total / 60 % 60, 2) + ":" +
            engine::PadInt(total % 60, 2);
    return text;
}

// With isHMSFomart all three fields are written, so 65 gives "00:01:05"; without it the hours are
// left out when zero, giving "01:05". Hours are not padded: 3725 gives "1:02:05" in both modes.
std::string Tools::FormatTime1(int value, bool isHMSFomart) {
    if (value <= 0) {
        return isHMSFomart ? "00:00:00" : "00:00";
    }
    const int h = value / 3600 % 24;
    const int m = value / 60 % 60;
    const int s = value % 60;
    std::string text;
    if (h > 0) {
        text = std::to_string(h);
    } else if (isHMSFomart) {
        text = "00";
    }
    if (m > 0) {
        if (!text.empty()) {
            text += ":";
        }
        text += engine::PadInt(m, 2);
    } else if (isHMSFomart) {
        text += ":00";
    }
    if (s <= 0) {
        text += isHMSFomart || !text.empty() ? ":00" : "00:00";
        return text;
    }
    // An empty text means that neither hours nor minutes were written, so zero minutes are
    // supplied: 5 seconds become "00:05".
    text += text.empty() ? "00:" : ":";
    text += engine::PadInt(s, 2);
    return text;
}

// Text that does not parse gives 0, which the caller cannot tell from a real zero.
int Tools::Str2Int(std::string_view str) {
    return engine::ParseInt(str).value_or(0);
}

engine::Color Tools::GetColorHex(std::string_view strHexColor) {
    // Text without a leading '#' never reaches the parser; it ends in the warning and the
    // transparent colour, like a malformed code.
    if (!strHexColor.empty() && strHexColor.front() == '#') {
        if (auto c = engine::ParseHtmlColor(strHexColor)) {
            return *c;
        }
    }
    engine::Log::Warning("Tools::GetColorHex: '" + std::string(strHexColor) +
                         "' is not #RRGGBB or #RRGGBBAA, " + "using (0, 0, 0, 0)");
    return engine::Color::Clear();
}

engine::Color Tools::GetColorFloat(float r, float g, float b, float a) {
    return {r, g, b, a};
}

engine::Color Tools::GetColor255(int r, int g, int b, int a) {
    return engine::Color::From255(r, g, b, a);
}

// An MD5 digest is always 32 hex characters, even for empty input, so an empty result can only
// mean failure.
std::string Tools::md5(std::string_view source) {
    auto hex = Md5Hex(source);
    if (!hex) {
        engine::Log::Error("Tools::md5: the digest failed, using ''");
        return {};
    }
    return *hex;
}

std::string Tools::md5file(const std::string& file) {
    // A path that is not a file takes the same route as a failed read: logged, with an empty
    // result.
    auto bytes = engine::Files::IsFile(file) ? engine::Files::ReadAllBytes(file) : std::nullopt;
    if (!bytes) {
        engine::Log::Error(std::string(kMd5FileFail) + "cannot read " + file + ", using ''");
        return {};
    }
    auto hex = Md5Hex(*bytes);
    if (!hex) {
        engine::Log::Error(std::string(kMd5FileFail) + "the digest of " + file + " failed, using ''");
        return {};
    }
    return *hex;
}

std::string Tools::Base64Encode(std::string_view message) {
    // Every save write encodes the whole record: sized once and filled in place.
    std::string out((message.size() + 2) / 3 * 4, '=');
    char* to = out.data();
    // Each round packs up to three bytes into 24 bits and writes n + 1 characters, leaving the
    // prefilled '=' as padding. For "M", n is 1, so 'T' and 'Q' are written and the result is
    // "TQ==". Missing bytes count as zero bits.
    for (size_t i = 0; i < message.size(); i += 3, to += 4) {
        const size_t n = std::min<size_t>(3, message.size() - i);
        std::uint32_t chunk = 0;
        for (size_t k = 0; k < 3; ++k) {
            chunk = chunk << 8 | (k < n ? static_cast<unsigned char>(message[i + k]) : 0u);
        }
        for (size_t k = 0; k <= n; ++k) {
            to[k] = kBase64Alphabet[chunk >> (18 - 6 * k) & 0x3F];
        }
    }
    return out;
}

// Whitespace is dropped first, then the length must be a multiple of four. All groups but the last
// take a fast loop that allows no padding; the last is decoded with padding rules. Returns nullopt
// for malformed text.
std::optional<std::string> Tools::TryBase64Decode(std::string_view message) {
    std::string clean(message.size(), '\0');
    size_t kept = 0;
    for (char c : message) {
        clean[kept] = c;
        // A whitespace character does not advance the position, so the next character overwrites
        // it.
        kept += IsBase64Space(c) ? 0 : 1;
    }
    clean.resize(kept);
    if (clean.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out(clean.size() / 4 * 3, '\0');
    char* to = out.data();
    const auto& values = Base64Values();
    // Whole groups before the last one have no padding: four table reads, three bytes.
    size_t i = 0;
    // The strict comparison leaves the final group for the loop below: with eight characters, only
    // the first four are handled here.
    for (; i + 4 < clean.size(); i += 4, to += 3) {
        const int a = values[static_cast<unsigned char>(clean[i])];
        const int b = values[static_cast<unsigned char>(clean[i + 1])];
        const int c = values[static_cast<unsigned char>(clean[i + 2])];
        const int d = values[static_cast<unsigned char>(clean[i + 3])];
        // Any -1 makes the combined value negative, so one test covers all four characters. '=' is
        // outside the alphabet and fails here as well.
        if ((a | b | c | d) < 0) {
            return std::nullopt;
        }
        const auto chunk = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        to[0] = static_cast<char>(chunk >> 16);
        to[1] = static_cast<char>(chunk >> 8 & 0xFF);
        to[2] = static_cast<char>(chunk & 0xFF);
    }
    // Cuts off the space reserved for the last group, since push_back below must continue right
    // after the bytes already written.
    out.resize(static_cast<size_t>(to - out.data()));
    for (; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        std::uint32_t chunk = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            // Padding is accepted only as the third or fourth character of the last group. It
            // still shifts by six bits, so the chunk keeps its 24-bit layout.
            if (c == '=' && last && k >= 2) {
                ++padding;
                chunk <<= 6;
                continue;
            }
            const int v = Base64Value(c);
            // A normal character after padding is refused, so "TQ=x" fails.
            if (v < 0 || padding > 0) {
                return std::nullopt;
            }
            chunk = chunk << 6 | static_cast<std::uint32_t>(v);
        }
        // Each '=' means one byte fewer. "TQ==" has two, so just the top byte, 0x4D or "M", is
        // appended.
        for (int k = 0; k < 3 - padding; ++k) {
            out.push_back(static_cast<char>(chunk >> (16 - 8 * k) & 0xFF));
        }
    }
    // The result is meant as text: bytes that are not valid UTF-8 go through SanitizeUtf8 instead
    // of failing, so do not rely on this to restore arbitrary binary data.
    if (engine::IsValidUtf8(out)) {
        return out;
    }
    return engine::SanitizeUtf8(out);
}

// Logs malformed input and returns an empty string, the same value that empty input gives. Use
// TryBase64Decode where that difference matters.
std::string Tools::Base64Decode(std::string_view message) {
    auto text = TryBase64Decode(message);
    if (!text) {
        engine::Log::Error("Tools::Base64Decode: the text is not valid Base64 (" +
                           std::to_string(message.size()) + " characters), using ''");
        return {};
    }
    return *text;
}

// Each character is the first letter plus an offset drawn from Range(0, 26). A size of zero or
// less gives an empty string.
std::string Tools::RandomString(int size, bool lowerCase) {
    const char first = lowerCase ? 'a' : 'A';
    std::string out;
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<char>(first + engine::Random::Range(0, 26)));
    }
    return out;
}

void Tools::DeleteDirectory(const std::string& directoryPath, bool isDeleteRoot) {
    FileUtil::DeleteDirectory(directoryPath, isDeleteRoot);
}

void Tools::DeleteAllFile(const std::string& dir) {
    FileUtil::DeleteAllFile(dir, true);
}

void Tools::CopyFolder(const std::string& sourcePath, const std::string& destPath, bool CopyChildFolder) {
    FileUtil::CopyFolder(sourcePath, destPath, CopyChildFolder);
}

void Tools::Z_UnZip(const std::string&, const std::string&) {}

} // namespace Z_SDK
