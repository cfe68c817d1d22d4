/*
 * Draws a network by weight from the ready ones and limits how often the same one comes up in a
 * row. ChooseWeighted filters the configured list, draws, and keeps the run length in the caller's
 * LookCount, so the same counter has to be passed from call to call. RepickExcluding draws over
 * the known ad types instead, leaving one out.
 */
#include "platform/ads/AdWeightedChoice.h"

#include "platform/ads/AdNames.h"
#include "platform/ads/AdRandomCtr.h"

WeightedChoice ChooseWeighted(const WeightedChoiceRules& rules, LookCount& lookCount) {
    std::vector<ItemRandomObject> candidates;
    for (const auto& item : rules.configured) {
        if (rules.isReady(item.adtype)) {
            candidates.push_back(item);
        }
    }
    WeightedChoice out;
    if (candidates.empty()) {
        return out;
    }
    ItemRandomObject pick = AdRandomCtr::GetItemRandom3(candidates);
    out.message = std::string(ads::kLogRandomHit) + AdTypeName(pick.adtype);
    if (pick.adtype == lookCount.type) {
        ++lookCount.count;
    } else {
        lookCount = {pick.adtype, 1};
    }
    out.message += std::string(rules.lookTypeLabel) + AdTypeName(lookCount.type) +
                   std::string(ads::kLogPlayCount) + std::to_string(lookCount.count);
    // With a cap of 2, the first and second draw of a network in a row stand; the third makes the
    // count 3, which is not below 3, so it is replaced. The 64-bit sum keeps a cap of INT_MAX from
    // overflowing.
    if (static_cast<long long>(lookCount.count) < static_cast<long long>(rules.cap) + 1) {
        out.chosen = pick.adtype;
    } else {
        out.chosen = rules.exclude(pick.adtype);
        // The re-picked network is not counted; the next draw starts a run of 1.
        lookCount = {};
    }
    return out;
}

ADTYPE RepickExcluding(ADTYPE adtype, const std::function<bool(ADTYPE)>& isReady, int (*weight)(ADTYPE)) {
    std::vector<ItemRandomObject> candidates;
    const auto& all = AllAdTypes();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == adtype || !isReady(all[i])) {
            continue;
        }
        ItemRandomObject o;
        o.item = static_cast<int>(i);
        o.Weight = weight(all[i]);
        o.name = AdTypeName(all[i]);
        o.adtype = all[i];
        candidates.push_back(std::move(o));
    }
    if (candidates.empty()) {
        return ADTYPE::A_Auto;
    }
    return AdRandomCtr::GetItemRandom3(candidates).adtype;
}
