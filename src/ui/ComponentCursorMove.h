#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

enum class CursorDirection { Down = 0, Up = 1, Left = 2, Right = 3, LeftDown = 4, RightDown = 5, None = 6 };

// A hint arrow that turns to point in its direction and bounces 10 units that way and back, 0.5 s each
// way, while its object is active; a deactivation pauses the bounce where it is.
class ComponentCursorMove : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ComponentCursorMove>& t);

    static constexpr float kBounce = 10;          // units
    static constexpr float kBounceSeconds = 0.5f; // each way

    // The arrow's z rotation (degrees; none for None) and where it bounces to from (x, y).
    struct Pose {
        bool turns = true;
        float rotation = 0;
        engine::Vec2 offset;
    };
    [[nodiscard]] static Pose PoseFor(CursorDirection direction);

    CursorDirection m_Direction = CursorDirection::Down;
    engine::Ref<engine::RectTransform> m_Trans;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween m_Bounce;
};
