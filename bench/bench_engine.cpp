// One engine step over a tree of 2,000 objects with 200 running routines.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/platform/Reachability.h"
#include "engine/testing/Harness.h"
#include "sdk/GetServerTime.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    engine::Routine EveryFrame() {
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
    engine::Routine Loop() {
        while (true) {
            co_await engine::WaitSeconds{0.05f};
            ++ticks;
        }
    }
};

// A component with nothing to do each frame.
class Still : public engine::Component {
public:
    int value = 0;
};

void BM_EngineStep(benchmark::State& state) {
    engine::testing::Harness h;
    const int objects = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> all;
    engine::GameObject* root = engine::GameObject::Create("Root", nullptr, true);
    all.push_back(root);
    for (int i = 1; i < objects; ++i) {
        engine::GameObject* parent = all[static_cast<size_t>((i - 1) / 4)];
        engine::GameObject* g = engine::GameObject::Create("N" + std::to_string(i), parent, true);
        // One object in ten has behaviour of its own; the rest are plain parts of the picture.
        if (i % 10 == 0) {
            auto* s = g->AddComponent<Spinner>();
            if (i % 100 == 0) {
                s->StartRoutine(s->Loop());
            }
        } else {
            g->AddComponent<Still>();
        }
        all.push_back(g);
    }
    h.StepFrames(2);
    for (auto _ : state) {
        h.StepFrames(1);
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_EngineStep)->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same tree as a screen: every object on a canvas, one in ten drawn (goal: 32,000 under 0.25 ms).
void BM_EngineStepUi(benchmark::State& state) {
    engine::testing::Harness h;
    const int objects = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> all;
    engine::GameObject* root = engine::GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    all.push_back(root);
    for (int i = 1; i < objects; ++i) {
        engine::GameObject* parent = all[static_cast<size_t>((i - 1) / 4)];
        engine::GameObject* g = engine::GameObject::Create("N" + std::to_string(i), parent, true);
        g->rectTransform()->SetSizeDelta({20, 20});
        if (i % 10 == 0) {
            g->AddComponent<engine::Image>();
        }
        if (i % 100 == 0) {
            auto* s = g->AddComponent<Spinner>();
            s->StartRoutine(s->Loop());
        }
        all.push_back(g);
    }
    h.StepFrames(2);
    for (auto _ : state) {
        h.StepFrames(1);
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_EngineStepUi)->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// `n` routines that all resume in the same frame (goal: 12,800 under 2 ms).
void BM_RoutinesResumingInOneFrame(benchmark::State& state) {
    engine::testing::Harness h;
    engine::GameObject* host = engine::GameObject::Create("Host", nullptr, true);
    auto* s = host->AddComponent<Spinner>();
    for (long i = 0; i < state.range(0); ++i) {
        s->StartRoutine(s->EveryFrame());
    }
    h.StepFrames(2);
    for (auto _ : state) {
        h.StepFrames(1);
    }
    state.counters["routines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RoutinesResumingInOneFrame)->Arg(800)->Arg(12800)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// An idle frame offline: the trusted clock waits for the network, asking every frame; the system's
// interfaces are really read (goal: under 5 us).
void BM_IdleOfflineFrame(benchmark::State& state) {
    engine::testing::Harness h;
    engine::Reachability::SetProbe([] {
        benchmark::DoNotOptimize(engine::Reachability::ProbeInterfaces());
        return false;
    });
    Z_SDK::GetServerTime::DataStandardTime();
    h.StepFrames(2);
    for (auto _ : state) {
        h.StepFrames(1);
    }
    engine::Reachability::Reset();
}
BENCHMARK(BM_IdleOfflineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
