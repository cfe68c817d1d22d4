#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vellmark {

struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::string lang;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    long long frames = -1;
    std::string replay;
    std::string screenshot;
    bool help = false;
    std::string record;    // --record FILE (window only)
    long long monkey = -1; // --monkey N: frames of random input, headless
    bool devTools = false; // --dev-tools: the developer windows and taps are allowed
};

// Parses the flags; null (with `error` set) on an unknown flag or a bad value.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

} // namespace vellmark
