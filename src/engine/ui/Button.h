#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class Graphic;
template <typename T>
class TypeBuilder;

// Something the player can press. Interactable is its own flag, apart from the graphic's raycast
// target: a non-interactable selectable still catches the touch (nothing below gets it) but reacts to
// nothing. Subclasses override the pointer hooks to add their own feedback.
//
// Sprite swap: with a pressed or disabled sprite set ("m_PressedSprite", "m_DisabledSprite"), the Image
// on the same object shows it while pressed, or while the own flag is off, and its own sprite otherwise.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static void Reflect(TypeBuilder<Selectable>& t);

    [[nodiscard]] bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    void SetSpriteSwap(AssetHandle<Sprite> pressed, AssetHandle<Sprite> disabled);
    // Own flag, active and enabled, and every enclosing canvas group interactable.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return m_pressed; }
    [[nodiscard]] bool IsPointerInside() const { return m_inside; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSpriteState();

    bool m_interactable = true;
    AssetHandle<Sprite> m_pressedSprite;
    AssetHandle<Sprite> m_disabledSprite;
    AssetHandle<Sprite> m_normalSprite; // the image's own sprite while a swapped one shows
    bool m_swapped = false;
    bool m_pressed = false;
    bool m_inside = false;
};

// Raises onClick when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<Button>& t);

    CallbackList<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks as a tap would, if interactable.
    void Press();
};

} // namespace engine
