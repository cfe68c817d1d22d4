#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageMesh.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;
class RawImage;
class Text;
class TextureCache;
class UILineRenderer;
class Graphic;
class Sprite;
struct TextStyle;
enum class TextAnchor;
enum class VerticalWrapMode;
namespace effects {
struct Spotlight;
}

// Draws the canvases onto an SDL renderer: images (simple, sliced, filled, with any affine transform),
// raw images, texts, lines, outlines, mask clipping, and a labelled box for a missing sprite.
class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, TextureCache& cache, int screenWidth, int screenHeight);
    void DrawScene();
    // Leaving out what opaque graphics drawn later cover (on by default). The picture is the same
    // either way; tests compare the two.
    static void SetOcclusionCulling(bool on);
    // Draws whose texture differs from the draw before (an untextured fill counts as no texture).
    [[nodiscard]] int TextureSwitches() const { return m_textureSwitches; }

private:
    struct Target {
        Affine2D toScreen; // local -> SDL pixels (y down)
        Rect rect;         // local rect
        float alpha = 1;   // canvas-group alpha
    };
    void DrawGraphic(Graphic& g, const Target& t);
    void Classify(Graphic& g, const Target& t, bool& known, Rect& extent, bool& occludes, bool& plainFill);
    static bool HiRes(const Image& img, const std::shared_ptr<Sprite>& sprite, const Target& t);
    static float TextScale(const Target& t);
    static std::string TextKey(const std::string& text, const TextStyle& style, TextAnchor alignment, bool wrap,
                               VerticalWrapMode vertical, const Rect& r, float s);
    void DrawImage(Image& img, const Target& t, Color tint);
    void DrawRawImage(RawImage& img, const Target& t, Color tint);
    void DrawText(Text& text, const Target& t, Color tint);
    void DrawLine(UILineRenderer& line, const Target& t, Color tint);
    void DrawPlaceholder(const std::string& label, const Target& t, float alpha);
    // The tutorial spotlight: the image colour darkens its rect except for a round hole.
    void DrawSpotlight(const effects::Spotlight& spot, const Target& t, Color tint);
    // Draws a text block; tagged runs keep their colour, the rest takes `tint`.
    void DrawTextBlock(const std::string& text, const TextStyle& style, TextAnchor alignment, bool wrap,
                       VerticalWrapMode vertical, const Target& t, Color tint, bool tintTagged);

    // Polygon helpers: local points with texture coordinates, mapped through the target.
    using LocalVertex = MeshVertex;
    void Emit(SDL_Texture* tex, const Target& t, const std::vector<LocalVertex>& verts,
              const std::vector<int>& indices, Color c, bool onPixelEdges = false);
    void Quad(SDL_Texture* tex, const Target& t, Rect local, Rect uv, Color c);

    SDL_Renderer* m_renderer;
    TextureCache& m_cache;
    int m_width;
    int m_height;
    std::vector<SDL_Vertex> m_scratch;
    SDL_Texture* m_lastTexture = nullptr;
    int m_textureSwitches = 0;
    bool m_opaque = false; // the sprite being drawn has no transparent pixel
};

} // namespace engine
