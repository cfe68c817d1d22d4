#pragma once
#include "platform/ads/AdTable.h"
#include "platform/ads/RandomObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The weighted choice that rewarded videos and interstitials share: draw among the configured networks
// that are ready, count how often in a row the draw chose the same one, and replace the draw that goes
// past the cap by a re-pick that excludes it.
struct WeightedChoiceRules {
    std::vector<ItemRandomObject> configured;
    int cap = 2;
    std::string_view lookTypeLabel; // the log's label before the counter's network
    std::function<bool(ADTYPE)> isReady;
    std::function<ADTYPE(ADTYPE)> exclude;
};

struct WeightedChoice {
    ADTYPE chosen = ADTYPE::A_Auto; // A_Auto when no configured network is ready
    std::string message;            // the log line's start; empty without candidates
};

[[nodiscard]] WeightedChoice ChooseWeighted(const WeightedChoiceRules& rules, LookCount& lookCount);

// Every ADTYPE value, in ascending order, that is ready and differs from `adtype`, drawn by `weight`;
// A_Auto when none is.
[[nodiscard]] ADTYPE RepickExcluding(ADTYPE adtype, const std::function<bool(ADTYPE)>& isReady,
                                     int (*weight)(ADTYPE));
