#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A Box2D body on this object, in world units (canvas units times the root canvas's scale). Dynamic bodies
// write their position back to the transform each fixed step; kinematic ones follow the transform (also
// while it is tweened); moving a dynamic body's transform by hand teleports it.
class Rigidbody2D : public Component {
public:
    static void Reflect(TypeBuilder<Rigidbody2D>& t);

    [[nodiscard]] BodyType2D BodyType() const { return m_bodyType; }
    void SetBodyType(BodyType2D type);
    [[nodiscard]] float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    [[nodiscard]] int Constraints() const { return m_constraints; }
    void SetConstraints(int flags);
    // 0: from the colliders' areas at density 1.
    [[nodiscard]] float Mass() const { return m_mass; }
    void SetMass(float mass);
    [[nodiscard]] float LinearDrag() const { return m_linearDrag; }
    void SetLinearDrag(float drag);

    // World units per second, as of the last step (or as set since).
    [[nodiscard]] Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v);
    [[nodiscard]] float AngularVelocity() const { return m_angularVelocity; } // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // Applied at the next step.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the transform to a world position; kinematic bodies sweep there in the next step.
    void MovePosition(Vec2 world);
    [[nodiscard]] bool IsSleeping() const { return m_sleeping; }
    void WakeUp() { m_wake = true; }

private:
    friend class PhysicsWorld;
    BodyType2D m_bodyType = BodyType2D::Dynamic;
    float m_gravityScale = 1;
    int m_constraints = kFreezeNone;
    float m_mass = 0;
    float m_linearDrag = 0;
    Vec2 m_velocity;
    float m_angularVelocity = 0;
    Vec2 m_force;
    Vec2 m_impulse;
    float m_torque = 0;
    float m_angularImpulse = 0;
    bool m_settingsDirty = true;
    bool m_velocityDirty = false;
    bool m_sleeping = false;
    bool m_wake = false;
};

} // namespace engine
