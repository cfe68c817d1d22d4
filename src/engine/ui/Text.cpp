/*
 * Registers the text and outline fields under their stored names and answers size and plain-text
 * questions about a text. Both size queries build a TextStyle from the current fields on each
 * call, so an edit shows in the next answer without any invalidation step.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLayout.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("m_Text", &Text::m_text);
    t.Field("m_FontSize", &Text::m_fontSize);
    t.Field("m_FontStyle", &Text::m_fontStyle);
    t.Field("m_Alignment", &Text::m_alignment);
    t.Field("m_HorizontalOverflow", &Text::m_horizontalOverflow);
    t.Field("m_VerticalOverflow", &Text::m_verticalOverflow);
    t.Field("m_RichText", &Text::m_richText);
    t.Field("m_LineSpacing", &Text::m_lineSpacing);
}

float Text::PreferredWidth() const {
    TextStyle style = TextStyle::Of(*this);
    return TextLayout::Measure(m_text, style, -1).width;
}

float Text::PreferredHeight() const {
    TextStyle style = TextStyle::Of(*this);
    // A wrap width of -1 means no wrapping; it stays in force under Overflow or when there is no
    // RectTransform.
    float wrap = -1;
    if (m_horizontalOverflow == HorizontalWrapMode::Wrap) {
        if (const RectTransform* rt = rectTransform()) {
            wrap = rt->Width();
        }
    }
    return TextLayout::Measure(m_text, style, wrap).height;
}

std::string Text::PlainText() const {
    // Without rich text, tags are ordinary characters and belong in the result.
    if (!m_richText) {
        return m_text;
    }
    std::string out;
    for (const TextRun& run : ParseRichText(m_text, TextStyle::Of(*this))) {
        out += run.text;
    }
    return out;
}

void Outline::Reflect(TypeBuilder<Outline>& t) {
    t.Field("m_EffectColor", &Outline::m_effectColor);
    t.Field("m_EffectDistance", &Outline::m_effectDistance);
}

} // namespace engine
