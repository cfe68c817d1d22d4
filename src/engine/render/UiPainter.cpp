#include "engine/render/UiPainter.h"

#include "engine/assets/Asset.h"
#include "engine/core/Strings.h"
#include "engine/render/Fonts.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The nearest pixel corner. SDL draws an axis-aligned quad as a copy to whole pixels, truncating its
// left edge and its width each on its own, so two quads meeting at a fraction of a pixel could leave a
// column of background between them (the seams of a scaled sliced frame). Cells that share an edge
// compute the same point and so round to the same pixel corner.
Vec2 PixelEdge(Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

} // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, TextureCache& cache, int screenWidth, int screenHeight)
    : m_renderer(renderer), m_cache(cache), m_width(screenWidth), m_height(screenHeight) {}

namespace {

// A rectangle of whole screen pixels, [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] PixelRect Intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    [[nodiscard]] bool Contains(const PixelRect& o) const {
        return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    [[nodiscard]] long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

// The screen box of a local rect: its pixels widened by one (outer) or narrowed by one (inner), so
// neither depends on how the rasterizer rounds an edge.
PixelRect ScreenBox(const Affine2D& m, const Rect& r, bool outer) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    static constexpr float kHuge = 1e8f; // far past any screen: keeps the int conversion defined
    auto clampf = [](float v) { return std::clamp(v, -kHuge, kHuge); };
    if (outer) {
        return {static_cast<int>(std::floor(clampf(x0))) - 1, static_cast<int>(std::floor(clampf(y0))) - 1,
                static_cast<int>(std::ceil(clampf(x1))) + 1, static_cast<int>(std::ceil(clampf(y1))) + 1};
    }
    return {static_cast<int>(std::ceil(clampf(x0))) + 1, static_cast<int>(std::ceil(clampf(y0))) + 1,
            static_cast<int>(std::floor(clampf(x1))) - 1, static_cast<int>(std::floor(clampf(y1))) - 1};
}

// `from` less `cut`, as at most four rectangles appended to `out`.
void Subtract(const PixelRect& from, const PixelRect& cut, std::vector<PixelRect>& out) {
    const PixelRect c = from.Intersect(cut);
    if (c.Empty()) {
        out.push_back(from);
        return;
    }
    if (from.y0 < c.y0) {
        out.push_back({from.x0, from.y0, from.x1, c.y0});
    }
    if (c.y1 < from.y1) {
        out.push_back({from.x0, c.y1, from.x1, from.y1});
    }
    if (from.x0 < c.x0) {
        out.push_back({from.x0, c.y0, c.x0, c.y1});
    }
    if (c.x1 < from.x1) {
        out.push_back({c.x1, c.y0, from.x1, c.y1});
    }
}

bool g_occlusionCulling = true;

} // namespace

void UiPainter::SetOcclusionCulling(bool on) {
    g_occlusionCulling = on;
}

void UiPainter::DrawScene() {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);

    UiSystem& ui = UiSystem::Get();
    ui.Refresh();
    std::vector<int> visible;
    ui.Walk([&](int i, const UiNode& node, UiNodeState&) {
        if (node.graphic && node.graphic->Enabled()) {
            visible.push_back(i);
        }
        return true;
    });
    const auto& nodes = ui.Nodes();
    const auto& roots = ui.RootCanvasNodes();
    const PixelRect screen{0, 0, m_width, m_height};

    // What each graphic will draw, in draw order.
    struct Item {
        Graphic* graphic = nullptr;
        Target target;
        PixelRect clip;        // the mask's clip, else the screen
        bool clipped = false;
        PixelRect area;        // the pixels it may touch (its clip included)
        bool known = false;    // false: its extent is not known, so it is always drawn
        bool occludes = false; // paints every pixel of `cover` opaquely
        PixelRect cover;
        bool plainFill = false; // an untextured box: may be drawn in pieces
        std::vector<PixelRect> pieces;
        bool skip = false;
    };
    std::vector<Item> items;
    items.reserve(visible.size());
    for (int i : ui.DrawOrder(visible)) {
        const UiNode& node = nodes[static_cast<size_t>(i)];
        const UiNodeState& st = ui.State(i);
        if (node.mask && node.mask->Enabled() && !node.mask->ShowMaskGraphic()) {
            continue;
        }
        if (st.alpha <= 0 && node.graphic->Alpha() <= 0) {
            continue;
        }
        const Canvas& canvas = *nodes[static_cast<size_t>(roots[static_cast<size_t>(st.rootCanvas)])].canvas;
        float f = canvas.ScaleFactor();
        Affine2D toSdl{f, 0, 0, -f, static_cast<float>(m_width) * 0.5f, static_cast<float>(m_height) * 0.5f};
        Item item;
        item.graphic = node.graphic;
        item.target = Target{toSdl * st.toCanvas, st.rect, st.alpha};
        item.clip = screen;
        item.area = screen;
        if (st.clipped) {
            int x0 = static_cast<int>(std::floor(st.clip.x * f + static_cast<float>(m_width) * 0.5f));
            int x1 = static_cast<int>(std::ceil(st.clip.XMax() * f + static_cast<float>(m_width) * 0.5f));
            int y0 = static_cast<int>(std::floor(static_cast<float>(m_height) * 0.5f - st.clip.YMax() * f));
            int y1 = static_cast<int>(std::ceil(static_cast<float>(m_height) * 0.5f - st.clip.y * f));
            if (x1 <= x0 || y1 <= y0) {
                continue; // clipped away entirely
            }
            item.clip = PixelRect{x0, y0, x1, y1};
            item.clipped = true;
        }
        if (g_occlusionCulling) {
            Rect extent;
            Classify(*node.graphic, item.target, item.known, extent, item.occludes, item.plainFill);
            if (item.known) {
                // What lies off screen is never drawn.
                item.area = item.clip.Intersect(screen).Intersect(ScreenBox(item.target.toScreen, extent, true));
            }
            if (item.occludes) {
                item.cover = ScreenBox(item.target.toScreen, item.target.rect, false).Intersect(item.clip);
            }
        }
        items.push_back(std::move(item));
    }

    // Back to front: a graphic wholly under opaque ones drawn after it is left out; a plain box is
    // drawn only where nothing opaque covers it. Only large opaque boxes are looked at as covers.
    if (g_occlusionCulling) {
        const long bigEnough = static_cast<long>(m_width) * m_height / 32;
        std::vector<PixelRect> covers;
        std::vector<PixelRect> next;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Item& item = *it;
            if (item.known) {
                std::vector<PixelRect>& parts = item.pieces;
                parts.assign(1, item.area);
                for (const PixelRect& c : covers) {
                    next.clear();
                    for (const PixelRect& p : parts) {
                        Subtract(p, c, next);
                    }
                    parts.swap(next);
                    if (parts.empty() || parts.size() > 8) {
                        break;
                    }
                }
                if (parts.empty() || item.area.Empty()) {
                    item.skip = true;
                } else if (!item.plainFill || parts.size() > 8) {
                    parts.clear(); // drawn whole
                }
            }
            if (item.occludes && item.cover.Area() >= bigEnough) {
                covers.push_back(item.cover);
            }
        }
    }

    for (Item& item : items) {
        if (item.skip) {
            continue;
        }
        auto drawIn = [&](const PixelRect& r) {
            SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_RenderSetClipRect(m_renderer, &clip);
            DrawGraphic(*item.graphic, item.target);
        };
        if (!item.pieces.empty()) {
            for (const PixelRect& piece : item.pieces) {
                drawIn(piece);
            }
        } else if (item.clipped) {
            drawIn(item.clip);
        } else {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            DrawGraphic(*item.graphic, item.target);
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    Fonts::Instance().TrimGlyphs();
}

// How far a graphic draws and whether it paints its rect opaquely; unknown for anything whose
// extent is not its rect (outlines, lines, effects, texts not laid out yet).
void UiPainter::Classify(Graphic& g, const Target& t, bool& known, Rect& extent, bool& occludes,
                         bool& plainFill) {
    known = occludes = plainFill = false;
    if (auto* outline = g.GetComponent<Outline>(); outline && outline->Enabled()) {
        return;
    }
    if (auto* img = dynamic_cast<Image*>(&g)) {
        const Material* material = img->GetMaterial().get();
        if (material != nullptr) {
            return;
        }
        known = true;
        extent = t.rect;
        const std::shared_ptr<Sprite>& sprite = img->GetSprite();
        const bool axisAligned = t.toScreen.b == 0 && t.toScreen.c == 0;
        const Color tint = g.GetColor();
        const bool opaqueTint = ToSdl({tint.r, tint.g, tint.b, tint.a * t.alpha}).a == 255;
        if (!axisAligned || !opaqueTint || !img->MissingSprite().empty()) {
            return;
        }
        if (!sprite) {
            const bool whole = img->Type() == ImageType::Simple || img->Type() == ImageType::Sliced ||
                               img->Type() == ImageType::Tiled;
            occludes = plainFill = whole;
            return;
        }
        if (sprite->opaque && !img->PreserveAspect() &&
            (img->Type() == ImageType::Simple || img->Type() == ImageType::Tiled)) {
            occludes = m_cache.ForSprite(sprite, HiRes(*img, sprite, t)) != nullptr;
        }
        return;
    }
    if (auto* text = dynamic_cast<Text*>(&g)) {
        const Rect& r = t.rect;
        const float s = TextScale(t);
        if (s <= 0) {
            known = true; // draws nothing
            extent = Rect{r.x, r.y, 0, 0};
            return;
        }
        const TextStyle style = TextStyle::Of(*text);
        if (TextureCache::TextEntry* entry = m_cache.FindText(TextKey(text->GetText(), style, text->Alignment(),
                                                                      text->HorizontalOverflow() == HorizontalWrapMode::Wrap,
                                                                      text->VerticalOverflow(), r, s))) {
            known = true;
            extent = entry->box;
        }
    }
}

void UiPainter::DrawGraphic(Graphic& g, const Target& t) {
    Color tint = g.GetColor();
    tint.a *= t.alpha;
    // An enabled outline draws the same shape in its colour at four offsets first.
    if (auto* outline = g.GetComponent<Outline>(); outline && outline->Enabled()) {
        Vec2 d = outline->EffectDistance();
        Color oc = outline->EffectColor();
        oc.a *= tint.a;
        const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        for (const Vec2& o : offsets) {
            Target shifted = t;
            Vec2 v = t.toScreen.ApplyVector(o);
            shifted.toScreen.tx += v.x;
            shifted.toScreen.ty += v.y;
            if (auto* text = dynamic_cast<Text*>(&g)) {
                DrawTextBlock(text->GetText(), TextStyle::Of(*text), text->Alignment(),
                              text->HorizontalOverflow() == HorizontalWrapMode::Wrap,
                              text->VerticalOverflow(), shifted, oc, true);
            } else if (auto* img = dynamic_cast<Image*>(&g)) {
                DrawImage(*img, shifted, {oc.r, oc.g, oc.b, oc.a});
            }
        }
    }
    if (auto* img = dynamic_cast<Image*>(&g)) {
        DrawImage(*img, t, tint);
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        DrawRawImage(*raw, t, tint);
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        DrawText(*text, t, tint);
    } else if (auto* line = dynamic_cast<UILineRenderer*>(&g)) {
        DrawLine(*line, t, tint);
    }
}

void UiPainter::Emit(SDL_Texture* tex, const Target& t, const std::vector<LocalVertex>& verts,
                     const std::vector<int>& indices, Color c, bool onPixelEdges) {
    if (verts.empty() || indices.empty() || c.a <= 0) {
        return;
    }
    SDL_Color col = ToSdl(c);
    if (tex != m_lastTexture) {
        ++m_textureSwitches;
        m_lastTexture = tex;
    }
    m_scratch.clear();
    for (const LocalVertex& v : verts) {
        Vec2 s = t.toScreen.Apply(v.p);
        if (onPixelEdges) {
            s = PixelEdge(s);
        }
        m_scratch.push_back(SDL_Vertex{SDL_FPoint{s.x, s.y}, col, SDL_FPoint{v.uv.x, v.uv.y}});
    }
    // Opaque fills and opaque pictures need no blending, which the software renderer does much faster.
    const bool solid = col.a == 255 && (!tex || m_opaque);
    if (tex) {
        SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, tex, m_scratch.data(), static_cast<int>(m_scratch.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void UiPainter::Quad(SDL_Texture* tex, const Target& t, Rect local, Rect uv, Color c) {
    if (local.width == 0 || local.height == 0) {
        return;
    }
    std::vector<LocalVertex> v{{{local.x, local.YMax()}, {uv.x, uv.y}},
                               {{local.XMax(), local.YMax()}, {uv.x + uv.width, uv.y}},
                               {{local.XMax(), local.y}, {uv.x + uv.width, uv.y + uv.height}},
                               {{local.x, local.y}, {uv.x, uv.y + uv.height}}};
    // SDL's software renderer samples textured triangles a little off (up to a texel at the far edge),
    // but it draws an axis-aligned quad given top-left, top-right, bottom-right, bottom-left exactly;
    // so unrotated quads are put in that order on screen.
    const Affine2D& m = t.toScreen;
    if (!tex && m.b == 0 && m.c == 0) {
        // A plain unrotated box: a filled rect is far cheaper than two triangles in software.
        if (c.a <= 0) {
            return;
        }
        Vec2 p0 = PixelEdge(m.Apply({local.x, local.y}));
        Vec2 p1 = PixelEdge(m.Apply({local.XMax(), local.YMax()}));
        SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y)};
        SDL_Color col = ToSdl(c);
        if (m_lastTexture) {
            ++m_textureSwitches;
            m_lastTexture = nullptr;
        }
        SDL_SetRenderDrawBlendMode(m_renderer, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(m_renderer, &r);
        return;
    }
    if (m.b == 0 && m.c == 0) {
        if (m.a < 0) {
            std::swap(v[0], v[1]);
            std::swap(v[2], v[3]);
        }
        if (m.d > 0) { // local up is screen down: the local top row is the screen bottom row
            std::swap(v[0], v[3]);
            std::swap(v[1], v[2]);
        }
        // SDL turns such a quad into a copy of whole texels, truncating: a texel edge computed a hair
        // short (41/804 * 804 = 40.99997) would take the texel before it, so the same slice of a sprite
        // drew differently on an atlas page and alone. Edges that are meant to be whole texels are
        // nudged just past it.
        int tw = 0, th = 0;
        if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
            auto snap = [](float& uvc, int size) {
                float texel = uvc * static_cast<float>(size);
                float whole = std::round(texel);
                if (std::fabs(texel - whole) < 0.01f) {
                    // The far edge stays exact: a source rect past the texture is not drawn.
                    uvc = whole >= static_cast<float>(size) ? 1.f : (whole + 0.002f) / static_cast<float>(size);
                }
            };
            for (LocalVertex& lv : v) {
                snap(lv.uv.x, tw);
                snap(lv.uv.y, th);
            }
        }
    }
    Emit(tex, t, v, {0, 1, 2, 0, 2, 3}, c, m.b == 0 && m.c == 0);
}

void UiPainter::DrawImage(Image& img, const Target& t, Color tint) {
    const Material* material = img.GetMaterial().get();
    tint.a *= effects::DissolveCoverage(material);
    if (tint.a <= 0) {
        return;
    }
    if (auto spot = effects::SpotlightOf(material)) {
        DrawSpotlight(*spot, t, tint);
        return;
    }
    // A material's working texture replaces the sprite (the scratch card draws what was scratched).
    const std::shared_ptr<Sprite> sprite = effects::EffectiveSprite(material, img.GetSprite());
    bool ownMissing = sprite == img.GetSprite() && !img.MissingSprite().empty();
    SDL_Texture* tex = sprite ? m_cache.ForSprite(sprite, HiRes(img, sprite, t)) : nullptr;
    if (ownMissing || (sprite && !tex)) {
        DrawPlaceholder(sprite ? sprite->name : img.MissingSprite(), t, tint.a);
        return;
    }
    struct OpaqueScope {
        bool& flag;
        ~OpaqueScope() { flag = false; }
    } opaqueScope{m_opaque};
    m_opaque = sprite && sprite->opaque;
    Rect uv = sprite ? SpriteUv(*sprite) : Rect{0, 0, 1, 1};
    Rect r = t.rect;
    if (sprite && img.PreserveAspect() && img.Type() != ImageType::Sliced) {
        r = PreserveAspect(r, sprite->NativeSize(),
                           img.rectTransform() ? img.rectTransform()->Pivot() : Vec2{0.5f, 0.5f});
    }
    switch (img.Type()) {
    case ImageType::Sliced:
        for (const UvQuad& q :
             sprite ? SlicedQuads(r, uv, *sprite, img.FillCenter()) : std::vector<UvQuad>{{r, uv}}) {
            Quad(tex, t, q.local, q.uv, tint);
        }
        return;
    case ImageType::Filled:
        if (img.GetFillMethod() == FillMethod::Horizontal || img.GetFillMethod() == FillMethod::Vertical) {
            if (auto q = LinearFill(r, uv, img.GetFillMethod(), img.FillOrigin(), img.FillAmount())) {
                Quad(tex, t, q->local, q->uv, tint);
            }
        } else {
            std::vector<LocalVertex> fan = RadialFill(r, uv, img.GetFillMethod(), img.FillOrigin(),
                                                      img.FillClockwise(), img.FillAmount());
            std::vector<int> idx;
            for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
                idx.insert(idx.end(), {0, i, i + 1});
            }
            Emit(tex, t, fan, idx, tint);
        }
        return;
    case ImageType::Simple:
    case ImageType::Tiled:
        Quad(tex, t, r, uv, tint);
        return;
    }
}

void UiPainter::DrawSpotlight(const effects::Spotlight& spot, const Target& t, Color tint) {
    const Rect& r = t.rect;
    float sx = std::sqrt(t.toScreen.a * t.toScreen.a + t.toScreen.b * t.toScreen.b);
    float sy = std::sqrt(t.toScreen.c * t.toScreen.c + t.toScreen.d * t.toScreen.d);
    // Half the on-screen resolution: the overlay is a soft-edged darkening, and the hole animates, so
    // it is rasterised again every frame the radius moves.
    int w = std::clamp(static_cast<int>(std::ceil(r.width * sx * 0.5f)), 1, 2048);
    int h = std::clamp(static_cast<int>(std::ceil(r.height * sy * 0.5f)), 1, 2048);
    std::string key = "spotlight|" + std::to_string(spot.center.x) + "," + std::to_string(spot.center.y) +
                      "|" + std::to_string(spot.radius) + "|" + ToHtmlColor(tint) + "|" + std::to_string(w) +
                      "x" + std::to_string(h) + "|" + std::to_string(r.width) + "x" +
                      std::to_string(r.height);
    TextureCache::TextEntry* entry = m_cache.FindText(key);
    if (!entry) {
        std::vector<std::uint8_t> rgba;
        effects::RasterizeSpotlight(spot, {r.width, r.height}, tint, w, h, rgba);
        TextureCache::TextEntry made;
        made.box = r;
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
            made.plain = SDL_CreateTextureFromSurface(m_renderer, s);
            SDL_FreeSurface(s);
        }
        entry = &m_cache.StoreText(key, made);
    }
    if (entry->plain) {
        Quad(entry->plain, t, entry->box, {0, 0, 1, 1}, Color::White());
    }
}

void UiPainter::DrawRawImage(RawImage& img, const Target& t, Color tint) {
    const auto& texSprite = img.GetTexture();
    const bool hiRes = std::hypot(t.toScreen.a, t.toScreen.b) > 1.5f;
    SDL_Texture* tex = texSprite ? m_cache.ForSprite(texSprite, hiRes) : nullptr;
    if (!img.MissingTexture().empty() || (texSprite && !tex)) {
        DrawPlaceholder(texSprite ? texSprite->name : img.MissingTexture(), t, tint.a);
        return;
    }
    Rect u = img.UvRect();
    // uvRect has its origin bottom-left; texture rows run top to bottom. It spans the sprite's own
    // rectangle, which is a part of the page for a picture from an atlas.
    Rect whole = texSprite ? SpriteUv(*texSprite) : Rect{0, 0, 1, 1};
    Quad(tex, t, t.rect,
         {whole.x + u.x * whole.width, whole.y + (1.f - (u.y + u.height)) * whole.height, u.width * whole.width,
          u.height * whole.height},
         tint);
}

void UiPainter::DrawLine(UILineRenderer& line, const Target& t, Color tint) {
    const auto& pts = line.Points();
    float half = line.LineThickness() * 0.5f;
    if (pts.size() < 2 || half <= 0) {
        return;
    }
    std::vector<LocalVertex> verts;
    std::vector<int> idx;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 d = pts[i + 1] - pts[i];
        float len = d.Length();
        if (len < 1e-6f) {
            continue;
        }
        Vec2 n{-d.y / len * half, d.x / len * half};
        int base = static_cast<int>(verts.size());
        verts.push_back({pts[i] + n, {}});
        verts.push_back({pts[i + 1] + n, {}});
        verts.push_back({pts[i + 1] - n, {}});
        verts.push_back({pts[i] - n, {}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Emit(nullptr, t, verts, idx, tint);
}

void UiPainter::DrawPlaceholder(const std::string& label, const Target& t, float alpha) {
    const Color magenta{1, 0, 1, 1};
    Rect r = t.rect;
    Quad(nullptr, t, r, {0, 0, 1, 1}, magenta.WithAlpha(0.35f * alpha));
    // A frame two canvas units wide, and a cross, so the box reads as "missing" even without the label.
    float w = std::min({2.f, r.width / 2, r.height / 2});
    Quad(nullptr, t, {r.x, r.y, r.width, w}, {0, 0, 1, 1}, magenta.WithAlpha(alpha));
    Quad(nullptr, t, {r.x, r.YMax() - w, r.width, w}, {0, 0, 1, 1}, magenta.WithAlpha(alpha));
    Quad(nullptr, t, {r.x, r.y, w, r.height}, {0, 0, 1, 1}, magenta.WithAlpha(alpha));
    Quad(nullptr, t, {r.XMax() - w, r.y, w, r.height}, {0, 0, 1, 1}, magenta.WithAlpha(alpha));
    if (label.empty() || r.height < 8) {
        return;
    }
    TextStyle style;
    style.fontSize = static_cast<int>(std::clamp(r.height * 0.25f, 8.f, 16.f));
    style.richText = false;
    std::string shown = label;
    if (auto colon = shown.find(':'); colon != std::string::npos) {
        shown = shown.substr(colon + 1);
    }
    DrawTextBlock("missing: " + shown, style, TextAnchor::MiddleCenter, true, VerticalWrapMode::Overflow, t,
                  Color{1, 1, 1, alpha}, false);
}

void UiPainter::DrawText(Text& text, const Target& t, Color tint) {
    if (text.GetText().empty()) {
        return;
    }
    DrawTextBlock(text.GetText(), TextStyle::Of(text), text.Alignment(),
                  text.HorizontalOverflow() == HorizontalWrapMode::Wrap, text.VerticalOverflow(), t, tint,
                  false);
}

namespace {

// Copies a white glyph's coverage into dst at (x, y) in `color`, keeping the stronger alpha per pixel.
void StampGlyph(SDL_Surface* dst, const SDL_Surface* glyph, int x, int y, SDL_Color color) {
    for (int gy = 0; gy < glyph->h; ++gy) {
        int dy = y + gy;
        if (dy < 0 || dy >= dst->h) {
            continue;
        }
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyph->pixels) + gy * glyph->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int gx = 0; gx < glyph->w; ++gx) {
            int dx = x + gx;
            if (dx < 0 || dx >= dst->w) {
                continue;
            }
            Uint32 a = (src[gx] >> 24) & 0xFF;
            a = a * color.a / 255;
            if (a == 0) {
                continue;
            }
            Uint32 have = (out[dx] >> 24) & 0xFF;
            if (a >= have) {
                out[dx] = (a << 24) | (static_cast<Uint32>(color.r) << 16) |
                          (static_cast<Uint32>(color.g) << 8) | color.b;
            }
        }
    }
}

} // namespace

// The 2x copy of drawn art once a sprite pixel covers more than one and a half screen pixels: a
// window at twice the design size, or a picture shown larger than it was drawn (a sliced frame
// stretches between its borders, so only the screen scale counts for it).
bool UiPainter::HiRes(const Image& img, const std::shared_ptr<Sprite>& sprite, const Target& t) {
    float stretch = 1;
    if (sprite && img.Type() != ImageType::Sliced && sprite->rect.width > 0 && sprite->rect.height > 0) {
        stretch = std::max(t.rect.width / sprite->rect.width, t.rect.height / sprite->rect.height);
    }
    return std::hypot(t.toScreen.a, t.toScreen.b) * stretch > 1.5f;
}

// Texts are rendered at about the on-screen scale, in steps of a half octave so scale tweens reuse
// textures; 0 when the text is too small to draw.
float UiPainter::TextScale(const Target& t) {
    float sx = std::sqrt(t.toScreen.a * t.toScreen.a + t.toScreen.b * t.toScreen.b);
    float sy = std::sqrt(t.toScreen.c * t.toScreen.c + t.toScreen.d * t.toScreen.d);
    float screenScale = std::max(sx, sy);
    if (screenScale <= 1e-4f) {
        return 0;
    }
    return std::clamp(std::exp2(std::ceil(std::log2(screenScale) * 2.f) / 2.f), 0.25f, 8.f);
}

std::string UiPainter::TextKey(const std::string& text, const TextStyle& style, TextAnchor alignment, bool wrap,
                               VerticalWrapMode vertical, const Rect& r, float s) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(style.fontSize) + "|" + std::to_string(style.bold) + std::to_string(style.italic) +
           std::to_string(style.richText) + "|" + std::to_string(style.lineSpacing) + "|" +
           std::to_string(static_cast<int>(alignment)) + "|" + std::to_string(wrap) + "|" +
           std::to_string(static_cast<int>(vertical)) + "|" + std::to_string(r.width) + "x" +
           std::to_string(r.height) + "|" + std::to_string(s);
    return key;
}

void UiPainter::DrawTextBlock(const std::string& text, const TextStyle& style, TextAnchor alignment,
                              bool wrap, VerticalWrapMode vertical, const Target& t, Color tint,
                              bool tintTagged) {
    const Rect& r = t.rect;
    const float s = TextScale(t);
    if (s <= 0) {
        return;
    }
    const std::string key = TextKey(text, style, alignment, wrap, vertical, r, s);
    TextureCache::TextEntry* entry = m_cache.FindText(key);
    if (!entry) {
        TextStyle white = style;
        white.color = Color::White();
        LaidOutText laid = TextLayout::Layout(text, white, wrap ? r.width : -1.f);
        std::vector<const TextLine*> lines;
        float total = 0;
        for (const TextLine& l : laid.lines) {
            if (vertical == VerticalWrapMode::Truncate && total + l.height > r.height + 0.5f) {
                break;
            }
            total += l.height;
            lines.push_back(&l);
        }
        int a = static_cast<int>(alignment);
        float hAlign = static_cast<float>(a % 3) * 0.5f;
        int vRow = a / 3; // 0 upper, 1 middle, 2 lower
        float top = vRow == 0 ? r.YMax() : vRow == 1 ? r.Center().y + total / 2 : r.y + total;
        float boxX0 = 1e30f, boxX1 = -1e30f;
        std::vector<float> lineX;
        for (const TextLine* l : lines) {
            float x = r.x + (r.width - l->width) * hAlign;
            lineX.push_back(x);
            float right = x;
            for (const auto& g : l->glyphs) {
                right = std::max(right, x + g.x + g.advance + static_cast<float>(g.fontSize) * 0.2f);
            }
            boxX0 = std::min(boxX0, x - 2.f);
            boxX1 = std::max(boxX1, right + 2.f);
        }
        TextureCache::TextEntry made;
        if (!lines.empty()) {
            made.box = {boxX0, top - total - 2.f, boxX1 - boxX0, total + 4.f};
            int w = std::max(1, static_cast<int>(std::ceil(made.box.width * s)));
            int h = std::max(1, static_cast<int>(std::ceil(made.box.height * s)));
            SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* tagged = nullptr;
            if (plain) {
                SDL_FillRect(plain, nullptr, 0x00FFFFFFu);
                Fonts& fonts = Fonts::Instance();
                float lineTop = top;
                for (size_t li = 0; li < lines.size(); ++li) {
                    const TextLine& l = *lines[li];
                    for (const PlacedGlyph& g : l.glyphs) {
                        if (g.codepoint == U' ') {
                            continue;
                        }
                        int px = static_cast<int>(std::lround(static_cast<float>(g.fontSize) * s));
                        SDL_Surface* glyph = fonts.Glyph(g.face, px, g.codepoint, g.bold, g.italic);
                        TTF_Font* font = fonts.Get(g.face, px, g.bold, g.italic);
                        if (!glyph || !font) {
                            continue;
                        }
                        float baseline = (made.box.YMax() - lineTop + l.ascent) * s;
                        int gx = static_cast<int>(std::lround((lineX[li] + g.x - made.box.x) * s));
                        int gy = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(font);
                        bool isTagged = !(g.color == Color::White());
                        SDL_Surface* dst = plain;
                        if (isTagged) {
                            if (!tagged) {
                                tagged =
                                    SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                                if (tagged) {
                                    SDL_FillRect(tagged, nullptr, 0x00FFFFFFu);
                                }
                            }
                            dst = tagged ? tagged : plain;
                        }
                        StampGlyph(dst, glyph, gx, gy, ToSdl(isTagged ? g.color : Color::White()));
                    }
                    lineTop -= l.height;
                }
                made.plain = SDL_CreateTextureFromSurface(m_renderer, plain);
                SDL_FreeSurface(plain);
            }
            if (tagged) {
                made.tagged = SDL_CreateTextureFromSurface(m_renderer, tagged);
                SDL_FreeSurface(tagged);
            }
        }
        entry = &m_cache.StoreText(key, made);
    }
    if (entry->plain) {
        Quad(entry->plain, t, entry->box, {0, 0, 1, 1}, tint);
    }
    if (entry->tagged) {
        // Colour tags replace the text colour; only the canvas groups still fade them.
        Color c = tintTagged ? tint : Color{1, 1, 1, t.alpha};
        Quad(entry->tagged, t, entry->box, {0, 0, 1, 1}, c);
    }
}

} // namespace engine
