/*
 * Binds the mask's one setting to reflection; RectMask2D has none to bind.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Reflection.h"

namespace engine {

void Mask::Reflect(TypeBuilder<Mask>& t) {
    t.Field("m_ShowMaskGraphic", &Mask::m_showMaskGraphic);
}

void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}

} // namespace engine
