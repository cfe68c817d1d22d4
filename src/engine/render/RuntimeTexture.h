#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA32, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class WrapModeTexture { Clamp, Repeat };

// A texture made at run time (the scratch card's working copy). Pixels are edited on the CPU; Apply copies
// them into its sprite and bumps the sprite's revision so the renderer uploads them again. Images show it by
// holding Sprite().
class RuntimeTexture {
public:
    RuntimeTexture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    // A readable copy of a sprite's pixels (its rect only), for effects that start from a picture.
    static std::unique_ptr<RuntimeTexture> FromSprite(const Sprite& sprite);

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] TextureFormat Format() const { return m_format; }
    [[nodiscard]] bool Mipmaps() const { return m_mipmaps; }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapModeTexture wrapMode = WrapModeTexture::Clamp;

    // Origin bottom-left; outside the texture reads clear and writes nothing.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    [[nodiscard]] std::vector<Color> GetPixels() const;
    // The pixels themselves, bottom row first, without a copy.
    [[nodiscard]] const std::vector<Color>& Pixels() const { return m_pixels; }
    // Row by row from the bottom; a wrong count is logged and ignored.
    void SetPixels(const std::vector<Color>& pixels);
    void Fill(Color c);
    // Pixels written since the last Apply reach the sprite now; only their rows are converted.
    void Apply();
    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }

private:
    void MarkRows(int low, int high);

    int m_width;
    int m_height;
    TextureFormat m_format;
    bool m_mipmaps;
    std::vector<Color> m_pixels; // bottom row first
    // Rows written since the last Apply; none while m_dirtyLow > m_dirtyHigh.
    int m_dirtyLow = 0;
    int m_dirtyHigh = -1;
    std::shared_ptr<Sprite> m_sprite;
};

} // namespace engine
