// Opening a chapter: from OpenMission to the end of Open (fresh copy of the template, the walk that
// initialises every pop, panel and operation, the exit panel opened). Goal: a 2,000-object chapter with
// 300 operations opens in under 25 ms.
// Scratch card costs on a 512 x 512 picture: one drag frame (two square stamps of brush 40 and the
// upload of the rows they touched), and the coverage measured on release.
//
// The progress hub's reactions to one saved key in a full chapter: 100 achievement rows (all eight rule
// codes), 100 clues, 200 schedule activities and 200 funnel rows. The key finds, earns and unlocks
// nothing, so every table is scanned and no file is written (the write itself is in bench_save). Goal:
// under 0.5 ms.

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/AssetBundleManager.h"
#include "shell/DataMgr.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "story/AchievementManager.h"
#include "story/ClueManager.h"
#include "story/MissionManager.h"
#include "story/ScheduleManager.h"
#include "story/SkipManager.h"
#include "story/TaskManager.h"
#include "story/TransformationManager.h"
#include "story/UIDETB.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

// 10 panels of 199 objects each: 30 operations per panel, each switching two images of its own and
// one object, half of them done already (their finished look is applied at load); the rest plain
// images. With the root: 1,991 objects.
std::string ChapterJson() {
    std::string panels;
    for (int p = 0; p < 10; ++p) {
        const std::string panel = "Panel" + std::to_string(p);
        std::string children;
        for (int c = 0; c < 198; ++c) {
            const std::string name = "Item" + std::to_string(c);
            const std::string path = "Mission1/" + panel + "/" + name;
            if (!children.empty()) {
                children += ",";
            }
            if (c % 6 == 0 && c / 6 < 30) {
                const std::string key = "B_" + std::to_string(p) + "_" + std::to_string(c);
                children += R"({"name": ")" + name +
                            R"(", "rect": {"sizeDelta": [60, 60]}, "components": [{"type": "Image"},
                  {"type": "OperationItem", "fields": {"m_OperationName": ")" +
                            key + R"(",
                   "m_SelectItem": {"m_ItemName": "Key"}, "m_GetItemNames": ["Coin"],
                   "m_HideImages": [")" +
                            path + R"(/A|Image"], "m_ShowImages": [")" + path + R"(/B|Image"],
                   "m_ObjActiveTrue": [")" +
                            path + R"(/B"]}}],
                  "children": [{"name": "A", "components": [{"type": "Image"}]},
                               {"name": "B", "active": false, "components": [{"type": "Image"}]}]})";
                c += 2; // A and B
            } else {
                children += R"({"name": ")" + name +
                            R"(", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]})";
            }
        }
        if (!panels.empty()) {
            panels += ",";
        }
        panels += R"({"name": ")" + panel + R"(", "components": [{"type": "Image"},
                    {"type": "MPanelBase", "fields": {"m_OperationName": "B_)" +
                  panel + R"(", "m_EnterSound": "EnterSoundNone"}}],
                    "children": [)" +
                  children + "]}";
    }
    return R"({"name": "Mission1", "components": [{"type": "Mission1", "fields": {"m_P1Panel": ["Mission1/Panel0|MPanelBase"]}}],
              "children": [)" +
           panels + "]}";
}

void BM_OpenChapter2000Objects300Operations(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path sources = fs::temp_directory_path() / "vellmark-bench-story";
    fs::remove_all(sources);
    fs::create_directories(sources / "vk_prefabchapter1");
    std::ofstream(sources / "vk_prefabchapter1" / "Mission1.json") << ChapterJson();
    const std::string vkbundle = (fs::path(VK_BUILD_ASSETS).parent_path() / "vkbundle").string();
    engine::testing::BundleFixtures bundles(vkbundle, sources.string());
    if (!bundles.Ok()) {
        state.SkipWithError(("the chapter bundle did not build: " + bundles.Output()).c_str());
        return;
    }
    engine::testing::HarnessOptions options;
    options.assetsDir = bundles.AssetsDir();
    engine::testing::Harness h(options);
    GameDataManager::Init();
    DataMgr::SaveDoGame("NoviceGuide");
    AssetBundleManager::Instance()->Init();
    AssetBundleManager::Instance()->LoadAssetBundleName("vk_prefabchapter1");
    GameDataManager::GetMissionDatas(1);
    for (int p = 0; p < 10; ++p) {
        for (int c = 0; c < 15; ++c) {
            DataMgr::SaveDo("B_" + std::to_string(p) + "_" + std::to_string(c * 12));
        }
    }
    MissionManager* missions = MissionManager::Instance();
    for (auto _ : state) {
        if (!missions->OpenMission(MissionName::Mission1)) {
            state.SkipWithError("the chapter did not open");
            break;
        }
        state.PauseTiming();
        h.StepFrames(1); // the previous copy goes at the end of the frame
        state.ResumeTiming();
    }
    fs::remove_all(sources);
}
BENCHMARK(BM_OpenChapter2000Objects300Operations)->Unit(benchmark::kMillisecond);

// Scratch cards.

constexpr int kSize = 512;

// A set-up card on a canvas, its picture opaque.
UIDETB* MakeCard(engine::testing::Harness& h) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* obj = engine::GameObject::Create("Scratch", canvas, true);
    obj->rectTransform()->SetSizeDelta({kSize, kSize});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->textureWidth = kSize;
    sprite->textureHeight = kSize;
    sprite->rect = {0, 0, static_cast<float>(kSize), static_cast<float>(kSize)};
    sprite->pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 255);
    obj->AddComponent<engine::Image>()->SetSprite(sprite);
    auto* card = obj->AddComponent<UIDETB>();
    card->m_OperationName = "BenchScratch";
    h.StepFrames(1);
    return card;
}

void BM_ScratchDragFrame(benchmark::State& state) {
    engine::testing::Harness h;
    UIDETB* card = MakeCard(h);
    float x = -200;
    for (auto _ : state) {
        card->DrawDiamond({x, 0});
        card->DrawDiamond({x + 10, 0});
        h.StepFrames(1); // the upload happens once in the frame
        x = x > 200 ? -200 : x + 20;
    }
}
BENCHMARK(BM_ScratchDragFrame)->Unit(benchmark::kMicrosecond);

void BM_ScratchCoverage(benchmark::State& state) {
    engine::testing::Harness h;
    UIDETB* card = MakeCard(h);
    card->DrawDiamond({0, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(card->Coverage());
    }
}
BENCHMARK(BM_ScratchCoverage)->Unit(benchmark::kMicrosecond);

// The progress hub.

void FillTables() {
    static const char* const kRules[] = {"XSZ_D_80", "BTG_0_all", "TGG_0_all", "BST_0_none",
                                         "ISC_1_Patient100", "CXS_1_ClueAll", "CBX_0_none", "CDH_2_5"};
    AchievementManager& achievements = *AchievementManager::Instance();
    achievements.m_AchievementData.achievementData.clear();
    for (int i = 0; i < 100; ++i) {
        achievements.m_AchievementData.achievementData.push_back(
            {i, "A_" + std::to_string(i), "", kRules[i % 8], "", 10, 1, {}});
    }
    achievements.m_AchievementData.Init();

    ClueManager& clues = *ClueManager::Instance();
    clues.m_ClueData.clueData.clear();
    for (int i = 0; i < 100; ++i) {
        ClueInfo row;
        row.ID = i;
        row.Name = "Clue_" + std::to_string(i);
        row.CompleteName = "C1_Clue_" + std::to_string(i);
        row.InSection = i % 7;
        clues.m_ClueData.clueData.push_back(row);
    }
    clues.m_ClueData.Init();

    ScheduleManager& schedule = *ScheduleManager::Instance();
    schedule.m_ScheduleData.scheduleData.clear();
    for (int i = 0; i < 200; ++i) {
        ScheduleInfo row;
        row.ID = i;
        row.TitleName = "Act_" + std::to_string(i);
        row.Condition = "G_" + std::to_string(i) + ",G_" + std::to_string(i + 1);
        row.Property = "T_1,R_3";
        schedule.m_ScheduleData.scheduleData.push_back(row);
    }
    schedule.m_ScheduleData.Init();

    TaskManager& tasks = *TaskManager::Instance();
    tasks.m_TaskData.statisticsMission.clear();
    for (int i = 0; i < 200; ++i) {
        tasks.m_TaskData.statisticsMission.push_back({i, "Step_" + std::to_string(i),
                                                      "C1_Begin_" + std::to_string(i) + ",C1_Also",
                                                      "C1_Finish_" + std::to_string(i), "", ""});
    }
}

void BM_HubReactionsToOneKey(benchmark::State& state) {
    engine::testing::Harness h;
    GameDataManager::Init();
    GameDataManager::SetLastMission(1);
    GameDataManager::GetMissionDatas(1);
    FillTables();
    for (auto _ : state) {
        GameAnalysis::SaveData("C1_NothingHere");
    }
    state.counters["achievements"] =
        static_cast<double>(AchievementManager::Existing()->GetachievementData().size());
    state.counters["clues"] = static_cast<double>(ClueManager::Existing()->m_ClueData.clueData.size());
}
BENCHMARK(BM_HubReactionsToOneKey)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    vellmark::RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
