// One drawn frame of the office hub on the software renderer's headless surface (1136 x 640), the way the
// window build draws it without a display (goal: under 2 ms), with the texture switches of the frame.
#include "engine/core/Log.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "shell/GameManager.h"
#include "ui/WindowManager.h"

#include <benchmark/benchmark.h>
#include <string>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

void BM_HubFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    engine::testing::Harness h(o);
    GameManager::CreateGame();
    h.StepFrames(2);
    for (const auto& d : engine::NativeDialogs::Get().Open()) {
        engine::NativeDialogs::Get().Press(d.id, 1); // the consent dialog would cover the hub
    }
    h.StepSeconds(6);
    WindowBase* hub = WindowManager::Instance()->GetWindowBase(WindowName::Window_Clinic);
    if (!hub || !hub->IsOpen) {
        state.SkipWithError("the hub did not open");
        return;
    }
    engine::Renderer& renderer = engine::Renderer::Get();
    renderer.Draw(); // first draw decodes and uploads the pages
    for (auto _ : state) {
        renderer.Draw();
    }
    state.counters["texture_switches"] = renderer.TextureSwitches();
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    vellmark::RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
