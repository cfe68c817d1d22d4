/*
 * Tracks press and hover from pointer events and swaps the sprite of the Image on the same object
 * to match. Changes to the own flag, the swap sprites or the pressed state end in ShowSpriteState,
 * which works out the look afresh from the fields. Button adds the click, which passes
 * IsInteractable before onClick is raised.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("m_Interactable", &Selectable::m_interactable);
    t.Field("m_PressedSprite", &Selectable::m_pressedSprite);
    t.Field("m_DisabledSprite", &Selectable::m_disabledSprite);
}

void Selectable::SetInteractable(bool on) {
    m_interactable = on;
    ShowSpriteState();
}

void Selectable::SetSpriteSwap(AssetHandle<Sprite> pressed, AssetHandle<Sprite> disabled) {
    m_pressedSprite = std::move(pressed);
    m_disabledSprite = std::move(disabled);
    ShowSpriteState();
}

void Selectable::ShowSpriteState() {
    if (!m_pressedSprite && !m_disabledSprite && !m_swapped) {
        return;
    }
    Image* image = GetComponent<Image>();
    if (!image) {
        return;
    }
    // The disabled look wins over the pressed one. Only the own flag counts here, so a canvas
    // group that blocks interaction does not bring up the disabled sprite. A null look means the
    // image's own sprite.
    const AssetHandle<Sprite>& look = !m_interactable ? m_disabledSprite : m_pressed ? m_pressedSprite : nullptr;
    if (!m_swapped) {
        if (!look) {
            return;
        }
        // Saved only when going from normal to swapped; saving again between two swapped looks
        // would record a swap sprite as the own one.
        m_normalSprite = image->GetSprite();
        m_swapped = true;
    } else if (image->GetSprite() != m_pressedSprite && image->GetSprite() != m_disabledSprite) {
        m_normalSprite = image->GetSprite(); // someone set a new sprite meanwhile: that is the own one now
    }
    image->SetSprite(look ? look : m_normalSprite);
    if (!look) {
        m_swapped = false;
        m_normalSprite.reset();
    }
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::InteractableFor(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    m_pressed = IsInteractable();
    ShowSpriteState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ShowSpriteState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_inside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_inside = false;
}

void Selectable::OnEnable() {
    ShowSpriteState(); // a template may start not interactable
}

void Selectable::OnDisable() {
    // Cleared so that a component disabled in mid-press does not come back as still pressed.
    m_pressed = false;
    m_inside = false;
    ShowSpriteState();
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
