#include "engine/testing/Harness.h"

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine::testing {

Harness::Harness(HarnessOptions options) : m_options(std::move(options)) {
    if (m_options.dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vellmark-test-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        m_dataDir = made ? std::string(made) : std::string("vellmark-test-data");
        m_ownsDataDir = true;
    } else {
        m_dataDir = m_options.dataDir;
    }
    Boot();
}

void Harness::Boot() {
    EngineOptions eo;
    eo.headless = true;
    eo.dataDir = m_dataDir;
    eo.assetsDir = m_options.assetsDir;
    eo.resourcesDir = m_options.resourcesDir;
    eo.seed = m_options.seed;
    eo.language = m_options.language;
    eo.screenWidth = m_options.screenWidth;
    eo.screenHeight = m_options.screenHeight;
    m_engine = std::make_unique<Engine>(eo);
    Application::SetUnitTest(true);
    WallClock::SetTimeZone(m_options.timeZone);
    if (m_options.wallClockUtcMs) {
        WallClock::Pin(*m_options.wallClockUtcMs);
    } else {
        WallClock::Unpin();
    }
}

Harness::~Harness() {
    m_engine.reset();
    WallClock::Unpin();
    WallClock::SetTimeZone("");
    if (m_ownsDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
}

void Harness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_engine->Step(Engine::FixedFrameStep());
    }
}

void Harness::StepSeconds(double seconds) {
    StepFrames(static_cast<int>(std::lround(seconds / Engine::FixedFrameStep())));
}

void Harness::SendNative(const std::string& object, const std::string& method, const std::string& message) {
    NativeMessages::Send(object, method, message);
}

GameObject* Harness::Find(const std::string& path) const {
    std::string_view p = path;
    std::string_view rootName = p.substr(0, p.find('/'));
    Scene& scene = m_engine->GetScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        GameObject* r = scene.Root(i);
        if (r->Name() != rootName) {
            continue;
        }
        if (p.find('/') == std::string_view::npos) {
            return r;
        }
        if (GameObject* g = r->Find(p.substr(p.find('/') + 1))) {
            return g;
        }
    }
    return nullptr;
}

void Harness::Restart() {
    m_engine.reset();
    Boot();
}

} // namespace engine::testing
