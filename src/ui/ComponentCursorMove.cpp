/*
 * Turns an arrow and bounces it with an endless yoyo tween. Awake looks up the pose for the
 * direction, sets the rotation and builds the tween paused; OnEnable and OnDisable then only play
 * and pause that one tween.
 */
#include "ui/ComponentCursorMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <string>

void ComponentCursorMove::Reflect(engine::TypeBuilder<ComponentCursorMove>& t) {
    t.Field("m_Direction", &ComponentCursorMove::m_Direction);
    t.Field("m_Trans", &ComponentCursorMove::m_Trans);
}

// An arrow drawn pointing down; each rotation turns it towards its side. The straight arrows bounce the
// way they point; the two diagonals bounce up and away from their side (up-right and up-left).
ComponentCursorMove::Pose ComponentCursorMove::PoseFor(CursorDirection direction) {
    switch (direction) {
    case CursorDirection::Down:
        return {true, 0, {0, -kBounce}};
    case CursorDirection::Up:
        return {true, 180, {0, kBounce}};
    case CursorDirection::Left:
        return {true, 270, {-kBounce, 0}};
    case CursorDirection::Right:
        return {true, 90, {kBounce, 0}};
    case CursorDirection::LeftDown:
        return {true, -45, {kBounce, kBounce}};
    case CursorDirection::RightDown:
        return {true, 45, {-kBounce, kBounce}};
    case CursorDirection::None:
        break;
    }
    // None ends here: its zero offset makes the tween's end the same as its start, so the arrow
    // stands still.
    return {false, 0, {0, 0}};
}

void ComponentCursorMove::Awake() {
    // Replaces whatever reference scene data gave, so the arrow that moves is the rect of this
    // object.
    m_Trans.Reset(rectTransform());
    engine::RectTransform* rect = m_Trans.Get();
    if (!rect) {
        engine::Log::Warning("ComponentCursorMove on " + gameObject().Path() +
                             " has no UI rect; the arrow stays");
        return;
    }
    int value = static_cast<int>(m_Direction);
    // The direction can come from scene data, so it may lie outside the enum; 0 to 6 pass, and
    // anything else becomes None before the pose is looked up.
    if (value < 0 || value > static_cast<int>(CursorDirection::None)) {
        engine::Log::Warning("ComponentCursorMove on " + gameObject().Path() + ": unknown direction " +
                             std::to_string(value) + "; the arrow stays");
        m_Direction = CursorDirection::None;
    }
    const Pose pose = PoseFor(m_Direction);
    if (pose.turns) {
        engine::Vec3 e = rect->LocalEulerAngles();
        rect->SetLocalEulerAngles({e.x, e.y, pose.rotation});
    }
    // The resting position is read once, which fixes both ends: a Down arrow resting at (0, 100)
    // swings between y 100 and y 90.
    const engine::Vec2 from = rect->AnchoredPosition();
    m_Bounce = engine::MoveAnchored(*rect, from + pose.offset, kBounceSeconds)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetAutoKill(false);
    m_Bounce.Pause();
}

void ComponentCursorMove::OnEnable() {
    m_Bounce.PlayForward();
}

void ComponentCursorMove::OnDisable() {
    m_Bounce.Pause();
}
