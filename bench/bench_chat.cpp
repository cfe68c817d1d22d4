// One frame of the dialogue window while a 200-character line with colour tags types out and both
// portraits play their talk animation, on the real boot. Goal: a median under 0.3 ms.

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "ui/GameServices.h"
#include "windows/Window_Chat.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <string>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

const std::string kTapArea = "GameManager/UIRoot(Clone)/Region/WindowChat/Window_Chat(Clone)/TapArea";

std::string LongLine() {
    std::string line;
    int chars = 0;
    for (int i = 0; chars < 200; ++i) {
        const std::string word = i % 2 ? "脚步声" : "steps";
        line += i % 5 == 0 ? "<color=#A9392C>" + word + "</color> " : word + " ";
        chars += static_cast<int>(i % 2 ? 3 : 5) + 1;
    }
    return line;
}

// The doctor speaks a short line on the left, then the patient the long one on the right.
void Start(engine::testing::Harness& h) {
    GameServices::Get().chat->ChatClose();
    GameServices::Get().chat->StartChat("BENCH", nullptr, false, false);
    h.StepFrames(2);
    h.Tap(kTapArea); // the short line typed out
    h.Tap(kTapArea); // the long one starts typing
}

void BM_ChatFrameWhileTyping(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    engine::testing::Harness h(o);
    GameManager::CreateGame();
    h.StepSeconds(5.5);
    GameDataManager::SetConfigChatData(Config_ChatData::FromText(
        R"({"chatData": [{"ID": "BENCH", "ChatIDS": ["B_1", "B_2"]}]})", "bench ChatData"));
    GameDataManager::SetConfigChatText(Config_ChatTextData::FromText(
        R"({"chatTexts": [{"ID": "B_1", "RoleID": "Role00", "En": "Go on."},
                          {"ID": "B_2", "RoleID": "Role01", "En": ")" +
            LongLine() + R"("}]})",
        "bench ChatTexts"));
    Start(h);
    Window_Chat* chat = Window_Chat::GetWindow();
    if (!chat || !chat->LeftPortrait() || !chat->RightPortrait()) {
        state.SkipWithError(("the dialogue did not show both portraits: " +
                             std::string(chat ? (chat->LeftPortrait() ? "right" : "left") : "no window"))
                                .c_str());
        return;
    }
    int frames = 0;
    int restarts = 0;
    for (auto _ : state) {
        h.StepFrames(1);
        // Each portrait falls back to idle 2 s after its line began: start over before that.
        if (++frames == 100 || !chat->IsTyping()) {
            state.PauseTiming();
            Start(h);
            frames = 0;
            ++restarts;
            state.ResumeTiming();
        }
    }
    // About one start per 100 frames: the line was typing in every measured frame.
    state.counters["frames_per_start"] =
        static_cast<double>(state.iterations()) / static_cast<double>(std::max(1, restarts));
}
BENCHMARK(BM_ChatFrameWhileTyping)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    vellmark::RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
