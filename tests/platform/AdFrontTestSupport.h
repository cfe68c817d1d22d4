#pragma once
// Shared pieces of the ad front, publisher and analytics tests: a resources folder of their own, and a
// running ad front under the SDK host with its close hooks recorded.
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "platform/AndroidJavaClassMgr.h"
#include "platform/ads/AdManager.h"
#include "sdk/GetServerTime.h"
#include "support/TempResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fronttest {

// A temporary built-in resources folder; removed afterwards.
class Resources : public testsupport::TempResources {
public:
    // The SDK settings naming the channel.
    void Channel(const std::string& channel) const {
        Write("ZSDK/ZSDKSetting.json", R"({"channelName": ")" + channel + R"("})");
    }
    // Development build: warnings are written.
    void DevBuild() const { Write("BuildSet.txt", "500"); }
};

// What ran on the main thread after an ad, in order: "reward(true)", "OnRewardClose", "OnAdClose", ...
struct Trace {
    std::vector<std::string> steps;
    std::vector<std::thread::id> threads;
    void Add(std::string step) {
        steps.push_back(std::move(step));
        threads.push_back(std::this_thread::get_id());
    }
    [[nodiscard]] std::function<void(bool)> Reward(std::string name = "reward") {
        return [this, name](bool ok) { Add(name + (ok ? "(true)" : "(false)")); };
    }
    [[nodiscard]] bool AllOnThisThread() const {
        for (auto id : threads) {
            if (id != std::this_thread::get_id()) {
                return false;
            }
        }
        return true;
    }
};

// A running ad front: the SDK host (made here, as the SDK start-up would), the front under it, and its
// close hooks writing into the trace.
inline AdManager& StartFront(Trace& trace) {
    if (!engine::GameObject::FindAny("Z_SDK")) {
        engine::GameObject::Create("Z_SDK")->SetPersistent(true);
    }
    AdManager::Create();
    AdManager::OnRewardClose = [&trace] { trace.Add("OnRewardClose"); };
    AdManager::OnAdClose = [&trace] { trace.Add("OnAdClose"); };
    return *AdManager::Instance;
}

// The trusted clock as the SDK start-up leaves it: on the local clock until a server answers.
inline void StartTrustedClock() {
    Z_SDK::GetServerTime::NTPServerTime = Z_SDK::GetServerTime::LocalTime();
    Z_SDK::GetServerTime::BaseRealTime = engine::Time::RealTimeSinceStartup();
}

// The native alerts shown so far, "[title][message][button one][button two]".
inline std::vector<std::string> Alerts() {
    std::vector<std::string> out;
    for (const auto& c : AndroidJavaClassMgr::Instance().Calls()) {
        if (c.method != "ShowAlert") {
            continue;
        }
        std::string line;
        for (const auto& a : c.args) {
            line += "[" + a + "]";
        }
        out.push_back(line);
    }
    return out;
}

} // namespace fronttest
