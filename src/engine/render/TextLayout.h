#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text;

struct TextStyle {
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    float lineSpacing = 1;
    bool richText = true;
    static TextStyle Of(const Text& text);
};

// A stretch of text with one style, as rich-text tags split it.
struct TextRun {
    std::string text;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
};

// Splits <b>, <i>, <color=..> and <size=..> (each closed by its </tag>) into runs. A tag that is unknown
// or malformed stays in the text as written; an unclosed tag runs to the end.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

// Which font a glyph comes from. Latin faces come in four styles; the CJK face is synthesised.
enum class FontFace : std::uint8_t { Latin, LatinBold, LatinItalic, LatinBoldItalic, Cjk };

struct PlacedGlyph {
    char32_t codepoint = 0;
    FontFace face = FontFace::Latin;
    bool bold = false; // synthetic styles for the CJK face
    bool italic = false;
    int fontSize = 14;
    float x = 0; // pen position in the line, canvas units
    float advance = 0;
    Color color = Color::White();
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
    float ascent = 0; // baseline below the line top
    float height = 0; // line advance including spacing
};

struct LaidOutText {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
};

struct TextMetrics {
    float width = 0;
    float height = 0;
};

// Breaks text into lines with the engine fonts (DejaVu Sans, falling back to WenQuanYi for glyphs it
// lacks). wrapWidth < 0 means no wrapping. Words wrap at spaces; CJK text may break between any two
// characters. Without font files, sizes are estimated so layout still works.
class TextLayout {
public:
    [[nodiscard]] static LaidOutText Layout(std::string_view text, const TextStyle& style, float wrapWidth);
    [[nodiscard]] static TextMetrics Measure(std::string_view text, const TextStyle& style, float wrapWidth);
};

} // namespace engine
