// Headless start-up to the opened office hub on the built bundles, without the logo's own waits (its
// fades, shine and pause): bundles, saves and tables, the root canvas, the managers, the first-run
// defaults and the hub window (goal: under 0.09 s and 27 MiB peak).
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "shell/DataBase.h"
#include "shell/FileManager.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/SaveJson.h"
#include "ui/WindowManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <vector>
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

// Boots once and steps to the opened hub; false when it did not open.
bool BootToHub(engine::testing::Harness& h) {
    GameManager* gm = GameManager::CreateGame();
    int frames = 0;
    while (!gm->IsInitDone() && frames < 600) {
        h.StepFrames(1);
        ++frames;
    }
    // The logo is on screen now; what it waits for is left out, its hand-over is not.
    WindowBase* hub = WindowManager::Instance()->OpenWindowBase(WindowName::Window_Clinic);
    h.StepFrames(1);
    return hub != nullptr && hub->IsOpen;
}

const std::vector<const std::string*>& BootSaves() {
    static const std::vector<const std::string*> names = {&GameDataManager::m_SettingName, &GameDataManager::m_GameName,
                                                          &GameDataManager::m_AnalysisName, &GameDataManager::m_NegotiateName};
    return names;
}

// The four saves a boot reads, as a played game leaves them, each with `keys` more keys: a folder
// the timed boots copy from.
std::string SeededFolder(long keys) {
    static std::map<long, std::string> made;
    if (auto at = made.find(keys); at != made.end()) {
        return at->second;
    }
    const std::string dir = std::filesystem::temp_directory_path() / ("vk_bench_boot_" + std::to_string(keys));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        engine::testing::HarnessOptions o = Options();
        o.dataDir = dir;
        engine::testing::Harness h(o);
        BootToHub(h);
        for (const std::string* name : BootSaves()) {
            SaveJson::Json doc = SaveJson::Parse(FileManager::ReadFile(*name));
            if (!doc.is_object()) {
                doc = SaveJson::Parse(R"({"data":{}})");
            }
            std::string text = SaveJson::Write(doc["data"]);
            text.pop_back(); // the closing brace
            for (long i = 0; i < keys; ++i) {
                text += (text.size() > 1 ? ",\"" : "\"") + ("Bench_" + std::to_string(i)) + R"(":{"Value":"1"})";
            }
            doc["data"] = SaveJson::Parse(text + "}");
            FileManager::SaveFile(*name, doc);
        }
    }
    made[keys] = dir;
    return dir;
}

// A second boot, of a game already played, whose four saves hold `keys` more keys each: the boot must
// not grow with them beyond reading the files (goal: 10,000 keys each within 20 ms of none).
void BM_BootToHubWithSaves(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::string seeded = SeededFolder(state.range(0));
    for (auto _ : state) {
        engine::testing::Harness h(Options());
        state.PauseTiming();
        for (const auto& file : std::filesystem::directory_iterator(seeded)) {
            std::filesystem::copy(file.path(), std::filesystem::path(h.DataDir()) / file.path().filename(),
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        state.ResumeTiming();
        if (!BootToHub(h)) {
            state.SkipWithError("the hub did not open");
            break;
        }
    }
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["keys_per_save"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BootToHubWithSaves)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BootToHub(benchmark::State& state) {
    engine::Log::SetConsole(false);
    for (auto _ : state) {
        engine::testing::Harness h(Options()); // a fresh data folder: a first start
        if (!BootToHub(h)) {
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
