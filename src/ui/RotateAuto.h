#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// Turns a rectangle for ever: by `angle` degrees about z every m_times seconds, linear. With the
// defaults one seamless clockwise turn per m_times. Starts at first activation; puzzles stop and
// restart it.
class RotateAuto : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RotateAuto>& t);

    void Stop();
    // Stops and starts again.
    void Player();

    engine::Ref<engine::RectTransform> m_trans; // own rect when unset
    float m_times = 0;                          // seconds per turn
    float angle = -360;                         // degrees per turn
    engine::RotateMode m_RotateMode = engine::RotateMode::WorldAxisAdd;
    engine::LoopType m_LoopType = engine::LoopType::Restart;

protected:
    void Awake() override;

private:
    void Begin();
};

// Spins its object about the vertical axis at 100 degrees per second, from the world angles it had at
// first activation.
class Rotate : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Rotate>& t);

    static constexpr float kDegreesPerSecond = 100;

    engine::Vec3 angle; // the current world Euler angles

protected:
    void Awake() override;
    void Update() override;
};
