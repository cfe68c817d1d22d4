#pragma once
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AssetKind { Text, Template, Sprite, AudioClip, Font, Material, Clip, Controller, Skeleton, Other };

// Kind names as bundle manifests write them: "text", "template", "sprite", "audio", ...
[[nodiscard]] std::string_view AssetKindName(AssetKind kind);
[[nodiscard]] std::optional<AssetKind> ParseAssetKind(std::string_view name);

// Assets are shared and reference-counted: whoever holds a handle keeps the asset alive, so unloading
// its bundle never leaves a dangling sprite or clip.
class Asset {
public:
    virtual ~Asset() = default;
    [[nodiscard]] virtual AssetKind Kind() const = 0;
    std::string name;   // asset name inside its bundle
    std::string bundle; // bundle it came from ("" for built-in resources)
};

template <typename T>
using AssetHandle = std::shared_ptr<T>;

class TextAsset final : public Asset {
public:
    [[nodiscard]] AssetKind Kind() const override { return AssetKind::Text; }
    std::string bytes; // as stored; Text() is the same bytes read as UTF-8 (BOM skipped)
    [[nodiscard]] std::string_view Text() const;
};

class TemplateAsset final : public Asset {
public:
    [[nodiscard]] AssetKind Kind() const override { return AssetKind::Template; }
    Json data;
};

// The picture bundle sprites are rectangles of: a lone picture, or an atlas page several sprites share.
// It keeps the PNG bytes and decodes them the first time someone needs pixels (drawing, a hit test), so
// loading a bundle decodes nothing. The 2x copy, when the bundle has one, is twice as wide and high with
// the same layout, so a sprite's normalised rectangle is the same on both. Main thread only.
class TexturePage {
public:
    // Reads the bytes of the 1x (false) or 2x (true) picture; nothing when they cannot be read.
    using Reader = std::function<std::optional<std::string>(bool hiRes)>;

    TexturePage(std::string name, int width, int height, std::string png, std::string png2x);
    // Bytes read only when first needed; `hasHiRes` says whether there is a 2x picture to read.
    TexturePage(std::string name, int width, int height, Reader reader, bool hasHiRes);
    TexturePage(const TexturePage&) = delete;
    TexturePage& operator=(const TexturePage&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] bool HasHiRes() const { return m_hasHiRes; }
    [[nodiscard]] bool IsDecoded() const { return m_decoded; }
    [[nodiscard]] bool IsHiResDecoded() const { return m_decoded2x; }
    // RGBA8, rows top to bottom, Width() * Height() * 4; empty when the bytes cannot be decoded (logged).
    const std::vector<std::uint8_t>& Pixels();
    // The 2x copy's pixels (2 Width() x 2 Height()); empty when there is none or it cannot be decoded.
    const std::vector<std::uint8_t>& Pixels2x();

private:
    std::string m_name;
    int m_width;
    int m_height;
    Reader m_reader;
    bool m_hasHiRes = false;
    std::string m_png;
    std::string m_png2x;
    bool m_decoded = false;
    bool m_decoded2x = false;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint8_t> m_pixels2x;
};

// A picture: CPU pixels (RGBA8, rows top to bottom) and the region of them that is the sprite. Sprites
// made at run time own their pixels; bundle sprites are a rectangle of a shared page instead.
class Sprite final : public Asset {
public:
    [[nodiscard]] AssetKind Kind() const override { return AssetKind::Sprite; }
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<std::uint8_t> pixels; // textureWidth * textureHeight * 4, when the sprite owns them
    std::shared_ptr<TexturePage> page; // else the page, textureWidth x textureHeight
    bool opaque = false;               // every pixel is opaque: drawn without blending
    Rect rect;                        // in texture pixels, origin bottom-left
    Vec2 pivot{0.5f, 0.5f};           // normalised
    Vec4 border;                      // 9-slice border in pixels: left, bottom, right, top
    float pixelsPerUnit = 100;
    // Bumped whenever the pixels change, so renderers know to upload again.
    std::uint64_t revision = 0;

    [[nodiscard]] Vec2 NativeSize() const { return {rect.width, rect.height}; }
    // Pixel colour at sprite-local pixel (x, y), origin bottom-left of the sprite rect; clear outside.
    [[nodiscard]] Color PixelAt(int x, int y) const;
    // The texture's pixels (own or the page's, decoded now if need be); null when there are none.
    [[nodiscard]] const std::vector<std::uint8_t>* TexturePixels() const;
};

// Any other kind of asset kept as its raw bytes plus the parsed JSON when it is JSON
// (materials, clips, controllers, skeletons are our own JSON formats).
class DataAsset final : public Asset {
public:
    explicit DataAsset(AssetKind kind) : m_kind(kind) {}
    [[nodiscard]] AssetKind Kind() const override { return m_kind; }
    std::string bytes;
    Json json;

private:
    AssetKind m_kind;
};

// Resolves an asset reference "bundle:asset" (or "asset" in the default bundle) for template fields.
// The asset database installs itself here; until then every reference reads null.
using AssetResolver = std::function<std::shared_ptr<Asset>(std::string_view ref, AssetKind kind)>;
void SetAssetResolver(AssetResolver resolver);
[[nodiscard]] std::shared_ptr<Asset> ResolveAssetRef(std::string_view ref, AssetKind kind);

class Material;
class AudioClip;

// The kind a typed lookup asks for; Other means any kind (Asset, DataAsset: the cast decides).
template <typename T>
constexpr AssetKind KindOfAsset() {
    if constexpr (std::is_same_v<T, Material>) {
        return AssetKind::Material;
    } else if constexpr (std::is_same_v<T, AudioClip>) {
        return AssetKind::AudioClip;
    } else if constexpr (std::is_same_v<T, Sprite>) {
        return AssetKind::Sprite;
    } else if constexpr (std::is_same_v<T, TextAsset>) {
        return AssetKind::Text;
    } else if constexpr (std::is_same_v<T, TemplateAsset>) {
        return AssetKind::Template;
    } else {
        return AssetKind::Other;
    }
}

// Template fields holding assets: the value is "bundle:asset"; a missing asset is logged and reads null.
template <typename T>
struct Codec<std::shared_ptr<T>> {
    static bool Read(const Json& v, std::shared_ptr<T>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_string()) {
            return false;
        }
        std::string ref = v.get<std::string>();
        auto a = ResolveAssetRef(ref, KindOfAsset<T>());
        out = std::dynamic_pointer_cast<T>(a);
        if (!out) {
            ctx.Warn("asset '" + ref + "' not found; reads null");
        }
        return true;
    }
    static Json Write(const std::shared_ptr<T>& a) {
        if (!a) {
            return nullptr;
        }
        return a->bundle.empty() ? a->name : a->bundle + ":" + a->name;
    }
    static void Remap(std::shared_ptr<T>&, const RemapTable&) {}
};

} // namespace engine
