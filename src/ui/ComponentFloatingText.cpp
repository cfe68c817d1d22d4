/*
 * Passes the m_TextId of a tapped object to the root canvas; without a root the tap does nothing.
 */
#include "ui/ComponentFloatingText.h"

#include "engine/core/Reflection.h"
#include "ui/UIRoot.h"

void ComponentFloatingText::Reflect(engine::TypeBuilder<ComponentFloatingText>& t) {
    t.Field("m_TextId", &ComponentFloatingText::m_TextId);
}

void ComponentFloatingText::OnPointerClick(engine::PointerEventData&) {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowTop(m_TextId);
    }
}
