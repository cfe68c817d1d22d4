#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeMessages.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace engine::testing {

struct HarnessOptions {
    std::uint64_t seed = 1;
    std::string language = "en";
    int screenWidth = 1136;
    int screenHeight = 640;
    // Empty: a fresh temporary folder, removed afterwards.
    std::string dataDir;
    std::string assetsDir;
    std::string resourcesDir;
    // Pinned calendar time (UTC ms) and zone; the pinned clock moves with stepped time.
    std::optional<std::int64_t> wallClockUtcMs = 1767225600000; // 2026-01-01 00:00:00 UTC
    std::string timeZone = "UTC";
};

// A headless engine for tests: temporary data folder, fixed 1/60 s steps, pinned wall clock,
// a log recorder, native-message injection.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();

    [[nodiscard]] Engine& GetEngine() { return *m_engine; }
    [[nodiscard]] const std::string& DataDir() const { return m_dataDir; }
    [[nodiscard]] LogRecorder& Log() { return m_log; }

    void StepFrames(int frames);
    // Whole fixed steps covering `seconds` (rounded to the nearest frame).
    void StepSeconds(double seconds);

    void SendNative(const std::string& object, const std::string& method, const std::string& message);

    // The first object (active or not) at a path from a root: "Root/child".
    [[nodiscard]] GameObject* Find(const std::string& path) const;

    // Destroys the engine and starts a fresh one on the same data folder (a game restart).
    void Restart();

private:
    void Boot();
    HarnessOptions m_options;
    std::string m_dataDir;
    bool m_ownsDataDir = false;
    LogRecorder m_log;
    std::unique_ptr<Engine> m_engine;
};

} // namespace engine::testing
