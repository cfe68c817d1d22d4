#include "engine/assets/AssetDecoder.h"

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleFormat.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine {
namespace {
namespace bf = bundle_format;

std::optional<Json> ParseJson(const std::string& bytes, const std::string& what, const std::string& where) {
    std::string_view text = bytes;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error(what + " in " + where + " is not valid JSON; it reads null");
        return std::nullopt;
    }
    return j;
}

// A list of `n` numbers, or null (logged) when the entry holds something else.
std::optional<std::vector<float>> Numbers(const Json& meta, const char* key, size_t n,
                                          const std::string& where) {
    auto it = meta.find(key);
    if (it == meta.end()) {
        return std::nullopt;
    }
    if (!it->is_array() || it->size() != n) {
        Log::Warning(std::string("sprite setting '") + key + "' of " + where + " is not " +
                     std::to_string(n) + " numbers; the default is used");
        return std::nullopt;
    }
    std::vector<float> out;
    for (const Json& v : *it) {
        if (!v.is_number()) {
            Log::Warning(std::string("sprite setting '") + key + "' of " + where +
                         " holds a non-number; the default is used");
            return std::nullopt;
        }
        out.push_back(v.get<float>());
    }
    return out;
}

void ApplySpriteMeta(Sprite& s, const Json& meta, const std::string& where) {
    s.rect = Rect{0, 0, static_cast<float>(s.textureWidth), static_cast<float>(s.textureHeight)};
    if (!meta.is_object()) {
        return;
    }
    if (auto r = Numbers(meta, "rect", 4, where)) {
        const auto& v = *r;
        if (v[0] >= 0 && v[1] >= 0 && v[2] > 0 && v[3] > 0 && v[0] + v[2] <= s.textureWidth &&
            v[1] + v[3] <= s.textureHeight) {
            s.rect = Rect{v[0], v[1], v[2], v[3]};
        } else {
            Log::Warning("sprite rect of " + where + " lies outside the picture; the whole picture is used");
        }
    }
    if (auto p = Numbers(meta, "pivot", 2, where)) {
        s.pivot = Vec2{(*p)[0], (*p)[1]};
    }
    if (auto b = Numbers(meta, "border", 4, where)) {
        s.border = Vec4{(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
    }
    if (auto it = meta.find("pixelsPerUnit"); it != meta.end()) {
        if (it->is_number() && it->get<float>() > 0) {
            s.pixelsPerUnit = it->get<float>();
        } else {
            Log::Warning("pixelsPerUnit of " + where + " is not a positive number; 100 is used");
        }
    }
}

} // namespace

std::shared_ptr<Sprite> DecodeSprite(const std::string& name, std::string_view bytes, const Json& meta,
                                     const std::string& where) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error("sprite '" + name + "' in " + where + " cannot be decoded (" + IMG_GetError() +
                   "); it reads null");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("sprite '" + name + "' in " + where + " cannot be converted to RGBA (" + SDL_GetError() +
                   "); it reads null");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->textureWidth = rgba->w;
    s->textureHeight = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    s->pixels.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(s->pixels.data() + row * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    ApplySpriteMeta(*s, meta, where);
    return s;
}

std::shared_ptr<Asset> DecodeAsset(std::string_view kindName, const std::string& name, std::string bytes,
                                   const Json& meta, const std::string& where) {
    if (kindName == bf::kKindText) {
        auto t = std::make_shared<TextAsset>();
        t->bytes = std::move(bytes);
        return t;
    }
    if (kindName == bf::kKindTemplate) {
        auto j = ParseJson(bytes, "template '" + name + "'", where);
        if (!j) {
            return nullptr;
        }
        auto t = std::make_shared<TemplateAsset>();
        t->data = std::move(*j);
        return t;
    }
    if (kindName == bf::kKindSprite) {
        return DecodeSprite(name, bytes, meta, where);
    }
    if (kindName == bf::kKindAudio) {
        return AudioClip::FromBytes(name, std::move(bytes), where);
    }
    if (kindName == bf::kKindMaterial) {
        auto j = ParseJson(bytes, "material '" + name + "'", where);
        return j ? Material::FromJson(*j, name) : nullptr;
    }
    if (kindName == bf::kKindManifest) {
        auto j = ParseJson(bytes, "bundle manifest '" + name + "'", where);
        return j ? AssetBundleManifest::FromJson(*j, where) : nullptr;
    }
    auto kind = ParseAssetKind(kindName).value_or(AssetKind::Other);
    auto d = std::make_shared<DataAsset>(kind);
    // Our clip, controller and skeleton formats are JSON; fonts and other files stay bytes only.
    if (kind == AssetKind::Clip || kind == AssetKind::Controller || kind == AssetKind::Skeleton) {
        auto j = ParseJson(bytes, std::string(kindName) + " '" + name + "'", where);
        if (!j) {
            return nullptr;
        }
        d->json = std::move(*j);
    } else if (kind == AssetKind::Other) {
        Json j = Json::parse(bytes, nullptr, false);
        if (!j.is_discarded()) {
            d->json = std::move(j);
        }
    }
    d->bytes = std::move(bytes);
    return d;
}

} // namespace engine
