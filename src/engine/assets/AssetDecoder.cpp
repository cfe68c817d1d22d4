/*
 * Turns the bytes of bundle entries into typed assets, and decodes texture pages when their pixels
 * are first asked for. DecodeAsset picks the decoder by kind name, and content that cannot be read
 * gives null with a log line. Sprites come about in two ways: SpriteOnPage refers to a shared page
 * and decodes nothing, while DecodeSprite decodes at once into the sprite's own pixels. Both
 * finish in ApplySpriteMeta, where a bad setting is logged and replaced by a default rather than
 * failing the sprite.
 */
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
    // Skips a UTF-8 byte order mark, which some editors put before the text.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value that is
    // tested below.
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
    // An absent setting is normal and is not logged.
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
            // One bad element drops the whole list, so a rect or border is never half applied.
            return std::nullopt;
        }
        out.push_back(v.get<float>());
    }
    return out;
}

// textureWidth and textureHeight must be set before the call: they give the default rect and the
// limits a configured rect is checked against.
void ApplySpriteMeta(Sprite& s, const Json& meta, const std::string& where) {
    s.rect = Rect{0, 0, static_cast<float>(s.textureWidth), static_cast<float>(s.textureHeight)};
    if (!meta.is_object()) {
        return;
    }
    if (auto r = Numbers(meta, "rect", 4, where)) {
        const auto& v = *r;
        // In a 64 x 64 picture the rect [32, 0, 32, 32] fits, since 32 + 32 is 64; [40, 0, 32, 32]
        // would reach 72 and is refused. A zero width or height is refused too.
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
    if (auto it = meta.find("opaque"); it != meta.end() && it->is_boolean()) {
        s.opaque = it->get<bool>();
    }
    if (auto it = meta.find("pixelsPerUnit"); it != meta.end()) {
        if (it->is_number() && it->get<float>() > 0) {
            s.pixelsPerUnit = it->get<float>();
        } else {
            Log::Warning("pixelsPerUnit of " + where + " is not a positive number; 100 is used");
        }
    }
}

// Any picture SDL2_image reads to RGBA8 rows, top to bottom; false with `error` set when it cannot.
bool DecodeRgba(std::string_view bytes, int& w, int& h, std::vector<std::uint8_t>& out, std::string& error) {
    // The stream reads straight from `bytes` without a copy, so they must stay in place until the
    // load returns. The 1 passed to IMG_Load_RW makes it close the stream, also when loading
    // fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("cannot be decoded (") + IMG_GetError() + ")";
        return false;
    }
    // RGBA32 means the byte order R, G, B, A on any machine. The result is a new surface, so the
    // loaded one can be freed at once, before the failure check.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot be converted to RGBA (") + SDL_GetError() + ")";
        return false;
    }
    w = rgba->w;
    h = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    out.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows: a picture 3 pixels wide has 12 bytes of
    // pixels per row, but its pitch may be larger. The output has no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.data() + row * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Decodes `png` into `out` when it is a `w` x `h` picture; logs and leaves `out` empty otherwise.
void DecodePage(const std::string& png, int w, int h, std::vector<std::uint8_t>& out, const std::string& what) {
    int gotW = 0, gotH = 0;
    std::string error;
    if (!DecodeRgba(png, gotW, gotH, out, error)) {
        Log::Error("texture " + what + " " + error + "; its sprites draw as missing");
        out.clear();
    } else if (gotW != w || gotH != h) {
        // The size must match exactly, because sprites on the page checked their rects against the
        // declared size before any pixel was decoded.
        Log::Error("texture " + what + " is " + std::to_string(gotW) + " x " + std::to_string(gotH) +
                   " instead of " + std::to_string(w) + " x " + std::to_string(h) + "; it is not used");
        // A picture of the wrong size has already been written to `out`, so it is removed here.
        out.clear();
    }
}

} // namespace

// Takes the encoded pictures in memory; an empty `png2x` means there is no double-size version.
// m_hasHiRes looks at `png2x`, so it has to be initialised before m_png2x takes the string.
TexturePage::TexturePage(std::string name, int width, int height, std::string png, std::string png2x)
    : m_name(std::move(name)), m_width(width), m_height(height), m_hasHiRes(!png2x.empty()), m_png(std::move(png)),
      m_png2x(std::move(png2x)) {}

// Takes a reader instead of the bytes, and does not call it until pixels are needed. The reader
// gets false for the normal picture and true for the double-size one.
TexturePage::TexturePage(std::string name, int width, int height, Reader reader, bool hasHiRes)
    : m_name(std::move(name)), m_width(width), m_height(height), m_reader(std::move(reader)), m_hasHiRes(hasHiRes) {}

const std::vector<std::uint8_t>& TexturePage::Pixels() {
    if (!m_decoded) {
        // Set before the work starts, so a page that fails to decode is logged once and stays
        // empty instead of being tried again on every call.
        m_decoded = true;
        if (m_png.empty() && m_reader) {
            // A reader that finds nothing leaves the string empty, which DecodePage then reports
            // as a picture it cannot decode.
            m_png = m_reader(false).value_or(std::string());
        }
        DecodePage(m_png, m_width, m_height, m_pixels, m_name);
        // Swapping with a temporary gives the encoded bytes' memory back; clear() would keep the
        // capacity.
        std::string().swap(m_png);
    }
    return m_pixels;
}

// Works like Pixels, but a page without a double-size picture gives an empty result and no log
// line. The picture must be exactly twice the page size: a 512 x 256 page needs 1024 x 512.
const std::vector<std::uint8_t>& TexturePage::Pixels2x() {
    if (!m_decoded2x) {
        m_decoded2x = true;
        if (m_hasHiRes && m_png2x.empty() && m_reader) {
            m_png2x = m_reader(true).value_or(std::string());
        }
        if (!m_png2x.empty()) {
            DecodePage(m_png2x, m_width * 2, m_height * 2, m_pixels2x, m_name + " (2x)");
        }
        std::string().swap(m_png2x);
    }
    return m_pixels2x;
}

// Reads the size from the file header without decoding the picture. A PNG starts with 8 signature
// bytes, then a 4-byte length and the type IHDR at offset 12, with width at 16 and height at 20,
// hence the minimum of 24 bytes.
std::optional<std::pair<int, int>> PngHeaderSize(std::string_view bytes) {
    static constexpr std::string_view kSig = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSig || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) {
            // PNG numbers put the high byte first, so the bytes 0, 0, 2, 0 give 512. The cast to
            // unsigned char keeps bytes above 127 from being sign-extended.
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return v;
    };
    std::uint32_t w = be32(16), h = be32(20);
    // Zero and anything above 16384 are refused, which also keeps the casts to int below in range.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

// `page` must not be null. Its declared size is copied before the pointer is moved into the
// sprite, and its pixels are left undecoded.
std::shared_ptr<Sprite> SpriteOnPage(const std::string& name, std::shared_ptr<TexturePage> page, const Json& meta,
                                     const std::string& where) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->textureWidth = page->Width();
    s->textureHeight = page->Height();
    s->page = std::move(page);
    ApplySpriteMeta(*s, meta, where);
    return s;
}

std::shared_ptr<Sprite> DecodeSprite(const std::string& name, std::string_view bytes, const Json& meta,
                                     const std::string& where) {
    auto s = std::make_shared<Sprite>();
    std::string error;
    if (!DecodeRgba(bytes, s->textureWidth, s->textureHeight, s->pixels, error)) {
        Log::Error("sprite '" + name + "' in " + where + " " + error + "; it reads null");
        return nullptr;
    }
    s->name = name;
    ApplySpriteMeta(*s, meta, where);
    return s;
}

// `bytes` is taken by value so that text, audio and data assets can move the content in rather
// than copy it.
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
    // A kind name that is not recognised becomes Other, so an unfamiliar entry still loads as
    // plain data.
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
        // JSON is only tried here: an entry of kind Other may hold anything, so a failed parse is
        // not logged and the asset simply has its bytes.
        Json j = Json::parse(bytes, nullptr, false);
        if (!j.is_discarded()) {
            d->json = std::move(j);
        }
    }
    // Moved last, because the parsing above still reads the bytes. Assets with parsed JSON
    // therefore keep the raw text as well.
    d->bytes = std::move(bytes);
    return d;
}

} // namespace engine
