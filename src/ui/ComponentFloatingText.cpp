#include "ui/ComponentFloatingText.h"

#include "engine/core/Reflection.h"
#include "ui/UiServices.h"

void ComponentFloatingText::Reflect(engine::TypeBuilder<ComponentFloatingText>& t) {
    t.Field("m_TextId", &ComponentFloatingText::m_TextId);
}

void ComponentFloatingText::OnPointerClick(engine::PointerEventData&) {
    UiServices::Get().ShowTop(m_TextId);
}
