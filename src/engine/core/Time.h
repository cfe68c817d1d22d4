#pragma once
#include <cstdint>

namespace engine {

// The engine clock, constant within a frame. The frame loop owns it; everything reads it here.
class Time {
public:
    // Scaled game seconds since the engine started.
    [[nodiscard]] static double GameTime();
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    [[nodiscard]] static double UnscaledTime();
    // Unscaled real seconds since start; headless it advances by the fixed step.
    [[nodiscard]] static double RealTimeSinceStartup();
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale);
    [[nodiscard]] static std::int64_t FrameCount();
    [[nodiscard]] static float FixedDeltaTime();

    // The frame loop's side.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
};

} // namespace engine
