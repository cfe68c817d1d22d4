// Typed tweens: transforms, rects, rotation modes, jump, shake, punch, path, text, materials.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Members are built in the order declared: the harness first, since the object needs a running
// engine, then the object, then the reference taken from it. A reordering would break the setup.
class Tweeners : public ::testing::Test {
protected:
    testing::Harness h;
    GameObject* go = GameObject::Create("Target", nullptr, true);
    RectTransform& rt = *go->rectTransform();

    void Step(float seconds, float dt = 0.05f) {
        int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) {
            TweenManager::Get().Step(dt, dt);
        }
    }
};

struct RotateCase {
    const char* name;
    float startZ;
    float angle;
    RotateMode mode;
    float midZ; // normalised, half way
    float endZ; // normalised
};

TEST_F(Tweeners, RotationModes) {
    // Fast picks the shorter arc: 350 to 10 is +20, so half way is 360, read as 0; 10 to 300 is
    // -70, so half way is -25, read as 335. Absolute keeps the plain difference: 350 to 10 is
    // -340, with 180 in the middle. The add modes count from the start: 30 - 180 = -150, read as
    // 210.
    const RotateCase cases[] = {
        {"shortest way across 0", 350, 10, RotateMode::Fast, 0, 10},
        {"shortest way backwards", 10, 300, RotateMode::Fast, 335, 300},
        {"absolute takes the long way", 350, 10, RotateMode::Absolute, 180, 10},
        {"beyond 360 is a full turn", 0, -360, RotateMode::FastBeyond360, 180, 0},
        {"local add", 30, 90, RotateMode::LocalAxisAdd, 75, 120},
        {"world add", 30, -360, RotateMode::WorldAxisAdd, 210, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt.SetLocalEulerAngles({0, 0, c.startZ});
        RotateTo(rt, {0, 0, c.angle}, 1, c.mode).SetEase(Ease::Linear);
        Step(0.5f);
        EXPECT_NEAR(rt.LocalEulerAngles().z, c.midZ, 1e-2f);
        // Goes past the remaining half second so that the tween has ended before the next row sets
        // a new start angle.
        Step(0.6f);
        EXPECT_NEAR(rt.LocalEulerAngles().z, c.endZ, 1e-2f);
    }
}

TEST_F(Tweeners, AddingRotationsOnOneObjectBothCount) {
    rt.SetLocalEulerAngles({0, 0, 0});
    RotateTo(rt, {0, 0, 90}, 0.5f, RotateMode::LocalAxisAdd);
    // Overlaps the first turn from 0.25 to 0.5 s. The sum 90 - 30 = 60 comes out only if each
    // tween adds its own change instead of writing an angle counted from its own start.
    RotateTo(rt, {0, 0, -30}, 1, RotateMode::LocalAxisAdd).SetDelay(0.25f);
    Step(1.5f);
    EXPECT_NEAR(rt.LocalEulerAngles().z, 60.f, 1e-3f);
}

TEST_F(Tweeners, WorldAddTurnsTheOtherWayUnderAMirroredParent) {
    GameObject* parent = GameObject::Create("Mirror", nullptr, true);
    // A negative scale on one axis flips the sense of rotation, so +90 in the world is -90
    // locally, read back as 270.
    parent->transform().SetLocalScale({-1, 1, 1});
    go->SetParent(parent, false);
    rt.SetLocalEulerAngles({0, 0, 0});
    RotateTo(rt, {0, 0, 90}, 1, RotateMode::WorldAxisAdd);
    Step(1.1f);
    EXPECT_NEAR(rt.LocalEulerAngles().z, 270.f, 1e-3f);
}

TEST_F(Tweeners, MovesScalesAndSizes) {
    rt.SetAnchoredPosition({10, 20});
    rt.SetSizeDelta({100, 50});
    MoveAnchoredX(rt, 110, 1).SetEase(Ease::Linear);
    MoveAnchoredY(rt, 0, 1).SetEase(Ease::Linear);
    // Relative to the width of 100, so it ends at 240, and with its half duration it is already
    // there at the check.
    SizeX(rt, 140, 0.5f).SetEase(Ease::Linear).SetRelative();
    ScaleY(rt, 3, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(rt.AnchoredPosition().x, 60.f, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 10.f, 1e-3f);
    EXPECT_NEAR(rt.SizeDelta().x, 240.f, 1e-3f);
    EXPECT_FLOAT_EQ(rt.SizeDelta().y, 50.f);
    EXPECT_NEAR(rt.LocalScale().y, 2.f, 1e-3f);
    EXPECT_FLOAT_EQ(rt.LocalScale().x, 1.f);

    // The two single-axis moves above still have half a second to run. This one outlasts them, so
    // its value is the one left at the end: 0.4 snaps to 0 and 0.6 to 1.
    MoveAnchored(rt, {0.4f, 0.6f}, 1, true).SetEase(Ease::Linear);
    Step(1.f);
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{0, 1})); // snapped to whole units
}

TEST_F(Tweeners, JumpArcsAndLands) {
    rt.SetAnchoredPosition({0, 0});
    JumpAnchored(rt, {100, 0}, 40, 1, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(rt.AnchoredPosition().x, 50.f, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 40.f, 1e-3f); // top of the single arc
    Step(0.6f);
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{100, 0}));
}

TEST_F(Tweeners, ShakeStaysInsideItsStrengthAndEndsWhereItBegan) {
    rt.SetAnchoredPosition({5, 7});
    ShakeAnchored(rt, 1, {8, 0}, {50, 180, false, false}).SetEase(Ease::Linear);
    float maxX = 0;
    bool moved = false;
    // Nineteen steps stop at 0.95 s, short of the end, so the samples are taken while the shake
    // still runs.
    for (int i = 0; i < 19; ++i) {
        Step(0.05f);
        Vec2 p = rt.AnchoredPosition();
        EXPECT_FLOAT_EQ(p.y, 7.f); // no vertical strength
        maxX = std::max(maxX, std::abs(p.x - 5));
        moved = moved || p.x != 5;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxX, 8.f + 1e-4f);
    Step(0.1f);
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{5, 7}));
}

TEST_F(Tweeners, PunchReachesThePunchAndComesBack) {
    rt.SetLocalScale({1, 1, 1});
    PunchScale(rt, {0.5f, 0.5f, 0}, 1, 4, 1).SetEase(Ease::Linear);
    // Five legs share one second under linear easing, 0.2 s each, and the first brings the scale
    // from 1 to 1 + 0.5.
    Step(0.2f); // first of five legs: at the punch
    EXPECT_NEAR(rt.LocalScale().x, 1.5f, 1e-3f);
    Step(0.9f);
    EXPECT_EQ(rt.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(Tweeners, CatmullRomPathThroughItsPoints) {
    auto line = CatmullRomPolyline({{0, 0}, {10, 0}, {10, 10}}, kPathSubdivisions);
    // Must stop the test on failure, because the lines below index into the result.
    ASSERT_EQ(line.size(), 21u);        // 10 per segment plus the start
    EXPECT_NEAR(line[5].x, 5.f, 1e-4f); // half way along the first segment, by the formula
    // At the middle of a segment the formula is (-p0 + 9 p1 + 9 p2 - p3) / 16. For y only the last
    // point counts, -10 / 16 = -0.625; for x it is (90 - 10) / 16 = 5, with the start point also
    // standing in as p0.
    EXPECT_NEAR(line[5].y, -0.625f, 1e-4f);
    EXPECT_EQ(line[10], (Vec3{10, 0, 0}));

    rt.SetLocalPosition({0, 0, 0});
    // The list leaves out the start: the path begins at the rect's current position, set to the
    // origin just above.
    PathLocal(rt, {{10, 0, 0}, {10, 10, 0}}, 0.5f).SetEase(Ease::Linear);
    Step(0.6f);
    EXPECT_NEAR(rt.LocalPosition().x, 10.f, 1e-3f);
    EXPECT_NEAR(rt.LocalPosition().y, 10.f, 1e-3f);
}

TEST(TypedText, TypesWholeTagsAndCodePoints) {
    struct Case {
        const char* from;
        const char* to;
        float e;
        bool rich;
        const char* expected;
    };
    // The typed count is e times the visible characters: 5 * 0.4 = 2 gives "He", and 8 * 0.25 = 2
    // gives "Hi" with its closing tag. A tag still open at the cut gets closed as well. Characters
    // are code points, so a three-byte check mark is never split.
    const Case cases[] = {
        {"", "Hello", 0.4f, true, "He"},
        {"", "<b>Hi</b> there", 0.25f, true, "<b>Hi</b>"}, // 8 characters, tags free
        {"", "<color=#f00>ab</color>", 0.5f, true, "<color=#f00>a</color>"},
        {"", "<b>x", 1.f, false, "<b>x"},
        {"", "\xE2\x9C\x93\xE2\x9C\x93", 0.5f, true, "\xE2\x9C\x93"}, // one of two check marks
        {"xxxxxx", "ab", 0.5f, true, "axxxxx"},                       // the old text waits to be covered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(TypedText(c.from, c.to, c.e, c.rich, false), c.expected);
    }
    // Half of four characters are typed and the other two are scrambled, so only the length and
    // the first two can be checked.
    std::string scrambled = TypedText("", "abcd", 0.5f, true, true);
    ASSERT_EQ(scrambled.size(), 4u);
    EXPECT_EQ(scrambled.substr(0, 2), "ab");
    EXPECT_EQ(TypedText("", "\xE2\x9C\x93", 1.f, true, true), "\xE2\x9C\x93");
}

TEST_F(Tweeners, TypeTextTweenEndsOnTheWholeText) {
    std::string shown;
    TypeText([&] { return shown; }, [&](std::string s) { shown = std::move(s); }, "done", 0.5f, true, true);
    Step(0.25f);
    EXPECT_EQ(shown.size(), 4u);
    Step(0.3f);
    EXPECT_EQ(shown, "done");
}

TEST_F(Tweeners, ValueKindsAndMaterialFloat) {
    int count = 0;
    To([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
    Color c = Color::Black();
    To([&] { return c; }, [&](Color v) { c = v; }, Color::White(), 1).SetEase(Ease::Linear);
    auto mat = std::make_shared<Material>();
    mat->SetFloat("_Silder", 1136);
    MaterialFloat(mat, "_Silder", 60, 0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(count, 3); // 2.5 rounds up
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    // Half way from 1136 down to 60: 1136 - 1076 / 2 = 598.
    EXPECT_NEAR(mat->GetFloat("_Silder"), 598.f, 1e-2f);
    EXPECT_EQ(KillTweens(mat.get()), 1);

    auto gone = std::make_shared<Material>();
    // The tween must not keep the material alive: the test holds the sole other owner and drops
    // it, and the next step has to end the tween instead of writing.
    Tween t = MaterialFloat(gone, "_Power", 1, 1);
    gone.reset(); // the material went with its bundle
    Step(0.1f);
    EXPECT_FALSE(t.IsActive());
}

} // namespace
} // namespace engine
