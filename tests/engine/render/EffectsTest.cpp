// Runtime textures and camera filter state.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/CameraFilters.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RuntimeTextureTest, SetPixelApplyReachesTheSprite) {
    RuntimeTexture tex(4, 2);
    auto sprite = tex.GetSprite();
    EXPECT_EQ(sprite->NativeSize(), (Vec2{4, 2}));
    tex.Fill(Color::White());
    tex.SetPixel(1, 0, Color(1, 0, 0, 0.5f)); // bottom row
    tex.SetPixel(9, 9, Color::Black());       // outside: ignored
    EXPECT_EQ(tex.GetPixel(1, 0), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(tex.GetPixel(-1, 0), Color::Clear());
    EXPECT_EQ(sprite->PixelAt(1, 0), Color::Clear()); // not applied yet
    const auto revision = sprite->revision;
    tex.Apply();
    EXPECT_EQ(sprite->revision, revision + 1);
    EXPECT_EQ(sprite->PixelAt(1, 0), Color::From255(255, 0, 0, 128));
    EXPECT_EQ(sprite->PixelAt(1, 1), Color::White());

    auto copy = RuntimeTexture::FromSprite(*sprite);
    EXPECT_EQ(copy->GetPixel(1, 0), Color::From255(255, 0, 0, 128));
    EXPECT_EQ(copy->Width(), 4);

    RuntimeTexture bad(0, -3);
    EXPECT_EQ(bad.Width(), 1);
    bad.SetPixels({Color::Black(), Color::Black()}); // wrong count: logged, ignored
    EXPECT_EQ(bad.GetPixel(0, 0), Color::Clear());
}

TEST(CameraFilterTest, FiltersAreNamedStateThatTweensCanDrive) {
    testing::Harness h;
    GameObject* cam = GameObject::Create("UICamera");
    for (const char* type : {"DrunkFilter", "FilmGrainFilter", "TvArtefactFilter", "TvVignettingFilter",
                             "GlowFilter", "ChromaticAberrationFilter"}) {
        SCOPED_TRACE(type);
        EXPECT_NE(TypeRegistry::Instance().AddComponent(*cam, type), nullptr);
    }
    auto* grain = cam->GetComponent<FilmGrainFilter>();
    grain->SetEnabled(false);
    EXPECT_FALSE(grain->Enabled());
    auto* drunk = cam->GetComponent<DrunkFilter>();
    To([drunk] { return drunk->Fade(); }, [drunk](float v) { drunk->SetFade(v); }, 0.f, 0.5f)
        .SetTarget(drunk);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(drunk->Fade(), 0.f);
    cam->GetComponent<TvVignettingFilter>()->SetVignettingColor(Color::From255(255, 0, 0));
    EXPECT_EQ(cam->GetComponent<TvVignettingFilter>()->VignettingColor(), Color::From255(255, 0, 0));
}

} // namespace
} // namespace engine
