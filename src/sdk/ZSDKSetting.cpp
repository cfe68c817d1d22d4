/*
 * Keeps the settings in one process-wide optional: the first request parses a JSON text resource,
 * later ones reuse the result unless a reload is asked for, and a reset empties it. Parsing starts
 * from empty strings and fills in the members it can read, so a bad field does not cost the good
 * one. The reference from Create points into that shared optional, so a reload overwrites what it
 * shows and a reset ends its life; the two getters return copies.
 */
#include "sdk/ZSDKSetting.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "sdk/SdkUtilNames.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

// The settings once loaded.
std::optional<ZSDKSetting> m_channel;

ZSDKSetting Load() {
    const std::string resource(Z_SDK::kZSDKSettingResource);
    auto warn = [&](const std::string& why) {
        engine::Log::Warning("ZSDKSetting " + resource + ": " + why + " " +
                             std::string(Z_SDK::kSettingBroken));
    };
    ZSDKSetting settings;
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        warn("missing");
        return settings;
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value to test
    // for.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        warn("not valid JSON");
        return settings;
    }
    if (!json.is_object()) {
        return settings;
    }
    auto member = [&](std::string_view key, std::string& into) {
        auto it = json.find(std::string(key));
        if (it == json.end()) {
            return;
        }
        if (!it->is_string()) {
            warn("'" + std::string(key) + "' is not a string");
            return;
        }
        into = it->get<std::string>();
    };
    member(Z_SDK::kSettingChannelName, settings.channelName);
    member(Z_SDK::kSettingDefineSymbols, settings.defineSymbols);
    return settings;
}

} // namespace

const ZSDKSetting& ZSDKSetting::Create(bool reLoad) {
    if (!m_channel || reLoad) {
        m_channel = Load();
    }
    return *m_channel;
}

std::string ZSDKSetting::GetChannelName(bool reLoad) {
    return Create(reLoad).channelName;
}

std::string ZSDKSetting::GetDefineSymbols() {
    return Create(true).defineSymbols;
}

void ZSDKSetting::ResetRunState() {
    m_channel.reset();
}
