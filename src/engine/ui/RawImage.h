#pragma once
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteSlot.h"

namespace engine {

class Sprite;

// A whole texture stretched over the rect, with a UV rectangle (x, y, width, height in 0..1).
class RawImage : public Graphic {
public:
    static void Reflect(TypeBuilder<RawImage>& t);

    [[nodiscard]] const AssetHandle<Sprite>& GetTexture() const { return m_texture.sprite; }
    void SetTexture(AssetHandle<Sprite> t) {
        m_texture.sprite = std::move(t);
        m_texture.missing.clear();
    }
    [[nodiscard]] const std::string& MissingTexture() const { return m_texture.missing; }
    [[nodiscard]] Rect UvRect() const { return {m_uvRect.x, m_uvRect.y, m_uvRect.z, m_uvRect.w}; }
    void SetUvRect(Rect r) { m_uvRect = {r.x, r.y, r.width, r.height}; }
    void SetNativeSize();

private:
    SpriteSlot m_texture;
    Vec4 m_uvRect{0, 0, 1, 1};
};

} // namespace engine
