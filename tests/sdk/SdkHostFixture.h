#pragma once
#include "engine/core/FileSystem.h"
#include "engine/testing/Harness.h"
#include "platform/AndroidJavaClassMgr.h"

#include <string>
#include <vector>

namespace sdk_test {

// A headless run on a copy of the shipped built-in resources (SDK settings, ad and analytics assets, the
// debug panel), so the SDK starts as the game's does; single resources can be replaced. The copy sits
// in the temporary data folder and goes with it.
class ShippedRun {
public:
    struct Options {
        std::string language = "en";
        // Replaces "BuildSet": "500" makes a development build, whose warnings are written.
        const char* buildSet = nullptr;
        // Replaces "ZSDK/ZSDKSetting".
        const char* settings = nullptr;
        // The asset bundles, for runs that boot the whole game.
        std::string assetsDir = "";
    };

    explicit ShippedRun(Options o) : m_harness(HarnessOptions(o)) {
        m_previous = engine::Paths::ResourcesDir();
        engine::Files::CopyDirectory(std::string(VK_SOURCE_ASSETS_DIR) + "/resources", ResourcesDir());
        if (o.buildSet) {
            engine::Files::WriteAllBytes(ResourcesDir() + "/BuildSet.txt", o.buildSet);
        }
        if (o.settings) {
            engine::Files::WriteAllBytes(ResourcesDir() + "/ZSDK/ZSDKSetting.json", o.settings);
        }
        engine::Paths::SetResourcesDir(ResourcesDir());
    }
    ShippedRun() : ShippedRun(Options{}) {}
    ~ShippedRun() { engine::Paths::SetResourcesDir(m_previous); }
    ShippedRun(const ShippedRun&) = delete;
    ShippedRun& operator=(const ShippedRun&) = delete;

    [[nodiscard]] engine::testing::Harness& H() { return m_harness; }
    [[nodiscard]] std::string ResourcesDir() const { return m_harness.DataDir() + "/resources"; }
    // A file of the data folder as text; "" when missing.
    [[nodiscard]] std::string ReadDataFile(const std::string& name) const {
        return engine::Files::ReadAllText(m_harness.DataDir() + "/" + name).value_or("");
    }
    // A game restart on the same data folder and resources.
    void Restart() {
        m_harness.Restart();
        engine::Paths::SetResourcesDir(ResourcesDir());
    }

private:
    static engine::testing::HarnessOptions HarnessOptions(const Options& o) {
        engine::testing::HarnessOptions ho;
        ho.language = o.language;
        ho.assetsDir = o.assetsDir;
        return ho;
    }

    engine::testing::Harness m_harness;
    std::string m_previous;
};

// The privacy dialogs the native side was asked to show, each as its arguments joined by "|".
inline std::vector<std::string> PrivacyDialogs() {
    std::vector<std::string> out;
    for (const auto& c : AndroidJavaClassMgr::Instance().Calls()) {
        if (c.method == "ShowPrivacyDialog") {
            std::string joined;
            for (const auto& a : c.args) {
                joined += (joined.empty() ? "" : "|") + a;
            }
            out.push_back(joined);
        }
    }
    return out;
}

} // namespace sdk_test
