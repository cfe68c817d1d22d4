// A fixture screen drawn headless and written as PNG, checked by sampled pixels.
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/support/UiTestKit.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::Color;

// Screen 1136 x 640, canvas centred: canvas (0, 0) is pixel (568, 320) with y up.
//   Red: 200 x 100 at (-300, 150) -> pixels x 168..368, y 420..520 (screen y up).
//   Clip: a 100 x 100 mask at (300, 150) holding a 300 x 60 green bar: only x 818..918 shows.
//   Missing: an image whose sprite cannot be found, 160 x 80 at (300, -150).
//   Latin and Chinese texts in white, 40 units high, on the left.
constexpr const char* kScreen = R"({
  "name": "Shot",
  "rect": {},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"m_MatchWidthOrHeight": 1}}],
  "children": [
    {"name": "Red", "rect": {"anchoredPosition": [-300, 150], "sizeDelta": [200, 100]},
     "components": [{"type": "Image", "fields": {"m_Color": [1, 0, 0, 1]}}]},
    {"name": "Clip", "rect": {"anchoredPosition": [300, 150], "sizeDelta": [100, 100]},
     "components": [{"type": "RectMask2D"}],
     "children": [{"name": "Bar", "rect": {"sizeDelta": [300, 60]},
                   "components": [{"type": "Image", "fields": {"m_Color": [0, 1, 0, 1]}}]}]},
    {"name": "Missing", "rect": {"anchoredPosition": [300, -150], "sizeDelta": [160, 80]},
     "components": [{"type": "Image", "fields": {"m_Sprite": "vk_textures:NoSuchSprite"}}]},
    {"name": "Latin", "rect": {"anchoredPosition": [-300, -60], "sizeDelta": [400, 60]},
     "components": [{"type": "Text", "fields": {"m_Text": "Hello Vellmark", "m_FontSize": 40,
                                                "m_Alignment": "MiddleCenter"}}]},
    {"name": "Chinese", "rect": {"anchoredPosition": [-300, -160], "sizeDelta": [400, 60]},
     "components": [{"type": "Text", "fields": {"m_Text": "你好，世界", "m_FontSize": 40,
                                                "m_Alignment": "MiddleCenter", "m_Color": "#FFD700"}}]},
    {"name": "Sprite", "rect": {"anchoredPosition": [0, 150], "sizeDelta": [100, 100]},
     "components": [{"type": "Image"}]},
    {"name": "Faded", "rect": {"anchoredPosition": [0, -150], "sizeDelta": [100, 100]},
     "components": [{"type": "CanvasGroup", "fields": {"m_Alpha": 0.5}}, {"type": "Image"}]}
  ]
})";

Color Sample(int x, int y) {
    return engine::Renderer::Get().PixelAt(x, y);
}

void ExpectNear(Color got, Color want, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(got.r, want.r, 0.02f);
    EXPECT_NEAR(got.g, want.g, 0.02f);
    EXPECT_NEAR(got.b, want.b, 0.02f);
}

// How many pixels in a screen box are brighter than the background: text leaves strokes, not a fill.
int LitPixels(int x0, int y0, int x1, int y1, bool yellowOnly = false) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Color c = Sample(x, y);
            bool lit = yellowOnly ? (c.r > 0.5f && c.g > 0.4f && c.b < 0.3f) : (c.r + c.g + c.b > 1.5f);
            n += lit ? 1 : 0;
        }
    }
    return n;
}

TEST(Screenshot, FixtureScreenIsDrawnAndWrittenAsPng) {
    engine::testing::Harness h;
    ASSERT_NE(engine::Templates::InstantiateText(kScreen, "screenshot fixture"), nullptr);
    // An 8 x 8 sprite: blue top half, white bottom half (rows are stored top first).
    auto sprite = uitest::SolidSprite("quad", 8, 8, 255, 255, 255);
    for (int i = 0; i < 32; ++i) {
        sprite->pixels[static_cast<size_t>(i * 4)] = 0;
        sprite->pixels[static_cast<size_t>(i * 4 + 1)] = 0;
    }
    h.Find("Shot(Clone)/Sprite")->GetComponent<engine::Image>()->SetSprite(sprite);
    h.StepFrames(1);

    std::string path = h.DataDir() + "/shots/fixture.png";
    ASSERT_TRUE(h.Screenshot(path));
    ASSERT_TRUE(std::filesystem::exists(path));

    // Read the PNG back and compare with the surface it came from.
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1136);
    EXPECT_EQ(png->h, 640);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(argb, nullptr);
    auto pngPixel = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          (argb->h - 1 - y) * argb->pitch);
        Uint32 v = row[x];
        return Color::From255((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    };
    ExpectNear(pngPixel(268, 470), {1, 0, 0}, "red image in the PNG");
    SDL_FreeSurface(argb);

    ExpectNear(Sample(268, 470), {1, 0, 0}, "red image centre");
    ExpectNear(Sample(160, 470), {0, 0, 0}, "left of the red image");
    ExpectNear(Sample(868, 470), {0, 1, 0}, "bar inside the clip");
    ExpectNear(Sample(930, 470), {0, 0, 0}, "bar outside the clip (right)");
    ExpectNear(Sample(805, 470), {0, 0, 0}, "bar outside the clip (left)");
    ExpectNear(Sample(568, 472), {0, 0, 1}, "sprite top half is blue");
    ExpectNear(Sample(568, 468), {1, 1, 1}, "sprite bottom half is white");
    ExpectNear(Sample(568, 170), {0.5f, 0.5f, 0.5f}, "white image at half group alpha");

    // The placeholder: magenta frame at the edge, a translucent magenta fill, a label inside.
    ExpectNear(Sample(789, 170), {1, 0, 1}, "placeholder frame");
    Color fill = Sample(800, 145);
    EXPECT_GT(fill.r, 0.2f);
    EXPECT_LT(fill.g, 0.1f);
    EXPECT_GT(fill.b, 0.2f);
    EXPECT_GT(LitPixels(790, 150, 950, 190), 20);

    // Texts: strokes inside their boxes, none far outside.
    EXPECT_GT(LitPixels(68, 230, 468, 290), 300) << "Latin text";
    EXPECT_GT(LitPixels(68, 130, 468, 190, true), 300) << "Chinese text in gold";
    EXPECT_EQ(LitPixels(68, 200, 468, 225), 0) << "between the two texts";
    EXPECT_TRUE(h.Log().Contains("NoSuchSprite"));
}

} // namespace
