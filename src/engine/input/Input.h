#pragma once
#include "engine/core/Math.h"

#include <string>

namespace engine {

// One raw input event, as the window or the test harness produce them. Pointer ids: the mouse is -1,
// touch fingers are 0, 1, ... Positions are screen pixels, origin bottom-left, y up.
struct RawInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, EscapeDown, EscapeUp, Text, Backspace, Submit };
    Kind kind = Kind::PointerMove;
    int pointerId = 0;
    Vec2 position;
    std::string text;
};

// Polled input state for game code, and the queue the event system drains in the input phase. The
// "this frame" flags hold for the whole frame in which the event was processed.
class Input {
public:
    // Every pointer that is down, fingers and the left mouse button alike.
    [[nodiscard]] static int TouchCount();
    // Off (the default): only the first finger down raises pointer events; later fingers only count.
    [[nodiscard]] static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    // The event-raising pointer went down / came up during this frame.
    [[nodiscard]] static bool PointerDownThisFrame();
    [[nodiscard]] static bool PointerUpThisFrame();
    [[nodiscard]] static bool PointerHeld();
    // Where the event-raising pointer is, or was last seen.
    [[nodiscard]] static Vec2 PointerPosition();
    [[nodiscard]] static bool EscapeReleasedThisFrame();

    // Queues an event for the next input phase.
    static void Push(RawInput e);

    // Before begin-drag the pointer must move this far from where it went down.
    static constexpr float kDragThreshold = 10.f;
};

} // namespace engine
