// Rebuilding the bag window from a 60-item bag file, as a mission opening does: every slot emptied,
// then each saved name looked up in the bag table, its pictures fetched from the chapter's textures and
// put into a slot (ten of them made for the longer list on the first rebuild, then reused), without
// flights. The real window and slot templates on the root canvas. Goal: median under 5 ms.

#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "shell/AssetBundleManager.h"
#include "shell/Config_BagData.h"
#include "shell/GameDataManager.h"
#include "shell/Save_BagData.h"
#include "support/ShippedBundles.h"
#include "ui/UiTestSupport.h"
#include "windows/Window_Bag.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

constexpr int kItems = 60;

const char* const kPictures[] = {"item_lamp_base", "item_lamp_glass", "item_wick",       "LitLamp",
                                 "item_toolroll",  "item_screwdriver", "item_wrench",    "item_pliers",
                                 "item_key",       "item_photo"};

// 60 rows of every type; the plain ones most often, as in a chapter.
std::string BagTable() {
    std::string rows;
    for (int i = 0; i < kItems; ++i) {
        const int type = i % 10 == 3 ? 3 : i % 10 == 7 ? 2 : i % 10 == 9 ? 4 : 0;
        if (!rows.empty()) {
            rows += ",";
        }
        rows += R"({"ID": ")" + std::to_string(i) + R"(", "Name": "Item)" + std::to_string(i) + R"(", "Type": ")" +
                std::to_string(type) + R"(", "PicName": ")" + kPictures[i % 10] + R"(", "BigPicName": ")" +
                (type == 2 || type == 4 ? "item_photo_big" : "") + R"(", "SecondaryCompound": [)" +
                (type == 3 ? R"("Item0", "Item1")" : "") + R"(], "CompoundName": ")" + (type == 3 ? "LitLamp" : "") +
                R"("})";
    }
    return R"({"bagItem": [)" + rows + "]}";
}

void BM_RebuildSixtyItemBagFromItsSave(benchmark::State& state) {
    namespace fs = std::filesystem;
    const std::string vkbundle = (fs::path(VK_BUILD_ASSETS).parent_path() / "vkbundle").string();
    engine::testing::BundleFixtures bundles(vkbundle,
                                            testsupport::ShippedBundlesAnd({{VK_SOURCE_DIR "/tests/fixtures/bag", {}}}),
                                            testsupport::ShippedArtArgs(VK_BUILD_ASSETS));
    if (!bundles.Ok()) {
        state.SkipWithError(("the bundles did not build: " + bundles.Output()).c_str());
        return;
    }
    engine::testing::HarnessOptions options;
    options.assetsDir = bundles.AssetsDir();
    engine::testing::Harness h(options);
    (void)vktest::StartRootCanvas(h);
    AssetBundleManager::Instance()->LoadAssetBundle(AssetBundleNames::vk_textures);
    AssetBundleManager::Instance()->LoadAssetBundleName("vk_textureschapter7");
    GameDataManager::SetLastMission(7);
    GameDataManager::GetMissionDatas(7);
    GameDataManager::SetConfigBagData(Config_BagData::FromText(BagTable(), "BagItem"));
    for (int i = 0; i < kItems; ++i) {
        GameDataManager::BagData()->AddBagData("Item" + std::to_string(i));
    }
    Window_Bag* bag = Window_Bag::OpenWindow();
    if (!bag || bag->HeldCount() != kItems) {
        state.SkipWithError("the bag window did not open with the saved items");
        return;
    }
    h.StepFrames(1);
    for (auto _ : state) {
        bag->ResetBagInfo();
        state.PauseTiming();
        h.StepFrames(1); // the layout and the scroll of the rebuilt list
        state.ResumeTiming();
    }
    if (bag->HeldCount() != kItems) {
        state.SkipWithError("the rebuild lost items");
    }
}
BENCHMARK(BM_RebuildSixtyItemBagFromItsSave)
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
