#pragma once
#include "engine/core/FileSystem.h"
#include "engine/testing/Harness.h"

#include <string>

namespace sdk_test {

// A headless run with its own built-in resources folder inside the temporary data folder.
class RunWithResources {
public:
    explicit RunWithResources(engine::testing::HarnessOptions options = {}) : m_harness(std::move(options)) {
        m_previous = engine::Paths::ResourcesDir();
        engine::Paths::SetResourcesDir(ResourcesDir());
        engine::Files::CreateDirectories(ResourcesDir());
    }
    ~RunWithResources() { engine::Paths::SetResourcesDir(m_previous); }
    RunWithResources(const RunWithResources&) = delete;
    RunWithResources& operator=(const RunWithResources&) = delete;

    [[nodiscard]] engine::testing::Harness& H() { return m_harness; }
    [[nodiscard]] std::string ResourcesDir() const { return m_harness.DataDir() + "/resources"; }
    // Writes "<resources>/<path>.txt" exactly as given (no newline added).
    void WriteResource(const std::string& path, const std::string& text) {
        engine::Files::WriteAllBytes(ResourcesDir() + "/" + path + ".txt", text);
    }
    // A fresh run on the same folders: everything worked out once per run is forgotten.
    void Restart() {
        m_harness.Restart();
        engine::Paths::SetResourcesDir(ResourcesDir());
    }

private:
    engine::testing::Harness m_harness;
    std::string m_previous;
};

} // namespace sdk_test
