#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
template <typename T>
class TypeBuilder;
} // namespace engine

// A bar whose fill image shows a value from 0 to 1 (the loading screen's bar).
class ProgressBar : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ProgressBar>& t);

    [[nodiscard]] float Value() const { return m_Value; }
    // Clamped to [0, 1], then shown.
    void SetValue(float value);
    void UpdateImageFill();
    // Shows or hides the fill; with a child "Mask" that has an image, that image and the bar's own
    // background image go with it.
    void SetActive(bool flag);

    engine::Ref<engine::Image> m_BarImage;
    float m_Value = 0;
};
