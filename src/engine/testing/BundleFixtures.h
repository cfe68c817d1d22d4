#pragma once
#include <string>
#include <vector>

namespace engine::testing {

// Runs a program with its arguments (no shell) and collects what it wrote to stdout and stderr.
// Returns its exit code; -1 when it could not run or was killed.
int RunProgram(const std::vector<std::string>& argv, std::string& output);

// Builds fixture bundles with the real builder into a fresh temporary assets folder, removed afterwards:
//   BundleFixtures fx(VK_BUILD_DIR "/vkbundle", VK_SOURCE_DIR "/tests/fixtures/bundles", {"ui_basic"});
//   Harness h({.assetsDir = fx.AssetsDir()});
class BundleFixtures {
public:
    // One folder of bundle folders; `only` names those to build, empty builds all of them.
    struct Source {
        std::string dir;
        std::vector<std::string> only;
    };

    BundleFixtures(std::string vkbundle, std::string sourceDir, std::vector<std::string> only = {});
    // Bundles from several folders built together (fixture bundles beside some of the game's own); a
    // bundle name found in two folders is the builder's error.
    BundleFixtures(std::string vkbundle, std::vector<Source> sources);
    BundleFixtures(const BundleFixtures&) = delete;
    BundleFixtures& operator=(const BundleFixtures&) = delete;
    ~BundleFixtures();

    // Runs the builder again over the same sources (after a test changed them) and returns its exit code.
    int Build();

    [[nodiscard]] bool Ok() const { return m_exitCode == 0; }
    [[nodiscard]] int ExitCode() const { return m_exitCode; }
    [[nodiscard]] const std::string& Output() const { return m_output; }
    // The folder to pass as the engine's assets folder; the bundles sit in its "Linux" folder.
    [[nodiscard]] const std::string& AssetsDir() const { return m_assetsDir; }
    [[nodiscard]] std::string BundleFolder() const;
    [[nodiscard]] std::string BundleFile(const std::string& bundle) const;

private:
    // Gathers the chosen bundle folders of every source as links in one folder; false on failure.
    bool LinkSources(std::string& linked);

    std::string m_vkbundle;
    std::string m_sourceDir;
    std::vector<std::string> m_only;
    std::vector<Source> m_sources;
    std::string m_assetsDir;
    std::string m_output;
    int m_exitCode = -1;
};

} // namespace engine::testing
