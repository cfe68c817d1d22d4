#include "engine/ui/RawImage.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>();
    t.Field("m_Texture", &RawImage::m_texture);
    t.Field("m_UVRect", &RawImage::m_uvRect);
    t.Method("SetNativeSize", &RawImage::SetNativeSize);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Sprite* tex = m_texture.sprite.get();
    if (!tex || !rt) {
        return;
    }
    // A picture from an atlas is its own rectangle of the page.
    rt->SetSizeWithCurrentAnchors(0, tex->rect.width * m_uvRect.z);
    rt->SetSizeWithCurrentAnchors(1, tex->rect.height * m_uvRect.w);
}

} // namespace engine
