/*
 * Opens fonts on demand and caches the handles, the metrics, the drawn glyphs and which characters
 * a Latin face has. Metrics and Glyph look in their own cache first and go through Get on a miss.
 * Failures are cached too, so a missing file is not tried again for the same key. Sizes are
 * clamped before a key is built, because the glyph key has only a few bits for them.
 */
#include "engine/render/Fonts.h"

#include "engine/core/Log.h"
#include "engine/render/RenderNames.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

std::string_view PathOf(FontFace face) {
    switch (face) {
    case FontFace::Latin:
        return render_names::kLatinFont;
    case FontFace::LatinBold:
        return render_names::kLatinBoldFont;
    case FontFace::LatinItalic:
        return render_names::kLatinItalicFont;
    case FontFace::LatinBoldItalic:
        return render_names::kLatinBoldItalicFont;
    case FontFace::Cjk:
        return render_names::kCjkFont;
    }
    // A value not listed above falls back to the regular Latin file.
    return render_names::kLatinFont;
}

FontFace LatinFace(bool bold, bool italic) {
    if (bold && italic) {
        return FontFace::LatinBoldItalic;
    }
    if (bold) {
        return FontFace::LatinBold;
    }
    return italic ? FontFace::LatinItalic : FontFace::Latin;
}

// The size fills the low 32 bits, italic is bit 32, bold bit 33 and the face starts at bit 40, so
// no two fields overlap. Size 24 in italic gives (face << 40) + 2^32 + 24.
std::uint64_t FontKey(FontFace face, int size, bool bold, bool italic) {
    return (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(bold) << 33) |
           (static_cast<std::uint64_t>(italic) << 32) | static_cast<std::uint32_t>(size);
}

// The size has the low ten bits, italic is bit 10, bold bit 11, the face bits 12 to 15, and the
// code point starts at bit 16. Callers must clamp the size first: 512 fits, but 1024 would set the
// italic bit and return another glyph's entry.
std::uint64_t GlyphKey(FontFace face, int size, char32_t cp, bool bold, bool italic) {
    return (static_cast<std::uint64_t>(cp) << 16) | (static_cast<std::uint64_t>(face) << 12) |
           (static_cast<std::uint64_t>(bold) << 11) | (static_cast<std::uint64_t>(italic) << 10) |
           static_cast<std::uint64_t>(size);
}

} // namespace

Fonts& Fonts::Instance() {
    static Fonts fonts;
    return fonts;
}

// If init fails, m_ready stays false: Get then returns null for every request, and the measuring
// methods use their estimates.
Fonts::Fonts() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("fonts: TTF_Init failed (") + TTF_GetError() +
                   "); text is measured by estimate");
        return;
    }
    m_ready = true;
}

// Fonts have to be closed before TTF_Quit shuts the library down. Entries can be null where a file
// did not open.
Fonts::~Fonts() {
    TrimGlyphs(0);
    for (auto& [key, font] : m_fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    m_fonts.clear();
    if (m_ready) {
        TTF_Quit();
    }
}

int Fonts::ClampSize(int size) {
    return std::clamp(size, 1, 512);
}

// The font belongs to the cache and stays open until the Fonts object is destroyed, so callers
// must not close it.
TTF_Font* Fonts::Get(FontFace face, int size, bool bold, bool italic) {
    if (!m_ready) {
        return nullptr;
    }
    size = ClampSize(size);
    if (face != FontFace::Cjk) {
        bold = italic = false; // the Latin faces carry their style in the file
    }
    // With the flags dropped above, bold and plain requests for one Latin face share a single open
    // font.
    std::uint64_t key = FontKey(face, size, bold, italic);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) {
        return it->second;
    }
    std::string path(PathOf(face));
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    // The regular Latin face is left out because it is the fallback itself, and CJK because its
    // style is set further down.
    if (!font && face != FontFace::Latin && face != FontFace::Cjk) {
        // A styled Latin file is missing: synthesise the style on the regular face.
        font = TTF_OpenFont(std::string(render_names::kLatinFont).c_str(), size);
        if (font) {
            TTF_SetFontStyle(
                font,
                (face == FontFace::LatinBold || face == FontFace::LatinBoldItalic ? TTF_STYLE_BOLD : 0) |
                    (face == FontFace::LatinItalic || face == FontFace::LatinBoldItalic ? TTF_STYLE_ITALIC
                                                                                        : 0));
        }
    }
    if (!font) {
        auto idx = static_cast<size_t>(face);
        // Warns once per face, not once per size.
        if (!m_warnedMissing[idx]) {
            m_warnedMissing[idx] = true;
            Log::Warning("fonts: cannot open " + path + " (" + TTF_GetError() +
                         "); its glyphs are not drawn");
        }
    } else if (face == FontFace::Cjk) {
        TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    // A null is stored as well, so a file that appears later is not picked up for this key.
    m_fonts.emplace(key, font);
    return font;
}

FontFace Fonts::FaceFor(char32_t cp, bool bold, bool italic) {
    FontFace latin = LatinFace(bold, italic);
    if (cp < 0x250) {
        return latin; // Latin ranges are always in DejaVu
    }
    std::uint64_t key = (static_cast<std::uint64_t>(latin) << 32) | cp;
    auto it = m_latinHas.find(key);
    bool has = false;
    if (it != m_latinHas.end()) {
        has = it->second;
    } else {
        // Which characters a font has does not depend on its size, so one fixed size answers for
        // all of them. If nothing opens, the answer is no and the CJK face is chosen.
        TTF_Font* f = Get(latin, 16);
        has = f && TTF_GlyphIsProvided32(f, cp);
        m_latinHas.emplace(key, has);
    }
    return has ? latin : FontFace::Cjk;
}

GlyphMetrics Fonts::Metrics(FontFace face, int size, char32_t cp, bool bold, bool italic) {
    size = ClampSize(size);
    std::uint64_t key = GlyphKey(face, size, cp, bold, italic);
    auto it = m_metrics.find(key);
    if (it != m_metrics.end()) {
        return it->second;
    }
    GlyphMetrics m;
    TTF_Font* f = Get(face, size, bold, italic);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (f && TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
        m.advance = static_cast<float>(adv);
        m.provided = TTF_GlyphIsProvided32(f, cp) != 0;
    } else {
        // Estimate: CJK is square, the rest about half an em.
        m.advance = static_cast<float>(size) * (cp >= 0x2E80 ? 1.f : 0.55f);
    }
    m_metrics.emplace(key, m);
    return m;
}

SDL_Surface* Fonts::Glyph(FontFace face, int size, char32_t cp, bool bold, bool italic) {
    size = ClampSize(size);
    std::uint64_t key = GlyphKey(face, size, cp, bold, italic);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) {
        return it->second;
    }
    SDL_Surface* made = nullptr;
    if (TTF_Font* f = Get(face, size, bold, italic)) {
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
        if (raw) {
            // Converted so that callers can rely on one pixel format. The result is a separate
            // surface, so raw is freed whether or not the conversion worked.
            made = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    m_glyphs.emplace(key, made);
    return made;
}

// Empties the whole cache once it holds more than maxEntries instead of dropping the oldest
// entries. Every surface handed out by Glyph is invalid afterwards, so none may be kept across
// this call.
void Fonts::TrimGlyphs(size_t maxEntries) {
    if (m_glyphs.size() <= maxEntries) {
        return;
    }
    for (auto& [k, s] : m_glyphs) {
        if (s) {
            SDL_FreeSurface(s);
        }
    }
    m_glyphs.clear();
}

float Fonts::Ascent(int size) {
    TTF_Font* f = Get(FontFace::Latin, size);
    // Get clamps the size itself, but the estimate has to do it here. Size 100 gives 93.
    return f ? static_cast<float>(TTF_FontAscent(f)) : static_cast<float>(ClampSize(size)) * 0.93f;
}

float Fonts::LineSkip(int size) {
    TTF_Font* f = Get(FontFace::Latin, size);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(ClampSize(size)) * 1.17f;
}

} // namespace engine
