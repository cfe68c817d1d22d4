/*
 * Builds asset bundles into a temporary folder by running an external program, and keeps its exit
 * code and output. Both constructors build at once; the one that takes several sources first
 * gathers their folders under one directory of symbolic links, as the program gets a single input
 * folder. RunProgram does the launching and can be used alone. The temporary folder lives as long
 * as the object, so bundle paths must not be used after it is destroyed.
 */
#include "engine/testing/BundleFixtures.h"

#include "engine/core/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine::testing {
namespace {
std::string MakeTempDir(const char* prefix) {
    // mkdtemp replaces the X characters in place with a unique name and creates the folder; an
    // empty result means that failed.
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}
} // namespace

// Returns the program's exit code, or -1 when it could not be started or did not exit normally,
// for example when a signal ended it. posix_spawn does not search PATH, so argv[0] has to be a
// path.
int RunProgram(const std::vector<std::string>& argv, std::string& output) {
    output.clear();
    if (argv.empty()) {
        return -1;
    }
    std::string dir = MakeTempDir("vellmark-run");
    if (dir.empty()) {
        return -1;
    }
    std::string logFile = dir + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the open action: standard error copies standard output as it is then, so both
    // land in the log in the order written.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument array must end with a null pointer. The others point into argv, which outlives
    // the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int code = -1;
    if (rc == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            code = WEXITSTATUS(status);
        }
    } else {
        output = "cannot start " + argv[0];
    }
    if (auto text = Files::ReadAllText(logFile)) {
        output += *text;
    }
    std::error_code ec;
    // With an error code, a failed removal neither throws nor alters the result.
    std::filesystem::remove_all(dir, ec);
    return code;
}

BundleFixtures::BundleFixtures(std::string vkbundle, std::string sourceDir, std::vector<std::string> only)
    : m_vkbundle(std::move(vkbundle)), m_sourceDir(std::move(sourceDir)), m_only(std::move(only)),
      m_assetsDir(MakeTempDir("vellmark-bundles")) {
    Build();
}

BundleFixtures::BundleFixtures(std::string vkbundle, std::vector<Source> sources)
    : m_vkbundle(std::move(vkbundle)), m_sources(std::move(sources)),
      m_assetsDir(MakeTempDir("vellmark-bundles")) {
    Build();
}

bool BundleFixtures::LinkSources(std::string& linked) {
    namespace fs = std::filesystem;
    linked = m_assetsDir + "/sources";
    std::error_code ec;
    // Clears links from an earlier build, since creating a link that exists would fail.
    fs::remove_all(linked, ec);
    fs::create_directories(linked, ec);
    if (ec) {
        return false;
    }
    for (const Source& source : m_sources) {
        for (const auto& entry : fs::directory_iterator(source.dir, ec)) {
            const std::string leaf = entry.path().filename().string();
            // An empty `only` takes every folder of that source.
            const bool wanted = source.only.empty() ||
                                std::find(source.only.begin(), source.only.end(), leaf) != source.only.end();
            if (!entry.is_directory() || !wanted) {
                continue;
            }
            // A relative target would be resolved from the link's own folder, hence absolute. Two
            // sources with a folder of the same name end in an error here.
            fs::create_directory_symlink(fs::absolute(entry.path()), fs::path(linked) / leaf, ec);
            if (ec) {
                m_output = "cannot link " + entry.path().string() + ": " + ec.message();
                return false;
            }
        }
        // An unreadable source gives an empty loop with the error code set, so it is tested after
        // the loop.
        if (ec) {
            m_output = "cannot read " + source.dir + ": " + ec.message();
            return false;
        }
    }
    return true;
}

BundleFixtures::~BundleFixtures() {
    if (!m_assetsDir.empty()) {
        std::error_code ec;
        // Removes the links themselves, not the source folders they point to.
        std::filesystem::remove_all(m_assetsDir, ec);
    }
}

int BundleFixtures::Build() {
    std::string in = m_sourceDir;
    if (!m_sources.empty() && (m_assetsDir.empty() || !LinkSources(in))) {
        m_exitCode = -1;
        return m_exitCode;
    }
    std::vector<std::string> argv = {m_vkbundle, "--in", in, "--out", BundleFolder(), "--platform", "Linux"};
    if (!m_only.empty()) {
        std::string list;
        for (const std::string& n : m_only) {
            // Joins the names with commas, so "a" and "b" are passed as "a,b".
            list += (list.empty() ? "" : ",") + n;
        }
        argv.push_back("--only");
        argv.push_back(list);
    }
    // Without a temporary folder the output path would be "/Linux" at the root, so nothing is run.
    m_exitCode = m_assetsDir.empty() ? -1 : RunProgram(argv, m_output);
    return m_exitCode;
}

std::string BundleFixtures::BundleFolder() const {
    return m_assetsDir + "/Linux";
}

std::string BundleFixtures::BundleFile(const std::string& bundle) const {
    return BundleFolder() + "/" + bundle;
}

} // namespace engine::testing
