#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("m_Interactable", &Selectable::m_interactable);
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::InteractableFor(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    m_pressed = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_inside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_inside = false;
}

void Selectable::OnDisable() {
    m_pressed = false;
    m_inside = false;
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Method("Press", &Button::Press);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

} // namespace engine
