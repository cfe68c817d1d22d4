#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
template <typename T>
class TypeBuilder;
} // namespace engine

// Pulses an image: an endless alpha tween from where it stands to 1 over m_times. Plays at every
// activation (with m_PlayOnEnable); puzzles call Play and Hide to pulse and hide their lights.
class FadeAuto : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FadeAuto>& t);

    void Play();
    // Kills the image's tweens; the alpha stays where it is.
    void Stop();
    // Kills the image's tweens and makes it transparent at once.
    void Hide();

    engine::Ref<engine::Image> m_Image; // own image when unset
    float m_times = 0;                  // seconds
    engine::Ease ease = engine::Ease::Linear;
    engine::LoopType m_LoopType = engine::LoopType::Restart;
    bool m_PlayOnEnable = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool FindImage();
};
