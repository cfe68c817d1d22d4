/*
 * Moves a content rect within a viewport and keeps it inside the edges that the movement type
 * allows. UpdateBounds measures both rects in the viewport's space, CalculateOffset turns those
 * bounds into a correction, and SetContentAnchoredPosition applies the result, so bounds must be
 * fresh before an offset is asked for. Dragging places the content straight from the pointer;
 * Update then handles spring-back and inertia once the drag is over. Update ends with
 * NotifyIfMoved, which compares with the previous frame and tells the listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("m_Content", &ScrollRect::m_content);
    t.Field("m_Viewport", &ScrollRect::m_viewport);
    t.Field("m_Horizontal", &ScrollRect::m_horizontal);
    t.Field("m_Vertical", &ScrollRect::m_vertical);
    t.Field("m_MovementType", &ScrollRect::m_movementType);
    t.Field("m_Elasticity", &ScrollRect::m_elasticity);
    t.Field("m_Inertia", &ScrollRect::m_inertia);
    t.Field("m_DecelerationRate", &ScrollRect::m_decelerationRate);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
    t.Method("StopMovement", &ScrollRect::StopMovement);
    t.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
    t.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

namespace {

// Turns a pull past the edge into a smaller visible one that keeps its sign and stays below
// viewSize however far the pointer goes. A pull of 100 in a view of 100 gives (1 - 1 / 1.55) *
// 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target, as UI springs usually are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A rational approximation of exp(-x), which stays between 0 and 1 for any non-negative step.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides agree when the step has reached or passed the target: going from 0 to 10, an out
    // of 10.2 makes both true. The value then snaps to 10 and the velocity becomes 0, so the
    // spring does not swing back.
    if ((originalTo - current > 0) == (out > originalTo)) {
        out = originalTo;
        velocity = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_viewport.Get()) {
        return v;
    }
    return rectTransform();
}

void ScrollRect::Awake() {
    RectTransform* view = Viewport();
    // Either kind of mask counts, so a viewport that already clips does not get a second one.
    if (view && !view->gameObject().GetComponent<RectMask2D>() && !view->gameObject().GetComponent<Mask>()) {
        view->gameObject().AddComponent<RectMask2D>();
    }
}

// Without this, a drag cut short by disabling would leave m_dragging set, and Update would hold
// back spring and inertia after the component is enabled again.
void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* content = m_content.Get();
    if (!view) {
        return;
    }
    Rect vr = view->GetRect();
    m_viewBounds = {{vr.x, vr.y}, {vr.XMax(), vr.YMax()}};
    if (!content) {
        m_contentBounds = {};
        return;
    }
    // Content corners in the viewport's space.
    Rect cr = content->GetRect();
    // Applied right to left: content space to world, then world to viewport space.
    Affine2D toView = view->WorldMatrix().Inverse() * content->WorldMatrix();
    // All four corners are needed because rotated content has its extremes at any of them; the
    // loop takes the box around them.
    Vec2 c[4] = {toView.Apply({cr.x, cr.y}), toView.Apply({cr.x, cr.YMax()}),
                 toView.Apply({cr.XMax(), cr.YMax()}), toView.Apply({cr.XMax(), cr.y})};
    Bounds b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it were as large, around its pivot.
    Vec2 size = b.Size();
    Vec2 centre = (b.min + b.max) * 0.5f;
    Vec2 pivot = content->Pivot();
    Vec2 excess = m_viewBounds.Size() - size;
    if (excess.x > 0) {
        // The shift keeps the pivot side in place. With a view from -50 to 50, content from -50 to
        // 10 and pivot x 0, the excess is 40, the centre moves from -20 to 0, and the widened
        // bounds run from -50 to 50.
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_viewBounds.Size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_viewBounds.Size().y;
    }
    m_contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns what must be added, after moving by delta, to close a gap between content and view
// edges. With a view from -50 to 50 and content from -50 to 150, a delta of 30 puts the left edge
// at -20 and gives -30. A disabled axis yields no correction.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movementType == MovementType::Unrestricted) {
        return offset;
    }
    Vec2 min = m_contentBounds.min;
    Vec2 max = m_contentBounds.max;
    if (m_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > m_viewBounds.min.x) {
            offset.x = m_viewBounds.min.x - min.x;
        } else if (max.x < m_viewBounds.max.x) {
            offset.x = m_viewBounds.max.x - max.x;
        }
    }
    if (m_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < m_viewBounds.max.y) {
            offset.y = m_viewBounds.max.y - max.y;
        } else if (min.y > m_viewBounds.min.y) {
            offset.y = m_viewBounds.min.y - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    Vec2 current = content->AnchoredPosition();
    if (!m_horizontal) {
        p.x = current.x;
    }
    if (!m_vertical) {
        p.y = current.y;
    }
    // Bounds are measured again after a move, so later steps in the same frame see the new place.
    if (p != current) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

Vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float viewMin = axis == 0 ? m_viewBounds.min.x : m_viewBounds.min.y;
        float contentMin = axis == 0 ? m_contentBounds.min.x : m_contentBounds.min.y;
        float hidden = (axis == 0 ? m_contentBounds.Size().x - m_viewBounds.Size().x
                                  : m_contentBounds.Size().y - m_viewBounds.Size().y);
        float v = 0;
        // Below this there is nothing to scroll and the division would blow up, so the result is
        // just 0 or 1. Otherwise a view minimum of -50, a content minimum of -100 and 100 hidden
        // give 0.5.
        if (hidden > 0.001f) {
            v = (viewMin - contentMin) / hidden;
        } else {
            v = viewMin > contentMin + 0.001f ? 1.f : 0.f;
        }
        (axis == 0 ? out.x : out.y) = v;
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    UpdateBounds();
    float hidden = axis == 0 ? m_contentBounds.Size().x - m_viewBounds.Size().x
                             : m_contentBounds.Size().y - m_viewBounds.Size().y;
    float viewMin = axis == 0 ? m_viewBounds.min.x : m_viewBounds.min.y;
    float contentMin = axis == 0 ? m_contentBounds.min.x : m_contentBounds.min.y;
    // Inverse of NormalizedPosition: 0.5 with 100 hidden and a view minimum of -50 asks for a
    // content minimum of -100. The value is not clamped, so one outside 0 to 1 goes past the edge.
    float targetMin = viewMin - value * hidden;
    Vec2 p = content->AnchoredPosition();
    float moved = (axis == 0 ? p.x : p.y) + targetMin - contentMin;
    if (std::fabs((axis == 0 ? p.x : p.y) - moved) > 0.01f) {
        (axis == 0 ? p.x : p.y) = moved;
        content->SetAnchoredPosition(p);
        // Only the axis that was set loses its speed; the other keeps coasting.
        m_velocity = axis == 0 ? Vec2{0, m_velocity.y} : Vec2{m_velocity.x, 0};
        UpdateBounds();
    }
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedAxis(0, v.x);
    SetNormalizedAxis(1, v.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedAxis(0, v);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedAxis(1, v);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = Viewport();
    if (!IsActiveAndEnabled() || !view || !m_content) {
        return;
    }
    UpdateBounds();
    m_pointerStartLocal = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, nullptr, m_pointerStartLocal);
    // OnDrag works from this start and the total pointer travel, so rounding does not build up
    // from event to event.
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = Viewport();
    if (!m_dragging || !IsActiveAndEnabled() || !view || !m_content) {
        return;
    }
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, nullptr, local)) {
        return;
    }
    UpdateBounds();
    Vec2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    // The delta is relative to the current position, because that is where the bounds were just
    // measured.
    Vec2 offset = CalculateOffset(position - m_content->AnchoredPosition());
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0) {
            // The offset has already put the content back on the edge; this lets part of the pull
            // through. An offset of -100 in a view of 100 leaves it about 35.5 past the edge.
            position.x -= RubberDelta(offset.x, m_viewBounds.Size().x);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, m_viewBounds.Size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so Update can carry the motion on.
void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::Update() {
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = Time::UnscaledDeltaTime();
    UpdateBounds();
    Vec2 offset = CalculateOffset({});
    if (!m_dragging && dt > 0 && (offset != Vec2{} || m_velocity != Vec2{})) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& vel = axis == 0 ? m_velocity.x : m_velocity.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (m_movementType == MovementType::Elastic && off != 0) {
                pos = SmoothDamp(pos, pos + off, vel, m_elasticity, dt);
                if (std::fabs(vel) < 1) {
                    vel = 0;
                }
            } else if (m_inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, however many frames that takes.
                vel *= std::pow(m_decelerationRate, dt);
                if (std::fabs(vel) < 1) {
                    vel = 0;
                }
                pos += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0) {
        // m_prevPosition still holds last frame's place here, because NotifyIfMoved overwrites it
        // afterwards; swapping the two would always measure zero speed.
        Vec2 v = (content->AnchoredPosition() - m_prevPosition) / dt;
        // Smooths out jitter: a dt of 0.02 blends in a fifth of the new speed, and from 0.1 up it
        // replaces the old one.
        m_velocity = Vec2::Lerp(m_velocity, v, std::min(1.f, dt * 10));
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    Vec2 pos = content->AnchoredPosition();
    bool moved = !m_hasPrev || pos != m_prevPosition || !(m_viewBounds == m_prevViewBounds) ||
                 !(m_contentBounds == m_prevContentBounds);
    bool first = !m_hasPrev;
    // Stored before the callback, so a listener that moves the content is compared with this state
    // next time. The first call only records and does not notify.
    m_prevPosition = pos;
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrev = true;
    if (moved && !first) {
        onValueChanged.Invoke(NormalizedPosition());
    }
}

} // namespace engine
