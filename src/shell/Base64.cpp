/*
 * Turns bytes into Base64 text and back. Encode takes three bytes at a time, cuts their 24 bits
 * into four 6-bit numbers and looks each up in the alphabet, padding a short tail with "=". Decode
 * classifies each character through a table built at compile time, gathers groups of four, and
 * gives null at the first rule broken. Neither keeps state between calls.
 */
#include "shell/Base64.h"

#include <array>
#include <cstdint>

namespace Base64 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The marks are negative so that they can't collide with the alphabet positions 0 to 63 held in
// the same table.
constexpr std::int8_t kInvalid = -1;
constexpr std::int8_t kSpace = -2;
constexpr std::int8_t kPad = -3;

constexpr std::array<std::int8_t, 256> MakeTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) {
        v = kInvalid;
    }
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    // These later writes replace the invalid mark set above, so the fill has to come first.
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) {
        t[static_cast<unsigned char>(c)] = kSpace;
    }
    t[static_cast<unsigned char>('=')] = kPad;
    return t;
}
constexpr std::array<std::int8_t, 256> kTable = MakeTable();

} // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The unsigned casts keep bytes from 0x80 up from sign-extending into their neighbours'
        // bits. "Man" gives 19, 22, 5, 46, so "TWFu".
        std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                          (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                          static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: "M" becomes "TQ==" and "Ma" becomes "TWE=".
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0;        // places of the current group of four taken so far, padding included
    int pads = 0;          // padding characters in the current group
    bool finished = false; // a padded group ends the text; only white space may follow
    for (char ch : text) {
        std::int8_t v = kTable[static_cast<unsigned char>(ch)];
        if (v == kSpace) {
            continue;
        }
        if (v == kInvalid || finished) {
            return std::nullopt;
        }
        if (v == kPad) {
            if (filled < 2) { // padding fills only the last one or two places
                return std::nullopt;
            }
            ++pads;
        } else {
            if (pads > 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(v);
        }
        if (++filled < 4) {
            continue;
        }
        // Padding added no bits, so the shift moves the data to the top of the 24: "TQ==" holds
        // 1232, becomes 0x4D0000 and yields "M".
        group <<= 6 * pads;
        out.push_back(static_cast<char>((group >> 16) & 0xFF));
        if (pads < 2) {
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
        }
        if (pads < 1) {
            out.push_back(static_cast<char>(group & 0xFF));
        }
        // pads needs no reset, since once it is above zero no further group can begin.
        finished = pads > 0;
        group = 0;
        filled = 0;
    }
    // Text that stops inside a group, such as "TWF", is refused; empty text decodes to an empty
    // string.
    if (filled != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace Base64
