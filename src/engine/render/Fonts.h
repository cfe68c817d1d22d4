#pragma once
#include "engine/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

struct GlyphMetrics {
    float advance = 0;
    bool provided = false;
};

// The process's open fonts by face and pixel size, and glyph metrics. Main thread only. A missing font
// file is logged once; metrics then come from a fixed estimate and nothing is drawn for that face.
class Fonts {
public:
    static Fonts& Instance();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    // Null when the face's file is missing. Synthetic bold/italic apply to the CJK face.
    TTF_Font* Get(FontFace face, int size, bool bold = false, bool italic = false);
    // The face that draws cp in the given style: the Latin face when it has the glyph, else CJK.
    FontFace FaceFor(char32_t cp, bool bold, bool italic);
    GlyphMetrics Metrics(FontFace face, int size, char32_t cp, bool bold, bool italic);
    // Ascent and line skip of the Latin regular face at this size.
    float Ascent(int size);
    float LineSkip(int size);
    [[nodiscard]] bool Available() const { return m_ready; }

    // Clamp for sizes the data may give.
    static int ClampSize(int size);

    // The glyph drawn white (ARGB8888, height of the font, baseline at its ascent); null when the face
    // is missing. Cached; the surface stays owned by the cache until the cache is trimmed at a frame end.
    SDL_Surface* Glyph(FontFace face, int size, char32_t cp, bool bold, bool italic);
    // Keeps the glyph cache bounded (called once per drawn frame).
    void TrimGlyphs(size_t maxEntries = 4096);

private:
    Fonts();
    bool m_ready = false;
    bool m_warnedMissing[5] = {};
    std::unordered_map<std::uint64_t, TTF_Font*> m_fonts;
    std::unordered_map<std::uint64_t, GlyphMetrics> m_metrics;
    std::unordered_map<std::uint64_t, bool> m_latinHas;
    std::unordered_map<std::uint64_t, SDL_Surface*> m_glyphs;
};

} // namespace engine
