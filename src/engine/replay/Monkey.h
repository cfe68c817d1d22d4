#pragma once
#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::replay {

// Seeded random input over whatever is on screen: taps, drags, holds and the back key, most of them
// aimed at the centre of something that takes presses (the raycast still decides who gets them). Its own
// generator, so the game's random numbers are those of the same seed without the monkey.
//
// It fails on an error line in the log, or when input is stuck: for kStuckSeconds of game time no press
// reached any handler (down, click or drag) while objects that take presses were on screen, which means
// something covers them (a black layer or a touch gate left closed). A screen with nothing to press is
// never stuck. A quit request is taken back, so the run plays all its frames.
//
//   Monkey monkey(seed);
//   for (long long f = 0; f < frames && !monkey.Failed(); ++f) {
//       monkey.BeforeFrame(); engine.Step(1.f / 60); monkey.AfterFrame();
//   }
class Monkey {
public:
    explicit Monkey(std::uint64_t seed);
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;
    ~Monkey();

    void BeforeFrame();
    void AfterFrame();
    [[nodiscard]] bool Failed() const { return !m_failure.empty(); }
    // "seed S, frame F: what went wrong".
    [[nodiscard]] const std::string& Failure() const { return m_failure; }
    [[nodiscard]] long long Frame() const { return m_frame; }
    [[nodiscard]] int Presses() const { return m_presses; }
    [[nodiscard]] int PressesReached() const { return m_reached; }

    // Objects that take presses and could be pressed at their rect centre, were nothing above them.
    [[nodiscard]] static std::vector<GameObject*> PressableOnScreen();

    // Names the seed and frame on stderr if the process dies (signal or sanitizer report).
    static void ReportCrashes(std::uint64_t seed);

    static constexpr double kStuckSeconds = 30.0;

private:
    void Plan();
    Vec2 PickPoint(bool aimed);
    void Fail(const std::string& what);

    std::uint64_t m_seed;
    std::mt19937_64 m_rng;
    std::deque<std::vector<RawInput>> m_frames; // planned input, one entry a frame
    long long m_frame = 0;
    bool m_pressedThisFrame = false;
    long long m_lastGoodFrame = 0; // a press reached a handler, or nothing was there to take one
    int m_presses = 0;
    int m_reached = 0;
    std::string m_failure;
    int m_sink = -1;
    std::mutex m_errorMutex;
    std::string m_firstError; // written by the log sink, from any thread
};

} // namespace engine::replay
