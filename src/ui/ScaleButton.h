#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// A button that shrinks a rectangle while pressed and brings it back to scale 1 on release, whatever
// its scale was before the press.
class ScaleButton : public engine::Button {
public:
    static void Reflect(engine::TypeBuilder<ScaleButton>& t);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    engine::Ref<engine::RectTransform> m_Trans;
    engine::Vec3 m_ScaleVec{0.85f, 0.85f, 0.85f};
    float times = 0.1f; // seconds

protected:
    void Awake() override;

private:
    void ScaleTo(engine::Vec3 scale);
};
