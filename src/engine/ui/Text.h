#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// UTF-8 text in the rect. Latin draws with DejaVu Sans, CJK falls back to WenQuanYi. Rich text supports
// <b>, <i>, <color=#RRGGBB[AA]> (or a colour name) and <size=N>; unknown tags show as written.
class Text : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& t);

    [[nodiscard]] const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    [[nodiscard]] int FontSize() const { return m_fontSize; }
    // Sizes below 1 become 1.
    void SetFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
    [[nodiscard]] FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle s) { m_fontStyle = s; }
    [[nodiscard]] TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    [[nodiscard]] HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_horizontalOverflow = m; }
    [[nodiscard]] VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_verticalOverflow = m; }
    [[nodiscard]] bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool on) { m_richText = on; }
    [[nodiscard]] float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; }

    // Size the text wants: the unwrapped width of its longest line, and the height of its lines when
    // wrapped at the current rect width (in canvas units, the font size being canvas units too).
    [[nodiscard]] float PreferredWidth() const;
    [[nodiscard]] float PreferredHeight() const;

    // The text with rich-text tags removed (what a reader sees).
    [[nodiscard]] std::string PlainText() const;

private:
    std::string m_text;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_richText = true;
    float m_lineSpacing = 1;
};

// A 1-pixel-style outline around the graphic on the same object; switched on or off with the
// component's enabled flag.
class Outline : public Component {
public:
    static void Reflect(TypeBuilder<Outline>& t);

    [[nodiscard]] Color EffectColor() const { return m_effectColor; }
    void SetEffectColor(Color c) { m_effectColor = c; }
    [[nodiscard]] Vec2 EffectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vec2 d) { m_effectDistance = d; }

private:
    Color m_effectColor{0, 0, 0, 0.5f};
    Vec2 m_effectDistance{1, -1};
};

} // namespace engine
