#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/NativeMessages.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

    // Pointer input goes through the same raycast as a real finger: a path only chooses the screen point
    // (its rect centre, or a point in its rect's local space), and whatever is on top there gets the
    // events. Each call steps one frame per pointer event. A path that does not exist logs an error
    // and injects nothing. Tap and Press return what the raycast hit at the press (null for nothing).
    GameObject* Tap(const std::string& path);
    GameObject* Tap(const std::string& path, Vec2 localPoint);
    GameObject* TapAt(Vec2 screen);
    GameObject* Press(const std::string& path);
    GameObject* PressAt(Vec2 screen);
    // Moves the pressed finger (one frame).
    void MoveTo(Vec2 screen);
    // Lifts the finger where it is (one frame).
    void Release();
    // Press at the start, move by `delta` pixels in `steps` equal moves, release.
    void Drag(const std::string& path, Vec2 delta, int steps = 10);
    void DragAt(Vec2 from, Vec2 to, int steps = 10);
    // Press at the first point, one move to each later point, release at the last: a finger path whose
    // every move is one pointer event.
    void DragThrough(const std::vector<Vec2>& points);
    // Press, keep still for `seconds` of game time, release.
    void Hold(const std::string& path, double seconds);
    // A second finger: counts in the touch count, raises no events while multi-touch is off.
    void PressExtraFinger(Vec2 screen);
    void ReleaseExtraFinger();
    // Escape (the back key) pressed and released: two frames.
    void PressEscape();
    // Text for the focused input field, then Backspace and Enter; one frame each.
    void TypeText(const std::string& utf8);
    void TypeBackspace();
    void TypeSubmit();

    // The screen point of a path's rect centre (or local point); false when the path is missing.
    bool ScreenPointOf(const std::string& path, Vec2& screen) const;
    bool ScreenPointOf(const std::string& path, Vec2 localPoint, Vec2& screen) const;
    // What a tap at a screen point would hit now.
    [[nodiscard]] GameObject* HitAt(Vec2 screen);

    // PNG of the scene as it stands after the last step; false (and a log line) on failure.
    bool Screenshot(const std::string& path);

    // Reads by path; a missing object or component logs an error and gives the default.
    [[nodiscard]] bool ReadActive(const std::string& path) const;
    [[nodiscard]] std::string ReadText(const std::string& path) const;
    // Graphic alpha (colour alpha), or the CanvasGroup alpha when the object has no graphic.
    [[nodiscard]] float ReadAlpha(const std::string& path) const;
    // Alpha as drawn: graphic alpha times every enclosing canvas group.
    [[nodiscard]] float ReadEffectiveAlpha(const std::string& path) const;
    [[nodiscard]] Color ReadColor(const std::string& path) const;
    [[nodiscard]] std::string ReadSpriteName(const std::string& path) const;
    [[nodiscard]] Vec2 ReadAnchoredPosition(const std::string& path) const;
    [[nodiscard]] Vec3 ReadScale(const std::string& path) const;
    [[nodiscard]] float ReadRotation(const std::string& path) const;
    [[nodiscard]] bool ReadRaycastTarget(const std::string& path) const;

    // Destroys the engine and starts a fresh one on the same data folder (a game restart).
    void Restart();

private:
    void Boot();
    GameObject* FindLogged(const std::string& path) const;
    void Pointer(int kind, int id, Vec2 at);
    static constexpr int kFinger = 0;
    static constexpr int kExtraFinger = 1;
    Vec2 m_fingerAt;
    Vec2 m_extraAt;
    bool m_fingerDown = false;
    bool m_extraDown = false;
    HarnessOptions m_options;
    std::string m_dataDir;
    bool m_ownsDataDir = false;
    LogRecorder m_log;
    std::unique_ptr<Engine> m_engine;
};

} // namespace engine::testing
