// One engine step over a tree of 2,000 objects with 200 running routines.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    engine::Routine Loop() {
        while (true) {
            co_await engine::WaitSeconds{0.05f};
            ++ticks;
        }
    }
};

void BM_EngineStep(benchmark::State& state) {
    engine::testing::Harness h;
    std::vector<engine::GameObject*> all;
    engine::GameObject* root = engine::GameObject::Create("Root", nullptr, true);
    all.push_back(root);
    for (int i = 1; i < 2000; ++i) {
        engine::GameObject* parent = all[static_cast<size_t>((i - 1) / 4)];
        engine::GameObject* g = engine::GameObject::Create("N" + std::to_string(i), parent, true);
        auto* s = g->AddComponent<Spinner>();
        if (i <= 200) {
            s->StartRoutine(s->Loop());
        }
        all.push_back(g);
    }
    h.StepFrames(2);
    for (auto _ : state) {
        h.StepFrames(1);
    }
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
