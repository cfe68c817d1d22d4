/*
 * Supplies what drawn UI elements share: the material slot, the combined alpha and a default hit
 * test that accepts every point.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("m_Color", &Graphic::m_color);
    t.Field("m_RaycastTarget", &Graphic::m_raycastTarget);
    t.Field("m_Material", &Graphic::m_material);
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    m_material = std::move(m);
    // A newly set material counts as shared, so the next InstanceMaterial call copies it; later
    // calls return that same copy.
    m_materialIsInstance = false;
}

std::shared_ptr<Material> Graphic::InstanceMaterial() {
    if (m_material && !m_materialIsInstance) {
        m_material = m_material->Instantiate();
        m_materialIsInstance = true;
    }
    return m_material;
}

float Graphic::EffectiveAlpha() const {
    return m_color.a * CanvasGroup::AlphaFor(gameObject());
}

bool Graphic::HitTestLocal(Vec2) const {
    return true;
}

} // namespace engine
