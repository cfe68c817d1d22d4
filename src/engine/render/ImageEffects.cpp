/*
 * Turns material properties into plain values and pixels that do not depend on a renderer. Without
 * a material or the property in question there is no effect: the image keeps its own sprite, full
 * coverage and no spotlight. SpotlightOf reads the hole, SpotlightCoverage gives the darkness at
 * one point, and RasterizeSpotlight samples that for each pixel.
 */
#include "engine/render/ImageEffects.h"

#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine::effects {

std::shared_ptr<Sprite> EffectiveSprite(const Material* material, std::shared_ptr<Sprite> own) {
    if (material) {
        if (auto tex = material->GetTexture(kRendTex)) {
            return tex;
        }
    }
    return own;
}

float DissolveCoverage(const Material* material) {
    if (!material || !material->HasProperty(kDissolve)) {
        return 1;
    }
    return 1 - std::clamp(material->GetFloat(kDissolve), 0.0f, 1.0f);
}

std::optional<Spotlight> SpotlightOf(const Material* material) {
    if (!material || !material->HasProperty(kSilder)) {
        return std::nullopt;
    }
    Vec4 c = material->GetVector(kCenter);
    return Spotlight{{c.x, c.y}, std::max(0.f, material->GetFloat(kSilder))};
}

float SpotlightCoverage(const Spotlight& s, Vec2 local) {
    float d = Vec2::Distance(local, s.center);
    // The soft edge is centred on the radius: with radius 10, distance 9.5 gives 0, 10 gives 0.5
    // and 10.5 gives 1.
    return Clamp01(d - s.radius + 0.5f);
}

void RasterizeSpotlight(const Spotlight& s, Vec2 size, Color tint, int w, int h,
                        std::vector<std::uint8_t>& rgba) {
    w = std::max(0, w);
    h = std::max(0, h);
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    // Leaves an empty buffer and avoids dividing by zero below.
    if (w == 0 || h == 0) {
        return;
    }
    const float sx = size.x / static_cast<float>(w);
    const float sy = size.y / static_cast<float>(h);
    // Clamped before the cast, since a value above 1 would not fit a byte. 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)); };
    for (int row = 0; row < h; ++row) {
        // Row 0 is the top edge; local y grows upwards from the centre.
        float y = size.y / 2 - (static_cast<float>(row) + 0.5f) * sy;
        for (int col = 0; col < w; ++col) {
            // Samples at pixel centres: 4 pixels over a width of 8 give x = -3, -1, 1, 3.
            float x = -size.x / 2 + (static_cast<float>(col) + 0.5f) * sx;
            float a = tint.a * SpotlightCoverage(s, {x, y});
            size_t o = (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)) * 4;
            rgba[o] = byte(tint.r);
            rgba[o + 1] = byte(tint.g);
            rgba[o + 2] = byte(tint.b);
            rgba[o + 3] = byte(a);
        }
    }
}

} // namespace engine::effects
