#pragma once
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteSlot.h"

#include <string>

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins per method: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial90 corners
// 0 BL, 1 TL, 2 TR, 3 BR; Radial180 edges 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom,
// 1 right, 2 top, 3 left.

// A sprite (or a plain colour when there is none) filling the rect: simple, nine-sliced or filled.
class Image : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& t);

    [[nodiscard]] const AssetHandle<Sprite>& GetSprite() const { return m_sprite.sprite; }
    void SetSprite(AssetHandle<Sprite> s) {
        m_sprite.sprite = std::move(s);
        m_sprite.missing.clear();
    }
    // The sprite's asset name, or "" without one.
    [[nodiscard]] std::string SpriteName() const;
    // The reference data gave for a sprite that could not be found ("" when none is missing).
    [[nodiscard]] const std::string& MissingSprite() const { return m_sprite.missing; }

    [[nodiscard]] ImageType Type() const { return m_type; }
    void SetType(ImageType t) { m_type = t; }
    [[nodiscard]] FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    [[nodiscard]] int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    [[nodiscard]] bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool cw) { m_fillClockwise = cw; }
    [[nodiscard]] float FillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
    [[nodiscard]] bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; }
    [[nodiscard]] bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    // 0 hits the whole rect; above 0 a point hits only where the sprite's pixel alpha reaches it.
    // Needs readable sprite pixels; without them the whole rect hits.
    [[nodiscard]] float AlphaHitTestMinimumThreshold() const { return m_alphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float t) { m_alphaHitThreshold = t; }

    // Sizes the rect to the sprite's native pixel size (no-op without a sprite).
    void SetNativeSize();

    [[nodiscard]] bool HitTestLocal(Vec2 localPoint) const override;

private:
    SpriteSlot m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
    float m_alphaHitThreshold = 0;
};

} // namespace engine
