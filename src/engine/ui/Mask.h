#pragma once
#include "engine/core/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Clips the children to this object's rect. The sprite shape is approximated by the rect; the object's
// own graphic is drawn only when showMaskGraphic is on. Switched with the component's enabled flag.
class Mask : public Component {
public:
    static void Reflect(TypeBuilder<Mask>& t);
    [[nodiscard]] bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool on) { m_showMaskGraphic = on; }

private:
    bool m_showMaskGraphic = true;
};

// Clips the children to this object's rect (no graphic needed). Switched with the enabled flag.
class RectMask2D : public Component {
public:
    static void Reflect(TypeBuilder<RectMask2D>& t);
};

} // namespace engine
