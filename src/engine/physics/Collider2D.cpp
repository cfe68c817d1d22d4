/*
 * Describes box, circle, polygon and edge colliders to the physics side as plain geometry, and
 * names their fields for reflection. Each Shape call builds a new value from the current fields
 * with the offset already added, so a setter has no cached shape to refresh.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("m_IsTrigger", &Collider2D::m_isTrigger);
    t.Field("m_Offset", &Collider2D::m_offset);
}

void Collider2D::Awake() {
    PhysicsWorld::Get().Register(this);
}

// The walk starts at the collider's own object, so a body there wins over one on a parent. Nothing
// is cached; each call searches again.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (GameObject* g = GetGameObject(); g; g = g->Parent()) {
        if (auto* rb = g->GetComponent<Rigidbody2D>()) {
            return rb;
        }
    }
    return nullptr;
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("m_Size", &BoxCollider2D::m_size);
}

ColliderShape BoxCollider2D::Shape() const {
    ColliderShape s;
    // Size (2, 1) with offset (1, 0) gives corners (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
    Vec2 h = m_size / 2;
    Vec2 o = m_offset;
    s.points = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    return s;
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("m_Radius", &CircleCollider2D::m_radius);
}

ColliderShape CircleCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = m_offset;
    s.radius = m_radius;
    return s;
}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("m_Points", &PolygonCollider2D::m_points);
}

ColliderShape PolygonCollider2D::Shape() const {
    ColliderShape s;
    // Passed on in stored order, with neither count nor convexity checked here.
    for (Vec2 p : m_points) {
        s.points.push_back(p + m_offset);
    }
    return s;
}

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("m_Points", &EdgeCollider2D::m_points);
}

ColliderShape EdgeCollider2D::Shape() const {
    ColliderShape s;
    // Must be set, as the default kind would make these points a closed polygon.
    s.kind = ColliderShape::Kind::Chain;
    for (Vec2 p : m_points) {
        s.points.push_back(p + m_offset);
    }
    return s;
}

} // namespace engine
