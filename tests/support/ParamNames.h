#pragma once
// Readable names for parameterised cases: "Asia_Shanghai_1773590399" instead of "/3".
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vktest {

// The parts joined by underscores; letters and digits kept, every other character an underscore, a
// leading minus "neg".
inline std::string ParamName(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) {
        if (part.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += '_';
        }
        if (part.front() == '-') {
            out += "neg";
            part.remove_prefix(1);
        }
        for (char c : part) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            out += plain ? c : '_';
        }
    }
    return out.empty() ? std::string("empty") : out;
}

// A number as a name part: "0_25" for 0.25, "neg3" for -3.
inline std::string NumberPart(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return ParamName({buffer});
}

} // namespace vktest
