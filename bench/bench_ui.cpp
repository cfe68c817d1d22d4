// UI costs over a screen of 2,000 objects: one tap's raycast, one headless draw, and loading a
// 500-object template from text.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// 40 panels of 49 children each (a quarter of them texts), laid over one another like stacked
// windows, plus the canvas: 2,001 objects, all raycast targets.
engine::GameObject* BuildScreen() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    for (int p = 0; p < 40; ++p) {
        engine::GameObject* panel = engine::GameObject::Create("Panel" + std::to_string(p), canvas, true);
        panel->rectTransform()->SetSizeDelta({700, 420});
        // The offsets run from (-100, -60) for panel 0 to (95, 57) for panel 39, far less than a
        // panel's 700 x 420, so all forty overlap.
        panel->rectTransform()->SetAnchoredPosition(
            {static_cast<float>(p * 5 - 100), static_cast<float>(p * 3 - 60)});
        panel->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
        for (int c = 0; c < 49; ++c) {
            engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(c), panel, true);
            item->rectTransform()->SetSizeDelta({90, 50});
            // A 7 x 7 grid with a step of 95 x 55, which leaves 5 units between items of 90 x 50.
            // Item 10 is column 3, row 1, so it sits at (0, -110).
            item->rectTransform()->SetAnchoredPosition(
                {static_cast<float>((c % 7) * 95 - 285), static_cast<float>((c / 7) * 55 - 165)});
            if (c % 4 == 0) {
                item->AddComponent<engine::Text>()->SetText("Item " + std::to_string(c));
            } else {
                item->AddComponent<engine::Image>()->SetColor({0.5f, 0.6f, 0.7f, 1});
            }
        }
    }
    return canvas;
}

void BM_RaycastOneTap2000(benchmark::State& state) {
    engine::testing::Harness h;
    BuildScreen();
    // One frame runs before the loop, so the first-frame work of the new objects is not timed.
    h.StepFrames(1);
    engine::Vec2 point{600, 330};
    for (auto _ : state) {
        auto hit = engine::GraphicRaycaster::RaycastFront(point);
        // The hit is used nowhere else; this keeps the compiler from dropping the work that
        // produces it.
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastOneTap2000)->Unit(benchmark::kMicrosecond);

void BM_DrawTree2000Software(benchmark::State& state) {
    engine::testing::Harness h;
    BuildScreen();
    h.StepFrames(1);
    engine::Renderer::Get().Draw(); // text textures are made on the first draw and cached after it
    for (auto _ : state) {
        engine::Renderer::Get().Draw();
    }
}
BENCHMARK(BM_DrawTree2000Software)->Unit(benchmark::kMillisecond);

// Builds the JSON of a root with 499 children, 500 objects in all, each child carrying a rect and
// one image.
std::string Template500() {
    std::string children;
    for (int i = 0; i < 499; ++i) {
        if (i) {
            children += ",";
        }
        // Nodes stand 20 to a row, 10 units apart: node 45 gets x = 45 % 20 * 10 = 50 and y = 45 /
        // 20 * 10 = 20. Odd nodes are raycast targets and even ones are not, so both values of the
        // field are read.
        children +=
            R"({"name": "Node)" + std::to_string(i) + R"(", "rect": {"anchoredPosition": [)" +
            std::to_string(i % 20 * 10) + ", " + std::to_string(i / 20 * 10) +
            R"(], "sizeDelta": [80, 40]}, "components": [{"type": "Image", "fields": {"m_Color": [1, 0.5, 0.25, 1], "m_RaycastTarget": )" +
            (i % 2 ? "true" : "false") + R"(}}]})";
    }
    return R"({"name": "Big", "rect": {}, "components": [{"type": "CanvasGroup"}], "children": [)" +
           children + "]}";
}

void BM_LoadTemplate500(benchmark::State& state) {
    engine::testing::Harness h;
    // The text is made once, outside the loop, so only turning it into objects is timed.
    std::string text = Template500();
    for (auto _ : state) {
        engine::GameObject* g = engine::Templates::InstantiateText(text, "bench template");
        benchmark::DoNotOptimize(g);
        state.PauseTiming();
        // No frame is stepped in this loop, so each copy is destroyed at once, with the clock
        // stopped. Copies therefore don't pile up from one iteration to the next, and their
        // removal doesn't count as loading.
        engine::GameObject::DestroyImmediate(g);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTemplate500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
