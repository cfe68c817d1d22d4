// One DataMgr::SaveDo into a chapter save that holds 1,000 keys: JSON, Base64 and the atomic write
// (temporary file, flush, rename) of the whole record, plus the progress hub.
#include "engine/testing/Harness.h"
#include "sdk/Tools.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/FileManager.h"
#include "shell/SaveJson.h"
#include "shell/TemplateData.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SaveDoInto1000Keys(benchmark::State& state) {
    engine::testing::Harness h;
    GameDataHooks::Reset();
    GameDataManager::Init();
    GameDataManager::GetMissionDatas(1);
    for (int i = 0; i < 999; ++i) {
        GameDataManager::SaveDoMissionData("C1_操作_" + std::to_string(i), "1");
    }
    long n = 0;
    for (auto _ : state) {
        // Alternate the value so every call really writes.
        DataMgr::SaveDo("C1_Benchmark", (n++ % 2) ? "1" : "2");
    }
    state.counters["keys"] = static_cast<double>(GameDataManager::MissionData()->Count());
}
BENCHMARK(BM_SaveDoInto1000Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same record's bytes without the file system: how much of the above is ours and how much the
// disk's flush.
void BM_EncodeChapterSave1000Keys(benchmark::State& state) {
    engine::testing::Harness h;
    GameDataHooks::Reset();
    GameDataManager::Init();
    GameDataManager::GetMissionDatas(1);
    for (int i = 0; i < 1000; ++i) {
        GameDataManager::SaveDoMissionData("C1_操作_" + std::to_string(i), "1");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Z_SDK::Tools::Base64Encode(GameDataManager::MissionData()->ToJson()));
    }
}
BENCHMARK(BM_EncodeChapterSave1000Keys)->Unit(benchmark::kMicrosecond);

// The text of a key-value save holding `keys` keys.
std::string SaveText(long keys) {
    std::string text = R"({"data":{)";
    for (long i = 0; i < keys; ++i) {
        text += (i ? ",\"" : "\"") + ("C1_操作_" + std::to_string(i)) + R"(":{"Value":"1"})";
    }
    return text + "}}";
}

// Opening a chapter save from its file, by size: parsing must stay linear in the number of keys
// (goal: 100,000 keys under 100 ms).
void BM_OpenChapterSave(benchmark::State& state) {
    engine::testing::Harness h;
    const std::string name = "Vellmark_Mission1";
    FileManager::SaveFile(name, SaveJson::Parse(SaveText(state.range(0))));
    for (auto _ : state) {
        auto record = TemplateData::Create<Save_MissionData>(name);
        benchmark::DoNotOptimize(record->Count());
    }
    state.counters["keys"] = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenChapterSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
