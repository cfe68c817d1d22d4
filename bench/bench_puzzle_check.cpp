// The puzzle content check: the 4 x 5 board solve (goal: under 50 ms median), the pipe solve on the fixture layouts (goal: under 20 ms median) and the
// whole check over the shipped bundles and the puzzle fixtures (goal: under 1 s median).
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/FileSystem.h"
#include "engine/testing/Harness.h"
#include "puzzles/VKMBathroomWaterpipeLock.h"
#include "puzzles/check/ContentCheck.h"

#include <benchmark/benchmark.h>
#include <string>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

// Called by the benchmarks that build objects from templates or check folders; the board solve
// works on a plain model and does without it.
void Register() {
    static bool registered = false;
    if (!registered) {
        vellmark::RegisterGameTypes();
        registered = true;
    }
}

// Makes the fixture's object, copies its lock into a plain grid and destroys the object again.
// Call it after Register and with a Harness alive.
puzzlecheck::PipeGrid PipeLayout(const std::string& name) {
    const std::string text =
        engine::Files::ReadAllText(VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles/" + name + ".json").value_or("");
    engine::GameObject* made = engine::Templates::InstantiateText(text, name);
    // Stays value-initialised when the template gives no object or the object has no such lock.
    puzzlecheck::PipeGrid grid{};
    if (auto* lock = made ? made->GetComponent<VKMBathroomWaterpipeLock>() : nullptr) {
        grid = puzzlecheck::ModelOf(*lock);
    }
    engine::GameObject::Destroy(made);
    return grid;
}

void BM_PipeSolve(benchmark::State& state, const char* name) {
    Register();
    engine::testing::Harness h;
    // Read once before the loop, so file reading and instantiation stay out of the solve time.
    const puzzlecheck::PipeGrid grid = PipeLayout(name);
    for (auto _ : state) {
        auto turns = puzzlecheck::SolvePipe(grid);
        if (!turns) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the layout has no solution");
            break;
        }
        benchmark::DoNotOptimize(turns);
    }
}
// The string is both the fixture's file name without .json and the name handed to PipeLayout.
BENCHMARK_CAPTURE(BM_PipeSolve, tree, "VKMBathroomWaterpipeLock")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PipeSolve, loop, "VKMBathroomWaterpipeLockLoop")->Unit(benchmark::kMillisecond);

// The classic 4 x 5 layout, the 2 x 2 piece from the top to the exit.
void BM_FourByFiveSolve(benchmark::State& state) {
    // Pieces are column, row, width, height. They cover 18 of the 20 cells, leaving columns 1 and
    // 2 of the last row free. The closing 0, 1, 3 pick piece 0 and its goal, column 1 and row 3,
    // where its two rows end at the bottom edge (3 + 2 = 5).
    const puzzlecheck::SlideModel board{4, 5,
                                        {{1, 0, 2, 2}, {0, 0, 1, 2}, {3, 0, 1, 2}, {0, 2, 1, 2}, {3, 2, 1, 2},
                                         {1, 2, 2, 1}, {1, 3, 1, 1}, {2, 3, 1, 1}, {0, 4, 1, 1}, {3, 4, 1, 1}},
                                        0, 1, 3};
    for (auto _ : state) {
        auto moves = puzzlecheck::SolveSlide(board);
        if (!moves) {
            state.SkipWithError("the layout has no solution");
            break;
        }
        benchmark::DoNotOptimize(moves);
    }
}
BENCHMARK(BM_FourByFiveSolve)->Unit(benchmark::kMillisecond);

void BM_WholeCheck(benchmark::State& state) {
    Register();
    engine::testing::Harness h;
    // Each folder is checked against the item names of its own table, and both tables are read
    // before the clock starts.
    const auto shipped = puzzlecheck::ItemNamesOf(VK_SOURCE_DIR "/assets/bundles/vk_gamedatas/BagItem.json");
    const auto fixture =
        puzzlecheck::ItemNamesOf(VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles/tables/BagItem.json");
    for (auto _ : state) {
        // One round is both folders together, so the reported time is their sum. The findings are
        // only kept from being optimised away; they do not fail the run.
        auto a = puzzlecheck::CheckFolder(VK_SOURCE_DIR "/assets/bundles", shipped);
        auto b = puzzlecheck::CheckFolder(VK_SOURCE_DIR "/tests/fixtures/bundles/fx_puzzles", fixture);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_WholeCheck)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
