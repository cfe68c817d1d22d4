/*
 * Records what callers ask of a body without touching Box2D. Setters store a value and raise a
 * dirty flag, and forces add up until PhysicsWorld applies and clears them in a step. MovePosition
 * instead writes the transform at once.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("m_BodyType", &Rigidbody2D::m_bodyType);
    t.Field("m_GravityScale", &Rigidbody2D::m_gravityScale);
    t.Field("m_Constraints", &Rigidbody2D::m_constraints);
    t.Field("m_Mass", &Rigidbody2D::m_mass);
    t.Field("m_LinearDrag", &Rigidbody2D::m_linearDrag);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    m_bodyType = type;
    m_settingsDirty = true;
}
void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    m_settingsDirty = true;
}
void Rigidbody2D::SetConstraints(int flags) {
    m_constraints = flags;
    m_settingsDirty = true;
}
// A negative mass becomes 0, which selects the mass worked out from the colliders.
void Rigidbody2D::SetMass(float mass) {
    m_mass = mass < 0 ? 0 : mass;
    m_settingsDirty = true;
}
void Rigidbody2D::SetLinearDrag(float drag) {
    m_linearDrag = drag < 0 ? 0 : drag;
    m_settingsDirty = true;
}
void Rigidbody2D::SetVelocity(Vec2 v) {
    m_velocity = v;
    m_velocityDirty = true;
}
// Shares its flag with SetVelocity, so the stored linear velocity is sent along with the new spin.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    m_velocityDirty = true;
}
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    (mode == ForceMode2D::Force ? m_force : m_impulse) += force;
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    (mode == ForceMode2D::Force ? m_torque : m_angularImpulse) += torque;
}
void Rigidbody2D::MovePosition(Vec2 world) {
    Vec3 p = transform().Position();
    transform().SetPosition({world.x, world.y, p.z});
}

} // namespace engine
