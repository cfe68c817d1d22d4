/*
 * Computes easing curves: clamped time goes in, progress comes out. One switch picks the formula,
 * and small helpers build the families of curves that differ only in power, amplitude or period.
 * The in, out and in-out forms are mirror images of each other, so a change to one side usually
 * needs the same change on the other. The only state is the process-wide default ease, used when a
 * caller leaves the ease unset.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {
namespace {

Ease g_default = Ease::OutQuad;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    if (t < 0.5f) {
        return Pow(2, n - 1) * Pow(t, n);
    }
    return 1 - Pow(-2 * t + 2, n) / 2;
}

// Four parabolas with the same curvature. n1 is d1 squared, so the first reaches exactly 1 at t =
// 1 / d1. Each later one is centred between two touches of 1, and its added constant is how low
// that bounce dips: 0.75, then 0.9375, then 0.984375.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1) {
        return n1 * t * t;
    }
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Penner's elastic with amplitude a (>= 1) and period p.
float ElasticShift(float a, float p) {
    // Chosen so that a * sin(2 * pi * s / p) is 1, which makes the out curve start at 0 and the in
    // curve end at 1. With a = 1 and p = 0.3 the shift is 0.075. Below 1, asin would have no
    // answer, hence the first branch.
    return a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a);
}

float InElastic(float t, float a, float p) {
    // The ends are pinned because the decaying term never quite vanishes: 2 to the power -10 is
    // still about 0.001.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.f : 1.f;
    }
    float s = ElasticShift(a, p);
    float u = t - 1;
    return -(a * std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.f : 1.f;
    }
    float s = ElasticShift(a, p);
    return a * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.f : 1.f;
    }
    float s = ElasticShift(a, p);
    // Maps time to -1..1, growing before the middle and decaying after it; both halves give 0.5
    // where they meet.
    float u = 2 * t - 1;
    if (u < 0) {
        return -0.5f * a * std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / p);
    }
    return 0.5f * a * std::pow(2.f, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
}

// A triangle wave over `flashes` half-cycles of the shaped time: odd counts end on 1, even counts on 0.
float Flash(float shaped, float overshoot) {
    // The untouched default overshoot means a single flash, so a plain Flash ease still lands on 1.
    int flashes = overshoot == kDefaultOvershoot ? 1 : std::max(1, static_cast<int>(std::lround(overshoot)));
    // With 3 flashes, a shaped time of 0.5 is phase 1.5: the second half-cycle, falling, at 0.5.
    float phase = shaped * static_cast<float>(flashes);
    float whole = std::floor(phase);
    float frac = phase - whole;
    if (shaped >= 1) {
        return flashes % 2 == 1 ? 1.f : 0.f;
    }
    return static_cast<int>(whole) % 2 == 0 ? frac : 1 - frac;
}

} // namespace

void SetDefaultEase(Ease ease) {
    // Unset is never stored, so looking up the default cannot lead back to itself.
    g_default = ease == Ease::Unset ? Ease::OutQuad : ease;
}
Ease DefaultEase() {
    return g_default;
}

float Evaluate(Ease ease, float t, EaseParams params) {
    t = Clamp01(t);
    const float s = params.overshoot;
    // Elastic amplitude: 1 unless an overshoot other than the back default was asked for.
    const float amp = params.overshoot == kDefaultOvershoot ? 1.f : std::max(1.f, params.overshoot);
    switch (ease) {
    case Ease::Unset:
        return Evaluate(g_default == Ease::Unset ? Ease::OutQuad : g_default, t, params);
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        // The formula alone would give about 0.001 at time 0, so the start is pinned.
        return t <= 0 ? 0.f : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
        return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1) {
            return t;
        }
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
        return InElastic(t, amp, params.period > 0 ? params.period : 0.3f);
    case Ease::OutElastic:
        return OutElastic(t, amp, params.period > 0 ? params.period : 0.3f);
    case Ease::InOutElastic:
        return InOutElastic(t, amp, params.period > 0 ? params.period : 0.45f);
    case Ease::InBack:
        return t * t * ((s + 1) * t - s);
    // Time runs from the end here, so u is -1..0. With the default overshoot, t = 0.5 already
    // gives about 1.088 before the curve settles back on 1.
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((s + 1) * u + s);
    }
    case Ease::InOutBack: {
        // A wider overshoot for the halved curve; it cancels out at the middle, where both halves
        // give 0.5.
        float s2 = s * 1.525f;
        if (t < 0.5f) {
            float u = 2 * t;
            return u * u * ((s2 + 1) * u - s2) / 2;
        }
        float u = 2 * t - 2;
        return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
        return Flash(t, params.overshoot);
    case Ease::InFlash:
        return Flash(InPow(t, 2), params.overshoot);
    case Ease::OutFlash:
        return Flash(OutPow(t, 2), params.overshoot);
    case Ease::InOutFlash:
        return Flash(InOutPow(t, 2), params.overshoot);
    }
    // Reached only by a value outside the enum's list, which then behaves as linear.
    return t;
}

} // namespace engine
