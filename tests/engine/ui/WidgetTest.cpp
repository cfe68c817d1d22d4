// Scroll views, input fields and dropdowns driven through the harness.
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/support/UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vec2;

// A 300 x 200 view over a 300 x 800 content column anchored at the top, with a button in the middle of
// the content (400 below its top).
constexpr const char* kScroll = R"({
  "name": "Scroll",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"m_MatchWidthOrHeight": 1}},
                 {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "View", "rect": {"sizeDelta": [300, 200]},
     "components": [{"type": "Image"},
                    {"type": "ScrollRect", "fields": {"m_Content": "Scroll/View/Content", "m_Horizontal": false,
                                                      "m_MovementType": "Clamped", "m_Inertia": false}}],
     "children": [
       {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                    "sizeDelta": [0, 800]},
        "children": [{"name": "Item", "rect": {"sizeDelta": [100, 40]},
                      "components": [{"type": "Image"}, {"type": "Button"}]}]}]}
  ]
})";

// Puts the scroll template into a fresh harness for each test and records what the view reports.
// The content is 800 high in a view of 200, so its y runs from 0 at the top to 600 at the bottom,
// while the normalized position runs the other way, from 1 to 0.
class ScrollView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(engine::Templates::InstantiateText(kScroll, "scroll fixture"), nullptr);
        // The instance's root is named with "(Clone)", so lookups use that name, while paths
        // inside the template, such as m_Content, use the plain one.
        scroll = h.Find("Scroll(Clone)/View")->GetComponent<engine::ScrollRect>();
        content = h.Find("Scroll(Clone)/View/Content")->rectTransform();
        // Added before the first frame, so values may already hold an entry when a test begins;
        // the tests therefore look at the last one only.
        scroll->onValueChanged.AddListener(
            std::function<void(Vec2)>([this](Vec2 v) { values.push_back(v); }));
        h.StepFrames(1);
    }
    // Declared first, so it exists before SetUp uses it and is destroyed after the other members.
    // The two pointers below refer to objects living in its scene and are not owned here.
    engine::testing::Harness h;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<Vec2> values;
};

TEST_F(ScrollView, StartsAtTheTopAndDraggingUpScrollsDown) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f, 1e-4f);
    // Five moves of 30 px: the drag begins at the first one, where the finger already is, so the content
    // follows the last 120 px.
    h.Drag("Scroll(Clone)/View", {0, 150}, 5);
    // The content hangs from the top edge by its own top, so moving it up makes y grow.
    EXPECT_NEAR(content->AnchoredPosition().y, 120.f, 0.01f);
    // 600 units are hidden; 120 of them scrolled: 1 - 120 / 600.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.8f, 1e-4f);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // reported.
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 0.8f, 1e-4f);
}

TEST_F(ScrollView, ClampedStopsAtTheEdgesAndElasticSpringsBack) {
    h.Drag("Scroll(Clone)/View", {0, -100}, 5); // already at the top: pulling down does nothing
    EXPECT_NEAR(content->AnchoredPosition().y, 0.f, 0.01f);
    h.Drag("Scroll(Clone)/View", {0, 5000}, 5);
    // The drag is far longer than the content; it stops at 800 - 200 = 600.
    EXPECT_NEAR(content->AnchoredPosition().y, 600.f, 0.01f);

    scroll->SetMovement(engine::ScrollRect::MovementType::Elastic);
    // Starts from the bottom edge left by the drag before, so all of this movement goes past the
    // limit.
    h.Drag("Scroll(Clone)/View", {0, 100}, 5);
    float pulled = content->AnchoredPosition().y;
    EXPECT_GT(pulled, 600.f); // pulled past the bottom edge...
    EXPECT_LT(pulled, 700.f); // ...but less than the finger moved
    // The way back takes time, so a second is stepped; the wide tolerance allows for a spring that
    // only nears its target.
    h.StepSeconds(1.0);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.f, 0.5f);
}

TEST_F(ScrollView, NormalizedPositionSetByCodeAndStopMovement) {
    // 0 is the bottom, so all 600 hidden units are scrolled; 0.5 below gives 300. The position
    // changes at once, without a frame in between.
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.f, 0.01f);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->AnchoredPosition().y, 300.f, 0.01f);
    // Leaves a frame for the change to be reported before the last value is read.
    h.StepFrames(1);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 0.5f, 1e-4f);

    // Unrestricted movement keeps the edges from pulling at the content, and inertia, off in the
    // template, has to be on for a velocity to carry it.
    scroll->SetMovement(engine::ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(true);
    scroll->SetVelocity({0, 500});
    h.StepFrames(2);
    // Kept as the reference: after StopMovement three more frames must leave the content at
    // exactly this spot.
    float moving = content->AnchoredPosition().y;
    EXPECT_GT(moving, 300.f);
    scroll->StopMovement();
    h.StepFrames(3);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, moving);
}

TEST_F(ScrollView, ViewportClipsAndADragFromAButtonScrollsWithoutClicking) {
    // The template puts no mask on the view, so the one found here was added by the scroll view
    // itself.
    EXPECT_NE(h.Find("Scroll(Clone)/View")->GetComponent<engine::RectMask2D>(), nullptr);
    // The item sits 400 below the content top: outside the 200-high view, so it cannot be hit.
    engine::Vec2 at;
    // The point is worked out from the item's placement alone, so it is found even while the item
    // is clipped.
    ASSERT_TRUE(h.ScreenPointOf("Scroll(Clone)/View/Content/Item", at));
    EXPECT_NE(h.HitAt(at), h.Find("Scroll(Clone)/View/Content/Item"));

    int clicks = 0;
    h.Find("Scroll(Clone)/View/Content/Item")
        ->GetComponent<engine::Button>()
        ->onClick.AddListener(std::function<void()>([&] { ++clicks; }));
    // Scrolls by 300, so the view shows 300 to 500 of the content, with the item's centre at 400
    // in the middle.
    scroll->SetVerticalNormalizedPosition(0.5f); // item now in the middle of the view
    h.StepFrames(1);
    // Tap returns the object it hit, which shows that the item can be reached now that it is
    // inside the view.
    EXPECT_EQ(h.Tap("Scroll(Clone)/View/Content/Item"), h.Find("Scroll(Clone)/View/Content/Item"));
    EXPECT_EQ(clicks, 1);
    h.Drag("Scroll(Clone)/View/Content/Item", {0, 50}, 5); // begins at the first 10 px move, so 40 px scroll
    // Once the press has turned into a drag it belongs to the scroll view, so letting go does not
    // count as a click.
    EXPECT_EQ(clicks, 1);
    // 300 from the position set above plus the 40 that were dragged.
    EXPECT_NEAR(content->AnchoredPosition().y, 340.f, 0.01f);
}

constexpr const char* kForm = R"({
  "name": "Form",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Field", "rect": {"anchoredPosition": [0, 200], "sizeDelta": [300, 50]},
     "components": [{"type": "Image"},
                    {"type": "InputField", "fields": {"m_TextComponent": "Form/Field/Label",
                                                      "m_Placeholder": "Form/Field/Hint",
                                                      "m_CharacterLimit": 6}}],
     "children": [{"name": "Label", "rect": {"sizeDelta": [280, 40]},
                   "components": [{"type": "Text", "fields": {"m_RaycastTarget": false}}]},
                  {"name": "Hint", "rect": {"sizeDelta": [280, 40]},
                   "components": [{"type": "Text", "fields": {"m_Text": "code", "m_RaycastTarget": false}}]}]},
    {"name": "Elsewhere", "rect": {"anchoredPosition": [0, -200], "sizeDelta": [100, 50]},
     "components": [{"type": "Image"}]},
    {"name": "Choice", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [200, 40]},
     "components": [{"type": "Image"},
                    {"type": "Dropdown", "fields": {"m_CaptionText": "Form/Choice/Caption",
                       "m_Options": [{"m_Text": "Chapter 1"}, {"m_Text": "Chapter 2"}, {"m_Text": "第三章"}]}}],
     "children": [{"name": "Caption", "rect": {"sizeDelta": [180, 40]},
                   "components": [{"type": "Text", "fields": {"m_RaycastTarget": false}}]}]}
  ]
})";

// Puts the form template into a fresh harness and looks up the two widgets under test. The labels
// in it are no raycast targets, so a tap lands on the field or dropdown behind them.
class Form : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(engine::Templates::InstantiateText(kForm, "form fixture"), nullptr);
        field = h.Find("Form(Clone)/Field")->GetComponent<engine::InputField>();
        dropdown = h.Find("Form(Clone)/Choice")->GetComponent<engine::Dropdown>();
        h.StepFrames(1);
    }
    // Owns the scene that the pointers below refer to, so it has to be built first and go last.
    engine::testing::Harness h;
    engine::InputField* field = nullptr;
    engine::Dropdown* dropdown = nullptr;
};

TEST_F(Form, TypingGoesToTheTappedFieldUntilTheEditEnds) {
    std::vector<std::string> ended;
    // Collects the text passed on at the end of each edit, to check both how often and with what
    // it is reported.
    field->onEndEdit.AddListener(
        std::function<void(std::string)>([&](std::string s) { ended.push_back(s); }));
    h.TypeText("lost"); // nothing has the focus yet
    EXPECT_EQ(field->GetText(), "");
    // The hint shows while the field is empty and is switched off as soon as there is text.
    EXPECT_TRUE(h.Find("Form(Clone)/Field/Hint")->GetComponent<engine::Text>()->Enabled());

    h.Tap("Form(Clone)/Field");
    EXPECT_TRUE(field->IsFocused());
    // Four characters but eight bytes in UTF-8, so a limit counted in bytes would already cut this
    // short. Of the next four letters only c and d still fit.
    h.TypeText("暗号ab");
    h.TypeText("cdef"); // the limit is 6 characters, not bytes
    EXPECT_EQ(field->GetText(), "暗号abcd");
    EXPECT_EQ(h.ReadText("Form(Clone)/Field/Label"), "暗号abcd");
    EXPECT_FALSE(h.Find("Form(Clone)/Field/Hint")->GetComponent<engine::Text>()->Enabled());
    h.TypeBackspace();
    EXPECT_EQ(field->GetText(), "暗号abc");
    // Submitting drops the focus and reports the final text once.
    h.TypeSubmit();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"暗号abc"}));

    h.Tap("Form(Clone)/Field");
    h.Tap("Form(Clone)/Elsewhere"); // a tap elsewhere ends the edit too
    EXPECT_FALSE(field->IsFocused());
    // The second edit is reported too, although nothing was typed in it.
    EXPECT_EQ(ended.size(), 2u);
    // Clearing by code updates the visible label as well, without the field having the focus.
    field->Clear();
    EXPECT_EQ(h.ReadText("Form(Clone)/Field/Label"), "");
}

TEST_F(Form, IntegerFieldsTakeDigitsOnly) {
    field->SetContentType(engine::InputField::ContentType::IntegerNumber);
    // Gives the field the focus by code, so typing reaches it without a tap.
    field->ActivateInputField();
    h.TypeText("-1a2.3");
    // A leading minus is accepted besides the digits; the letter and the point are dropped one by
    // one, and the characters after them still go in.
    EXPECT_EQ(field->GetText(), "-123");
}

TEST_F(Form, DropdownOpensPicksAndReports) {
    std::vector<int> picked;
    dropdown->onValueChanged.AddListener(std::function<void(int)>([&](int v) { picked.push_back(v); }));
    // The template sets no caption, so this text comes from the option at index 0.
    EXPECT_EQ(h.ReadText("Form(Clone)/Choice/Caption"), "Chapter 1");
    h.Tap("Form(Clone)/Choice");
    // The list exists only while the dropdown is open, so tapping an item makes no sense if this
    // fails.
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items are named by their index, counted from 0, and their text, so a renamed option changes
    // this path.
    h.Tap("Form(Clone)/Choice/Dropdown List/Item 2: 第三章");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(h.ReadText("Form(Clone)/Choice/Caption"), "第三章");

    dropdown->SetValue(7); // clamped to the last option, which it already is: no event
    EXPECT_EQ(dropdown->Value(), 2);
    // Clamped to 0, which differs from the current 2, so this one does raise the event.
    dropdown->SetValue(-3);
    EXPECT_EQ(dropdown->Value(), 0);
    // One entry for the tap and one for the change to 0; the clamped 7 left no trace.
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
}

} // namespace

namespace {

// A button with a sprite swap: its image shows the pressed look while held and the disabled look while
// not interactable, and its own sprite (even one set meanwhile) otherwise.
TEST(ButtonSpriteSwap, ShowsPressedAndDisabledLooksAndComesBack) {
    engine::testing::Harness h;
    GameObject* root = GameObject::Create("Root", nullptr, true);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    GameObject* g = GameObject::Create("Button", root, true);
    g->rectTransform()->SetSizeDelta({120, 60});
    auto* image = g->AddComponent<engine::Image>();
    auto normal = uitest::SolidSprite("normal", 4, 4, 255, 255, 255);
    auto pressed = uitest::SolidSprite("pressed", 4, 4, 200, 0, 0);
    auto disabled = uitest::SolidSprite("disabled", 4, 4, 90, 90, 90);
    auto other = uitest::SolidSprite("other", 4, 4, 0, 0, 200);
    // Set before the swap is installed, so this is the sprite the button has to come back to.
    image->SetSprite(normal);
    auto* button = g->AddComponent<engine::Button>();
    button->SetSpriteSwap(pressed, disabled);
    h.StepFrames(1);
    EXPECT_EQ(image->GetSprite(), normal);

    // Press holds the pointer down until Release, so the look in between can be checked.
    h.Press("Root/Button");
    EXPECT_EQ(image->GetSprite(), pressed);
    h.Release();
    EXPECT_EQ(image->GetSprite(), normal);

    button->SetInteractable(false);
    // The disabled look appears at once, with no frame stepped.
    EXPECT_EQ(image->GetSprite(), disabled);
    h.Press("Root/Button"); // no pressed look while disabled
    EXPECT_EQ(image->GetSprite(), disabled);
    h.Release();
    image->SetSprite(other); // the owner changes the face while it is disabled
    button->SetInteractable(true);
    // The sprite set meanwhile wins: bringing back the one remembered from before the button was
    // disabled would show normal here and lose the owner's change.
    EXPECT_EQ(image->GetSprite(), other);

    button->SetSpriteSwap(nullptr, nullptr); // no swap: the image is left alone
    h.Press("Root/Button");
    EXPECT_EQ(image->GetSprite(), other);
    h.Release();
}

} // namespace
