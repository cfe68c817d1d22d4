#include "platform/ads/AdRandomCtr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/ads/AdNames.h"

namespace {
// One pick generator per run, seeded from the game's seed when the engine starts, so the same seed gives
// the same ad choices and the shared generator's sequence is never touched.
struct PickRandom final : engine::EngineService {
    PickRandom() : gen(engine::Random::CurrentSeed() ^ kPickSalt) {}
    // A different stream from the shared generator's under the same --seed.
    static constexpr std::uint64_t kPickSalt = 0x9e3779b97f4a7c15ull;
    std::mt19937_64 gen;
};
} // namespace

std::mt19937_64& AdRandomCtr::Generator() {
    if (engine::Engine::HasCurrent()) {
        return engine::Engine::Current().Service<PickRandom>().gen;
    }
    static std::mt19937_64 outsideAnyRun(PickRandom::kPickSalt);
    return outsideAnyRun;
}

std::int64_t AdRandomCtr::Draw(std::int64_t bound) {
    if (bound <= 0) {
        return 0;
    }
    return static_cast<std::int64_t>(Generator()() % static_cast<std::uint64_t>(bound));
}

void AdRandomCtr::SeedPicks(std::uint64_t seed) {
    Generator().seed(seed);
}

void AdRandomCtr::Reset() {
    cn.clear();
    other.clear();
    oneAdPlayMaxCount = 2;
    cnInterstitialAd.clear();
    otherInterstitialAd.clear();
    oneAdPlayMaxCountInterstitialAd = 2;
    InterstitialAdWaitTime = 240;
}

std::optional<size_t> AdRandomCtr::MatchDraw(const std::vector<ItemRandomObject>& list, std::int64_t r) {
    std::int64_t t = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        std::int64_t w = list[i].Weight;
        if (t < r && r < t + w) {
            return i;
        }
        t += w;
    }
    return std::nullopt;
}

ItemRandomObject AdRandomCtr::GetItemRandom3(const std::vector<ItemRandomObject>& itest) {
    if (itest.empty()) {
        engine::Log::Warning("weighted ad pick over an empty list, using A_Auto");
        return {};
    }
    std::int64_t sum = 0;
    for (const auto& o : itest) {
        sum += o.Weight;
    }
    if (auto hit = MatchDraw(itest, Draw(sum))) {
        return itest[*hit];
    }
    // No item matched (a zero draw, a draw on a boundary, or no positive weight).
    return Shuffle(itest).front();
}

ItemRandomObject AdRandomCtr::GetRandomItem2(const std::vector<ItemRandomObject>& list) {
    if (list.empty()) {
        engine::Log::Warning("weighted ad pick over an empty list, using A_Auto");
        return {};
    }
    std::int64_t sum = 0;
    for (const auto& o : list) {
        sum += o.Weight;
    }
    std::int64_t r = Draw(sum);
    const ItemRandomObject* pick = &list.front();
    for (const auto& o : list) {
        if (r <= o.Weight) {
            pick = &o;
            break;
        }
        r -= o.Weight;
    }
    engine::Log::Info(std::string(ads::kLogPickWon) + AdTypeName(pick->adtype));
    return *pick;
}

int AdRandomCtr::GetRandomSeed() {
    auto bytes = engine::Random::SecureBytes(4);
    std::uint32_t v = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                      (static_cast<std::uint32_t>(bytes[2]) << 16) |
                      (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<int>(v);
}
