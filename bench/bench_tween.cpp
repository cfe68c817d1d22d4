// One tween-phase step with 1,000 running tweens (anchored moves on rects, endless yoyo). Goal: under 0.3 ms.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ThousandTweensStep(benchmark::State& state) {
    engine::testing::Harness h;
    engine::GameObject* root = engine::GameObject::Create("Root", nullptr, true);
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* g = engine::GameObject::Create("T" + std::to_string(i), root, true);
        auto& rt = *g->rectTransform();
        if (i % 2 == 0) {
            // The third argument runs from 1.0 to 1.6 in steps of 0.1 (i = 8 gives 8 % 7 = 1, so
            // 1.1), which keeps the moves from all turning round in the same step.
            engine::MoveAnchored(rt, {100, 50}, 1.f + static_cast<float>(i % 7) * 0.1f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::OutBack);
        } else {
            // Loops without an end keep the load constant however many iterations the benchmark
            // runs.
            engine::ScaleTo(rt, 1.5f, 0.7f).SetLoops(-1, engine::LoopType::Restart);
        }
    }
    auto& manager = engine::TweenManager::Get();
    for (auto _ : state) {
        // Stepping the manager directly keeps the rest of a frame out of the timing.
        manager.Step(1.f / 60.f, 1.f / 60.f);
    }
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_ThousandTweensStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
