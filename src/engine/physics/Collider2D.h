#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;
class Rigidbody2D;

// Collider geometry in the object's local units, before the transform.
struct ColliderShape {
    enum class Kind { Polygon, Circle, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points; // polygon corners or chain vertices
    Vec2 center;
    float radius = 0;
};

// A shape on this object for the physics world. It joins the world while it is enabled on an active object;
// size, offset and the trigger flag may change at any time and are picked up at the next fixed step.
class Collider2D : public Component {
public:
    static void Reflect(TypeBuilder<Collider2D>& t);

    [[nodiscard]] bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger) { m_isTrigger = trigger; }
    [[nodiscard]] Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset) { m_offset = offset; }
    // The body it moves with: the nearest Rigidbody2D on this object or a parent; null for a static collider.
    [[nodiscard]] Rigidbody2D* AttachedRigidbody() const;
    [[nodiscard]] virtual ColliderShape Shape() const = 0;

protected:
    void Awake() override;

    bool m_isTrigger = false;
    Vec2 m_offset;
};

class BoxCollider2D : public Collider2D {
public:
    static void Reflect(TypeBuilder<BoxCollider2D>& t);
    [[nodiscard]] Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }
    [[nodiscard]] ColliderShape Shape() const override;

private:
    Vec2 m_size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    static void Reflect(TypeBuilder<CircleCollider2D>& t);
    [[nodiscard]] float Radius() const { return m_radius; }
    void SetRadius(float r) { m_radius = r; }
    [[nodiscard]] ColliderShape Shape() const override;

private:
    float m_radius = 0.5f;
};

// A convex outline of up to 8 points (more, or a concave outline, is reduced to its convex hull).
class PolygonCollider2D : public Collider2D {
public:
    static void Reflect(TypeBuilder<PolygonCollider2D>& t);
    [[nodiscard]] const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points) { m_points = std::move(points); }
    [[nodiscard]] ColliderShape Shape() const override;

private:
    std::vector<Vec2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line through its points (at least two), solid from both sides.
class EdgeCollider2D : public Collider2D {
public:
    static void Reflect(TypeBuilder<EdgeCollider2D>& t);
    [[nodiscard]] const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points) { m_points = std::move(points); }
    [[nodiscard]] ColliderShape Shape() const override;

private:
    std::vector<Vec2> m_points{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace engine
