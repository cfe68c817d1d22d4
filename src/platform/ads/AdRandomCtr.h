#pragma once
#include "platform/ads/RandomObject.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

struct AdConfig;

// The weighted ad configuration ("adsdkconfig") and the weighted picks over it.
// Picks draw from a generator of their own, seeded from the game's seed at each run's start, so ad
// choices never disturb (or get disturbed by) the puzzles' random draws.
class AdRandomCtr {
public:
    static inline std::vector<ItemRandomObject> cn;
    static inline std::vector<ItemRandomObject> other;
    static inline int oneAdPlayMaxCount = 2;
    static inline std::vector<ItemRandomObject> cnInterstitialAd;
    static inline std::vector<ItemRandomObject> otherInterstitialAd;
    static inline int oneAdPlayMaxCountInterstitialAd = 2;
    // Seconds; kept from the configuration, the ad front counts its own waits.
    static inline int InterstitialAdWaitTime = 240;

    // No text: the built-in asset "adsdkconfig". A missing asset or a text that is not a JSON object is
    // logged and leaves what was loaded before (at first: empty lists and the defaults).
    static void InitRandomConfig(std::optional<std::string> configJson = std::nullopt);
    // Fetches the text with the SDK's GET and loads it on success; a failure keeps the loaded configuration.
    static void InitRandomConfigUrl(const std::string& url);

    // The weighted pick of the mediation. An empty list is logged and gives a default item (A_Auto).
    [[nodiscard]] static ItemRandomObject GetItemRandom3(const std::vector<ItemRandomObject>& itest);
    // The rule behind GetItemRandom3 for a draw r in [0, sum): the first item with t < r < t + Weight,
    // strictly on both sides, t being the running total. None when r is 0, on a boundary, or weights are
    // not positive.
    [[nodiscard]] static std::optional<size_t> MatchDraw(const std::vector<ItemRandomObject>& list,
                                                         std::int64_t r);

    [[nodiscard]] static ItemRandomObject GetRandomItem2(const std::vector<ItemRandomObject>& list);

    // `count` distinct items by weight, highest score first; a count outside 1..size-1 gives the list back.
    template <typename T>
    [[nodiscard]] static std::vector<T> GetRandomList(const std::vector<T>& list, int count);

    // A new list with the same elements in random order, drawn like every ad pick from the ad generator:
    // each element goes in at a uniform position from 0 to the result's size. The banner order and the
    // pick fallback use it instead of the SDK's shuffle, which draws from the shared generator.
    template <typename T>
    [[nodiscard]] static std::vector<T> Shuffle(const std::vector<T>& list);

    // 4 bytes of the system's secure source as a little-endian signed 32-bit integer.
    [[nodiscard]] static int GetRandomSeed();

    // Reseeds this run's pick generator (tests).
    static void SeedPicks(std::uint64_t seed);
    // The configuration back to its state before any load (between tests).
    static void Reset();

private:
    static void Apply(const AdConfig& config);
    static std::mt19937_64& Generator();
    // [0, bound); 0 when bound is not positive.
    static std::int64_t Draw(std::int64_t bound);
};

template <typename T>
std::vector<T> AdRandomCtr::Shuffle(const std::vector<T>& list) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const T& item : list) {
        out.insert(out.begin() + Draw(static_cast<std::int64_t>(out.size()) + 1), item);
    }
    return out;
}

template <typename T>
std::vector<T> AdRandomCtr::GetRandomList(const std::vector<T>& list, int count) {
    static_assert(std::is_base_of_v<RandomObject, T>);
    if (count < 1 || count > static_cast<int>(list.size()) - 1) {
        return list;
    }
    std::int64_t m = 0;
    for (const T& t : list) {
        m += static_cast<std::int64_t>(t.Weight) + 1;
    }
    std::vector<std::pair<std::int64_t, size_t>> scored;
    for (size_t i = 0; i < list.size(); ++i) {
        scored.emplace_back(static_cast<std::int64_t>(list[i].Weight) + Draw(m) + 1, i);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<T> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(list[scored[static_cast<size_t>(i)].second]);
    }
    return out;
}
