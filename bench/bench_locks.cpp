// Setting up a chapter's locks: Init of 100 three-trigger locks from the fixture template, half of them
// solved in the save (solved look at once) and half not (triggers bound). Goal: under 2 ms median.
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "puzzles/LockBase.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

constexpr int kLocks = 100;

void BM_InitHundredLocks(benchmark::State& state) {
    // The library calls this function several times, for the repetitions among others, while the
    // types are to be registered once per process.
    static bool registered = false;
    if (!registered) {
        vellmark::RegisterGameTypes();
        registered = true;
    }
    engine::testing::Harness h;
    GameDataHooks::Reset();
    GameDataManager::Init();
    GameDataManager::GetMissionDatas(1);
    // Saves the even names, BenchLock0 to BenchLock98, which makes 50 of the 100 locks solved.
    for (int i = 0; i < kLocks; i += 2) {
        DataMgr::SaveDo("BenchLock" + std::to_string(i));
    }
    const std::string text =
        engine::Files::ReadAllBytes(VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles/LockBase.json")
            .value_or("");
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);

    for (auto _ : state) {
        state.PauseTiming();
        // Each round needs new locks, since Init has already run on the previous ones.
        std::vector<LockBase*> locks;
        for (int i = 0; i < kLocks; ++i) {
            engine::GameObject* made = engine::Templates::InstantiateText(text, "bench lock");
            made->SetParent(canvas, false);
            auto* lock = made->GetComponent<LockBase>();
            // Set before Init and spelled as in the save loop above: lock 4 finds its saved name,
            // lock 5 does not.
            lock->m_OpreationName = "BenchLock" + std::to_string(i);
            locks.push_back(lock);
        }
        state.ResumeTiming();
        for (LockBase* lock : locks) {
            lock->Init({});
        }
        state.PauseTiming();
        for (LockBase* lock : locks) {
            engine::GameObject::Destroy(lock->GetGameObject());
        }
        // The frame after the Destroy calls runs with the clock stopped, so clearing away 100
        // locks does not count.
        h.StepFrames(1);
        // The clock must run again here, because the next round begins with PauseTiming.
        state.ResumeTiming();
    }
    GameDataHooks::Reset();
}
BENCHMARK(BM_InitHundredLocks)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
