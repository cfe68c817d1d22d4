/*
 * Keeps the clock in one global state that advances only in BeginFrame. Readers get the values of
 * the latest BeginFrame until the next one, or until Reset restores the defaults, time scale
 * included.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct ClockState {
    double gameTime = 0;
    double unscaledTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    std::int64_t frame = 0;
};
ClockState g_clock;
constexpr float kFixedStep = 0.02f;
} // namespace

double Time::GameTime() { return g_clock.gameTime; }
float Time::DeltaTime() { return g_clock.delta; }
float Time::UnscaledDeltaTime() { return g_clock.unscaledDelta; }
double Time::UnscaledTime() { return g_clock.unscaledTime; }
double Time::RealTimeSinceStartup() { return g_clock.unscaledTime; }
float Time::TimeScale() { return g_clock.timeScale; }
// Negative scales become 0, which stops game time; the current delta stays as it is until the next
// BeginFrame.
void Time::SetTimeScale(float scale) { g_clock.timeScale = std::max(0.f, scale); }
std::int64_t Time::FrameCount() { return g_clock.frame; }
float Time::FixedDeltaTime() { return kFixedStep; }

void Time::Reset() { g_clock = ClockState{}; }

void Time::BeginFrame(float unscaledDelta) {
    g_clock.frame++;
    g_clock.unscaledDelta = unscaledDelta;
    g_clock.unscaledTime += unscaledDelta;
    // At scale 0.5 a 0.04 s frame adds 0.02 s of game time and 0.04 s of unscaled time.
    g_clock.delta = unscaledDelta * g_clock.timeScale;
    g_clock.gameTime += g_clock.delta;
}

} // namespace engine
