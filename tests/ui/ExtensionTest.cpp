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
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/ShellDataSupport.h"
#include "ui/Blink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class ExtensionTest : public ::testing::Test {
protected:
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
    static float GroupAlpha(engine::Image* image) {
        return image->GetComponent<engine::CanvasGroup>()->Alpha();
    }

    engine::testing::Harness h;
};

TEST_F(ExtensionTest, AnImageInAGroupFadesThroughTheGroupAndKeepsItsColour) {
    engine::Image* image = MakeImage("Panel", true);
    image->SetAlpha(0.8f);
    engine::Tween t = Extension::Hide(image, 1.f);
    EXPECT_TRUE(t.IsActive());
    h.StepSeconds(0.5);
    EXPECT_GT(GroupAlpha(image), 0.f);
    EXPECT_LT(GroupAlpha(image), 1.f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(GroupAlpha(image), 0.f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.8f);

    Extension::ShowAlpha(image, 0.5f, 0.6f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(GroupAlpha(image), 0.6f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.8f);
}

TEST_F(ExtensionTest, InstantVisibilityOfAGroupLeavesItsRunningFadeAlone) {
    engine::Image* image = MakeImage("Panel", true);
    Extension::Hide(image, 1.f);
    h.StepSeconds(0.5);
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
        h.StepSeconds(1);
        EXPECT_FLOAT_EQ(image->Alpha(), c.alpha);
    }
}

TEST_F(ExtensionTest, SetAlphaChangesTheImageColourNotTheGroup) {
    engine::Image* image = MakeImage("Panel", true);
    Extension::SetAlpha(image, 0.5f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(GroupAlpha(image), 1.f);
}

TEST_F(ExtensionTest, RaycastOverloadsSetTheFlagAndFadeOverOneSecond) {
    engine::Image* image = MakeImage("Button", false);
    Extension::Hide(image, false);
    EXPECT_FALSE(image->RaycastTarget());
    h.StepSeconds(0.5);
    EXPECT_GT(image->Alpha(), 0.f);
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
    Extension::Show(text, false);
    EXPECT_FLOAT_EQ(text->Alpha(), 0.f);
    EXPECT_FALSE(text->RaycastTarget());
    h.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(text->Alpha(), 1.f);

    Extension::Hide(text);
    h.StepSeconds(0.5);
    Extension::Visiable(text);
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(text->Alpha(), 1.f) << "the running hide was completed, not left to pull the label down";
    Extension::InVisiable(text);
    EXPECT_FLOAT_EQ(text->Alpha(), 0.f);
}

TEST_F(ExtensionTest, PasswordRightTypesTheTickOverHalfASecond) {
    engine::Text* text = MakeText("Code");
    text->SetText("1234");
    text->SetSupportRichText(false);
    Extension::PasswordRight(text);
    h.StepSeconds(0.1);
    // Not typed yet: one scrambled letter stands where the tick will be, the old digits are gone.
    EXPECT_EQ(engine::Utf8Length(text->GetText()), 1u) << text->GetText();
    EXPECT_NE(text->GetText(), "✓");
    h.StepSeconds(0.45);
    EXPECT_EQ(text->GetText(), "✓");
    EXPECT_FALSE(text->SupportRichText()) << "the label keeps its own rich-text setting";
}

TEST_F(ExtensionTest, RectCoordinatesAndChildren) {
    GameObject* parent = GameObject::Create("List", nullptr, true);
    engine::RectTransform* rect = parent->rectTransform();
    rect->SetAnchoredPosition({10, 20});
    Extension::SetX(rect, 5);
    Extension::SetY(rect, 7);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{5, 7}));
    Extension::SetX(nullptr, 5);

    Extension::RemoveAllChild(parent); // no children: nothing happens
    for (const char* n : {"a", "b", "c"}) {
        GameObject::Create(n, parent, true);
    }
    Extension::RemoveAllChild(parent);
    h.StepFrames(1);
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(ExtensionTest, MissingElementsAreLoggedNotFollowed) {
    EXPECT_FALSE(Extension::Show(static_cast<engine::Image*>(nullptr), 1.f).IsActive());
    EXPECT_FALSE(Extension::Hide(static_cast<engine::Text*>(nullptr)).IsActive());
    Extension::InVisiable(static_cast<engine::Image*>(nullptr));
    Extension::SetSprite(nullptr, "C1_Key");
    EXPECT_EQ(Extension::RunBlink(nullptr, 1.f, 3, {}), nullptr);
    Extension::SetText(nullptr, "535");
    EXPECT_TRUE(h.Log().Contains("Extension.Show: the image is missing"));
    EXPECT_TRUE(h.Log().Contains("Extension.InVisiable: the image is missing"));
}

std::string FixturePng() {
    return engine::Files::ReadAllBytes(VK_SOURCE_DIR "/tests/fixtures/bundles/fx_basic/Palette.png")
        .value_or("");
}

// The language table and the texture bundle as the game loads them.
class ExtensionContentTest : public shelltest::ShellDataTest {
protected:
    ExtensionContentTest()
        : ShellDataTest({{"vk_gamedatas/LanguageText.json",
                          R"({"languageText": [{"ID": "535", "Ch": "已经完成了", "En": "Done already"}]})"},
                         {"vk_textures/C1_Key.png", FixturePng()}}) {}
    void SetUp() override {
        ShellDataTest::SetUp();
        GameDataHooks::Reset();
        GameDataManager::Init();
        LanguageManager::Instance()->Init();
        GameDataManager::SetLanguage(1);
    }
};

TEST_F(ExtensionContentTest, TextsComeFromTheLanguageTable) {
    engine::Text* text = GameObject::Create("Label", nullptr, true)->AddComponent<engine::Text>();
    Extension::SetText(text, "535");
    EXPECT_EQ(text->GetText(), "已经完成了");
    GameDataManager::SetLanguage(2);
    EXPECT_EQ(Extension::ToLanguage("535"), "Done already");
    EXPECT_EQ(Extension::ToLanguage("536"), "536") << "an unknown id is the text itself";
}

TEST_F(ExtensionContentTest, SetSpriteTakesTheNamedSpriteFromTheTextureBundleOrKeepsTheOldOne) {
    auto old = std::make_shared<engine::Sprite>();
    old->name = "Old";
    engine::Image* image = GameObject::Create("Slot", nullptr, true)->AddComponent<engine::Image>();
    image->SetSprite(old);
    Extension::SetSprite(image, "");
    Extension::SetSprite(image, "NoSuchSprite");
    EXPECT_EQ(image->GetSprite(), old);
    Extension::SetSprite(image, "C1_Key");
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->SpriteName(), "C1_Key");
    EXPECT_EQ(image->GetSprite()->bundle, "vk_textures");
}

TEST_F(ExtensionContentTest, RunBlinkStartsTheBlinkOfTheImagesObject) {
    engine::Image* image = GameObject::Create("Hint", nullptr, true)->AddComponent<engine::Image>();
    int ended = 0;
    Blink* blink = Extension::RunBlink(image, 0.5f, 3, [&] { ++ended; });
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->GetGameObject(), image->GetGameObject());
    EXPECT_TRUE(blink->IsBlinking());
    h.StepSeconds(3);
    EXPECT_FALSE(blink->IsBlinking());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Extension::RunBlink(image, 0.5f, 1, {}), blink) << "the object's Blink is taken again";
    EXPECT_EQ(image->GetGameObject()->GetComponents<Blink>().size(), 1u);
}

} // namespace
