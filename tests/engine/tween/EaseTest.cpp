/*
 * Checks the easing curves at points worked out by hand, at both ends of each curve from Linear to
 * InOutFlash, and through Unset, which defers to a settable default. Each table row carries a
 * curve, a normalised time, the expected value and an optional overshoot, and goes through
 * Evaluate. The text names in EnumNames are there only once they have been registered, so code
 * that reads them relies on RegisterTweenTypes or an engine start having run before.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Reflection.h"
#include "engine/testing/Harness.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

namespace engine {
// Declared here in the engine namespace, outside the unnamed one: inside it, this would name a
// separate function local to the file and would not link.
void RegisterTweenTypes();
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
    // The Flash rows read this as the number of flashes; with the default of 1.70158 the curve
    // still behaves as one flash.
    float overshoot = kDefaultOvershoot;
};

class EaseAt : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseAt, MatchesHandComputedValue) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t, {c.overshoot, 0}), c.expected, 1e-5f)
        << EnumNames<Ease>::Name(c.ease) << " at " << c.t;
}

// The Out rows mirror the In rows: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, and InBounce at 0.5 is 1 -
// 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Standard, EaseAt,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 0.29289322f}, // 1 - cos(pi/4)
        EaseCase{Ease::OutSine, 0.5f, 0.70710678f},                                    // sin(pi/4)
        EaseCase{Ease::InOutSine, 0.25f, 0.14644661f},                                 // (1 - cos(pi/4)) / 2
        EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, // 4 t^3
        EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.25f, 0.03125f}, // 8 t^4
        EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.75f, 0.984375f}, // 1 - (0.5)^5 / 2
        EaseCase{Ease::InExpo, 0.5f, 0.03125f},       // 2^-5
        EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
        EaseCase{Ease::InCirc, 0.5f, 0.13397460f}, // 1 - sqrt(0.75)
        EaseCase{Ease::OutCirc, 0.5f, 0.86602540f}, EaseCase{Ease::InOutCirc, 0.25f, 0.06698730f},
        EaseCase{Ease::InBack, 0.5f, -0.08769750f},       // 0.25 (2.70158 * 0.5 - 1.70158)
        EaseCase{Ease::OutBack, 0.5f, 1.08769750f},       // overshoots past 1
        EaseCase{Ease::InOutBack, 0.25f, -0.09968184f},   // s * 1.525 in the halves
        EaseCase{Ease::InElastic, 0.5f, -0.015625f},      // -2^-5 sin(pi/6)
        EaseCase{Ease::OutElastic, 0.5f, 1.015625f},      // 1 + 2^-5 sin(5 pi / 6)
        EaseCase{Ease::InOutElastic, 0.25f, 0.01196944f}, // period 0.45
        EaseCase{Ease::OutBounce, 0.2f, 0.3025f},         // 7.5625 t^2
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f},       // second bounce
        EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f},
        EaseCase{Ease::Flash, 0.25f, 0.25f},     // one flash is a ramp
        EaseCase{Ease::InFlash, 0.5f, 0.25f},    // on a quadratic clock
        EaseCase{Ease::Flash, 0.75f, 0.5f, 2.f}, // two flashes: back down at 3/4
        EaseCase{Ease::Flash, 1.f, 0.f, 2.f}),   // an even count ends dark
    [](const ::testing::TestParamInfo<EaseCase>& p) {
        // Runs while gtest registers the suite, before a test body could start an engine, and once
        // per row, so repeated registration must be harmless.
        RegisterTweenTypes(); // the names data uses; the engine sets them only when it starts
        std::string name =
            vktest::ParamName({EnumNames<Ease>::Name(p.param.ease), "at", vktest::NumberPart(p.param.t)});
        // Exact comparison works because rows without an overshoot carry the untouched default.
        // The suffix keeps rows apart that share curve and time, since gtest needs unique names.
        if (p.param.overshoot != kDefaultOvershoot) {
            name += "_with_" + vktest::NumberPart(p.param.overshoot);
        }
        return name;
    });

TEST(EaseEnds, EveryCurveStartsAtZeroAndLandsOnOne) {
    // Relies on the enumerators from Linear to InOutFlash being contiguous; a curve added after
    // InOutFlash would go untested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutFlash); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EnumNames<Ease>::Name(e));
        EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-5f);
    }
}

TEST(EaseDefault, UnsetFollowsTheLibraryDefault) {
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    EXPECT_NEAR(Evaluate(Ease::Unset, 0.5f), 0.75f, 1e-6f);
    SetDefaultEase(Ease::Linear);
    EXPECT_NEAR(Evaluate(Ease::Unset, 0.5f), 0.5f, 1e-6f);
    // The default outlives this test, so it is put back for whatever runs next in the process.
    SetDefaultEase(Ease::OutQuad);
}

TEST(EaseNames, DataNamesEveryCurve) {
    testing::Harness h; // an engine start registers the names
    EXPECT_EQ(EnumNames<Ease>::Parse("OutBack"), Ease::OutBack);
    EXPECT_EQ(EnumNames<Ease>::Parse("InOutFlash"), Ease::InOutFlash);
    EXPECT_EQ(EnumNames<Ease>::Name(Ease::InExpo), "InExpo");
    EXPECT_FALSE(EnumNames<Ease>::Parse("OutWobble").has_value());
}

} // namespace
} // namespace engine
