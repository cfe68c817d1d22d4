/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the
 * options that depend on each other, and holds the help text. Options that take a value read it
 * through two small lambdas, which share the loop index and the error text with the loop. The
 * first problem ends the parse with a null result and `error` set; on success `error` is left as
 * it was. A repeated option overwrites its earlier value, and --help only sets a flag, so a bad
 * argument after it still fails.
 */
#include "app/CommandLine.h"

#include "engine/core/Strings.h"

namespace vellmark {

// Nothing ties this text to the comparisons in ParseCommandLine, so a new option has to be added
// in both places.
const char* Usage() {
    return "usage: vellmark [options]\n"
           "  --headless         no window and no audio device; fixed 1/60 s steps\n"
           "  --data-dir DIR     saves and preferences (default $XDG_DATA_HOME/vellmark)\n"
           "  --assets DIR       built asset bundles (the folder holding Linux/)\n"
           "  --lang ID          language, e.g. en, zh-Hans, zh-Hant, ja\n"
           "  --seed N           seed of the random generator\n"
           "  --frames N         stop after N frames\n"
           "  --replay FILE      play a script of taps, drags, waits and checks (docs/replay.md)\n"
           "  --record FILE      write what you play in the window as such a script\n"
           "  --monkey N         N frames of seeded random input, headless; fails on errors or stuck input\n"
           "  --screenshot FILE  PNG of the last frame\n"
           "  --dev-tools        allow the developer windows (testers' jumps through chapters and days)\n"
           "  --help             this text\n";
}

namespace {

// A run plays one script, records one, or plays random input; never two of them.
bool CheckScriptFlags(const CommandLine& cl, std::string& error) {
    // Each term counts as 0 or 1. Monkey starts at -1, so --monkey 0 counts as given: with
    // --replay it makes 2 and is refused.
    const int scripts = !cl.replay.empty() + !cl.record.empty() + (cl.monkey >= 0);
    if (scripts > 1) {
        error = "--replay, --record and --monkey exclude each other";
        return false;
    }
    if (!cl.record.empty() && cl.headless) {
        error = "--record needs the window; drop --headless";
        return false;
    }
    return true;
}

} // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving the shared index on keeps the loop from reading the value as the next option.
            // The value is taken as it stands, even if it begins with dashes.
            out = args[++i];
            return true;
        };
        std::string v;
        auto count = [&](long long& out) {
            if (!value(v)) {
                return false;
            }
            auto n = engine::ParseInt64(v);
            if (!n || *n < 0) {
                error = a + " needs a non-negative integer, got '" + v + "'";
                return false;
            }
            // Written only after both checks, so a refused value never reaches the field.
            out = *n;
            return true;
        };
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
            // An empty folder is let through: it equals the default, and FindAssetsDir then picks
            // the folder itself.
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
            // An empty name would look the same as no --replay at all, and the run would start as
            // an ordinary game.
            if (cl.replay.empty()) {
                error = a + " needs a file name";
                return std::nullopt;
            }
        } else if (a == "--record") {
            if (!value(cl.record)) {
                return std::nullopt;
            }
            if (cl.record.empty()) {
                error = a + " needs a file name";
                return std::nullopt;
            }
        } else if (a == "--monkey") {
            if (!count(cl.monkey)) {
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
            // The seed is unsigned but is parsed as signed, so the cast is reached only with
            // values from 0 up and cannot wrap.
            cl.seed = static_cast<std::uint64_t>(*n);
            // Tells --seed 0 from no seed; without the flag, PrepareScript takes the replay's seed
            // or draws a random one.
            cl.seedGiven = true;
        } else if (a == "--dev-tools") {
            cl.devTools = true;
        } else if (a == "--frames") {
            if (!count(cl.frames)) {
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the options makes no difference.
    if (!CheckScriptFlags(cl, error)) {
        return std::nullopt;
    }
    return cl;
}

} // namespace vellmark
