/*
 * Connects the image's serialized settings to reflection, fits its rect to the sprite and decides
 * whether a point hits it. The sprite slot feeds all three: its asset supplies the name, the
 * native size and the alpha that the hit test compares with the threshold. Where the threshold,
 * the sprite, its pixels or the rect transform are lacking, the test falls back to accepting the
 * point.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("m_Sprite", &Image::m_sprite);
    t.Field("m_Type", &Image::m_type);
    t.Field("m_FillMethod", &Image::m_fillMethod);
    t.Field("m_FillOrigin", &Image::m_fillOrigin);
    t.Field("m_FillClockwise", &Image::m_fillClockwise);
    t.Field("m_FillAmount", &Image::m_fillAmount);
    t.Field("m_FillCenter", &Image::m_fillCenter);
    t.Field("m_PreserveAspect", &Image::m_preserveAspect);
    t.Field("m_AlphaHitTestMinimumThreshold", &Image::m_alphaHitThreshold);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

std::string Image::SpriteName() const {
    return m_sprite.sprite ? m_sprite.sprite->name : std::string();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Sprite* sprite = m_sprite.sprite.get();
    if (!sprite || !rt) {
        return;
    }
    // Axis 0 is width and axis 1 is height; the anchors stay as they are.
    Vec2 size = sprite->NativeSize();
    rt->SetSizeWithCurrentAnchors(0, size.x);
    rt->SetSizeWithCurrentAnchors(1, size.y);
}

bool Image::HitTestLocal(Vec2 localPoint) const {
    const Sprite* sprite = m_sprite.sprite.get();
    if (m_alphaHitThreshold <= 0 || !sprite || !sprite->TexturePixels()) {
        return true;
    }
    const RectTransform* rt = rectTransform();
    if (!rt) {
        return true;
    }
    Rect r = rt->GetRect();
    // An empty rect cannot be hit, and the divisions below need a non-zero size.
    if (r.width <= 0 || r.height <= 0) {
        return false;
    }
    // Simple mapping of the rect onto the sprite; sliced borders are ignored, as the hit shapes that use
    // a threshold are plain cut-outs.
    float u = (localPoint.x - r.x) / r.width;
    float v = (localPoint.y - r.y) / r.height;
    // With r.x = -50, a width of 100 and a 64 pixel wide sprite, a local x of 0 gives u = 0.5 and
    // pixel 32.
    int px = static_cast<int>(std::floor(u * sprite->rect.width));
    int py = static_cast<int>(std::floor(v * sprite->rect.height));
    // The far edge gives u = 1 and pixel 64, one past the end, so it is clamped to 63.
    px = std::clamp(px, 0, std::max(0, static_cast<int>(sprite->rect.width) - 1));
    py = std::clamp(py, 0, std::max(0, static_cast<int>(sprite->rect.height) - 1));
    return sprite->PixelAt(px, py).a >= m_alphaHitThreshold;
}

} // namespace engine
