/*
 * Works out where objects are by walking up the parent chain on each call; no world value is
 * cached. World matrices are products of local ones, while world angle, z and scale are gathered
 * separately as plain sums or products. Setters turn world values back into local ones and store
 * them through Change, which raises the shared layout revision only on a real difference.
 * RectTransform replaces the local position with one derived from its anchors and the parent's
 * rect, so the inherited world functions work for it unchanged.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A map squashed to a line or point has no inverse; the identity is returned, so callers get
    // their point back unchanged.
    if (std::fabs(det) < 1e-12f) {
        return {};
    }
    float inv = 1.f / det;
    Affine2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverse translation is the original one sent through the inverted linear part and
    // negated, so that (tx, ty) maps back to (0, 0).
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::TRS(Vec2 pos, float rotZDeg, Vec2 scale) {
    float r = rotZDeg * kDeg2Rad;
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
}

// The stored angles keep whatever was set or added up by Rotate; only the returned copy is
// normalized.
Vec3 Transform::LocalEulerAngles() const {
    return {NormalizeAngle(m_localEuler.x), NormalizeAngle(m_localEuler.y), NormalizeAngle(m_localEuler.z)};
}

Affine2D Transform::RotatedMatrixAt(Vec2 p) const {
    // A tilt about x or y shows as a squash of the other axis, enough for card flips.
    float sx = m_localScale.x * std::cos(m_localEuler.y * kDeg2Rad);
    // A 60 degree tilt halves the axis, and past 90 degrees the cosine turns negative and mirrors
    // it.
    float sy = m_localScale.y * std::cos(m_localEuler.x * kDeg2Rad);
    return Affine2D::TRS(p, m_localEuler.z, {sx, sy});
}

Affine2D Transform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) {
        // Parents multiply from the left: a point passes through its own matrix first and the
        // root's last.
        m = p->transform().LocalMatrix() * m;
    }
    return m;
}

Vec3 Transform::Position() const {
    Vec2 p = WorldMatrix().Apply({0, 0});
    // Depth is a plain sum up the chain; parent scale and rotation do not affect it.
    float z = LocalPosition().z;
    for (GameObject* g = GetGameObject()->Parent(); g; g = g->Parent()) {
        z += g->transform().LocalPosition().z;
    }
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    Vec2 local{world.x, world.y};
    float z = world.z;
    if (GameObject* parent = GetGameObject()->Parent()) {
        local = parent->transform().InverseTransformPoint(local);
        // Undoes the sum made by Position: world z 5 under a parent at z 3 is stored as 2.
        z -= parent->transform().Position().z;
    }
    SetLocalPosition({local.x, local.y, z});
}

float Transform::WorldRotationZ() const {
    float z = m_localEuler.z;
    for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) {
        z += p->transform().m_localEuler.z;
    }
    return NormalizeAngle(z);
}

void Transform::SetWorldRotationZ(float degrees) {
    float parent = 0;
    for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) {
        parent += p->transform().m_localEuler.z;
    }
    Change(m_localEuler.z, degrees - parent);
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated parent it only
// approximates the scale seen in the world.
Vec3 Transform::LossyScale() const {
    Vec3 s = m_localScale;
    for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) {
        s = Vec3::Scale(s, p->transform().m_localScale);
    }
    return s;
}

Vec2 Transform::Right() const {
    float r = WorldRotationZ() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::Up() const {
    float r = WorldRotationZ() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    if (worldSpace) {
        SetPosition(Position() + delta);
        return;
    }
    // LocalMatrix multiplies by the scale again, so dividing first leaves a move that is rotated
    // but not scaled. A zero scale is replaced by 1 to avoid dividing by zero; that axis then adds
    // nothing, as the matrix multiplies it by 0.
    Vec2 d = LocalMatrix().ApplyVector({delta.x / (m_localScale.x == 0 ? 1 : m_localScale.x),
                                        delta.y / (m_localScale.y == 0 ? 1 : m_localScale.y)});
    Vec3 p = LocalPosition();
    SetLocalPosition({p.x + d.x, p.y + d.y, p.z + delta.z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Change(m_anchorMin, v);
    NotifyDimensions();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Change(m_anchorMax, v);
    NotifyDimensions();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Change(m_anchorMin, min);
    Change(m_anchorMax, max);
    NotifyDimensions();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    // An unchanged size returns early, so components are not notified for nothing.
    if (v == m_sizeDelta) {
        return;
    }
    m_sizeDelta = v;
    LayoutChanged();
    NotifyDimensions();
}

// Recurses up through the parents, since anchors take a share of the parent's size. A missing
// parent, or one without a RectTransform, counts as size zero, which leaves just sizeDelta.
Vec2 RectTransform::Size() const {
    Vec2 parentSize;
    if (GameObject* p = GetGameObject()->Parent()) {
        if (RectTransform* pr = p->rectTransform()) {
            parentSize = pr->Size();
        }
    }
    return SizeIn(parentSize);
}

Rect RectTransform::GetRect() const {
    Vec2 s = Size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 parentSize;
    if (GameObject* p = GetGameObject()->Parent()) {
        if (RectTransform* pr = p->rectTransform()) {
            parentSize = pr->Size();
        }
    }
    Vec2 sd = m_sizeDelta;
    if (axis == 0) {
        // Solves SizeIn for sizeDelta: for width 150 in a parent 200 wide with anchors 0.25 to
        // 0.75, the anchors give 100 and sizeDelta.x becomes 50.
        sd.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    } else {
        sd.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    }
    SetSizeDelta(sd);
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    Affine2D m = WorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
            m.Apply({r.XMax(), r.y})};
}

Vec2 RectTransform::AnchorOffset() const {
    GameObject* p = GetGameObject()->Parent();
    RectTransform* pr = p ? p->rectTransform() : nullptr;
    if (!pr) {
        return {};
    }
    Rect parent = pr->GetRect();
    // The reference point lies between the anchors at the pivot's fraction. With anchors 0 to 1
    // and pivot 0.5 it is 0.5, the middle of the parent; with both anchors at 0 it is the parent's
    // lower edge.
    Vec2 ref{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
             m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
    return {parent.x + parent.width * ref.x, parent.y + parent.height * ref.y};
}

Vec3 RectTransform::LocalPosition() const {
    Vec2 p = AnchorOffset() + m_anchoredPosition;
    return {p.x, p.y, m_localPosition.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    // The anchored position is what is stored, so the offset is taken out here and LocalPosition
    // adds it back. A later change of anchors, pivot or parent size therefore moves the local
    // position.
    Change(m_anchoredPosition, Vec2{p.x, p.y} - AnchorOffset());
    Change(m_localPosition.z, p.z);
}

void RectTransform::NotifyDimensions() {
    GameObject* g = GetGameObject();
    if (!g) {
        return;
    }
    for (const auto& c : g->Components()) {
        // Skips this transform itself and components already being destroyed.
        if (c.get() != this && !c->IsDestroying()) {
            c->OnRectTransformDimensionsChange();
        }
    }
}

} // namespace engine
