#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// Shows the text of a text id on the text element of its object, each time it is enabled and whenever
// the language changes (LanguageManager::RefreshTexts). An empty id leaves the element's own text.
class SetTextId : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SetTextId>& t);

    virtual void RestText();

    std::string textId;

protected:
    void OnEnable() override;
    // Found on the object when first needed.
    [[nodiscard]] engine::Text* TextElement();

    engine::Ref<engine::Text> m_text;
};

// The same, turning the table's "\u3000" escapes into full-width spaces.
class SetTextIdEscape : public SetTextId {
public:
    static void Reflect(engine::TypeBuilder<SetTextIdEscape>& t);
    void RestText() override;
};
