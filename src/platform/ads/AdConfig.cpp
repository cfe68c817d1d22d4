/*
 * Turns the text of the ad weight configuration into an AdConfig, giving up only when the text is
 * not a JSON object. ParseAdConfig runs ReadLevel on the root and again on a nested
 * "InterstitialAd"; ReadLevel fills the two weight tables through ReadItem and the two numbers
 * through ReadInt. Faulty members are logged and replaced by a fallback or dropped. The where
 * prefix travels along so that a warning names the nested level.
 */
#include "platform/ads/AdConfig.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {
using Json = nlohmann::json;

void Warn(std::string_view source, const std::string& what) {
    engine::Log::Warning("ad configuration " + std::string(source) + ": " + what);
}

int ReadInt(const Json& obj, const char* member, int fallback, std::string_view source,
            const std::string& where) {
    auto it = obj.find(member);
    // A missing number is normal and takes the fallback silently; only a present but unusable one
    // is logged.
    if (it == obj.end()) {
        return fallback;
    }
    // The type test comes first because reading text as a number would throw. The range is tested
    // as long long because get<int> would narrow silently: 3000000000 is refused here instead of
    // wrapping.
    if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
        it->get<long long>() > std::numeric_limits<int>::max()) {
        Warn(source, where + "\"" + member + "\" is not a 32-bit integer, using " + std::to_string(fallback));
        return fallback;
    }
    return it->get<int>();
}

std::optional<AdConfigItem> ReadItem(const Json& obj, const char* member, std::string_view source,
                                     const std::string& where) {
    auto it = obj.find(member);
    if (it == obj.end() || !it->is_object()) {
        // An absent table gives no item at all, while an object without usable arrays gives an
        // item with empty lists.
        Warn(source, where + "\"" + member + "\" is missing or not an object, its weight table stays empty");
        return std::nullopt;
    }
    AdConfigItem item;
    const Json* keys = it->contains("key") ? &(*it)["key"] : nullptr;
    const Json* values = it->contains("value") ? &(*it)["value"] : nullptr;
    if (!keys || !keys->is_array() || !values || !values->is_array()) {
        Warn(source,
             where + "\"" + member + "\" needs arrays \"key\" and \"value\", its weight table stays empty");
        return item;
    }
    // With keys ["x", "y", 3] and values [5], x is kept with weight 5, y is dropped for want of a
    // weight and 3 for not being text. Weights beyond the last key are ignored without a log line.
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        if (!k.is_string()) {
            Warn(source, where + member + ".key[" + std::to_string(i) + "] is not text, entry dropped");
            continue;
        }
        // The size test must come first, since indexing a const JSON array past its end is
        // undefined.
        if (i >= values->size() || !(*values)[i].is_number_integer()) {
            Warn(source, where + member + ".key[" + std::to_string(i) + "] \"" + k.get<std::string>() +
                             "\" has no integer weight, entry dropped");
            continue;
        }
        item.key.push_back(k.get<std::string>());
        long long w = (*values)[i].get<long long>();
        if (w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max()) {
            Warn(source, where + member + ".value[" + std::to_string(i) + "] is out of range, entry dropped");
            // The key was added before its weight was checked, so it is taken back to keep key and
            // value the same length and aligned by position.
            item.key.pop_back();
            continue;
        }
        item.value.push_back(static_cast<int>(w));
    }
    return item;
}

void ReadLevel(const Json& obj, AdConfig& out, std::string_view source, const std::string& where) {
    out.cn = ReadItem(obj, "cn", source, where);
    out.other = ReadItem(obj, "other", source, where);
    // The fallbacks 2 and 240 repeat the member defaults in AdConfig; change both together.
    out.oneAdPlayMaxCount = ReadInt(obj, "oneAdPlayMaxCount", 2, source, where);
    out.InterstitialAdTime = ReadInt(obj, "InterstitialAdTime", 240, source, where);
}
} // namespace

std::unique_ptr<AdConfig> ParseAdConfig(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Warn(source, "not a JSON object");
        return nullptr;
    }
    auto config = std::make_unique<AdConfig>();
    ReadLevel(root, *config, source, "");
    // ReadLevel does not look for this member, which is what limits the nesting to one level. When
    // it is absent the pointer stays null and nothing is logged.
    auto inter = root.find("InterstitialAd");
    if (inter != root.end()) {
        if (inter->is_object()) {
            config->InterstitialAd = std::make_unique<AdConfig>();
            ReadLevel(*inter, *config->InterstitialAd, source, "InterstitialAd.");
        } else {
            Warn(source, "\"InterstitialAd\" is not an object, ignored");
        }
    }
    return config;
}
