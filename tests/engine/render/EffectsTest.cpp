// Runtime textures and camera filter state.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/CameraFilters.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RuntimeTextureTest, SetPixelApplyReachesTheSprite) {
    RuntimeTexture tex(4, 2);
    // Taken before any write and held throughout: Apply has to update this same sprite object, not
    // hand out a new one.
    auto sprite = tex.GetSprite();
    EXPECT_EQ(sprite->NativeSize(), (Vec2{4, 2}));
    tex.Fill(Color::White());
    tex.SetPixel(1, 0, Color(1, 0, 0, 0.5f)); // bottom row
    tex.SetPixel(9, 9, Color::Black());       // outside: ignored
    // The texture's own buffer gives back exactly 0.5 alpha. The sprite holds bytes, so after
    // Apply the same pixel reads 128 (0.5 * 255 = 127.5, rounded up).
    EXPECT_EQ(tex.GetPixel(1, 0), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(tex.GetPixel(-1, 0), Color::Clear());
    EXPECT_EQ(sprite->PixelAt(1, 0), Color::Clear()); // not applied yet
    const auto revision = sprite->revision;
    tex.Apply();
    EXPECT_EQ(sprite->revision, revision + 1);
    EXPECT_EQ(sprite->PixelAt(1, 0), Color::From255(255, 0, 0, 128));
    EXPECT_EQ(sprite->PixelAt(1, 1), Color::White());

    // The copy starts from the sprite's bytes, so its alpha is 128/255 and no longer the 0.5 first
    // written.
    auto copy = RuntimeTexture::FromSprite(*sprite);
    EXPECT_EQ(copy->GetPixel(1, 0), Color::From255(255, 0, 0, 128));
    EXPECT_EQ(copy->Width(), 4);

    RuntimeTexture bad(0, -3);
    EXPECT_EQ(bad.Width(), 1);
    bad.SetPixels({Color::Black(), Color::Black()}); // wrong count: logged, ignored
    EXPECT_EQ(bad.GetPixel(0, 0), Color::Clear());
}

// Apply converts only the rows written since the last one: every such row must still arrive, however
// far apart, and rows written before an earlier Apply must stay as they were.
TEST(RuntimeTextureTest, ApplyCarriesEveryRowWrittenSinceTheLastOne) {
    RuntimeTexture tex(3, 6);
    auto sprite = tex.GetSprite();
    tex.SetPixel(0, 1, Color::White());
    tex.Apply();
    // Rows 5 and 0 are the two ends of the texture, written top first, so tracking of changed rows
    // has to grow downwards as well as upwards.
    tex.SetPixel(2, 5, Color::Black()); // top row
    tex.SetPixel(1, 0, Color::White()); // bottom row
    tex.Apply();
    EXPECT_EQ(sprite->PixelAt(2, 5), Color::Black());
    EXPECT_EQ(sprite->PixelAt(1, 0), Color::White());
    EXPECT_EQ(sprite->PixelAt(0, 1), Color::White()) << "written before the earlier Apply";
    EXPECT_EQ(sprite->PixelAt(0, 3), Color::Clear());
    const auto revision = sprite->revision;
    tex.Apply(); // nothing written
    EXPECT_EQ(sprite->PixelAt(2, 5), Color::Black());
    // Whether an Apply with nothing to convert raises the revision is left open; it just may not
    // go back.
    EXPECT_GE(sprite->revision, revision);
    tex.Fill(Color(0, 0, 1, 1));
    // 18 is 3 * 6, the full pixel count; another count would be ignored. The green replaces the
    // blue of the Fill before it, so blue in a row would mean a lost write.
    tex.SetPixels(std::vector<Color>(18, Color(0, 1, 0, 1)));
    tex.Apply();
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(sprite->PixelAt(1, y), Color::From255(0, 255, 0, 255)) << "row " << y;
    }
}

TEST(CameraFilterTest, FiltersAreNamedStateThatTweensCanDrive) {
    testing::Harness h;
    GameObject* cam = GameObject::Create("UICamera");
    for (const char* type : {"DrunkFilter", "FilmGrainFilter", "TvArtefactFilter", "TvVignettingFilter",
                             "GlowFilter", "ChromaticAberrationFilter"}) {
        SCOPED_TRACE(type);
        // Filters are created from their type names here and fetched by C++ type below. Those
        // later lookups use the pointer unchecked, so they depend on this loop having added the
        // component.
        EXPECT_NE(TypeRegistry::Instance().AddComponent(*cam, type), nullptr);
    }
    auto* grain = cam->GetComponent<FilmGrainFilter>();
    grain->SetEnabled(false);
    EXPECT_FALSE(grain->Enabled());
    auto* drunk = cam->GetComponent<DrunkFilter>();
    // Runs the fade to 0 over half a second. Stepping 0.6 seconds goes past the end, so the exact
    // end value can be expected. The lambdas hold a raw pointer, so the filter has to outlive the
    // tween.
    To([drunk] { return drunk->Fade(); }, [drunk](float v) { drunk->SetFade(v); }, 0.f, 0.5f)
        .SetTarget(drunk);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(drunk->Fade(), 0.f);
    cam->GetComponent<TvVignettingFilter>()->SetVignettingColor(Color::From255(255, 0, 0));
    EXPECT_EQ(cam->GetComponent<TvVignettingFilter>()->VignettingColor(), Color::From255(255, 0, 0));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(ImageEffectsTest, ScratchTextureReplacesTheSpriteAndSpotlightCutsAHole) {
    auto own = std::make_shared<Sprite>();
    auto mat = std::make_shared<Material>();
    EXPECT_EQ(effects::EffectiveSprite(mat.get(), own), own);
    RuntimeTexture scratch(8, 8);
    mat->SetTexture("_RendTex", scratch.GetSprite());
    EXPECT_EQ(effects::EffectiveSprite(mat.get(), own), scratch.GetSprite());
    // Without a material, as with one that has no working texture, the image's own sprite is used.
    EXPECT_EQ(effects::EffectiveSprite(nullptr, own), own);

    auto guide = std::make_shared<Material>();
    EXPECT_FALSE(effects::SpotlightOf(guide.get()).has_value());
    guide->SetVector("_Center", {100, -50, 0, 0});
    guide->SetFloat("_Silder", 60);
    auto spot = effects::SpotlightOf(guide.get());
    ASSERT_TRUE(spot.has_value());
    EXPECT_FLOAT_EQ(effects::SpotlightCoverage(*spot, {100, -50}), 0.f);
    // (100, 20) lies 70 units from the centre at (100, -50), beyond the 60 set above, so it is
    // fully covered.
    EXPECT_FLOAT_EQ(effects::SpotlightCoverage(*spot, {100, 20}), 1.f);

    // A 200 x 100 overlay at one pixel per unit, 80% black, hole of radius 20 at (50, 0).
    std::vector<std::uint8_t> px;
    effects::RasterizeSpotlight({{50, 0}, 20}, {200, 100}, Color(0, 0, 0, 0.8f), 200, 100, px);
    // Has to hold before alphaAt may index the buffer, which starts out empty and is sized by the
    // call.
    ASSERT_EQ(px.size(), 200u * 100u * 4u);
    // Four bytes a pixel with alpha last, rows counted from the top. Column 150, row 50 is byte
    // (50 * 200 + 150) * 4 + 3 = 40603.
    auto alphaAt = [&](int col, int row) { return px[(static_cast<size_t>(row) * 200 + col) * 4 + 3]; };
    EXPECT_EQ(alphaAt(150, 50), 0);   // inside the hole (local 50.5, -0.5)
    EXPECT_EQ(alphaAt(10, 10), 204);  // 0.8 of 255 elsewhere
    EXPECT_EQ(alphaAt(150, 20), 204); // 30 units above the centre: outside
}

} // namespace
} // namespace engine
