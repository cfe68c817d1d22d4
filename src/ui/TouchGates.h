#pragma once

namespace engine {
class GameObject;
}

// The two global input gates: on/off switches of the root canvas's full-screen blockers. While the game
// blocker is active, scene panels, pop-ups and puzzles get no taps; while the UI blocker is active, the
// windows under it get none either. The gate reads the blocker's own active flag, so it also reflects
// code that toggles the blocker directly.
//
// A gate is a switch, not a counter: the last writer wins, and whoever opens it opens it for everyone
// still animating. That is deliberate. The writers pair their close and open around their own
// animations, and several open without having closed (the tween sequence component opens the game gate
// when it plays an empty sequence, the puzzle blink opens it whatever happened meanwhile) to release
// input that something else may have left closed. A counter would go out of balance on those calls and
// could lock the screen for good, which is worse than a tap taken during an animation.
class TouchGates {
public:
    // The root canvas hands over its blockers when it is set up; a null one leaves that gate open and
    // unsettable. Held weakly: a destroyed blocker reads as missing.
    static void SetBlockers(engine::GameObject* gameTouchGo, engine::GameObject* uiTouchGo);

    // Game touches allowed: true while the game blocker is inactive (or missing).
    [[nodiscard]] static bool CanTouch();
    static void SetCanTouch(bool canTouch);
    // UI touches allowed: true while the UI blocker is inactive (or missing).
    [[nodiscard]] static bool CanUITouch();
    static void SetCanUITouch(bool canTouch);
};
