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
    rt->SetSizeWithCurrentAnchors(0, static_cast<float>(tex->textureWidth) * m_uvRect.z);
    rt->SetSizeWithCurrentAnchors(1, static_cast<float>(tex->textureHeight) * m_uvRect.w);
}

} // namespace engine
