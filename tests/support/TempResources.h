#pragma once
// A built-in resources folder of a test's own, under the system's temp folder; removed afterwards.
#include "engine/core/FileSystem.h"
#include "engine/testing/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TempResources {
public:
    TempResources() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vellmark-res-XXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        m_dir = made ? std::string(made) : std::string("vellmark-res");
    }
    ~TempResources() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes a file at a path inside the folder, making its folders.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::path full = std::filesystem::path(m_dir) / path;
        std::filesystem::create_directories(full.parent_path());
        engine::Files::WriteAllText(full.string(), text);
    }
    // Harness options that read their built-in resources from here.
    [[nodiscard]] engine::testing::HarnessOptions Options() const {
        engine::testing::HarnessOptions o;
        o.resourcesDir = m_dir;
        return o;
    }
    [[nodiscard]] const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

} // namespace testsupport
