#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/EventHandlers.h"

#include <string>

namespace engine {
class Camera;
class Image;
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// A UI element the player moves with a finger inside a close-up: the pointer's screen point becomes the
// element's anchored position in its parent's rect, keeping the grab offset, clamped per axis to
// [m_Min, m_Max]. Puzzle pieces derive from it and call the base hooks from their overrides.
class DragBase : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    static void Reflect(engine::TypeBuilder<DragBase>& t);

    // Caches the own rect, the parent's rect (null when the parent is no UI rect) and the UI camera.
    // Runs once at creation and again whenever the owning puzzle calls it.
    virtual void Init();
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    // Nothing here; pieces implement the drop.
    void OnEndDrag(engine::PointerEventData& e) override;

    [[nodiscard]] engine::RectTransform* m_trans() const { return m_transValue.Get(); }
    void Setm_trans(engine::RectTransform* rect) { m_transValue = rect; }
    [[nodiscard]] engine::RectTransform* m_parent() const { return m_parentValue.Get(); }
    void Setm_parent(engine::RectTransform* rect) { m_parentValue = rect; }

    // A pointer movement in screen pixels as canvas units: the drag pieces that add up deltas use it,
    // so they follow the finger on any window height.
    [[nodiscard]] static engine::Vec2 CanvasDelta(engine::Vec2 screenDelta);
    // The piece's image takes touches (or not).
    static void SetTouchable(engine::Image* image, bool touchable);

    engine::Vec2 m_Max{9999, 9999};
    engine::Vec2 m_Min{-9999, -9999};
    engine::Ref<engine::Camera> m_camera;
    engine::Vec2 m_NowPos;
    engine::Vec2 m_Offset;
    bool m_Init = false;

protected:
    void Awake() override;
    // The screen point in the parent's local space; false (one error per element) without a parent rect.
    bool ToParent(engine::Vec2 screen, engine::Vec2& local);
    // The object's path for log lines.
    [[nodiscard]] std::string Where() const;

private:
    engine::Ref<engine::RectTransform> m_transValue;
    engine::Ref<engine::RectTransform> m_parentValue;
    bool m_NoParentLogged = false;
};
