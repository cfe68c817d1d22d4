// Press-and-hold timing, press tints and scales, the alpha hit test and the progress bar, driven through
// the real event system with the headless harness.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ColorButton.h"
#include "ui/DebugGetBagItem.h"
#include "ui/IrregularButton.h"
#include "ui/ProgressBar.h"
#include "ui/RepeatButton.h"
#include "ui/ScaleButton.h"
#include "ui/WidgetTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::GameObject;

// Counts the three lists of a RepeatButton.
struct RepeatCounts {
    int down = 0;
    int press = 0;
    int release = 0;
    // Lets a test compare all three counts in one expectation, so an unexpected extra call in any
    // of the lists fails it.
    bool operator==(const RepeatCounts&) const = default;
};

// A screen with one hold button and a plain image to slide onto. The members are initialised in
// the order they are declared, and that order matters: the harness must exist before the screen is
// made, and the screen before the button is looked up in it. Away is centred 400 units to the side
// and both are 120 wide, so the two do not overlap.
struct RepeatFixture {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Hold", "rect": {"sizeDelta": [120, 120]},
         "components": [{"type": "Image"}, {"type": "RepeatButton"}]},
        {"name": "Away", "rect": {"anchoredPosition": [400, 0], "sizeDelta": [120, 120]},
         "components": [{"type": "Image"}]})");
    RepeatButton* button = screen->Find("Hold")->GetComponent<RepeatButton>();
    RepeatCounts counts;

    // The listeners capture `this`, so a fixture must stay where it was built; a copy's button
    // would go on counting into the first one.
    RepeatFixture() {
        button->onClickDown.AddListener(std::function<void()>([this] { ++counts.down; }));
        button->onPress.AddListener(std::function<void()>([this] { ++counts.press; }));
        button->onRelease.AddListener(std::function<void()>([this] { ++counts.release; }));
    }
};

// One hold: the settings given to the button, how long it is held, and how often each list must
// have fired by the end.
struct HoldCase {
    const char* name;
    // In seconds. The table's values lie between two frames on purpose: 0.56 s is 33.6 frames and
    // 0.99 s is 59.4, so float rounding cannot move the first onPress to a neighbouring frame.
    float interval;
    bool invokeOnce;
    int heldFrames; // frames stepped between the press frame and the release frame
    RepeatCounts expected;
};

// The press frame is frame 0. Frame j runs Update at press time + j/60, and onPress fires when that is
// more than `interval` past the press; the release frame handles the lift before Update.
const HoldCase kHoldCases[] = {
    // 0.56 s: frames 34..59 of a one-second hold (33/60 = 0.55 is not past it).
    {"EveryFrameAfterTheInterval", 0.56f, false, 59, {1, 26, 1}},
    {"InvokeOnceFiresOncePerPress", 0.56f, true, 59, {1, 1, 1}},
    {"ReleasedBeforeTheInterval", 0.56f, false, 30, {1, 0, 1}},
    // Held 1.5 s with an interval just under a second: frames 60..89, about 30 times.
    {"HeldOneAndAHalfSeconds", 0.99f, false, 89, {1, 30, 1}},
};

class RepeatButtonHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(RepeatButtonHold, FiresOnPressInEveryFrameOncePastTheInterval) {
    const HoldCase& c = GetParam();
    RepeatFixture f;
    // Both settings go in before the press, so the whole hold runs under them.
    f.button->interval = c.interval;
    f.button->invokeOnce = c.invokeOnce;
    f.h.Press("Screen(Clone)/Hold");
    f.h.StepFrames(c.heldFrames);
    f.h.Release();
    f.h.StepFrames(30); // nothing more once the finger is up
    EXPECT_EQ(f.counts.down, c.expected.down);
    EXPECT_EQ(f.counts.press, c.expected.press);
    EXPECT_EQ(f.counts.release, c.expected.release);
    // The state of one press must not leak into the next, so both flags have to be down again,
    // also in the row where invokeOnce limited the calls.
    EXPECT_FALSE(f.button->isPointerDown);
    EXPECT_FALSE(f.button->hadInvoke);
}

INSTANTIATE_TEST_SUITE_P(Timing, RepeatButtonHold, ::testing::ValuesIn(kHoldCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RepeatButton, ASecondFingerOnTheScreenMakesThePressNothing) {
    RepeatFixture f;
    engine::Input::SetMultiTouchEnabled(true); // so the second finger's press does reach the button
    // The extra finger goes down first, so the screen already has a touch when the button is
    // pressed. The 90 frames that follow, 1.5 s, would be a long hold for a press that counted;
    // here even onClickDown and onRelease must stay silent.
    f.h.PressExtraFinger({100, 100});
    f.h.Press("Screen(Clone)/Hold");
    f.h.StepFrames(90);
    f.h.Release();
    f.h.ReleaseExtraFinger();
    // The setting is static and not part of the fixture, so it is put back before the test ends;
    // otherwise later tests would run with it on.
    engine::Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(f.counts, (RepeatCounts{0, 0, 0}));
}

TEST(RepeatButton, SlidingOffReleasesUnlessLoosen) {
    for (bool loosen : {false, true}) {
        SCOPED_TRACE(loosen ? "isLoosen" : "not loosen");
        RepeatFixture f;
        f.button->isLoosen = loosen;
        // Far longer than the test holds the button, so onPress stays out of the picture.
        f.button->interval = 10;
        engine::Vec2 away;
        ASSERT_TRUE(f.h.ScreenPointOf("Screen(Clone)/Away", away));
        f.h.Press("Screen(Clone)/Hold");
        f.h.MoveTo(away);
        // Without isLoosen, leaving the button already counts as the release, and the lift that
        // follows must not add a second one. With isLoosen the slide is ignored and the release
        // comes with the lift.
        EXPECT_EQ(f.counts.release, loosen ? 0 : 1);
        f.h.Release();
        EXPECT_EQ(f.counts.release, 1); // released once either way
        EXPECT_EQ(f.counts.down, 1);
    }
}

TEST(RepeatButton, DeactivationDropsThePressWithoutRelease) {
    RepeatFixture f;
    // 0.1 s is six frames. Each of the two 30-frame waits would therefore be long enough for
    // onPress to fire if the press had survived the deactivation.
    f.button->interval = 0.1f;
    f.h.Press("Screen(Clone)/Hold");
    f.h.Find("Screen(Clone)/Hold")->SetActive(false);
    f.h.StepFrames(30);
    // The finger is still down when the button comes back, and that alone must not revive the
    // press. The counts show the one onClickDown and no onRelease, so listeners cannot rely on the
    // two coming in pairs.
    f.h.Find("Screen(Clone)/Hold")->SetActive(true);
    f.h.StepFrames(30);
    EXPECT_FALSE(f.button->isPointerDown);
    EXPECT_EQ(f.counts, (RepeatCounts{1, 0, 0}));
}

TEST(RepeatButton, TouchImagesFollowThePressAndCodeListenersCanBeDropped) {
    RepeatFixture f;
    f.button->isTouchImage = true;
    // The first sprite is shown when the button is up, the second while it is pressed.
    f.button->m_touchImage = {widgettest::NamedSprite("up"), widgettest::NamedSprite("down")};
    f.h.Press("Screen(Clone)/Hold");
    EXPECT_EQ(f.h.ReadSpriteName("Screen(Clone)/Hold"), "down");
    f.h.Release();
    EXPECT_EQ(f.h.ReadSpriteName("Screen(Clone)/Hold"), "up");

    // Clears what the fixture added to the lists, so the whole tap that follows leaves the counts
    // as the first press and release left them.
    f.button->RemoveAddListener();
    f.h.Tap("Screen(Clone)/Hold");
    EXPECT_EQ(f.counts, (RepeatCounts{1, 0, 1})); // only the first press was heard
}

// Button
// ├─ Label     red text
// └─ Icon      blue image
constexpr const char* kColorButton = R"(
    {"name": "Button", "rect": {"sizeDelta": [200, 80]},
     "components": [{"type": "Image", "fields": {"m_Color": [1, 1, 1, 0.5]}}, {"type": "ColorButton"}],
     "children": [
       {"name": "Label", "rect": {"sizeDelta": [180, 40]},
        "components": [{"type": "Text", "fields": {"m_Text": "Go", "m_Color": [1, 0, 0, 1],
                                                   "m_RaycastTarget": false}}]},
       {"name": "Icon", "rect": {"anchoredPosition": [60, 0], "sizeDelta": [20, 20]},
        "components": [{"type": "Image", "fields": {"m_Color": [0, 0, 1, 1], "m_RaycastTarget": false}}]}]})";

TEST(ColorButton, PressGreysEverythingBelowAndReleaseGivesEachItsOwnColourBack) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(kColorButton);
    int clicks = 0;
    screen->Find("Button")->GetComponent<ColorButton>()->onClick.AddListener(
        std::function<void()>([&] { ++clicks; }));

    h.Press("Screen(Clone)/Button");
    // The grey replaces the colour and is not multiplied with it: the red label turns to 0.6 in
    // all three channels, where a product would give 0.6, 0, 0.
    const engine::Color grey{0.6f, 0.6f, 0.6f, 1};
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Label"), grey);
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Icon"), grey);
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button"), grey.WithAlpha(0.5f)); // its own alpha kept
    h.Release();
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Label"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Icon"), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button"), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(clicks, 1); // the button's own click still works
}

// Colours must be tied to their objects and not to a position in the hierarchy. Recorded were
// Button, Label, Icon; at the press the order is Button, Badge, Icon, Label. Matching by position
// would give Badge the label's red and leave Label without a colour.
TEST(ColorButton, ChildrenReorderedOrAddedSinceTheStartKeepTheirOwnColours) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(kColorButton);
    GameObject* button = screen->Find("Button");
    // After the colours were taken: the icon moves before the label, and a green badge without a
    // recorded colour appears first.
    button->Find("Icon")->SetSiblingIndex(0);
    GameObject* badge = GameObject::Create("Badge", button, true);
    badge->SetSiblingIndex(0);
    badge->AddComponent<engine::Image>()->SetColor({0, 1, 0, 1});
    // The badge lies over the middle of the button, so it is kept from catching the press meant
    // for the button.
    badge->GetComponent<engine::Image>()->SetRaycastTarget(false);

    h.Press("Screen(Clone)/Button");
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Badge"), (engine::Color{0.6f, 0.6f, 0.6f, 1}));
    h.Release();
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Label"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Icon"), (engine::Color{0, 0, 1, 1}));
    // Not there when the colours were taken: greyed by the press, it gets its own green back (not
    // another object's colour, nor an empty black, nor the grey for good).
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Badge"), (engine::Color{0, 1, 0, 1}));

    // A recorded child destroyed in between is skipped, the others still come back.
    GameObject::DestroyImmediate(button->Find("Label"));
    h.Tap("Screen(Clone)/Button");
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Icon"), (engine::Color{0, 0, 1, 1}));
}

TEST(ColorButton, SwitchedOffWhileHeldItGivesTheColoursBack) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(kColorButton);
    h.Press("Screen(Clone)/Button");
    // Makes sure that the press did grey the label; without this the checks at the end would also
    // pass if nothing had ever been tinted.
    ASSERT_EQ(h.ReadColor("Screen(Clone)/Button/Label"), (engine::Color{0.6f, 0.6f, 0.6f, 1}));
    screen->Find("Button")->SetActive(false); // a window closing under the finger: no release comes
    h.Release();
    screen->Find("Button")->SetActive(true);
    // Read only after the button is active again, so the test fixes the colours the player sees on
    // reopening, not the moment at which they are put back.
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Label"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button/Icon"), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(h.ReadColor("Screen(Clone)/Button"), (engine::Color{1, 1, 1, 0.5f}));
}

TEST(ScaleButton, PressShrinksAndReleaseGoesToOneWhateverTheScaleBefore) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Push", "rect": {"sizeDelta": [100, 100]},
         "components": [{"type": "Image"}, {"type": "ScaleButton", "fields": {"m_Trans": "Screen/Push/Art"}}],
         "children": [{"name": "Art", "rect": {"sizeDelta": [100, 100], "scale": [2, 2, 1]}}]})");
    // The scale target is given as a path in the fields. If it did not resolve, the scale checks
    // below would fail for a reason that has nothing to do with the tween.
    ASSERT_NE(screen->Find("Push")->GetComponent<ScaleButton>()->m_Trans.Get(), nullptr);

    h.Press("Screen(Clone)/Push");
    // Twice the tween's length, so the scale has settled before it is read.
    h.StepSeconds(0.2); // times 0.1
    engine::Vec3 pressed = h.ReadScale("Screen(Clone)/Push/Art");
    // 0.85 is an absolute scale: Art starts at 2, and a relative shrink would end at 1.7.
    EXPECT_NEAR(pressed.x, 0.85f, 1e-4f);
    EXPECT_NEAR(pressed.z, 0.85f, 1e-4f);
    h.Release();
    // A release in the middle of the press tween starts from the press's end.
    h.Press("Screen(Clone)/Push");
    h.Release();
    h.StepSeconds(0.2);
    engine::Vec3 released = h.ReadScale("Screen(Clone)/Push/Art");
    // The release goes to 1 and not back to the 2 that Art was laid out with, so a target with
    // another resting scale does not get it back.
    EXPECT_NEAR(released.x, 1.f, 1e-4f);
    EXPECT_NEAR(released.y, 1.f, 1e-4f);
}

TEST(IrregularButton, TapsOnTheTransparentHolePassToWhatLiesBeneath) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Below", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Ring", "rect": {"sizeDelta": [200, 200]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "IrregularButton"}]})");
    auto* ring = screen->Find("Ring")->GetComponent<engine::Image>();
    // The threshold belongs to the image and is there before any sprite with a hole is set, so the
    // sprite can be exchanged later and still be tested by its alpha.
    EXPECT_FLOAT_EQ(ring->AlphaHitTestMinimumThreshold(), 0.1f);
    ring->SetSprite(widgettest::HoleSprite("ring", 20, 20, 10)); // opaque border 5 px (50 units) wide

    // Tap returns the object that took the click. The sprite's 20 pixels cover 200 units, so the
    // hole reaches from -50 to 50 on both axes: -75 and 80 land on the border, while 40, -40 is
    // still inside the hole and goes through to Below.
    EXPECT_EQ(h.Tap("Screen(Clone)/Ring"), screen->Find("Below")); // the centre is the hole
    EXPECT_EQ(h.Tap("Screen(Clone)/Ring", {-75, 0}), screen->Find("Ring"));
    EXPECT_EQ(h.Tap("Screen(Clone)/Ring", {0, 80}), screen->Find("Ring"));
    EXPECT_EQ(h.Tap("Screen(Clone)/Ring", {40, -40}), screen->Find("Below"));
}

TEST(ProgressBar, ValueIsClampedAndFillsTheBar) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Bar", "components": [{"type": "Image"}, {"type": "ProgressBar",
                                        "fields": {"m_BarImage": "Screen/Bar/Fill"}}],
         "children": [{"name": "Fill", "components": [{"type": "Image", "fields": {"m_Type": "Filled"}}]}]})");
    auto* bar = screen->Find("Bar")->GetComponent<ProgressBar>();
    auto* fill = screen->Find("Bar/Fill")->GetComponent<engine::Image>();
    struct Row {
        float set, read;
    };
    // The rows run on one bar, one after the other. 1.7 is cut to 1 and -0.2 to 0, and the 0.25
    // after them shows that a clamped value does not stick. The stored value and the image's fill
    // must agree each time.
    for (Row r : {Row{1.7f, 1}, Row{-0.2f, 0}, Row{0.25f, 0.25f}, Row{1, 1}}) {
        SCOPED_TRACE(r.set);
        bar->SetValue(r.set);
        EXPECT_FLOAT_EQ(bar->Value(), r.read);
        EXPECT_FLOAT_EQ(fill->FillAmount(), r.read);
    }
}

TEST(ProgressBar, SetActiveTakesTheBackgroundAlongOnlyWithAMask) {
    engine::testing::Harness h;
    for (bool withMask : {false, true}) {
        SCOPED_TRACE(withMask ? "with Mask" : "without Mask");
        // Spliced in behind Fill in the children array, hence the comma at its start; empty, it
        // leaves the JSON valid with Fill alone.
        const std::string mask = withMask ? R"(, {"name": "Mask", "components": [{"type": "Image"}]})" : "";
        GameObject* screen = widgettest::MakeScreen(
            R"({"name": "Bar", "components": [{"type": "Image"}, {"type": "ProgressBar",
                 "fields": {"m_BarImage": "Screen/Bar/Fill"}}],
                "children": [{"name": "Fill", "components": [{"type": "Image"}]})" +
            mask + "]}");
        auto* bar = screen->Find("Bar")->GetComponent<ProgressBar>();
        // This is the bar's own SetActive, not the game object's: it switches image components off
        // and on, so the objects stay active and the state is read from Enabled.
        bar->SetActive(false);
        EXPECT_FALSE(screen->Find("Bar/Fill")->GetComponent<engine::Image>()->Enabled());
        // The background is the image on the bar itself. With a Mask child it goes off together
        // with the fill; without one it stays visible as an empty bar.
        EXPECT_EQ(screen->Find("Bar")->GetComponent<engine::Image>()->Enabled(), !withMask);
        if (withMask) {
            EXPECT_FALSE(screen->Find("Bar/Mask")->GetComponent<engine::Image>()->Enabled());
        }
        bar->SetActive(true);
        EXPECT_TRUE(screen->Find("Bar/Fill")->GetComponent<engine::Image>()->Enabled());
        EXPECT_TRUE(screen->Find("Bar")->GetComponent<engine::Image>()->Enabled());
        // The harness outlives the loop, so the first screen is removed at once; otherwise it
        // would still stand beside the second round's screen of the same name.
        GameObject::DestroyImmediate(screen);
    }
}

// The click reaches the row through the onClick entry in the JSON, which names target, component
// and method as text. Renaming Btn_OnClick in the code alone would break that link without a
// compile error.
TEST(DebugGetBagItem, TheRowButtonHandsItsItemToTheAction) {
    engine::testing::Harness h;
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Row", "rect": {"sizeDelta": [300, 60]},
         "components": [{"type": "Image"}, {"type": "DebugGetBagItem", "fields": {"m_ItemName": "钥匙"}},
                        {"type": "Button", "fields": {"onClick": [
                            {"target": "Screen/Row", "component": "DebugGetBagItem", "method": "Btn_OnClick"}]}}]})");
    h.Tap("Screen(Clone)/Row"); // no action yet: nothing happens
    std::string given;
    screen->Find("Row")->GetComponent<DebugGetBagItem>()->OnClickAction = [&](const std::string& n) {
        given = n;
    };
    h.Tap("Screen(Clone)/Row");
    EXPECT_EQ(given, "钥匙");
    // Checked at the end so that it covers both taps, the one without an action included.
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

} // namespace
