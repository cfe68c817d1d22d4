#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// Sizes a 2D box collider to its UI rectangle at first activation, less m_Excursion.
class ColliderAuto : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ColliderAuto>& t);

    engine::Ref<engine::RectTransform> m_Trans; // own rect when unset
    engine::Ref<engine::BoxCollider2D> m_Box;   // own collider when unset
    engine::Vec2 m_Excursion;                   // taken off the rect's size delta

protected:
    void Awake() override;
};
