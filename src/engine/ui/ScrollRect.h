#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class RectTransform;
template <typename T>
class TypeBuilder;

// Scrolls a content rect inside a viewport by dragging, or by code and tweens. Elastic lets the content
// be pulled past its edges and springs back; Clamped stops it at the edges; Unrestricted does neither.
// The viewport clips the content (a RectMask2D is added to it when it has no mask of its own).
// onValueChanged gets the normalised position whenever the content or its bounds move.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static void Reflect(TypeBuilder<ScrollRect>& t);

    CallbackList<Vec2> onValueChanged;

    [[nodiscard]] RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    // The viewport, or this object's own rect when none is set.
    [[nodiscard]] RectTransform* Viewport() const;
    [[nodiscard]] bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    [[nodiscard]] bool Vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    [[nodiscard]] MovementType Movement() const { return m_movementType; }
    void SetMovement(MovementType m) { m_movementType = m; }
    [[nodiscard]] bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }

    // 0 shows the left / bottom edge of the content, 1 the right / top edge.
    [[nodiscard]] Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 v);
    [[nodiscard]] float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    [[nodiscard]] float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    [[nodiscard]] Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    [[nodiscard]] bool IsDragging() const { return m_dragging; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Bounds {
        Vec2 min, max;
        [[nodiscard]] Vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    [[nodiscard]] Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedAxis(int axis, float value);
    void NotifyIfMoved();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    Bounds m_viewBounds;
    Bounds m_contentBounds;
    Bounds m_prevViewBounds;
    Bounds m_prevContentBounds;
    Vec2 m_prevPosition;
    bool m_hasPrev = false;
    Vec2 m_velocity;
    bool m_dragging = false;
    Vec2 m_pointerStartLocal;
    Vec2 m_contentStartPosition;
};

} // namespace engine
