/*
 * Holds one process-wide set of replaceable functions and calls them for the rest of the shell. A
 * Call method looks at its slot at the moment of the call, then uses it, the engine's asset
 * database or a neutral result. Run turns a standard exception into a log line; slots called
 * directly let theirs reach the caller.
 */
#include "shell/ShellServices.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/GetServerTime.h"

#include <exception>

namespace {
ShellServices& Slots() {
    // Built on first use, so slots can be set even from another file's static initialiser.
    static ShellServices s;
    return s;
}
} // namespace

ShellServices& ShellServices::Get() {
    return Slots();
}

void ShellServices::Reset() {
    // Assigns in place, so references handed out by Get stay valid and see the emptied slots.
    Slots() = ShellServices{};
}

void ShellServices::Run(const Action& slot) {
    if (!slot) {
        return;
    }
    try {
        slot();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("start-up service failed, going on: ") + e.what());
    }
}

void ShellServices::CallSdkInit() {
    if (Get().SdkInit) {
        Run(Get().SdkInit);
        return;
    }
    // No SDK start-up registered: at least rest "now" on the device clock, as the SDK does before its
    // trusted clock answers, so time stamps taken at start-up are real ones. Nothing is fetched.
    if (Z_SDK::GetServerTime::NTPServerTime == 0) {
        // Zero marks a clock not yet set, so a time already there is kept. Both values are taken
        // together because they must describe the same moment.
        Z_SDK::GetServerTime::NTPServerTime = Z_SDK::GetServerTime::LocalTime();
        Z_SDK::GetServerTime::BaseRealTime = engine::Time::RealTimeSinceStartup();
    }
}

void ShellServices::CallShowPrivacy(const PrivacyRequest& request, Action onAccepted) {
    // With an empty slot onAccepted is not run: without a dialog nobody has consented.
    if (Get().ShowPrivacy) {
        Get().ShowPrivacy(request, std::move(onAccepted));
    }
}

void ShellServices::CallBundleInit() {
    Run(Get().BundleInit);
}

void ShellServices::CallLoadBundleAsync(const std::string& bundle) {
    if (Get().LoadBundleAsync) {
        Get().LoadBundleAsync(bundle);
        return;
    }
    (void)engine::AssetDatabase::Get().LoadBundleAsync(bundle);
}

bool ShellServices::CallIsLoadAseetBundle() {
    if (Get().IsLoadAseetBundle) {
        return Get().IsLoadAseetBundle();
    }
    return engine::AssetDatabase::Get().PendingOperations() > 0;
}

bool ShellServices::CallHasTemplate(const std::string& bundle, const std::string& asset) {
    if (Get().HasTemplate) {
        return Get().HasTemplate(bundle, asset);
    }
    auto b = engine::AssetDatabase::Get().FindBundle(bundle);
    // False covers both a bundle that is not found and one without the asset.
    return b && b->Contains(asset);
}

engine::GameObject* ShellServices::CallInstantiateTemplate(const std::string& bundle,
                                                           const std::string& asset,
                                                           engine::GameObject* parent) {
    if (Get().InstantiateTemplate) {
        return Get().InstantiateTemplate(bundle, asset, parent);
    }
    engine::InstantiateOptions opt;
    opt.parent = parent;
    // The address joins both names: "vk_prefabs" and "Door" give "vk_prefabs:Door".
    return engine::AssetDatabase::Get().Instantiate(bundle + ":" + asset, opt);
}

void ShellServices::CallPlayEffect(const std::string& name) {
    if (Get().PlayEffect && !name.empty()) {
        Get().PlayEffect(name);
    }
}

std::string ShellServices::CallGetText(const std::string& id) {
    return Get().GetText ? Get().GetText(id) : std::string();
}
