/*
 * Turns the arguments into a run of the game; a bad command line exits with 2 and a help request
 * with 0, both before the game types are registered.
 */
#include "app/CommandLine.h"
#include "app/GameRun.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vellmark {
void RegisterGameTypes();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = vellmark::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "vellmark: %s\n%s", error.c_str(), vellmark::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(vellmark::Usage(), stdout);
        return 0;
    }
    vellmark::RegisterGameTypes();
    return vellmark::RunGame(*cl);
}
