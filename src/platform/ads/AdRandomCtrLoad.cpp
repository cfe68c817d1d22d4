/*
 * Turns ad configuration text into the weighted network lists that the random choice draws from.
 * The text comes from the built-in asset or from a web request, and both ways end in
 * InitRandomConfig, which parses it and hands the result to Apply. Apply builds one pair of lists
 * for rewarded videos and another for interstitials. Lists and caps are shared by the whole class,
 * so a later load replaces what an earlier one set, while a failed read, parse or request leaves
 * them as they were.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/AdNames.h"
#include "platform/ads/AdRandomCtr.h"
#include "sdk/HttpRequest.h"
#include "sdk/Log.h"

#include <limits>

namespace {
std::vector<ItemRandomObject> BuildList(const std::optional<AdConfigItem>& item, const std::string& where) {
    std::vector<ItemRandomObject> list;
    if (!item) {
        return list;
    }
    // Keys and values pair up by index and the shorter list sets the end: three keys with two
    // values give at most two entries.
    for (size_t i = 0; i < item->key.size() && i < item->value.size(); ++i) {
        auto type = ParseAdType(item->key[i]);
        if (!type) {
            engine::Log::Warning("ad configuration: " + where + " names no ad source \"" + item->key[i] +
                                 "\", entry dropped");
            continue;
        }
        // Widened to 64 bits before scaling so the range check sees the true product: 21474836
        // becomes 2147483600 and fits an int, 21474837 becomes 2147483700 and is dropped.
        std::int64_t weight = static_cast<std::int64_t>(item->value[i]) * 100;
        if (weight > std::numeric_limits<int>::max() || weight < std::numeric_limits<int>::min()) {
            engine::Log::Warning("ad configuration: " + where + " weight of " + item->key[i] +
                                 " is too large, entry dropped");
            continue;
        }
        ItemRandomObject o;
        // The position in the configuration, not in the list, so dropped entries leave gaps in the
        // numbering.
        o.item = static_cast<int>(i);
        o.name = item->key[i];
        o.adtype = *type;
        o.Weight = static_cast<int>(weight);
        list.push_back(std::move(o));
    }
    return list;
}
} // namespace

void AdRandomCtr::InitRandomConfig(std::optional<std::string> configJson) {
    std::string source;
    if (!configJson) {
        Log::i(std::string(ads::kLogDefaultConfig));
        configJson = engine::Resources::LoadText(std::string(ads::kAdConfigAsset));
        source = std::string(ads::kAdConfigAsset);
        if (!configJson) {
            engine::Log::Warning(
                "ad configuration: the built-in asset \"adsdkconfig\" is missing, keeping the "
                "loaded weights (empty at first: requests take the first ready network)");
            return;
        }
    } else {
        Log::i(std::string(ads::kLogServerConfig));
        source = "from the server";
    }
    auto config = ParseAdConfig(*configJson, source);
    if (!config) {
        engine::Log::Warning(
            "ad configuration: keeping the loaded weights (empty at first: requests take the "
            "first ready network)");
        return;
    }
    Apply(*config);
}

void AdRandomCtr::Apply(const AdConfig& config) {
    cn = BuildList(config.cn, "cn");
    other = BuildList(config.other, "other");
    cnInterstitialAd.clear();
    otherInterstitialAd.clear();
    oneAdPlayMaxCount = config.oneAdPlayMaxCount;
    // Without an interstitial section both interstitial lists stay empty, but the interstitial cap
    // and wait time keep their earlier values.
    if (!config.InterstitialAd) {
        return;
    }
    const AdConfig& inter = *config.InterstitialAd;
    oneAdPlayMaxCountInterstitialAd = inter.oneAdPlayMaxCount;
    InterstitialAdWaitTime = inter.InterstitialAdTime;
    cnInterstitialAd = BuildList(inter.cn, "InterstitialAd.cn");
    otherInterstitialAd = BuildList(inter.other, "InterstitialAd.other");
}

void AdRandomCtr::InitRandomConfigUrl(const std::string& url) {
    Z_SDK::HttpRequest* http = Z_SDK::HttpRequest::Instance();
    if (!http) {
        return;
    }
    // The server text goes through the same checked reader as the built-in asset.
    http->Request(url, [](bool success, engine::WebRequest* response) {
        if (!success || !response) {
            return;
        }
        std::string text = response->Text();
        engine::Log::Info(std::string(ads::kLogServerConfigText) + text);
        InitRandomConfig(std::move(text));
    });
}
