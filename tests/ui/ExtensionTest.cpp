/*
 * Checks the helpers that show, hide and fill UI elements, by calling them on freshly made objects
 * and reading alpha, flags, text or sprite after stepping time. Fades on an image act on its
 * canvas group when it has one and on its own colour otherwise, which is why many cases build the
 * image with or without a group. Several tests start a second change halfway through a running
 * fade to pin down which one wins. Language texts, sprites and the blink widget come through
 * global hooks that the tests replace, so the fixture clears them around each test.
 */
#include "ui/Extension.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class ExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { UiServices::Reset(); }
    void TearDown() override {
        UiServices::Reset();
        // The sprite test installs a resolver that refers to its own local variables, so it must
        // not stay behind once that test has returned.
        engine::SetAssetResolver({});
    }
    engine::Image* MakeImage(const std::string& name, bool withGroup) {
        GameObject* g = GameObject::Create(name, nullptr, true);
        if (withGroup) {
            g->AddComponent<engine::CanvasGroup>();
        }
        return g->AddComponent<engine::Image>();
    }
    engine::Text* MakeText(const std::string& name) {
        return GameObject::Create(name, nullptr, true)->AddComponent<engine::Text>();
    }
    // Needs an image built with a group; there is no null check on the lookup.
    static float GroupAlpha(engine::Image* image) {
        return image->GetComponent<engine::CanvasGroup>()->Alpha();
    }

    engine::testing::Harness h;
};

TEST_F(ExtensionTest, AnImageInAGroupFadesThroughTheGroupAndKeepsItsColour) {
    engine::Image* image = MakeImage("Panel", true);
    // A value away from 0 and 1 makes it visible if a fade writes to the image colour instead of
    // the group.
    image->SetAlpha(0.8f);
    engine::Tween t = Extension::Hide(image, 1.f);
    EXPECT_TRUE(t.IsActive());
    h.StepSeconds(0.5);
    EXPECT_GT(GroupAlpha(image), 0.f);
    EXPECT_LT(GroupAlpha(image), 1.f);
    // 0.5 s and 0.6 s add up to 1.1 s, just past the one-second fade.
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(GroupAlpha(image), 0.f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.8f);

    // The duration comes first and the target alpha second: after 0.6 s the half-second fade has
    // settled at 0.6.
    Extension::ShowAlpha(image, 0.5f, 0.6f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(GroupAlpha(image), 0.6f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.8f);
}

TEST_F(ExtensionTest, InstantVisibilityOfAGroupLeavesItsRunningFadeAlone) {
    engine::Image* image = MakeImage("Panel", true);
    Extension::Hide(image, 1.f);
    h.StepSeconds(0.5);
    // Sets the group's alpha at once but does not complete the hide, so the value of 1 lasts just
    // until the fade writes again in the next frame.
    Extension::Visiable(image);
    EXPECT_FLOAT_EQ(GroupAlpha(image), 1.f);
    h.StepFrames(1);
    EXPECT_LT(GroupAlpha(image), 1.f) << "the fade to 0 goes on lowering the group";
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(GroupAlpha(image), 0.f);
}

TEST_F(ExtensionTest, ANewFadeFirstJumpsTheOldOneToItsEnd) {
    engine::Image* image = MakeImage("Icon", false);
    Extension::Hide(image, 1.f);
    h.StepSeconds(0.5);
    ASSERT_GT(image->Alpha(), 0.f);
    Extension::Show(image, 0.5f);
    // Read before any step, so the drop to 0 comes from the Show call itself: it finishes the old
    // hide at once, then fades up from there.
    EXPECT_FLOAT_EQ(image->Alpha(), 0.f) << "the hide was completed before the show began";
    h.StepSeconds(0.25);
    EXPECT_GT(image->Alpha(), 0.f);
    EXPECT_LT(image->Alpha(), 1.f);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.f);
}

TEST_F(ExtensionTest, InstantAlphaOfAnImageCompletesItsFadeSoNothingFightsIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*apply)(engine::Image*);
        float alpha;
    };
    const Case cases[] = {
        {"InVisiable", [](engine::Image* i) { Extension::InVisiable(i); }, 0.f},
        {"InVisiable with raycast", [](engine::Image* i) { Extension::InVisiable(i, false); }, 0.f},
        {"Visiable", [](engine::Image* i) { Extension::Visiable(i); }, 1.f},
        {"SetAlpha", [](engine::Image* i) { Extension::SetAlpha(i, 0.5f); }, 0.5f},
        {"Shadow", [](engine::Image* i) { Extension::Shadow(i, 0.3f); }, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image* image = MakeImage(c.name, false);
        image->SetAlpha(0.2f);
        engine::Fade(*image, 0.9f, 1.f); // an older fade still running
        h.StepSeconds(0.3);
        c.apply(image);
        // Another second carries time past the end of the older fade, so if the call had left it
        // running, it would have overwritten the expected alpha.
        h.StepSeconds(1);
        EXPECT_FLOAT_EQ(image->Alpha(), c.alpha);
    }
}

// Unlike the fades, this setter goes to the image's own colour even when a group is present, so
// the two alphas stay independent.
TEST_F(ExtensionTest, SetAlphaChangesTheImageColourNotTheGroup) {
    engine::Image* image = MakeImage("Panel", true);
    Extension::SetAlpha(image, 0.5f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(GroupAlpha(image), 1.f);
}

TEST_F(ExtensionTest, RaycastOverloadsSetTheFlagAndFadeOverOneSecond) {
    engine::Image* image = MakeImage("Button", false);
    // A bool as second argument picks the overload that sets the raycast flag, not a duration; the
    // fade then takes its fixed second.
    Extension::Hide(image, false);
    EXPECT_FALSE(image->RaycastTarget());
    h.StepSeconds(0.5);
    EXPECT_GT(image->Alpha(), 0.f);
    // The total is 1.05 s; the small excess keeps the check clear of rounding at the exact end of
    // the fade.
    h.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.f);
    Extension::Show(image, true);
    EXPECT_TRUE(image->RaycastTarget());
    h.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.f);
    Extension::Visiable(image, false);
    EXPECT_FALSE(image->RaycastTarget());
}

TEST_F(ExtensionTest, LabelsCompleteTheirTweensThenFadeOverOneSecond) {
    engine::Text* text = MakeText("Title");
    Extension::Hide(text);
    h.StepSeconds(0.5);
    // The half-done hide is completed first, so the label stands at 0 before the new fade starts.
    Extension::Show(text, false);
    EXPECT_FLOAT_EQ(text->Alpha(), 0.f);
    EXPECT_FALSE(text->RaycastTarget());
    h.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(text->Alpha(), 1.f);

    Extension::Hide(text);
    h.StepSeconds(0.5);
    Extension::Visiable(text);
    // The hide had half a second left, so a full second would reveal it if it were still running.
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(text->Alpha(), 1.f) << "the running hide was completed, not left to pull the label down";
    Extension::InVisiable(text);
    EXPECT_FLOAT_EQ(text->Alpha(), 0.f);
}

TEST_F(ExtensionTest, PasswordRightTypesTheTickOverHalfASecond) {
    engine::Text* text = MakeText("Code");
    text->SetText("1234");
    // Switched off beforehand so that the last check can tell whether typing the tick left the
    // setting changed.
    text->SetSupportRichText(false);
    Extension::PasswordRight(text);
    h.StepSeconds(0.1);
    // Not typed yet: one scrambled letter stands where the tick will be, the old digits are gone.
    EXPECT_EQ(engine::Utf8Length(text->GetText()), 1u) << text->GetText();
    EXPECT_NE(text->GetText(), "✓");
    // 0.1 s and 0.45 s make 0.55 s, just past the half-second of typing.
    h.StepSeconds(0.45);
    EXPECT_EQ(text->GetText(), "✓");
    EXPECT_FALSE(text->SupportRichText()) << "the label keeps its own rich-text setting";
}

TEST_F(ExtensionTest, TextsComeFromTheLanguageTexts) {
    engine::Text* text = MakeText("Label");
    Extension::SetText(text, "535");
    EXPECT_EQ(text->GetText(), "535") << "without a language manager the id is the text";
    // Installed after the first SetText, and the same id now gives another text, so the lookup
    // happens on each call.
    UiServices::Get().m_GetText = [](const std::string& id) { return id == "535" ? "已经完成了" : ""; };
    Extension::SetText(text, "535");
    EXPECT_EQ(text->GetText(), "已经完成了");
    EXPECT_EQ(Extension::ToLanguage("535"), "已经完成了");
}

// Sprites are handed in through the engine's asset reference resolver, which the asset database fills
// once bundles load; here the test stands in for it.
TEST_F(ExtensionTest, SetSpriteTakesTheNamedSpriteFromTheTextureBundleOrKeepsTheOldOne) {
    auto old = std::make_shared<engine::Sprite>();
    old->name = "Old";
    auto found = std::make_shared<engine::Sprite>();
    found->name = "C1_Key";
    std::vector<std::string> asked;
    engine::SetAssetResolver(
        [&](std::string_view ref, engine::AssetKind kind) -> std::shared_ptr<engine::Asset> {
            // Copies the reference into a string, since the view need not stay valid after the
            // call.
            asked.emplace_back(ref);
            EXPECT_EQ(kind, engine::AssetKind::Sprite);
            return ref == "vk_textures:C1_Key" ? found : nullptr;
        });
    engine::Image* image = MakeImage("Slot", false);
    image->SetSprite(old);
    // An empty name leaves the sprite alone without asking the resolver, which is why the list of
    // requests at the end holds two entries and not three.
    Extension::SetSprite(image, "");
    // The resolver is asked here but returns null, and the old sprite must stay.
    Extension::SetSprite(image, "NoSuchSprite");
    EXPECT_EQ(image->GetSprite(), old);
    Extension::SetSprite(image, "C1_Key");
    EXPECT_EQ(image->GetSprite(), found);
    EXPECT_EQ(asked, (std::vector<std::string>{"vk_textures:NoSuchSprite", "vk_textures:C1_Key"}));
}

TEST_F(ExtensionTest, RectCoordinatesAndChildren) {
    GameObject* parent = GameObject::Create("List", nullptr, true);
    engine::RectTransform* rect = parent->rectTransform();
    rect->SetAnchoredPosition({10, 20});
    Extension::SetX(rect, 5);
    Extension::SetY(rect, 7);
    // Setting one coordinate must keep the other: (10, 20) becomes (5, 20), then (5, 7).
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{5, 7}));
    // A missing rect is tolerated without an error, as the log check at the end confirms.
    Extension::SetX(nullptr, 5);

    Extension::RemoveAllChild(parent); // no children: nothing happens
    for (const char* n : {"a", "b", "c"}) {
        GameObject::Create(n, parent, true);
    }
    Extension::RemoveAllChild(parent);
    // The children are counted after one frame, so the test does not demand that they vanish
    // inside the call.
    h.StepFrames(1);
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(ExtensionTest, MissingElementsAreLoggedNotFollowed) {
    // The cast chooses between the image and label overloads, which a bare nullptr would leave
    // ambiguous. The caller still gets a tween object back, but an inactive one.
    EXPECT_FALSE(Extension::Show(static_cast<engine::Image*>(nullptr), 1.f).IsActive());
    EXPECT_FALSE(Extension::Hide(static_cast<engine::Text*>(nullptr)).IsActive());
    Extension::InVisiable(static_cast<engine::Image*>(nullptr));
    Extension::SetSprite(nullptr, "C1_Key");
    EXPECT_EQ(Extension::RunBlink(nullptr, 1.f, 3, {}), nullptr);
    EXPECT_TRUE(h.Log().Contains("Extension.Show: the image is missing"));
    EXPECT_TRUE(h.Log().Contains("Extension.InVisiable: the image is missing"));
}

TEST_F(ExtensionTest, RunBlinkHandsTheImageToTheBlinkWidget) {
    engine::Image* image = MakeImage("Hint", false);
    // With no hook installed the call yields null and starts nothing, so the empty end callback is
    // never needed.
    EXPECT_EQ(Extension::RunBlink(image, 1.f, 3, {}), nullptr) << "no blink widget yet";
    engine::Image* seen = nullptr;
    int blinks = 0;
    bool ended = false;
    UiServices::Get().m_RunBlink = [&](engine::Image& i, float, int n, std::function<void()> end) -> Blink* {
        seen = &i;
        blinks = n;
        // Calling the callback straight away lets the test see that the caller's own function was
        // passed through, without waiting for a blink.
        end();
        return nullptr;
    };
    Extension::RunBlink(image, 1.f, 3, [&] { ended = true; });
    EXPECT_EQ(seen, image);
    EXPECT_EQ(blinks, 3);
    EXPECT_TRUE(ended);
}

} // namespace
