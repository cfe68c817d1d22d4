#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One weight table of "adsdkconfig": network names ("A_TTAd") and their weights, position by position.
struct AdConfigItem {
    std::vector<std::string> key;
    std::vector<int> value;
};

// The text of "adsdkconfig" as read. The same shape nests once for interstitials under "InterstitialAd";
// a deeper nesting is ignored.
struct AdConfig {
    std::optional<AdConfigItem> cn;
    std::optional<AdConfigItem> other;
    int oneAdPlayMaxCount = 2;
    int InterstitialAdTime = 240;
    std::unique_ptr<AdConfig> InterstitialAd;
};

// Null (with a log line naming `source`) when the text is not a JSON object. Members of the wrong type are
// logged and keep their defaults; a table entry without a weight is logged and dropped.
[[nodiscard]] std::unique_ptr<AdConfig> ParseAdConfig(std::string_view text, std::string_view source);
