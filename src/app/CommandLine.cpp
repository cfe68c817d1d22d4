#include "app/CommandLine.h"

#include "engine/core/Strings.h"

namespace vellmark {

const char* Usage() {
    return "usage: vellmark [options]\n"
           "  --headless         no window and no audio device; fixed 1/60 s steps\n"
           "  --data-dir DIR     saves and preferences (default $XDG_DATA_HOME/vellmark)\n"
           "  --assets DIR       built asset bundles (the folder holding Linux/)\n"
           "  --lang ID          language, e.g. en, zh-Hans, ja\n"
           "  --seed N           seed of the random generator\n"
           "  --frames N         stop after N frames\n"
           "  --replay FILE      scripted taps, drags and waits (not available yet)\n"
           "  --screenshot FILE  PNG of the last frame\n"
           "  --help             this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) {
                return std::nullopt;
            }
            if (cl.dataDir.empty()) { // it would quietly mean the real profile
                error = "--data-dir needs a folder, got an empty value";
                return std::nullopt;
            }
        } else if (a == "--assets") {
            if (!value(cl.assetsDir)) {
                return std::nullopt;
            }
        } else if (a == "--lang") {
            if (!value(cl.lang)) {
                return std::nullopt;
            }
        } else if (a == "--replay") {
            if (!value(cl.replay)) {
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) {
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) {
                return std::nullopt;
            }
            auto n = engine::ParseInt64(v);
            if (!n || *n < 0) {
                error = "--seed needs a non-negative integer, got '" + v + "'";
                return std::nullopt;
            }
            cl.seed = static_cast<std::uint64_t>(*n);
            cl.seedGiven = true;
        } else if (a == "--frames") {
            if (!value(v)) {
                return std::nullopt;
            }
            auto n = engine::ParseInt64(v);
            if (!n || *n < 0) {
                error = "--frames needs a non-negative integer, got '" + v + "'";
                return std::nullopt;
            }
            cl.frames = *n;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

} // namespace vellmark
