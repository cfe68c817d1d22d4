// The progress hub's reactions to one saved key in a full chapter: 100 achievement rows (all eight rule
// codes), 100 clues, 200 schedule activities and 200 funnel rows. The key finds, earns and unlocks
// nothing, so every table is scanned and no file is written (the write itself is in bench_save).
#include "engine/testing/Harness.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "story/AchievementManager.h"
#include "story/ClueManager.h"
#include "story/ScheduleManager.h"
#include "story/SkipManager.h"
#include "story/TaskManager.h"
#include "story/TransformationManager.h"

#include <benchmark/benchmark.h>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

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
    vellmark::RegisterGameTypes(); // the hub's listeners are set at every engine start
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
