// Tweens of UI components: fades, colour, fill and typing, and their death with the component.
#include "engine/tween/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UiTweens, FadeColourFillAndTextReachTheirEnds) {
    testing::Harness h;
    GameObject* go = GameObject::Create("Panel", nullptr, true);
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    GameObject* label = GameObject::Create("Label", go, true);
    auto* text = label->AddComponent<Text>();

    image->SetFillAmount(0);
    Fade(*group, 0.8f, 0.5f).SetEase(Ease::Linear);
    ColorTo(*image, Color::From255(255, 128, 0), 0.5f).SetEase(Ease::Linear);
    FillAmount(*image, 1, 0.5f).SetEase(Ease::Linear);
    TypeText(*text, "<b>Done</b>", 0.5f).SetEase(Ease::Linear);
    Fade(*text, 0.5f, 0.5f).SetEase(Ease::Linear);
    h.StepSeconds(0.25);
    // Half way from full alpha to 0.8. The loose tolerance allows for the harness advancing in
    // whole frames.
    EXPECT_NEAR(group->Alpha(), 0.9f, 0.02f);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.02f);
    // Two of the four visible letters are typed, and the cut text still gets its closing tag.
    EXPECT_EQ(text->GetText(), "<b>Do</b>");
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);
    EXPECT_EQ(image->GetColor(), Color::From255(255, 128, 0));
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.f);
    EXPECT_EQ(text->GetText(), "<b>Done</b>");
    EXPECT_FLOAT_EQ(text->Alpha(), 0.5f);

    Tween fade = Fade(*image, 0, 1);
    h.StepFrames(2);
    // Exactly one, because the earlier colour and fill tweens of this image have finished and been
    // auto-killed.
    EXPECT_EQ(KillTweens(image), 1);
    EXPECT_FALSE(fade.IsActive());

    Tween dying = Fade(*text, 1, 1);
    // Destroys the object that owns the text, not the component itself; the tween has to notice
    // within three frames.
    GameObject::Destroy(label);
    h.StepFrames(3);
    EXPECT_FALSE(dying.IsActive());
}

} // namespace
} // namespace engine
