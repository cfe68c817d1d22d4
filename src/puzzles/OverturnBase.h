#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
template <typename T>
class TypeBuilder;
} // namespace engine
class MPanelBase;

// The upside-down control of a mission panel: a button that turns the panel's picture over (and back)
// with a wobble. The panel's flag is saved per panel ("<operation>_Handstand") and decides which
// close-ups and operations it offers. The control shows once the story has given it (the chapter key
// GameDataManager::GetVKMChild) and only on panels that have one.
class OverturnBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<OverturnBase>& t);

    // True hides the control. False (every time its panel opens) decides whether it shows and puts the
    // picture the way up the panel's flag says, at once.
    void ResetHandstand(bool isHide);
    // Shows the control exactly when the key is done and the current panel has a control.
    void SetHandstand();
    // The button: the flip.
    void OnClickHandstand();
    // "Toy", all input blocked, the flag toggled and saved, the wobble on; a second later the picture
    // turns over in a second, then input comes back, the wobble eases out, and the first flip in
    // mission 1 starts its dialogue. A flip cut short (panel closed or gone) lets input in again.
    void AnimHandstand();

    // Whether the root canvas's black layer takes touches; true blocks all input.
    [[nodiscard]] bool CanClick() const;
    void SetCanClick(bool value);
    [[nodiscard]] bool IsFlipping() const { return m_Flipping; }

    engine::Ref<engine::Image> m_BgImage;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static MPanelBase* CurrentPanel();
    // Input in again and the wobble easing out.
    void Release();
    void EndFlip();
    // Cut short: input in again, the wobble eased out, the picture left alone.
    void Abandon();

    engine::Sequence m_Flip;
    bool m_Flipping = false;
};
