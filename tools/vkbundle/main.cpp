// Placeholder until the bundle builder lands: creates the output folder so the build graph holds.
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--out") {
            out = argv[i + 1];
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: vkbundle --in DIR --out DIR --platform NAME\n");
        return 2;
    }
    std::filesystem::create_directories(out);
    return 0;
}
