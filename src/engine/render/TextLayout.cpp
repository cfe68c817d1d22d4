/*
 * Turns a string with optional rich text tags into lines of placed glyphs. ParseRichText splits
 * the text into runs of one style; Layout walks their characters, sets each at the pen position
 * and wraps when the next would pass the width. FinishLine closes a line, takes its height from
 * the largest font size in it and adds it to the total. Break positions are indices into the
 * current line and carry over from run to run, so a change of style inside a word does not create
 * a break.
 */
#include "engine/render/TextLayout.h"

#include "engine/core/Strings.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace engine {

TextStyle TextStyle::Of(const Text& text) {
    TextStyle s;
    s.fontSize = text.FontSize();
    FontStyle fs = text.GetFontStyle();
    s.bold = fs == FontStyle::Bold || fs == FontStyle::BoldAndItalic;
    s.italic = fs == FontStyle::Italic || fs == FontStyle::BoldAndItalic;
    s.color = text.GetColor();
    s.lineSpacing = text.LineSpacing();
    s.richText = text.SupportRichText();
    return s;
}

namespace {

// Case does not matter, since the name is lowered first. Note that "green" is half intensity and
// "lime" is the full one.
std::optional<Color> NamedColor(std::string_view name) {
    static const std::pair<std::string_view, Color> kNames[] = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    std::string lower = ToLowerAscii(name);
    for (const auto& [n, c] : kNames) {
        if (n == lower) {
            return c;
        }
    }
    return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
    // Both ends must carry the same quote mark. The size check keeps a lone quote, whose front and
    // back are the same character, from being cut.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// An open tag with the style that was in force before it, which its closing tag restores.
struct OpenTag {
    std::string name;
    TextRun style;
};

// Applies an opening tag to a style; false when the tag is not one we know or its value is bad.
bool ApplyTag(std::string_view tag, TextRun& style, std::string& name) {
    // Tag names are matched exactly, so "B" or "b " is not a tag. The style and name are written
    // only when the tag is accepted.
    if (tag == "b") {
        style.bold = true;
        name = "b";
        return true;
    }
    if (tag == "i") {
        style.italic = true;
        name = "i";
        return true;
    }
    auto eq = tag.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    std::string_view key = tag.substr(0, eq);
    std::string_view value = Unquote(Trim(tag.substr(eq + 1)));
    if (key == "color") {
        // A value starting with # is parsed as an HTML colour, anything else is looked up by name,
        // after blanks and quotes are removed.
        auto c = value.starts_with('#') ? ParseHtmlColor(value) : NamedColor(value);
        if (!c) {
            return false;
        }
        style.color = *c;
        name = "color";
        return true;
    }
    if (key == "size") {
        auto n = ParseInt(value);
        if (!n || *n <= 0) {
            return false;
        }
        style.fontSize = *n;
        name = "size";
        return true;
    }
    return false;
}

} // namespace

// The text "a<b>c</b>d" gives three runs: "a" plain, "c" bold and "d" plain again. Without rich
// text the whole string is one run, even when empty; with it, empty text gives no runs.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    TextRun current;
    current.fontSize = base.fontSize;
    current.bold = base.bold;
    current.italic = base.italic;
    current.color = base.color;
    std::vector<TextRun> runs;
    if (!base.richText) {
        current.text = std::string(text);
        runs.push_back(std::move(current));
        return runs;
    }
    std::vector<OpenTag> stack;
    // Ends the current run but keeps its style. Empty runs are dropped, so adjacent tags such as
    // "<b><i>" leave nothing between them.
    auto flush = [&] {
        if (!current.text.empty()) {
            runs.push_back(current);
            current.text.clear();
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        // A '<' with no '>' anywhere after it is ordinary text.
        size_t close = ch == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            current.text += ch;
            ++i;
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag.starts_with('/')) {
            std::string_view name = tag.substr(1);
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the "</b>" does not
            // match "i", so it is shown as text and the style stays bold italic.
            if (!stack.empty() && stack.back().name == name) {
                flush();
                TextRun restored = stack.back().style;
                stack.pop_back();
                restored.text.clear();
                current = restored;
                i = close + 1;
                continue;
            }
        } else {
            // Tried on a copy, so current still holds the outer style to save on the stack.
            TextRun styled = current;
            std::string name;
            if (ApplyTag(tag, styled, name)) {
                flush();
                TextRun saved = current;
                saved.text.clear();
                stack.push_back({name, saved});
                current = styled;
                current.text.clear();
                i = close + 1;
                continue;
            }
        }
        current.text += ch; // not a tag we handle: shown as written
        // Only the '<' is consumed and scanning goes on right behind it. In "<<b>" the first try
        // sees the tag "<b" and fails, then the second '<' starts a valid "<b>".
        ++i;
    }
    flush();
    return runs;
}

namespace {

bool IsCjkBreakable(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Closing brackets and punctuation, iteration and prolonged-sound marks and small kana never start a
// line; opening brackets never end one (the usual rules for Chinese and Japanese).
constexpr std::u32string_view kNoLineStart =
    U")]},.!?:;%\u00B7\u00BB\u2019\u201D\u2010\u2013\u2014\u2025\u2026\u203C\u2047\u2048\u2049\u2103"
    U"\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301C\u301E\u301F"
    U"\u303B\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096\u309D\u309E"
    U"\u30A0\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC"
    U"\u30FD\u30FE\uFE5A\uFE5C\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1E\uFF1F\uFF3D\uFF5D"
    U"\uFF5E\uFF60\uFF61\uFF64\uFF65";
constexpr std::u32string_view kNoLineEnd =
    U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D\uFE59"
    U"\uFE5B\uFF08\uFF1C\uFF3B\uFF5B\uFF5F\uFF62";

bool IsSmallKatakanaExtension(char32_t cp) {
    return cp >= 0x31F0 && cp <= 0x31FF;
}

// Whether a line may break between two neighbouring glyphs: after a space or next to a CJK character,
// unless that would start a line with closing punctuation or end one with an opening bracket.
bool MayBreakBetween(char32_t before, char32_t after) {
    // The prohibitions come first and override the permissions below. A space may not start a
    // line, so in "a b" the break lies between the space and "b", not before the space.
    if (after == U' ' || kNoLineStart.find(after) != std::u32string_view::npos || IsSmallKatakanaExtension(after) ||
        kNoLineEnd.find(before) != std::u32string_view::npos) {
        return false;
    }
    return before == U' ' || IsCjkBreakable(before) || IsCjkBreakable(after);
}

// The last place in the line where it may break (the index of the glyph that would start the next
// line), or -1.
int LastBreak(const std::vector<PlacedGlyph>& glyphs) {
    // k runs from the last index down to 1, so 0 is never returned and a break always leaves at
    // least one glyph on the line. Lines of zero or one glyph skip the loop.
    for (size_t k = glyphs.size(); k-- > 1;) {
        if (MayBreakBetween(glyphs[k - 1].codepoint, glyphs[k].codepoint)) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void FinishLine(TextLine& line, float lineSpacing, int baseSize, LaidOutText& out) {
    Fonts& fonts = Fonts::Instance();
    // Starting from the base size gives an empty line its normal height and keeps small runs from
    // lowering it; a larger run raises the line.
    int maxSize = baseSize;
    for (const auto& g : line.glyphs) {
        maxSize = std::max(maxSize, g.fontSize);
    }
    line.ascent = fonts.Ascent(maxSize);
    line.height = fonts.LineSkip(maxSize) * lineSpacing;
    // Trailing spaces take no room at the end of a line.
    float w = 0;
    for (const auto& g : line.glyphs) {
        // Each visible glyph overwrites the width, so the last one decides. With advances of 10,
        // "ab " is 20 wide, while spaces inside the line still count.
        if (g.codepoint != U' ') {
            w = g.x + g.advance;
        }
    }
    line.width = w;
    out.width = std::max(out.width, w);
    out.height += line.height;
    out.lines.push_back(std::move(line));
    // The moved-from line is reset so the caller can go on filling the same variable.
    line = TextLine{};
}

} // namespace

// A negative wrapWidth turns wrapping off; only newlines then end a line. With advances of 10 and
// a width of 45, "ab cd" overflows at "d": the recorded break is index 3, so "ab " is finished
// with width 20, "c" moves to x = 0 and "d" follows at 10.
LaidOutText TextLayout::Layout(std::string_view text, const TextStyle& style, float wrapWidth) {
    LaidOutText out;
    Fonts& fonts = Fonts::Instance();
    TextLine line;
    float penX = 0;
    // Index in line.glyphs where the line may break (the glyph starting the next line), or -1.
    int breakAt = -1;
    int baseSize = Fonts::ClampSize(style.fontSize);
    float lineSpacing = style.lineSpacing > 0 ? style.lineSpacing : 1.f;

    for (const TextRun& run : ParseRichText(text, style)) {
        int size = Fonts::ClampSize(run.fontSize);
        for (char32_t cp : DecodeUtf8(run.text)) {
            if (cp == U'\r') {
                continue;
            }
            if (cp == U'\n') {
                FinishLine(line, lineSpacing, baseSize, out);
                penX = 0;
                breakAt = -1;
                continue;
            }
            PlacedGlyph g;
            // A tab is treated as a single space, for its width and for breaking alike.
            g.codepoint = cp == U'\t' ? U' ' : cp;
            g.face = fonts.FaceFor(g.codepoint, run.bold, run.italic);
            g.bold = run.bold;
            g.italic = run.italic;
            g.fontSize = size;
            g.color = run.color;
            g.advance = fonts.Metrics(g.face, size, g.codepoint, run.bold, run.italic).advance;
            const bool breakBefore =
                !line.glyphs.empty() && MayBreakBetween(line.glyphs.back().codepoint, g.codepoint);
            // The 0.01 absorbs float rounding, so text measured at its own width does not wrap.
            // Spaces may hang past the edge, and the first glyph of a line is placed even when it
            // is wider than the limit.
            if (wrapWidth >= 0 && g.codepoint != U' ' && penX + g.advance > wrapWidth + 0.01f &&
                !line.glyphs.empty()) {
                // A break right before the new glyph is preferred, as it keeps the whole line and
                // leaves nothing to carry over.
                int at = breakBefore ? static_cast<int>(line.glyphs.size()) : breakAt;
                if (at <= 0) {
                    at = static_cast<int>(line.glyphs.size()); // one long word: break inside it
                }
                // Copied out before the resize, which would otherwise discard the glyphs that move
                // to the next line.
                std::vector<PlacedGlyph> rest(line.glyphs.begin() + at, line.glyphs.end());
                line.glyphs.resize(static_cast<size_t>(at));
                FinishLine(line, lineSpacing, baseSize, out);
                // Spaces where the line broke are dropped.
                size_t skip = 0;
                while (skip < rest.size() && rest[skip].codepoint == U' ') {
                    ++skip;
                }
                penX = 0;
                for (size_t k = skip; k < rest.size(); ++k) {
                    // The carried glyphs get new positions from the left edge; their advances stay
                    // valid because font and size do not change.
                    rest[k].x = penX;
                    penX += rest[k].advance;
                    line.glyphs.push_back(rest[k]);
                }
                // The old index referred to the finished line, so it is worked out again for the
                // glyphs carried over.
                breakAt = LastBreak(line.glyphs);
            }
            // Checked after any wrap, against the line the glyph really joins. The index is the
            // one this glyph is about to take.
            if (!line.glyphs.empty() && MayBreakBetween(line.glyphs.back().codepoint, g.codepoint)) {
                breakAt = static_cast<int>(line.glyphs.size());
            }
            g.x = penX;
            penX += g.advance;
            line.glyphs.push_back(g);
        }
    }
    // For non-empty text the last line is finished even without glyphs, so "a\n" gives two lines,
    // the second empty but with height.
    if (!line.glyphs.empty() || out.lines.empty() || !text.empty()) {
        FinishLine(line, lineSpacing, baseSize, out);
    }
    // Empty text takes no room at all, so the blank line finished just above is removed again.
    if (text.empty()) {
        out.width = 0;
        out.height = 0;
        out.lines.clear();
    }
    return out;
}

TextMetrics TextLayout::Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
    // Runs the full layout and keeps only the size, so the result agrees with Layout for the same
    // arguments, at the same cost.
    LaidOutText l = Layout(text, style, wrapWidth);
    return {l.width, l.height};
}

} // namespace engine
