// Scratch card costs on a 512 x 512 picture: one drag frame (two square stamps of brush 40 and the
// upload of the rows they touched), and the coverage measured on release.
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "story/UIDETB.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSize = 512;

// A set-up card on a canvas, its picture opaque.
UIDETB* MakeCard(engine::testing::Harness& h) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* obj = engine::GameObject::Create("Scratch", canvas, true);
    obj->rectTransform()->SetSizeDelta({kSize, kSize});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->textureWidth = kSize;
    sprite->textureHeight = kSize;
    sprite->rect = {0, 0, static_cast<float>(kSize), static_cast<float>(kSize)};
    sprite->pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 255);
    obj->AddComponent<engine::Image>()->SetSprite(sprite);
    auto* card = obj->AddComponent<UIDETB>();
    card->m_OperationName = "BenchScratch";
    h.StepFrames(1);
    return card;
}

void BM_ScratchDragFrame(benchmark::State& state) {
    engine::testing::Harness h;
    UIDETB* card = MakeCard(h);
    float x = -200;
    for (auto _ : state) {
        card->DrawDiamond({x, 0});
        card->DrawDiamond({x + 10, 0});
        h.StepFrames(1); // the upload happens once in the frame
        x = x > 200 ? -200 : x + 20;
    }
}
BENCHMARK(BM_ScratchDragFrame)->Unit(benchmark::kMicrosecond);

void BM_ScratchCoverage(benchmark::State& state) {
    engine::testing::Harness h;
    UIDETB* card = MakeCard(h);
    card->DrawDiamond({0, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(card->Coverage());
    }
}
BENCHMARK(BM_ScratchCoverage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
