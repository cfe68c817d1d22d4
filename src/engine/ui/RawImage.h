#pragma once
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A whole texture stretched over the rect, with a UV rectangle (x, y, width, height in 0..1).
class RawImage : public Graphic {
public:
    static void Reflect(TypeBuilder<RawImage>& t);

    [[nodiscard]] const AssetHandle<Sprite>& GetTexture() const { return m_texture; }
    void SetTexture(AssetHandle<Sprite> t) { m_texture = std::move(t); }
    [[nodiscard]] Rect UvRect() const { return {m_uvRect.x, m_uvRect.y, m_uvRect.z, m_uvRect.w}; }
    void SetUvRect(Rect r) { m_uvRect = {r.x, r.y, r.width, r.height}; }
    void SetNativeSize();

private:
    AssetHandle<Sprite> m_texture;
    Vec4 m_uvRect{0, 0, 1, 1};
};

} // namespace engine
