// Loading a 500-object window template from a bundle built by vkbundle: reading and parsing the
// template asset, and that plus instantiating it (goal: under 5 ms together).
#include "engine/assets/AssetDatabase.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>

namespace {

// A window: 10 panels of 49 rows, each row a rect with an audio source every tenth row; 500 objects.
nlohmann::json BigTemplate() {
    // The coordinates are the arguments; anchors, pivot, size and scale are the same for every
    // object, so the rects differ only in anchoredPosition.
    auto rect = [](float x, float y) {
        return nlohmann::json{{"anchorMin", {0.5, 0.5}},    {"anchorMax", {0.5, 0.5}}, {"pivot", {0.5, 0.5}},
                              {"anchoredPosition", {x, y}}, {"sizeDelta", {120, 40}},  {"scale", {1, 1, 1}}};
    };
    // The ten panels with their 49 rows each make 10 * (1 + 49) = 500 objects below this root.
    nlohmann::json root = {
        {"name", "BigWindow"}, {"rect", rect(0, 0)}, {"children", nlohmann::json::array()}};
    for (int p = 0; p < 10; ++p) {
        nlohmann::json panel = {{"name", "Panel" + std::to_string(p)}, {"rect", rect(p * 10.f, 0)}};
        for (int r = 0; r < 49; ++r) {
            // Rows 0, 7, 14 up to 42 are inactive, 7 of the 49 in a panel.
            nlohmann::json row = {
                {"name", "Row" + std::to_string(r)}, {"active", r % 7 != 0}, {"rect", rect(0, r * 40.f)}};
            // Rows 0, 10, 20, 30 and 40 get the component, so 5 a panel and 50 in the window; row
            // 0 is also inactive.
            if (r % 10 == 0) {
                row["components"] = {
                    {{"type", "AudioSource"}, {"fields", {{"volume", 0.5}, {"loop", false}}}}};
            }
            // The panel has no "children" key yet: the first push_back turns the null that
            // operator[] inserts into an array.
            panel["children"].push_back(std::move(row));
        }
        root["children"].push_back(std::move(panel));
    }
    return root;
}

struct BenchBundles {
    BenchBundles() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vellmark-bench-XXXXXX").string();
        // mkdtemp needs the six X's at the end and writes the real name over them, hence the
        // writable buffer.
        source = mkdtemp(tmpl.data());
        // The folder name and the file's base name are what the benchmarks later pass to
        // LoadBundle and LoadAsset; change them together.
        engine::Files::CreateDirectories(source + "/bench_ui");
        engine::Files::WriteAllText(source + "/bench_ui/BigWindow.json", BigTemplate().dump());
        // vkbundle sits in the build folder, next to the built assets folder.
        std::string vkbundle = (std::filesystem::path(VK_BUILD_ASSETS).parent_path() / "vkbundle").string();
        built = std::make_unique<engine::testing::BundleFixtures>(vkbundle, source);
        if (!built->Ok()) {
            std::fprintf(stderr, "vkbundle failed: %s\n", built->Output().c_str());
        }
    }
    ~BenchBundles() { std::filesystem::remove_all(source); }
    std::string source;
    std::unique_ptr<engine::testing::BundleFixtures> built;
};

// Built on the first call and shared by both benchmarks, so the bundle is made once per process
// and its folder removed at exit.
BenchBundles& Bundles() {
    static BenchBundles b;
    return b;
}

engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.assetsDir = Bundles().built->AssetsDir();
    return o;
}

void BM_LoadTemplateAsset(benchmark::State& state) {
    engine::testing::Harness h(Options());
    auto bundle = engine::AssetDatabase::Get().LoadBundle("bench_ui");
    for (auto _ : state) {
        auto t = bundle->LoadAsset<engine::TemplateAsset>("BigWindow");
        benchmark::DoNotOptimize(t);
        // The reference has to go before the release below, or the asset would still be in use.
        // Both steps are inside the timed part here.
        t.reset();
        bundle->ReleaseUnreferenced(); // the next round reads and parses again
    }
}
BENCHMARK(BM_LoadTemplateAsset)->Unit(benchmark::kMillisecond);

void BM_LoadAndInstantiateTemplate(benchmark::State& state) {
    engine::testing::Harness h(Options());
    auto bundle = engine::AssetDatabase::Get().LoadBundle("bench_ui");
    for (auto _ : state) {
        auto t = bundle->LoadAsset<engine::TemplateAsset>("BigWindow");
        engine::GameObject* go = engine::Templates::Instantiate(t->data, "bench_ui:BigWindow");
        benchmark::DoNotOptimize(go);
        // Unlike the benchmark above, taking things down is not timed: the clock covers the load
        // and the instantiation only.
        state.PauseTiming();
        // No frame is stepped in this loop, so the tree is destroyed on the spot.
        engine::GameObject::DestroyImmediate(go);
        t.reset();
        bundle->ReleaseUnreferenced();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndInstantiateTemplate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
