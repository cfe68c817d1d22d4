#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <vector>

namespace engine {
class Graphic;
template <typename T>
class TypeBuilder;
} // namespace engine

// A button that greys itself and everything below it while pressed. The colours are taken at first
// activation and given back on release (or when the button is switched off while held) to the very
// objects they were taken from, so a child moved or removed in between never receives another
// object's colour; a child added since has its colour taken at the press and gets it back too.
class ColorButton : public engine::Button {
public:
    static void Reflect(engine::TypeBuilder<ColorButton>& t);

    // The tint every image or label below the button takes while pressed (its own alpha kept).
    static constexpr engine::Color kPressedGrey{0.6f, 0.6f, 0.6f, 1};

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The start colour of each listed object, by listing index (an object with neither an image nor a
    // label keeps an empty entry).
    std::vector<engine::Color> m_initColor;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // The image of the object, else its label, else null.
    [[nodiscard]] static engine::Graphic* TintedGraphic(engine::GameObject& obj);
    void RecordColors();
    void RestoreColors();
    [[nodiscard]] bool IsRecorded(const engine::Graphic* g) const;

    // Which graphic each m_initColor entry came from (null for an empty entry).
    std::vector<engine::Ref<engine::Graphic>> m_recorded;
    bool m_greyed = false; // pressed and not yet given back
};
