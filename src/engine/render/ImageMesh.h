#pragma once
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {

class Sprite;
enum class FillMethod;

// Geometry of images in their local space, with texture coordinates. A uv rect has its (x, y) at the
// top-left of the region in the texture and grows to the right and downwards; local y grows upwards.
struct MeshVertex {
    Vec2 p;
    Vec2 uv;
};

struct UvQuad {
    Rect local;
    Rect uv;
};

// The sprite's region of its texture.
[[nodiscard]] Rect SpriteUv(const Sprite& s);
// The texture coordinate of a local point, mapping `local` onto `uv`.
[[nodiscard]] Vec2 UvAt(Vec2 p, const Rect& local, const Rect& uv);
// The largest rect of the sprite's aspect inside r, placed by the pivot.
[[nodiscard]] Rect PreserveAspect(Rect r, Vec2 spriteSize, Vec2 pivot);
// Nine cells: the sprite border keeps its size (border pixels times 100 / pixels per unit), shrunk in
// proportion when the rect is smaller than the borders; the centre is left out unless fillCenter.
// A sprite without a border gives the whole rect.
[[nodiscard]] std::vector<UvQuad> SlicedQuads(Rect r, Rect uv, const Sprite& sprite, bool fillCenter);
// Horizontal (origin 0 left, 1 right) or vertical (0 bottom, 1 top) fill; nothing when amount is 0.
[[nodiscard]] std::optional<UvQuad> LinearFill(Rect r, Rect uv, FillMethod method, int origin, float amount);
// A radial fill as a triangle fan, the centre first; empty when nothing shows.
[[nodiscard]] std::vector<MeshVertex> RadialFill(Rect r, Rect uv, FillMethod method, int origin,
                                                 bool clockwise, float amount);

} // namespace engine
