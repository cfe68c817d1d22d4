// Drawing details on the headless surface: fills, slicing, transforms, lines, outlines, re-uploads.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/support/UiTestKit.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

// A 100 x 100 white image at the centre of a 1136 x 640 screen: local (0, 0) is pixel (568, 320).
class Draw : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("Root", nullptr, true);
        root->AddComponent<engine::Canvas>();
        obj = GameObject::Create("Box", root, true);
        obj->rectTransform()->SetSizeDelta({100, 100});
        image = obj->AddComponent<Image>();
    }
    // Whether the pixel at local (x, y) of the box is lit (brighter than the black background).
    bool Lit(float x, float y) {
        Color c = engine::Renderer::Get().PixelAt(static_cast<int>(568 + x), static_cast<int>(320 + y));
        return c.r + c.g + c.b > 0.5f;
    }
    Color At(float x, float y) {
        return engine::Renderer::Get().PixelAt(static_cast<int>(568 + x), static_cast<int>(320 + y));
    }
    void Render() { engine::Renderer::Get().Draw(); }

    engine::testing::Harness h;
    GameObject* root = nullptr;
    GameObject* obj = nullptr;
    Image* image = nullptr;
};

struct FillCase {
    const char* name;
    engine::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> lit;  // local points that must be drawn
    std::vector<Vec2> dark; // local points that must not
};

class FillDraw : public Draw, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillDraw, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    Render();
    for (Vec2 p : c.lit) {
        EXPECT_TRUE(Lit(p.x, p.y)) << p.x << "," << p.y;
    }
    for (Vec2 p : c.dark) {
        EXPECT_FALSE(Lit(p.x, p.y)) << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, FillDraw,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 engine::FillMethod::Horizontal,
                 0,
                 true,
                 0.5f,
                 {{-40, 0}, {-5, 40}},
                 {{5, 0}, {40, -40}}},
        FillCase{"HorizontalFromRight",
                 engine::FillMethod::Horizontal,
                 1,
                 true,
                 0.25f,
                 {{40, 0}},
                 {{10, 0}, {-40, 0}}},
        FillCase{"VerticalFromTop", engine::FillMethod::Vertical, 1, true, 0.5f, {{0, 40}}, {{0, -40}}},
        // From the bottom, a quarter turn clockwise (as seen on screen) covers the bottom-left quarter.
        FillCase{"Radial360Quarter",
                 engine::FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {{-25, -25}},
                 {{25, -25}, {-25, 25}, {25, 25}}},
        FillCase{"Radial360ThreeQuartersCcw",
                 engine::FillMethod::Radial360,
                 0,
                 false,
                 0.75f,
                 {{25, -25}, {25, 25}, {-25, 25}},
                 {{-25, -25}}},
        // From the bottom-left corner, half of a quarter turn clockwise: the upper-left triangle.
        FillCase{"Radial90Half", engine::FillMethod::Radial90, 0, true, 0.5f, {{-40, 30}}, {{30, -40}}},
        // Centred on the bottom edge, half of the half turn clockwise: the left half.
        FillCase{"Radial180Half",
                 engine::FillMethod::Radial180,
                 0,
                 true,
                 0.5f,
                 {{-30, -10}, {-30, 40}},
                 {{30, -10}, {30, 40}}},
        FillCase{"Empty", engine::FillMethod::Radial360, 0, true, 0.f, {}, {{0, 0}, {25, 25}, {-25, -25}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Draw, SlicedKeepsTheBorderThinAndSimpleStretchesIt) {
    // 9 x 9: a red frame 3 pixels wide around a green centre, with a 3-pixel slice border.
    auto sprite = uitest::SolidSprite("frame", 9, 9, 255, 0, 0);
    for (int y = 3; y < 6; ++y) {
        for (int x = 3; x < 6; ++x) {
            size_t i = static_cast<size_t>((y * 9 + x) * 4);
            sprite->pixels[i] = 0;
            sprite->pixels[i + 1] = 255;
        }
    }
    sprite->border = {3, 3, 3, 3};
    image->SetSprite(sprite);
    Render();
    EXPECT_EQ(At(-40, -40), Color(1, 0, 0)); // simple: the frame is a third of the box
    image->SetType(engine::ImageType::Sliced);
    Render();
    EXPECT_EQ(At(-49, -49), Color(1, 0, 0)); // sliced: 3 units of frame
    EXPECT_EQ(At(-40, -40), Color(0, 1, 0));
    EXPECT_EQ(At(0, 0), Color(0, 1, 0));
    image->SetFillCenter(false);
    Render();
    EXPECT_EQ(At(0, 0), Color(0, 0, 0));
    EXPECT_EQ(At(48, 0), Color(1, 0, 0));
}

struct SeamCase {
    const char* name;
    int spriteSize; // a square white sprite ...
    float border;   // ... with this slice border on every side
    Vec2 size;      // the box
    Vec2 position;  // its anchored position (fractions put the slice edges between pixels)
    float scale;
};

class SlicedSeams : public Draw, public ::testing::WithParamInterface<SeamCase> {};

// Neighbouring cells of a sliced image meet on the same screen pixel edge, so a scaled or offset frame
// shows no line of background between them.
TEST_P(SlicedSeams, CellsMeetWithoutAGap) {
    const SeamCase& c = GetParam();
    image->SetSprite(uitest::SolidSprite("pill", c.spriteSize, c.spriteSize, 255, 255, 255));
    image->GetSprite()->border = {c.border, c.border, c.border, c.border};
    image->SetType(engine::ImageType::Sliced);
    obj->rectTransform()->SetSizeDelta(c.size);
    obj->rectTransform()->SetAnchoredPosition(c.position);
    obj->rectTransform()->SetLocalScale({c.scale, c.scale, 1});
    Render();
    // The frame is the only thing drawn: every pixel inside its outline is lit.
    const engine::Renderer& screen = engine::Renderer::Get();
    int x0 = 1136, y0 = 640, x1 = -1, y1 = -1;
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 1136; ++x) {
            if (screen.PixelAt(x, y).r > 0.5f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    ASSERT_GT(x1 - x0, c.size.x * c.scale - 3);
    ASSERT_GT(y1 - y0, c.size.y * c.scale - 3);
    int dark = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (screen.PixelAt(x, y).r < 0.5f) {
                ADD_FAILURE() << "background at " << x << "," << y;
                if (++dark > 5) {
                    return;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SlicedSeams,
    ::testing::Values(SeamCase{"Unscaled", 9, 3, {101.3f, 47.6f}, {0.35f, -0.4f}, 1.f},
                      SeamCase{"ShrunkBubble", 64, 20, {361.3f, 110.9f}, {-26.3f, 20.2f}, 0.7f},
                      // Borders of half the sprite leave an empty centre: the four corners meet in a cross.
                      SeamCase{"PillCorners", 40, 20, {40, 40}, {10.45f, 3.6f}, 1.23f},
                      SeamCase{"Enlarged", 12, 4, {50.2f, 30.7f}, {-7.7f, 0.6f}, 1.37f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Draw, RotationScaleAndNestedAlpha) {
    obj->rectTransform()->SetSizeDelta({200, 20});
    obj->rectTransform()->SetLocalEulerAngles({0, 0, 90});
    Render();
    EXPECT_TRUE(Lit(0, 90));
    EXPECT_FALSE(Lit(90, 0));
    obj->rectTransform()->SetLocalScale({-1, 3, 1}); // mirrored, 60 wide
    Render();
    EXPECT_TRUE(Lit(25, 0));
    EXPECT_FALSE(Lit(35, 0));

    root->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    obj->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    image->SetColor({1, 1, 1, 0.5f});
    Render();
    EXPECT_NEAR(At(0, 0).r, 0.125f, 0.01f);
}

TEST_F(Draw, LinesAndOutlines) {
    image->SetEnabled(false);
    GameObject* lineObj = GameObject::Create("Line", root, true);
    auto* line = lineObj->AddComponent<engine::UILineRenderer>();
    line->SetPoints({{-50, 0}, {50, 0}, {50, 50}});
    line->SetLineThickness(6);
    Render();
    EXPECT_TRUE(Lit(0, 0));
    EXPECT_TRUE(Lit(0, 2));
    EXPECT_FALSE(Lit(0, 6));
    EXPECT_TRUE(Lit(50, 30));
    EXPECT_FALSE(Lit(40, 30));
    line->SetPointCount(1);
    Render();
    EXPECT_FALSE(Lit(0, 0));

    image->SetEnabled(true);
    image->SetColor({0, 0, 1, 1});
    auto* outline = obj->AddComponent<engine::Outline>();
    outline->SetEffectColor({1, 0, 0, 1});
    outline->SetEffectDistance({4, -4});
    Render();
    EXPECT_EQ(At(52, 0), Color(1, 0, 0)); // just outside the right edge
    EXPECT_EQ(At(0, 0), Color(0, 0, 1));
    outline->SetEnabled(false);
    Render();
    EXPECT_EQ(At(52, 0), Color(0, 0, 0));
}

TEST_F(Draw, ChangedSpritePixelsAreUploadedAgainOnlyWithANewRevision) {
    auto sprite = uitest::SolidSprite("live", 4, 4, 255, 0, 0);
    image->SetSprite(sprite);
    Render();
    EXPECT_EQ(At(0, 0), Color(1, 0, 0));
    for (size_t i = 0; i < sprite->pixels.size(); i += 4) {
        sprite->pixels[i] = 0;
        sprite->pixels[i + 2] = 255;
    }
    Render();
    EXPECT_EQ(At(0, 0), Color(1, 0, 0)); // same revision: the cached texture stays
    ++sprite->revision;
    Render();
    EXPECT_EQ(At(0, 0), Color(0, 0, 1));
    // A sprite without pixels draws the labelled placeholder.
    auto empty = std::make_shared<engine::Sprite>();
    empty->name = "Empty";
    image->SetSprite(empty);
    Render();
    EXPECT_EQ(At(-49, 0), Color(1, 0, 1));
}

TEST_F(Draw, SpotlightDarkensAllButAHoleAndAWorkingTextureReplacesTheSprite) {
    // Under a full-screen black overlay with a spotlight material, the white box shows only in the hole.
    GameObject* cover = GameObject::Create("Guide", root, true);
    cover->rectTransform()->SetAnchors({0, 0}, {1, 1});
    cover->rectTransform()->SetSizeDelta({0, 0});
    auto* overlay = cover->AddComponent<Image>();
    overlay->SetColor({0, 0, 0, 1});
    auto mat = std::make_shared<engine::Material>();
    mat->SetVector("_Center", {30, 0, 0, 0});
    mat->SetFloat("_Silder", 15);
    overlay->SetMaterial(mat);
    Render();
    EXPECT_TRUE(Lit(30, 0));   // in the hole, over the box
    EXPECT_FALSE(Lit(-30, 0)); // the box is covered elsewhere
    mat->SetFloat("_Silder", 60);
    Render();
    EXPECT_TRUE(Lit(-20, 0));
    overlay->SetEnabled(false);

    auto own = uitest::SolidSprite("own", 4, 4, 255, 0, 0);
    image->SetSprite(own);
    auto scratch = uitest::SolidSprite("scratch", 4, 4, 0, 255, 0);
    auto imageMat = std::make_shared<engine::Material>();
    imageMat->SetTexture("_RendTex", scratch);
    image->SetMaterial(imageMat);
    Render();
    EXPECT_EQ(At(0, 0), Color(0, 1, 0));
}

TEST_F(Draw, TruncatedTextDropsLinesThatDoNotFit) {
    image->SetEnabled(false);
    GameObject* label = GameObject::Create("Label", root, true);
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(30);
    text->SetText("top\nbottom");
    label->rectTransform()->SetSizeDelta({200, 40}); // one line of 30 fits, two do not
    Render();
    auto litRows = [&](float y0, float y1) {
        int n = 0;
        for (float y = y0; y < y1; ++y) {
            for (float x = -100; x < 100; ++x) {
                n += Lit(x, y) ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(litRows(-20, 20), 50);
    EXPECT_EQ(litRows(-60, -20), 0);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    Render();
    EXPECT_GT(litRows(-60, -20), 50);
}

} // namespace

namespace {

TEST_F(Draw, SpotlightDarkensAroundARoundHole) {
    obj->rectTransform()->SetSizeDelta({400, 300});
    image->SetColor({0, 0, 0, 0.8f});
    // The overlay is drawn over a white backdrop so the darkening shows.
    GameObject* back = GameObject::Create("Back", root, true);
    back->rectTransform()->SetSizeDelta({400, 300});
    back->AddComponent<Image>();
    back->SetAsFirstSibling();
    auto mat = std::make_shared<engine::Material>();
    mat->shader = "UI/Spotlight";
    mat->SetVector("_Center", {50, 20, 0, 0});
    mat->SetFloat("_Silder", 60);
    image->SetMaterial(mat);
    Render();
    EXPECT_GT(At(50, 20).r, 0.9f) << "the hole lets the backdrop through";
    EXPECT_LT(At(-150, -120).r, 0.35f) << "outside the hole is darkened";
    mat->SetFloat("_Silder", 0);
    Render();
    EXPECT_LT(At(70, 20).r, 0.35f) << "a closed spotlight darkens what its hole showed";
}

TEST_F(Draw, ScratchMaterialDrawsItsWorkingTexture) {
    engine::RuntimeTexture tex(4, 4);
    tex.Fill({1, 0, 0, 1});
    tex.Apply();
    auto mat = std::make_shared<engine::Material>();
    mat->SetTexture("_RendTex", tex.GetSprite());
    image->SetMaterial(mat);
    Render();
    Color c = At(0, 0);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f) << "the red working texture replaces the white image";
    tex.Fill({0, 0, 1, 1});
    tex.Apply();
    Render();
    EXPECT_GT(At(0, 0).b, 0.9f) << "a new apply is drawn in the next frame";
}

} // namespace
