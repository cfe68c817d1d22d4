/*
 * Serves the shared basics of the asset layer: reading text and sprite pixels, mapping kinds to
 * manifest names and back, and resolving references through one installable function. A pixel
 * lookup goes from sprite-local to texture coordinates, then into whichever buffer TexturePixels
 * picks. References resolve to null until SetAssetResolver has installed a function.
 */
#include "engine/assets/Asset.h"

#include "engine/assets/BundleFormat.h"

#include <utility>

namespace engine {
namespace {
AssetResolver& Resolver() {
    static AssetResolver r;
    return r;
}
} // namespace

std::string_view TextAsset::Text() const {
    // The view points into bytes, so it holds only until bytes changes or the asset is destroyed.
    std::string_view t = bytes;
    if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") {
        t.remove_prefix(3);
    }
    return t;
}

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(rect.width) || y >= static_cast<int>(rect.height)) {
        return Color::Clear();
    }
    int tx = static_cast<int>(rect.x) + x;
    int ty = static_cast<int>(rect.y) + y;
    // With textureHeight 8, rect.y 2 and y 1, ty is 3 and the stored row is 8 - 1 - 3 = 4.
    int row = textureHeight - 1 - ty; // pixels are stored top row first
    if (tx < 0 || row < 0 || tx >= textureWidth || row >= textureHeight) {
        return Color::Clear();
    }
    size_t i = (static_cast<size_t>(row) * static_cast<size_t>(textureWidth) + static_cast<size_t>(tx)) * 4;
    const std::vector<std::uint8_t>* px = TexturePixels();
    if (!px || i + 3 >= px->size()) {
        return Color::Clear();
    }
    const auto& p = *px;
    return Color::From255(p[i], p[i + 1], p[i + 2], p[i + 3]);
}

const std::vector<std::uint8_t>* Sprite::TexturePixels() const {
    // A page takes precedence over the sprite's own pixels, and asking it may decode the picture
    // now. A buffer shorter than the stated size counts as none, so callers can index by width and
    // height.
    const std::vector<std::uint8_t>* px = page ? &page->Pixels() : &pixels;
    if (textureWidth <= 0 || textureHeight <= 0 ||
        px->size() < static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4) {
        return nullptr;
    }
    return px;
}

namespace {
namespace bf = bundle_format;
constexpr std::pair<AssetKind, std::string_view> kKindNames[] = {
    {AssetKind::Text, bf::kKindText},         {AssetKind::Template, bf::kKindTemplate},
    {AssetKind::Sprite, bf::kKindSprite},     {AssetKind::AudioClip, bf::kKindAudio},
    {AssetKind::Font, bf::kKindFont},         {AssetKind::Material, bf::kKindMaterial},
    {AssetKind::Clip, bf::kKindClip},         {AssetKind::Controller, bf::kKindController},
    {AssetKind::Skeleton, bf::kKindSkeleton}, {AssetKind::Other, bf::kKindOther},
};
} // namespace

std::string_view AssetKindName(AssetKind kind) {
    for (auto [k, n] : kKindNames) {
        if (k == kind) {
            return n;
        }
    }
    return "other";
}

std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    for (auto [k, n] : kKindNames) {
        if (n == name) {
            return k;
        }
    }
    return std::nullopt;
}

void SetAssetResolver(AssetResolver resolver) {
    Resolver() = std::move(resolver);
}

std::shared_ptr<Asset> ResolveAssetRef(std::string_view ref, AssetKind kind) {
    if (!Resolver()) {
        return nullptr;
    }
    return Resolver()(ref, kind);
}

} // namespace engine
