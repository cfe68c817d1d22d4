// Turning the office's case file to another patient's page, as a tap on a portrait does: the chapter
// bundles swapped, the chapter's save files opened, the patient figure and its shadow copy made from the
// chapter's templates, a card per clue (eight on each page), the transformation and dialogue counts,
// then the frame that lays the page out; back and forth between chapters 0 and 1. The real office on the
// root canvas, with the chapter bundles of tests/fixtures/dossier. Goal: median under 16 ms.

#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "story/ClueManager.h"
#include "support/RecordingServices.h"
#include "support/ShippedBundles.h"
#include "ui/WindowManager.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Dossier.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

constexpr int kClues = 8;

const char* const kPictures[] = {"ch1_letter", "ch1_coin", "ch1_lamp", "ch1_key"};

void BM_TurnTheCaseFileToAnotherPatient(benchmark::State& state) {
    namespace fs = std::filesystem;
    const std::string vkbundle = (fs::path(VK_BUILD_ASSETS).parent_path() / "vkbundle").string();
    engine::testing::BundleFixtures bundles(vkbundle,
                                            testsupport::ShippedBundlesAnd({{VK_SOURCE_DIR "/tests/fixtures/dossier", {}}}),
                                            testsupport::ShippedArtArgs(VK_BUILD_ASSETS));
    if (!bundles.Ok()) {
        state.SkipWithError(("the bundles did not build: " + bundles.Output()).c_str());
        return;
    }
    engine::testing::HarnessOptions options;
    options.assetsDir = bundles.AssetsDir();
    options.resourcesDir = VK_SOURCE_DIR "/assets/resources";
    engine::testing::Harness h(options);
    testsupport::RecordingServices fake;
    GameManager::CreateGame();
    h.StepSeconds(6);
    ClueManager* clues = ClueManager::Instance();
    for (const int chapter : {0, 1}) {
        for (int i = 0; i < kClues; ++i) {
            const std::string n = std::to_string(chapter * 100 + i);
            const std::string picture = chapter == 0 ? "ch0_bottle" : kPictures[i % 4];
            clues->m_ClueData.clueData.push_back(
                {chapter * 100 + i, "Clue_" + n, "See" + n, "Tip" + n, chapter, picture, picture, "", 20, ""});
        }
    }
    clues->m_ClueData.Init();
    DataMgr::SaveDoGame("CGBeginAnim");
    DataMgr::SaveDoGame("NoviceGuide2");
    GameDataManager::SetLastMission(2);
    GameDataManager::GetMissionDatas(1);
    DataMgr::SaveDo("See100");
    DataMgr::SaveDo("Tip101");
    Window_Clinic* office = WindowManager::Instance()->GetWindow<Window_Clinic>(WindowName::Window_Clinic);
    Window_Dossier* file = Window_Dossier::GetWindow();
    if (!office || !file) {
        state.SkipWithError("the office did not open with its case file");
        return;
    }
    office->OnClickWindow_Dossier(false);
    h.StepFrames(2);
    int page = 1;
    for (auto _ : state) {
        page = 1 - page;
        file->ChangeRole(page);
        h.StepFrames(1);
    }
    file->ChangeRole(1);
    h.StepFrames(1);
    const std::string cards = "GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)/Dossier/Clues/Cards";
    engine::GameObject* holder = h.Find(cards);
    if (!holder || holder->ChildCount() != kClues) {
        state.SkipWithError("the page lost its clue cards");
    }
}
BENCHMARK(BM_TurnTheCaseFileToAnotherPatient)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    vellmark::RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
