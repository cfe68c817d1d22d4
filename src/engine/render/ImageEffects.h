#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Material;

// The two material effects that must really draw, worked out here so the window renderer and the headless
// surface draw them the same way.
namespace effects {

inline constexpr const char* kRendTex = "_RendTex";
inline constexpr const char* kCenter = "_Center";
inline constexpr const char* kSilder = "_Silder";
inline constexpr const char* kDissolve = "_Dissolve";

// The picture an image draws: the material's "_RendTex" (the scratch card's runtime texture) when it has
// one, else its own sprite.
[[nodiscard]] std::shared_ptr<Sprite> EffectiveSprite(const Material* material, std::shared_ptr<Sprite> own);

// How much of an image a UI dissolve leaves: 1 - "_Dissolve" (0 whole, 1 gone), clamped; 1 without it.
[[nodiscard]] float DissolveCoverage(const Material* material);

// The tutorial spotlight: a darkening overlay with a round hole. Centre in the overlay's local units
// (origin at the overlay's centre), radius "_Silder" in the same units.
struct Spotlight {
    Vec2 center;
    float radius = 0;
};
[[nodiscard]] std::optional<Spotlight> SpotlightOf(const Material* material);

// Coverage of the darkening at a local point: 0 inside the hole, 1 outside, a one-unit soft edge between.
[[nodiscard]] float SpotlightCoverage(const Spotlight& s, Vec2 local);

// Rasterises the overlay into RGBA8 rows top to bottom: `size` is the overlay's size in local units, the
// buffer w x h pixels covers it, `tint` is the image colour (its alpha is the darkness).
void RasterizeSpotlight(const Spotlight& s, Vec2 size, Color tint, int w, int h,
                        std::vector<std::uint8_t>& rgba);

} // namespace effects
} // namespace engine
