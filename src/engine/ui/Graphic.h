#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Material;
template <typename T>
class TypeBuilder;

// Something the canvas draws and the raycaster can hit: a colour, a raycast-target flag and a material
// slot. Image, RawImage, Text and the line renderer build on it.
class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& t);

    [[nodiscard]] Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // The colour's own alpha (canvas groups multiply on top when drawing).
    [[nodiscard]] float Alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }

    [[nodiscard]] bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // The shared material (or null for the default look).
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> m);
    // This graphic's own copy, made from the shared one on first use, so an effect does not touch
    // every image that shares the asset. Null when there is no material.
    std::shared_ptr<Material> InstanceMaterial();

    // Colour alpha times the alpha of every enclosing canvas group (up to one that ignores its parents).
    [[nodiscard]] float EffectiveAlpha() const;

    // Whether a point in this graphic's local space counts as a hit. The rect test is done by the
    // raycaster; this adds shape tests such as the image's alpha threshold.
    [[nodiscard]] virtual bool HitTestLocal(Vec2 localPoint) const;

protected:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    std::shared_ptr<Material> m_material;
    bool m_materialIsInstance = false;
};

} // namespace engine
