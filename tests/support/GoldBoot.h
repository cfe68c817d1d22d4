#pragma once
// The real start-up, headless on the built bundles, up to the office hub, for the gold windows: the
// confirm dialog, the store and the lucky wheel, reached by the paths a player's taps take.
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/testing/Harness.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/TemplateData.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace goldtest {

inline const std::string kRegion = "GameManager/UIRoot(Clone)/Region/";
inline const std::string kCw = kRegion + "WindowTop/Window_CW(Clone)/";
inline const std::string kCwContent = kCw + "Frame/Content/";
inline const std::string kCwOk = kCwContent + "OkGroup/Ok";
inline const std::string kCwYes = kCwContent + "YesNoGroup/Yes";
inline const std::string kCwNo = kCwContent + "YesNoGroup/No";
inline const std::string kStore = kRegion + "WindowMid/Window_Store(Clone)/";
inline const std::string kLucky = kRegion + "WindowMid/Window_Lucky(Clone)/";
inline const std::string kFloating = "GameManager/UIRoot(Clone)/Region/Floating/Text";

struct GoldBoot {
    explicit GoldBoot(const char* lang = "en") {
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
        o.language = lang;
        h = std::make_unique<engine::testing::Harness>(o);
        GameManager::CreateGame();
        h->StepSeconds(5); // logo, then the office hub
        for (const auto& d : engine::NativeDialogs::Get().Open()) {
            engine::NativeDialogs::Get().Press(d.id, 1); // the consent, where the build asks for it
        }
        h->StepFrames(1);
        engine::Analytics::Clear();
    }

    [[nodiscard]] bool IsOpen(WindowName name) const {
        auto* wm = WindowManager::Instance();
        return wm->HasWindow(name) && wm->GetWindowBase(name)->IsOpen;
    }
    // What the setting file on disk holds for a key.
    [[nodiscard]] static std::string SettingOnDisk(const std::string& key) {
        return TemplateData::Create<Save_SettingData>(GameDataManager::m_SettingName)->GetData(key, "<absent>");
    }
    // Events of that name whose parameters hold `key` = `value`.
    [[nodiscard]] static int Events(const std::string& name, const std::string& key, const std::string& value) {
        const auto& all = engine::Analytics::Events();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const engine::AnalyticsEvent& e) {
            auto it = e.parameters.find(key);
            return e.name == name && it != e.parameters.end() && it->second == value;
        }));
    }
    [[nodiscard]] static int Rewards(int amount, const std::string& reason) {
        int n = 0;
        for (const auto& e : engine::Analytics::Events()) {
            if (e.name == "report.reward" && e.parameters.at("amount") == std::to_string(amount) &&
                e.parameters.at("reason") == reason) {
                ++n;
            }
        }
        return n;
    }
    // Input is free: no gate closed, nothing swallowing taps.
    [[nodiscard]] static bool InputFree() { return UIRoot::Instance && !UIRoot::Instance->IsInputBlocked(); }

    std::unique_ptr<engine::testing::Harness> h;
};

} // namespace goldtest
