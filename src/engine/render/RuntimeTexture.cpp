/*
 * Keeps an editable grid of float colours and converts it to the bytes of a sprite. Writes change
 * only the grid and widen one span of dirty rows; the sprite stays as it was until Apply converts
 * that span and raises the revision. The grid runs bottom row first and the sprite top row first,
 * so Apply flips the rows. The sprite object is made once and kept, so holders of it see later
 * edits.
 */
#include "engine/render/RuntimeTexture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamped before scaling so the cast cannot overflow, then rounded to nearest: 0.5 gives 127.5 and
// so 128, and 1.2 gives 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f));
}

} // namespace

// m_pixels is sized from the clamped members, which works because m_width and m_height are
// declared before it. At least one pixel therefore exists, even for a size of zero or less.
RuntimeTexture::RuntimeTexture(int width, int height, TextureFormat format, bool mipmaps)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_format(format), m_mipmaps(mipmaps),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), Color::Clear()),
      m_sprite(std::make_shared<Sprite>()) {
    if (width <= 0 || height <= 0) {
        Log::Warning("runtime texture of " + std::to_string(width) + "x" + std::to_string(height) +
                     " asked for; made " + std::to_string(m_width) + "x" + std::to_string(m_height));
    }
    m_sprite->name = "RuntimeTexture";
    m_sprite->textureWidth = m_width;
    m_sprite->textureHeight = m_height;
    m_sprite->rect = {0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
    m_sprite->pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
}

std::unique_ptr<RuntimeTexture> RuntimeTexture::FromSprite(const Sprite& sprite) {
    // Fractions of the rect size are cut off, so a width of 10.7 copies 10 columns.
    int w = static_cast<int>(sprite.rect.width), h = static_cast<int>(sprite.rect.height);
    auto tex = std::make_unique<RuntimeTexture>(w, h);
    for (int y = 0; y < tex->m_height; ++y) {
        for (int x = 0; x < tex->m_width; ++x) {
            tex->SetPixel(x, y, sprite.PixelAt(x, y));
        }
    }
    tex->Apply();
    return tex;
}

Color RuntimeTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color::Clear();
    }
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void RuntimeTexture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    // An Alpha8 texture keeps only the alpha; the colour becomes white, and GetPixel returns it
    // that way.
    if (m_format == TextureFormat::Alpha8) {
        c = {1, 1, 1, c.a};
    }
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = c;
    MarkRows(y, y);
}

void RuntimeTexture::MarkRows(int low, int high) {
    // An empty span is replaced, not merged, as its bounds of 0 and -1 are no real rows. Otherwise
    // the span grows to cover both: writes to rows 2 and 9 make Apply convert rows 2 to 9.
    if (m_dirtyLow > m_dirtyHigh) {
        m_dirtyLow = low;
        m_dirtyHigh = high;
        return;
    }
    m_dirtyLow = std::min(m_dirtyLow, low);
    m_dirtyHigh = std::max(m_dirtyHigh, high);
}

std::vector<Color> RuntimeTexture::GetPixels() const {
    return m_pixels;
}

void RuntimeTexture::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != m_pixels.size()) {
        Log::Warning("runtime texture: " + std::to_string(pixels.size()) + " pixels given for " +
                     std::to_string(m_pixels.size()) + "; ignored");
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        // With a width of 4, index 6 lands at x = 2, y = 1. SetPixel applies the format rule and
        // marks the row.
        SetPixel(static_cast<int>(i % static_cast<size_t>(m_width)),
                 static_cast<int>(i / static_cast<size_t>(m_width)), pixels[i]);
    }
}

void RuntimeTexture::Fill(Color c) {
    // Writes the grid directly, so the Alpha8 rule of SetPixel has to be repeated here.
    for (auto& p : m_pixels) {
        p = m_format == TextureFormat::Alpha8 ? Color{1, 1, 1, c.a} : c;
    }
    MarkRows(0, m_height - 1);
}

void RuntimeTexture::Apply() {
    // The sprite stores rows top to bottom; ours run bottom up.
    auto& out = m_sprite->pixels;
    for (int y = m_dirtyLow; y <= m_dirtyHigh; ++y) {
        // At height 4, y = 0 goes to sprite row 3 and y = 3 to row 0.
        int row = m_height - 1 - y;
        for (int x = 0; x < m_width; ++x) {
            const Color& c =
                m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
            size_t o = (static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
            out[o] = ToByte(c.r);
            out[o + 1] = ToByte(c.g);
            out[o + 2] = ToByte(c.b);
            out[o + 3] = ToByte(c.a);
        }
    }
    // Back to the empty span. The revision still rises when no row was dirty, so an Apply without
    // edits also counts as a change.
    m_dirtyLow = 0;
    m_dirtyHigh = -1;
    ++m_sprite->revision;
}

} // namespace engine
