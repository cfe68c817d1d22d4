/*
 * Turns an image's rect and texture region into quads or a triangle fan with matching texture
 * coordinates. PreserveAspect fits the rect to the sprite's shape, and SlicedQuads, LinearFill and
 * RadialFill cut it into the parts to draw. Local y grows upwards while v grows downwards, so each
 * of these three has to flip vertically: the two fills do it through UvAt, SlicedQuads in its own
 * table of rows. Radial fills find their outline by sending rays from a centre to the rect's
 * sides.
 */
#include "engine/render/ImageMesh.h"

#include "engine/assets/Asset.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where a ray from c at `deg` leaves the rect r.
Vec2 RayToRect(Vec2 c, float deg, const Rect& r) {
    float rad = deg * kDeg2Rad;
    float dx = std::cos(rad);
    float dy = std::sin(rad);
    // t becomes the shortest way to a side the ray heads for. From the centre of a 4 x 2 rect at
    // 45 degrees, the right side is 2.83 away and the top 1.41, so the ray leaves through the top.
    float t = 1e30f;
    // The threshold matters when c lies on a side. The cosine of 90 degrees may come out tiny and
    // negative, and dividing a zero distance by it would give t = 0 and pull the point back onto
    // c.
    if (dx > 1e-6f) {
        t = std::min(t, (r.XMax() - c.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, (r.x - c.x) / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (r.YMax() - c.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, (r.y - c.y) / dy);
    }
    // A negative t means c is already past the side the ray heads for; the point then falls on c.
    if (t > 1e29f || t < 0) {
        t = 0;
    }
    return {c.x + dx * t, c.y + dy * t};
}

float AngleOf(Vec2 from, Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg;
}

// Radial fill: the part of r swept from `start` by `sweep` degrees around c, as a triangle fan that
// includes every corner inside the sweep so the outline stays exact.
void RadialFan(Vec2 c, float start, float sweep, const Rect& r, std::vector<Vec2>& fan) {
    fan.clear();
    if (std::fabs(sweep) < 1e-4f) {
        return;
    }
    std::vector<float> angles{start, start + sweep};
    Vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    float lo = std::min(start, start + sweep);
    float hi = std::max(start, start + sweep);
    for (const Vec2& k : corners) {
        // A corner that coincides with the centre has no direction.
        if (Vec2::Distance(k, c) < 1e-4f) {
            continue;
        }
        float a = AngleOf(c, k);
        // AngleOf gives -180 to 180, but a sweep may run outside that, for example from 180 to
        // 540. A corner at -135 is then found as 225. The strict bounds below keep a corner at
        // either end from being added twice.
        for (float turn = -720; turn <= 720; turn += 360) {
            float v = a + turn;
            if (v > lo + 1e-4f && v < hi - 1e-4f) {
                angles.push_back(v);
            }
        }
    }
    // Ascending order makes the outline run counter-clockwise for clockwise fills too.
    std::sort(angles.begin(), angles.end());
    for (float a : angles) {
        fan.push_back(RayToRect(c, a, r));
    }
}

} // namespace

// Sprite region as texture coordinates: x/width left to right, y/height bottom to top.
Rect SpriteUv(const Sprite& s) {
    float tw = static_cast<float>(s.textureWidth);
    float th = static_cast<float>(s.textureHeight);
    // The region's y counts from the texture's bottom, the result's from its top. In a texture 100
    // high, a region at y 10 with height 30 starts at v 0.6 and runs down by 0.3.
    return {s.rect.x / tw, 1.f - (s.rect.y + s.rect.height) / th, s.rect.width / tw, s.rect.height / th};
}

// uv rect convention: (x, y) is the top-left in texture space, height grows downwards; local y grows up.
Vec2 UvAt(Vec2 p, const Rect& local, const Rect& uv) {
    // A rect with no width or height maps to its left or bottom edge instead of dividing by zero.
    float fx = local.width != 0 ? (p.x - local.x) / local.width : 0;
    float fy = local.height != 0 ? (p.y - local.y) / local.height : 0;
    return {uv.x + fx * uv.width, uv.y + (1.f - fy) * uv.height};
}

// Shrinks one side and shares the freed space by the pivot. A square sprite in a 200 x 100 rect
// becomes 100 wide, and pivot.x 0.5 moves it 50 to the right.
Rect PreserveAspect(Rect r, Vec2 spriteSize, Vec2 pivot) {
    if (spriteSize.y <= 0 || r.height <= 0) {
        return r;
    }
    float spriteAspect = spriteSize.x / spriteSize.y;
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// Cuts the rect into a 3 x 3 grid, bottom row first, in which the corners keep their size while
// the edges and the centre stretch. The border holds left, bottom, right and top in x, y, z, w.
// With no border the result is one quad, whatever fillCenter says.
std::vector<UvQuad> SlicedQuads(Rect r, Rect uv, const Sprite& sprite, bool fillCenter) {
    const Vec4& border = sprite.border;
    if (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0) {
        return {{r, uv}};
    }
    // Converts border pixels to local units: 200 pixels per unit make a 10 pixel border 5 units
    // wide.
    float unit = sprite.pixelsPerUnit > 0 ? 100.f / sprite.pixelsPerUnit : 1.f;
    float l = border.x * unit, b = border.y * unit, rr = border.z * unit, tp = border.w * unit;
    // Borders too wide for the rect shrink in proportion so that they meet instead of crossing.
    // Left 20 and right 40 in a width of 30 become 10 and 20.
    if (l + rr > r.width && l + rr > 0) {
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + tp > r.height && b + tp > 0) {
        float k = r.height / (b + tp);
        b *= k;
        tp *= k;
    }
    float tw = static_cast<float>(sprite.textureWidth);
    float th = static_cast<float>(sprite.textureHeight);
    float xs[4] = {r.x, r.x + l, r.XMax() - rr, r.XMax()};
    float ys[4] = {r.y, r.y + b, r.YMax() - tp, r.YMax()};
    // Uses the border in texture pixels, not the scaled l and rr, so a shrunken border still shows
    // its whole part of the sprite.
    float us[4] = {uv.x, uv.x + border.x / tw, uv.x + uv.width - border.z / tw, uv.x + uv.width};
    // v grows downwards: the bottom row of the sprite is at uv.y + height.
    float vs[4] = {uv.y + uv.height, uv.y + uv.height - border.y / th, uv.y + border.w / th, uv.y};
    std::vector<UvQuad> cells;
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter) {
                continue;
            }
            // The upper row's v comes first because a uv rect starts at its top; this keeps its
            // height positive.
            cells.push_back({{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]},
                             {us[xi], vs[yi + 1], us[xi + 1] - us[xi], vs[yi] - vs[yi + 1]}});
        }
    }
    return cells;
}

// Crops the picture instead of squeezing it. Origin 1 fills from the right or the top, other
// values from the left or the bottom. With width 100, amount 0.25 and origin 1, the part starts at
// 75 and is 25 wide. The amount is not limited to 1 here.
std::optional<UvQuad> LinearFill(Rect r, Rect uv, FillMethod method, int origin, float amount) {
    if (amount <= 0) {
        return std::nullopt;
    }
    Rect part = r;
    if (method == FillMethod::Horizontal) {
        part.width = r.width * amount;
        if (origin == 1) {
            part.x = r.XMax() - part.width;
        }
    } else {
        part.height = r.height * amount;
        if (origin == 1) {
            part.y = r.YMax() - part.height;
        }
    }
    Vec2 p0 = UvAt({part.x, part.YMax()}, r, uv);
    Vec2 p1 = UvAt({part.XMax(), part.y}, r, uv);
    return UvQuad{part, {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}};
}

// Returns a triangle fan with the centre as the first vertex and the outline after it, or nothing
// when the amount is not positive or the sweep is too small to see.
std::vector<MeshVertex> RadialFill(Rect r, Rect uv, FillMethod method, int origin, bool clockwise,
                                   float amount) {
    if (amount <= 0) {
        return {};
    }
    // Keeps the table lookups below in range.
    int o = std::clamp(origin, 0, 3);
    Vec2 centre;
    float start = 0;
    float range = 360;
    if (method == FillMethod::Radial360) {
        centre = r.Center();
        const float starts[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        start = starts[o];
    } else if (method == FillMethod::Radial180) {
        // Centred on an edge (bottom, left, top, right), sweeping the half turn inwards.
        const Vec2 mids[4] = {
            {r.Center().x, r.y}, {r.x, r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
        const float inward[4] = {90, 0, -90, 180};
        centre = mids[o];
        // From the bottom edge, a clockwise fill starts at 180 and a counter-clockwise one at 0;
        // both pass through 90, straight into the rect.
        start = clockwise ? inward[o] + 90 : inward[o] - 90;
        range = 180;
    } else {
        // Centred on a corner (bottom-left, top-left, top-right, bottom-right), over the inward quadrant.
        const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
        const float quadrant[4] = {0, -90, 180, 90}; // where the quadrant starts, counter-clockwise
        centre = corners[o];
        // A clockwise fill starts at the quadrant's far end: from the bottom-left corner it runs
        // from 90 down to 0.
        start = clockwise ? quadrant[o] + 90 : quadrant[o];
        range = 90;
    }
    std::vector<Vec2> fan;
    // The amount scales the angle, not the area. A quarter of a clockwise full turn from the
    // bottom runs from -90 to -180 and covers the lower left.
    RadialFan(centre, start, (clockwise ? -range : range) * amount, r, fan);
    if (fan.size() < 2) {
        return {};
    }
    std::vector<MeshVertex> verts{{centre, UvAt(centre, r, uv)}};
    for (const Vec2& p : fan) {
        verts.push_back({p, UvAt(p, r, uv)});
    }
    return verts;
}

} // namespace engine
