// Leaving out what opaque graphics drawn later cover must not change a single pixel.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiPainter.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Boxes with the same parent are drawn in the order they are made, so a later call lands on top of
// earlier ones.
GameObject* Box(GameObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size, engine::Color c) {
    GameObject* g = GameObject::Create(name, parent, true);
    g->rectTransform()->SetSizeDelta(size);
    g->rectTransform()->SetAnchoredPosition(at);
    g->AddComponent<engine::Image>()->SetColor(c);
    return g;
}

std::vector<unsigned char> Pixels() {
    engine::Renderer::Get().Draw();
    SDL_Surface* s = engine::Renderer::Get().Surface();
    const auto* bytes = static_cast<const unsigned char*>(s->pixels);
    // Copies the bytes out, so the next draw cannot change a picture already taken. Pitch times
    // height takes in whole rows, with any padding at their ends.
    return {bytes, bytes + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
}

// Stacked windows (opaque, half-transparent, turned, masked, off screen, with texts), drawn with and
// without the culling.
TEST(Occlusion, LeavesThePictureAsItIs) {
    engine::testing::Harness h;
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    // Panel centres run from (-40, -20) to (42.5, 26.75), small steps against a size of 700 x 420,
    // so later panels hide most of the earlier ones. The fractional steps put edges between
    // pixels.
    for (int p = 0; p < 12; ++p) {
        GameObject* panel = Box(canvas, "Panel" + std::to_string(p), {p * 7.5f - 40, p * 4.25f - 20}, {700, 420},
                                {0.1f + 0.05f * p, 0.2f, 0.3f, 1});
        for (int c = 0; c < 12; ++c) {
            // A grid of four columns and three rows: item 5 is column 1, row 1, at (-75, 0).
            engine::Vec2 at{static_cast<float>((c % 4) * 150 - 225), static_cast<float>((c / 4) * 120 - 120)};
            if (c % 3 == 0) {
                GameObject* t = GameObject::Create("Text" + std::to_string(c), panel, true);
                t->rectTransform()->SetSizeDelta({140, 40});
                t->rectTransform()->SetAnchoredPosition(at);
                t->AddComponent<engine::Text>()->SetText("Panel " + std::to_string(p) + " item " + std::to_string(c));
            } else {
                // Items 5 and 10 are half-transparent, so what lies under them must still be
                // drawn.
                Box(panel, "Item" + std::to_string(c), at, {130.5f, 70.25f}, {0.6f, 0.5f + 0.03f * c, 0.4f, c % 5 ? 1.f : 0.5f});
            }
        }
        if (p == 5) { // a half-transparent window covers nothing
            panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.6f);
        }
        if (p == 7) { // a turned one neither
            panel->rectTransform()->SetLocalEulerAngles({0, 0, 12});
        }
        if (p == 9) { // a masked one covers only inside its mask
            // The mask joins the canvas after panel 9, and panels 10 and 11 are made later still,
            // so they are drawn over it. Its own image is fully transparent.
            GameObject* mask = Box(canvas, "Mask", {100, 40}, {300, 200}, {0, 0, 0, 0});
            mask->AddComponent<engine::RectMask2D>();
            panel->SetParent(mask);
        }
    }
    // Spans x from 700 to 1100 off the centre, past the right edge of a screen 1136 wide (568).
    Box(canvas, "OffScreen", {900, 0}, {400, 400}, {1, 1, 1, 1});
    Box(canvas, "Top", {-300, -200}, {500, 300}, {0.9f, 0.9f, 0.2f, 1});
    h.StepFrames(1);
    engine::Renderer::Get().Draw(); // texts are laid out on their first draw

    engine::UiPainter::SetOcclusionCulling(true);
    const std::vector<unsigned char> culled = Pixels();
    engine::UiPainter::SetOcclusionCulling(false);
    const std::vector<unsigned char> whole = Pixels();
    // The switch is static and outlives this test, so culling is turned back on before the
    // assertion below, which can leave the test early.
    engine::UiPainter::SetOcclusionCulling(true);
    ASSERT_EQ(culled.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < culled.size(); ++i) {
        // Counts differing bytes, so a mismatch gives one failure with a total instead of one for
        // each byte.
        differing += culled[i] != whole[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
}

} // namespace
