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

// A floating object: after a random start delay of up to 10 s it moves between its near point and its far
// point for ever, m_MoveTimes each way, so several floaters of a scene never move in step.
class VKMFloatMove : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<VKMFloatMove>& t);

    static constexpr float kMaxStartDelay = 10; // seconds

    engine::Ref<engine::RectTransform> m_tans; // own rect when unset
    engine::Vec2 m_Move;                       // the far point
    float m_MoveTimes = 0;                     // seconds each way
    engine::Vec2 m_InitPoint;                  // the near point

protected:
    void Awake() override;

private:
    void StartFloating();
    engine::Sequence m_float;
};
