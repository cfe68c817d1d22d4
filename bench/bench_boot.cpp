// Headless start-up to the opened office hub on the built bundles, without the logo's own waits (its
// fades, shine and pause): bundles, saves and tables, the root canvas, the managers, the first-run
// defaults and the hub window (goal: under 0.09 s and 27 MiB peak).
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "shell/GameManager.h"
#include "ui/WindowManager.h"

#include <benchmark/benchmark.h>
#include <string>
#include <sys/resource.h>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    return o;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_BootToHub(benchmark::State& state) {
    engine::Log::SetConsole(false);
    for (auto _ : state) {
        engine::testing::Harness h(Options()); // a fresh data folder: a first start
        GameManager* gm = GameManager::CreateGame();
        int frames = 0;
        while (!gm->IsInitDone() && frames < 600) {
            h.StepFrames(1);
            ++frames;
        }
        // The logo is on screen now; what it waits for is left out, its hand-over is not.
        WindowBase* hub = WindowManager::Instance()->OpenWindowBase(WindowName::Window_Clinic);
        h.StepFrames(1);
        if (!hub || !hub->IsOpen) {
            state.SkipWithError("the hub did not open");
            break;
        }
    }
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_BootToHub)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    vellmark::RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
