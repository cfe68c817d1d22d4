#pragma once
#include <string>

namespace engine {

// Easing curves map normalised time 0..1 to progress; every curve starts at 0 and lands on 1
// (except an even number of flashes, which ends back at 0).
enum class Ease {
    Unset, // the library default (see SetDefaultEase)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Curve parameters. `overshoot` is the back amount, the elastic amplitude (1 when left at the back default;
// values below 1 read as 1) or
// the number of flashes (rounded, at least 1; the default
// value means one); `period` is the elastic period (0: the curve's usual one).
struct EaseParams {
    float overshoot = kDefaultOvershoot;
    float period = 0;
};

[[nodiscard]] float Evaluate(Ease ease, float t, EaseParams params = {});

// The ease tweens get when none is set. OutQuad unless changed.
void SetDefaultEase(Ease ease);
[[nodiscard]] Ease DefaultEase();

} // namespace engine
