#pragma once
// Bundles written by a test and built by the real vkbundle, and a headless run that loads them the way
// the start-up does: the five fixed bundles asynchronously, collected by AssetBundleManager.
#include "engine/audio/AudioClip.h"
#include "engine/core/FileSystem.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "shell/AssetBundleManager.h"
#include "shell/GameDataHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

struct BundleFile {
    std::string path; // "<bundle>/<file>", e.g. "vk_gamedatas/BagItem.json"
    std::string content;
};

// The five fixed bundles, each with a placeholder so it builds; vk_gamedatas reads .json as text.
inline std::vector<BundleFile> FixedBundles(std::vector<BundleFile> extra = {}) {
    std::vector<BundleFile> files = {
        {"vk_gamedatas/bundle.json", R"({"json": "text"})"},
        {"vk_gamedatas/Placeholder.txt", "data"},
        {"vk_textures/Placeholder.txt", "textures"},
        {"vk_sounds/Placeholder.txt", "sounds"},
        {"vk_others/Placeholder.txt", "others"},
        {"vk_prefabs/Placeholder.txt", "prefabs"},
    };
    files.insert(files.end(), extra.begin(), extra.end());
    return files;
}

// A silent WAV of the given length, as a bundle file.
inline BundleFile SilentClip(const std::string& bundle, const std::string& name, double seconds) {
    return {bundle + "/" + name + ".wav", engine::AudioClip::Silence(name, seconds)->Bytes()};
}

// The files written to a temporary source folder and built there; both folders go afterwards.
class InlineBundles {
public:
    explicit InlineBundles(const std::vector<BundleFile>& files) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vellmark-src-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        m_source = made ? made : "";
        for (const BundleFile& f : files) {
            std::string path = engine::Files::Join(m_source, f.path);
            engine::Files::CreateDirectories(engine::Files::DirectoryOf(path));
            engine::Files::WriteAllBytes(path, f.content);
        }
        // Shipped art uses the repository's symbol library; the build's picture cache spares rasterizing it.
        m_built = std::make_unique<engine::testing::BundleFixtures>(
            VK_BUILD_DIR "/vkbundle", m_source, std::vector<std::string>{},
            std::vector<std::string>{"--symbols", VK_SOURCE_DIR "/assets/symbols", "--cache",
                                     VK_BUILD_ASSETS "/Linux/.svg-cache"});
    }
    InlineBundles(const InlineBundles&) = delete;
    InlineBundles& operator=(const InlineBundles&) = delete;
    ~InlineBundles() {
        m_built.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_source, ec);
    }

    [[nodiscard]] bool Ok() const { return m_built->Ok(); }
    [[nodiscard]] const std::string& Output() const { return m_built->Output(); }
    [[nodiscard]] const std::string& AssetsDir() const { return m_built->AssetsDir(); }
    [[nodiscard]] std::string BundlePath(const std::string& bundle) const {
        return m_built->BundleFile(bundle);
    }

private:
    std::string m_source;
    std::unique_ptr<engine::testing::BundleFixtures> m_built;
};

inline engine::testing::HarnessOptions OnAssets(const std::string& assetsDir, std::string language = "en") {
    engine::testing::HarnessOptions o;
    o.assetsDir = assetsDir;
    o.language = std::move(language);
    return o;
}

// What the start-up does before anything reads a table: the manager finds its folder and the five
// fixed bundles load asynchronously until the per-frame collection has them all.
inline AssetBundleManager* LoadFixedBundles(engine::testing::Harness& h) {
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    bundles->Init();
    for (AssetBundleNames name : kAllAssetBundleNames) {
        bundles->LoadAssetBundleAsync(name);
    }
    for (int frame = 0; frame < 10 && bundles->IsLoadAseetBundle(); ++frame) {
        h.StepFrames(1);
    }
    EXPECT_FALSE(bundles->IsLoadAseetBundle());
    return bundles;
}

// Bundles built from the files and a headless run with the fixed bundles loaded.
class ShellDataTest : public ::testing::Test {
protected:
    explicit ShellDataTest(std::vector<BundleFile> files, std::string language = "en")
        : m_bundles(FixedBundles(std::move(files))), h(OnAssets(m_bundles.AssetsDir(), std::move(language))) {
        GameDataHooks::ClearStartUpStop();
    }
    void SetUp() override {
        ASSERT_TRUE(m_bundles.Ok()) << m_bundles.Output();
        bundles = LoadFixedBundles(h);
    }

    InlineBundles m_bundles;
    engine::testing::Harness h;
    AssetBundleManager* bundles = nullptr;
};

} // namespace shelltest
