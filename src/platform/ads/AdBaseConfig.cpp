/*
 * Loads a network's configuration record and prepares it for use and for logging. GetConfig drives
 * the steps in order: LoadConfigJson finds the channel's asset, ApplySecretSettings writes the
 * credentials from the preferences over it, and MaskedJson turns the finished record into loggable
 * text. CheckID stands apart and only checks a list of ids.
 */
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "platform/ads/AdBase.h"
#include "platform/ads/AdNames.h"
#include "sdk/Tools.h"
#include "sdk/ZSDKSetting.h"

namespace {
void Alert(const std::string& message) {
    Z_SDK::Tools::ShowNativeAlert(std::string(ads::kAlertTitle), message, std::string(ads::kAlertButton), "",
                                  nullptr, nullptr);
}

// Joins with "/" unless the left part already ends in one.
std::string JoinPath(std::string left, const std::string& right) {
    // "a" and "b" give "a/b", "a/" and "b" give the same, and an empty left part gives plain "b"
    // without a leading slash.
    if (!left.empty() && left.back() != '/') {
        left += '/';
    }
    return left + right;
}
} // namespace

void AdBase::CheckID(ADTYPE type, const std::vector<std::string>& appID) {
    for (const auto& id : appID) {
        if (id.empty()) {
            Alert(std::string(ads::kAlertIdsBefore) + AdTypeName(type) + std::string(ads::kAlertIdsAfter));
            // One alert covers the whole list, so the check ends at the first empty id.
            return;
        }
    }
}

std::optional<engine::Json> AdBase::LoadConfigJson(const std::string& typeName,
                                                   const std::string& assetName) {
    std::string folder = std::string(ads::kConfigRoot) + Z_SDK::Tools::GetPlatformName();
    std::string channel = ZSDKSetting::GetChannelName(false);
    if (channel.empty()) {
        Alert(std::string(ads::kAlertNoChannelBefore) + typeName + std::string(ads::kAlertNoChannelAfter));
        return std::nullopt;
    }
    // This channel ends here with its own alert, before any asset is looked up.
    if (channel == ads::kIosChannel) {
        Alert(std::string(ads::kAlertIosChannel));
        return std::nullopt;
    }
    std::string path = JoinPath(JoinPath(folder, channel), assetName);
    auto json = engine::Resources::LoadJson(path);
    // JSON of another shape is handled like a missing asset, because ApplySecretSettings writes
    // members by name and needs an object. The log line keeps the two cases apart.
    if (json && !json->is_object()) {
        engine::Log::Warning("ad network configuration " + path + " is not a JSON object");
        json.reset();
    }
    if (!json) {
        Alert(std::string(ads::kAlertMissingAsset) + path);
        return std::nullopt;
    }
    return json;
}

void AdBase::ApplySecretSettings(engine::Json& record, std::string_view typeName,
                                 const std::vector<std::string>& secretFields, const engine::Json& shape) {
    for (const auto& field : secretFields) {
        const std::string key = std::string(typeName) + "." + field;
        // Without a setting the asset's own value stays; a setting that exists but is empty still
        // overwrites it.
        if (!engine::Preferences::HasKey(key)) {
            continue;
        }
        std::string value = engine::Preferences::GetString(key);
        // GetConfig passes the JSON of a default-constructed record as shape, so whether a field
        // is a list follows from its type and not from what the asset holds.
        auto it = shape.find(field);
        if (it != shape.end() && it->is_array()) {
            engine::Json list = engine::Json::array();
            for (auto& part : engine::Split(value, ',')) {
                // "a,,b" becomes the list a, b, and an empty setting becomes an empty list.
                if (!part.empty()) {
                    list.push_back(part);
                }
            }
            record[field] = std::move(list);
        } else {
            record[field] = value;
        }
    }
}

std::string AdBase::MaskedJson(const engine::Json& record, const std::vector<std::string>& secretFields) {
    // Works on a copy, so the caller's record keeps its real values.
    engine::Json shown = record;
    for (const auto& field : secretFields) {
        auto it = shown.find(field);
        if (it == shown.end()) {
            continue;
        }
        // Text counts as filled when it is not empty, a list when it has entries. The log thus
        // shows whether a credential is set, but not its value.
        bool filled = it->is_string() ? !it->get<std::string>().empty() : !it->empty();
        *it = filled ? "***" : "";
    }
    return shown.dump();
}
