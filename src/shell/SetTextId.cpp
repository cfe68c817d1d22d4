/*
 * Puts the text looked up for an id on a text element. OnEnable calls the virtual RestText, so the
 * derived type replaces just the lookup, while the id, the element search and the kept reference
 * are shared.
 */
#include "shell/SetTextId.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "shell/LanguageManager.h"

void SetTextId::Reflect(engine::TypeBuilder<SetTextId>& t) {
    t.Field("textId", &SetTextId::textId);
    t.Field("m_text", &SetTextId::m_text);
    t.Method("RestText", &SetTextId::RestText);
}

void SetTextIdEscape::Reflect(engine::TypeBuilder<SetTextIdEscape>& t) {
    t.Base<SetTextId>();
}

void SetTextId::OnEnable() {
    RestText();
}

engine::Text* SetTextId::TextElement() {
    // Searches again as long as the reference is empty, so a text component added later is still
    // found.
    if (!m_text) {
        m_text = GetComponent<engine::Text>();
    }
    return m_text.Get();
}

void SetTextId::RestText() {
    engine::Text* text = TextElement();
    if (text && !textId.empty()) {
        text->SetText(LanguageManager::GetText(textId));
    }
}

void SetTextIdEscape::RestText() {
    engine::Text* text = TextElement();
    if (text && !textId.empty()) {
        text->SetText(LanguageManager::Instance()->GetLanguageTextEscape(textId));
    }
}
