// Taps and drags through a small screen built from a template, by path and by screen point.
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/support/UiTestKit.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using uitest::EventRecorder;

// Back (400 x 300) and Front (200 x 100) overlap in the middle; Glass covers everything but lets the
// pointer through; Hidden is inactive and on top of all; Handle sits at the left, with a child Grip that
// has no handlers of its own; Strip is a row of two images under one click-only parent.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"m_MatchWidthOrHeight": 1}},
                 {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Back", "rect": {"sizeDelta": [400, 300]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "TestEventRecorder"}]},
    {"name": "Front", "rect": {"sizeDelta": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "TestEventRecorder"}]},
    {"name": "Handle", "rect": {"anchoredPosition": [-400, 0], "sizeDelta": [80, 80]},
     "components": [{"type": "Image"}, {"type": "TestEventRecorder"}],
     "children": [{"name": "Grip", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]}]},
    {"name": "Strip", "rect": {"anchoredPosition": [400, 0], "sizeDelta": [200, 50]},
     "components": [{"type": "TestClickOnly"}],
     "children": [
       {"name": "A", "rect": {"anchoredPosition": [-50, 0], "sizeDelta": [100, 50]},
        "components": [{"type": "Image"}, {"type": "TestEventRecorder"}]},
       {"name": "B", "rect": {"anchoredPosition": [50, 0], "sizeDelta": [100, 50]},
        "components": [{"type": "Image"}, {"type": "TestEventRecorder"}]}]},
    {"name": "Glass", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "CanvasGroup", "fields": {"m_BlocksRaycasts": false}}],
     "children": [{"name": "Pane", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Image", "fields": {"m_Color": [1, 1, 1, 0.2]}},
                                  {"type": "TestEventRecorder"}]}]},
    {"name": "Hidden", "active": false, "rect": {"sizeDelta": [1136, 640]},
     "components": [{"type": "Image"}, {"type": "TestEventRecorder"}]}
  ]
})";

class PointerScenario : public ::testing::Test {
protected:
    void SetUp() override {
        EventRecorder::Register();
        EventRecorder::Log().clear();
        root = engine::Templates::InstantiateText(kScreen, "pointer screen");
        ASSERT_NE(root, nullptr);
        clicks = 0;
        h.Find("Screen(Clone)/Front")
            ->GetComponent<engine::Button>()
            ->onClick.AddListener(std::function<void()>([this] { ++clicks; }));
    }
    std::vector<std::string> Take() {
        auto log = EventRecorder::Log();
        EventRecorder::Log().clear();
        return log;
    }
    engine::testing::Harness h;
    GameObject* root = nullptr;
    int clicks = 0;
};

using List = std::vector<std::string>;

TEST_F(PointerScenario, TopmostTakesTheTapAndTheOneBelowOnlyOutsideIt) {
    GameObject* hit = h.Tap("Screen(Clone)/Front");
    EXPECT_EQ(hit, h.Find("Screen(Clone)/Front"));
    EXPECT_EQ(Take(), (List{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));
    EXPECT_EQ(clicks, 1);

    // A point of Back that Front does not cover (Back's local space: 150 right of its centre).
    h.Tap("Screen(Clone)/Back", {150, 0});
    EXPECT_EQ(Take(), (List{"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(PointerScenario, CanvasGroupThatBlocksTurnsTheGlassIntoABlocker) {
    root->Find("Glass")->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(true);
    h.Tap("Screen(Clone)/Front");
    EXPECT_EQ(Take(), (List{"Pane:enter", "Pane:down", "Pane:up", "Pane:click", "Pane:exit"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerScenario, InactiveObjectNeverReceivesUntilActivated) {
    h.Tap("Screen(Clone)/Hidden");
    List first = Take();
    for (const auto& e : first) {
        EXPECT_EQ(e.rfind("Hidden:", 0), std::string::npos) << e;
    }
    EXPECT_EQ(clicks, 1); // the tap at the centre went to Front below

    root->Find("Hidden")->SetActive(true);
    h.Tap("Screen(Clone)/Hidden");
    EXPECT_EQ(Take(), (List{"Hidden:enter", "Hidden:down", "Hidden:up", "Hidden:click", "Hidden:exit"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerScenario, RaycastTargetOffAndNonInteractableButtonDifferOnBlocking) {
    // Front stops being a raycast target: the tap falls through to Back.
    root->Find("Front")->GetComponent<engine::Image>()->SetRaycastTarget(false);
    h.Tap("Screen(Clone)/Front");
    EXPECT_EQ(Take(), (List{"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}));

    // A button that is not interactable still catches the touch but does not click.
    root->Find("Front")->GetComponent<engine::Image>()->SetRaycastTarget(true);
    root->Find("Front")->GetComponent<engine::Button>()->SetInteractable(false);
    h.Tap("Screen(Clone)/Front");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Take(), (List{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));
}

TEST_F(PointerScenario, DragBeginsPastTheThresholdWithTheFirstDragInTheSameStep) {
    // Three moves of 10 px. The handle took the press and the drag and is still under the finger at the
    // release, so the click comes too, before the end of the drag.
    h.Drag("Screen(Clone)/Handle", {30, 0}, 3);
    EXPECT_EQ(Take(), (List{"Handle:enter", "Handle:down", "Handle:begin(10,0)", "Handle:drag(10,0)",
                            "Handle:drag(10,0)", "Handle:drag(10,0)", "Handle:up", "Handle:click",
                            "Handle:end", "Handle:exit"}));

    // Under the threshold there is no drag, and the press still clicks.
    h.Drag("Screen(Clone)/Handle", {6, 8}, 2); // 10 px would be reached only at the end: 6,8 -> length 10
    List small = Take();
    EXPECT_NE(std::find(small.begin(), small.end(), "Handle:begin(3,4)"), small.end());

    h.Drag("Screen(Clone)/Handle", {5, 5}, 5);
    EXPECT_EQ(Take(), (List{"Handle:enter", "Handle:down", "Handle:up", "Handle:click", "Handle:exit"}));
}

TEST_F(PointerScenario, EventsBubbleFromAChildWithoutHandlers) {
    h.Drag("Screen(Clone)/Handle/Grip", {0, -20}, 2);
    EXPECT_EQ(Take(), (List{"Handle:enter", "Handle:down", "Handle:begin(0,-10)", "Handle:drag(0,-10)",
                            "Handle:drag(0,-10)", "Handle:up", "Handle:click", "Handle:end", "Handle:exit"}));
}

TEST_F(PointerScenario, EnterAndExitFollowAPressedPointerButUpStaysWithThePressedObject) {
    h.Press("Screen(Clone)/Strip/A");
    engine::Vec2 b;
    ASSERT_TRUE(h.ScreenPointOf("Screen(Clone)/Strip/B", b));
    h.MoveTo(b);
    h.Release();
    // One 100 px move: the hover moves from A to B first, then A, which took the press, begins and
    // continues its drag; the up and the end of the drag go to A as well; A is not under the finger at
    // the release, so nothing clicks; the lifted finger leaves B.
    EXPECT_EQ(Take(), (List{"A:enter", "A:down", "A:exit", "B:enter", "A:begin(100,0)", "A:drag(100,0)",
                            "A:up", "A:end", "B:exit"}));
}

TEST_F(PointerScenario, ClickBubblesToTheNearestClickHandler) {
    root->Find("Strip/A")->RemoveComponent(root->Find("Strip/A")->GetComponent<EventRecorder>());
    h.StepFrames(1);
    h.Tap("Screen(Clone)/Strip/A");
    EXPECT_EQ(Take(), (List{"Strip:click"}));
}

TEST_F(PointerScenario, SecondFingerCountsButRaisesNothingWhileMultiTouchIsOff) {
    engine::Vec2 front;
    engine::Vec2 back;
    ASSERT_TRUE(h.ScreenPointOf("Screen(Clone)/Front", front));
    ASSERT_TRUE(h.ScreenPointOf("Screen(Clone)/Back", {150, 0}, back));
    h.PressAt(front);
    EXPECT_TRUE(engine::Input::PointerDownThisFrame());
    EXPECT_EQ(engine::Input::TouchCount(), 1);
    h.PressExtraFinger(back);
    EXPECT_EQ(engine::Input::TouchCount(), 2);
    EXPECT_FALSE(engine::Input::PointerDownThisFrame()); // the flag held only for the frame of the press
    h.ReleaseExtraFinger();
    h.Release();
    EXPECT_TRUE(engine::Input::PointerUpThisFrame());
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_EQ(Take(), (List{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));
    EXPECT_EQ(engine::Input::PointerPosition(), front);
}

TEST_F(PointerScenario, WithMultiTouchOnEveryFingerRaisesEvents) {
    engine::Input::SetMultiTouchEnabled(true);
    engine::Vec2 front;
    engine::Vec2 back;
    ASSERT_TRUE(h.ScreenPointOf("Screen(Clone)/Front", front));
    ASSERT_TRUE(h.ScreenPointOf("Screen(Clone)/Back", {150, 0}, back));
    h.PressAt(front);
    h.PressExtraFinger(back);
    h.ReleaseExtraFinger();
    h.Release();
    EXPECT_EQ(Take(), (List{"Front:enter", "Front:down", "Back:enter", "Back:down", "Back:up", "Back:click",
                            "Back:exit", "Front:up", "Front:click", "Front:exit"}));
}

TEST_F(PointerScenario, EscapeIsReleasedForOneFrame) {
    h.PressEscape();
    EXPECT_TRUE(engine::Input::EscapeReleasedThisFrame());
    h.StepFrames(1);
    EXPECT_FALSE(engine::Input::EscapeReleasedThisFrame());
}

TEST_F(PointerScenario, AlphaThresholdLetsTransparentPixelsThrough) {
    auto* img = root->Find("Front")->GetComponent<engine::Image>();
    img->SetSprite(uitest::HalfSprite("half", 20, 10));
    img->SetAlphaHitTestMinimumThreshold(0.1f);
    h.Tap("Screen(Clone)/Front", {-50, 0}); // opaque left half
    EXPECT_EQ(Take().at(1), "Front:down");
    h.Tap("Screen(Clone)/Front", {50, 0}); // transparent right half
    EXPECT_EQ(Take().at(1), "Back:down");
}

// Destroys its own object at once from a chosen event, as a game handler may.
class SelfDestruct : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    std::string when;
    void OnPointerEnter(engine::PointerEventData&) override { Maybe("enter"); }
    void OnPointerDown(engine::PointerEventData&) override { Maybe("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Maybe("up"); }

private:
    void Maybe(const char* what) {
        if (when == what) {
            GameObject::DestroyImmediate(GetGameObject());
        }
    }
};

TEST_F(PointerScenario, HandlersMayDestroyTheirObjectAtOnce) {
    for (const char* when : {"enter", "down", "up"}) {
        SCOPED_TRACE(when);
        GameObject* victim = GameObject::Create("Victim", root, true);
        victim->rectTransform()->SetSizeDelta({50, 50});
        victim->AddComponent<engine::Image>();
        victim->AddComponent<SelfDestruct>()->when = when;
        h.Tap("Screen(Clone)/Victim");
        EXPECT_EQ(h.Find("Screen(Clone)/Victim"), nullptr);
        h.DragAt({568, 320}, {600, 320}, 3); // the pointer still works afterwards
        Take();
    }
}

TEST_F(PointerScenario, MissingPathLogsAndInjectsNothing) {
    EXPECT_EQ(h.Tap("Screen(Clone)/Nope"), nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(h.Log().Contains("no object at 'Screen(Clone)/Nope'"));
}

} // namespace
