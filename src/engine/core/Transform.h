#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>

namespace engine {

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    [[nodiscard]] Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Affine2D Inverse() const;
    // Inverse().Apply(p), with a quick path for the unrotated case that hit tests meet most.
    [[nodiscard]] Vec2 ApplyInverse(Vec2 p) const {
        if (b == 0 && c == 0) {
            if (a == 1 && d == 1) {
                return {p.x - tx, p.y - ty};
            }
            if (a != 0 && d != 0) {
                return {(p.x - tx) / a, (p.y - ty) / d};
            }
        }
        return Inverse().Apply(p);
    }
    static Affine2D TRS(Vec2 pos, float rotZDeg, Vec2 scale);
};

// Position, rotation (Euler degrees; z is the 2D angle, x/y tilt shows as a squash) and scale.
class Transform : public Component {
public:
    [[nodiscard]] virtual Vec3 LocalPosition() const { return m_localPosition; }
    virtual void SetLocalPosition(Vec3 p) { Change(m_localPosition, p); }
    [[nodiscard]] Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 e) { Change(m_localEuler, e); }
    // Adds to the current angles (relative rotation about local axes).
    void Rotate(Vec3 delta) { Change(m_localEuler, m_localEuler + delta); }
    [[nodiscard]] Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) { Change(m_localScale, s); }

    // Counts every change of any transform's placement (position, angles, scale, anchors, pivot, size),
    // so what is worked out from the layout can tell whether it still holds.
    [[nodiscard]] static std::uint64_t LayoutRevision() { return s_layoutRevision; }
    static void LayoutChanged() { ++s_layoutRevision; }

    [[nodiscard]] Affine2D LocalMatrix() const { return LocalMatrixAt(LocalPosition().XY()); }
    // The local matrix with a given local position, for walks that computed the position themselves.
    [[nodiscard]] Affine2D LocalMatrixAt(Vec2 position) const {
        if (m_localEuler.x == 0 && m_localEuler.y == 0 && m_localEuler.z == 0) {
            return {m_localScale.x, 0, 0, m_localScale.y, position.x, position.y}; // no trigonometry
        }
        return RotatedMatrixAt(position);
    }
    [[nodiscard]] Affine2D WorldMatrix() const;
    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World z angle in [0, 360).
    [[nodiscard]] float WorldRotationZ() const;
    void SetWorldRotationZ(float degrees);
    [[nodiscard]] Vec3 LossyScale() const;
    [[nodiscard]] Vec2 Right() const;
    [[nodiscard]] Vec2 Up() const;
    [[nodiscard]] Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    [[nodiscard]] Vec2 InverseTransformPoint(Vec2 world) const {
        return WorldMatrix().Inverse().Apply(world);
    }
    void Translate(Vec3 delta, bool worldSpace = false);

    [[nodiscard]] bool IsTransform() const override { return true; }

protected:
    friend class TemplateInstantiator;
    [[nodiscard]] Affine2D RotatedMatrixAt(Vec2 position) const;
    template <typename T>
    static void Change(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            LayoutChanged();
        }
    }
    static inline std::uint64_t s_layoutRevision = 0;
    Vec3 m_localPosition;
    Vec3 m_localEuler;
    Vec3 m_localScale{1, 1, 1};
};

// A UI rectangle laid out against its parent's rectangle by anchors, pivot, anchored position and size.
class RectTransform final : public Transform {
public:
    [[nodiscard]] Vec2 AnchorMin() const { return m_anchorMin; }
    [[nodiscard]] Vec2 AnchorMax() const { return m_anchorMax; }
    [[nodiscard]] Vec2 Pivot() const { return m_pivot; }
    [[nodiscard]] Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    [[nodiscard]] Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Keeps the rect where it is on screen, as moving a pivot in an editor does not.
    void SetPivot(Vec2 v) { Change(m_pivot, v); }
    void SetAnchoredPosition(Vec2 v) { Change(m_anchoredPosition, v); }
    void SetSizeDelta(Vec2 v);

    // The layout math against a known parent rect, for top-down walks that would otherwise ask every
    // parent again (Size and LocalPosition walk up the chain).
    [[nodiscard]] Vec2 SizeIn(Vec2 parentSize) const {
        return {parentSize.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                parentSize.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    }
    [[nodiscard]] Vec2 LocalPositionIn(const Rect& parent) const {
        Vec2 ref{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
                 m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
        return Vec2{parent.x + parent.width * ref.x, parent.y + parent.height * ref.y} + m_anchoredPosition;
    }
    [[nodiscard]] Rect RectForSize(Vec2 size) const {
        return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    }

    // Own rect in local space: (-pivot * size, size).
    [[nodiscard]] Rect GetRect() const;
    [[nodiscard]] Vec2 Size() const;
    [[nodiscard]] float Width() const { return Size().x; }
    [[nodiscard]] float Height() const { return Size().y; }
    // Sets the size along one axis by changing sizeDelta (anchors stay).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vec2, 4> GetWorldCorners() const;

    [[nodiscard]] Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 p) override;

private:
    friend class TemplateInstantiator;
    [[nodiscard]] Vec2 AnchorOffset() const;
    void NotifyDimensions();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100, 100};
};

} // namespace engine
