/*
 * Checks the random choices behind the ad order: the pure matching of a draw to a weighted list,
 * the two weighted picks, the shuffle and the drawing of several distinct items. MatchDraw is
 * tested with fixed draws, and the others by statistics over many calls, with tolerances wide
 * enough for chance. The picks use a generator of their own, which must leave the game's shared
 * one untouched and still repeat under the same game seed.
 */
#include "platform/ads/AdRandomCtr.h"

#include "AdTestSupport.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Builds a list entry by hand with the weight taken as it is; the multiplication by 100 belongs to
// loading a configuration, so 100 here matches a configured 1.
ItemRandomObject Item(ADTYPE type, int weight) {
    ItemRandomObject o;
    o.adtype = type;
    o.name = AdTypeName(type);
    o.Weight = weight;
    return o;
}

// "value" 1 and 1 give weights 100 and 100: draws strictly inside an item pick it, 0 and the boundary
// between the two pick nothing (the caller then takes any entry).
TEST(AdRandomCtrPick, DrawBoundsAreStrictOnBothSides) {
    const std::vector<ItemRandomObject> two = {Item(ADTYPE::A_TTAd, 100), Item(ADTYPE::A_GDT, 100)};
    const std::vector<ItemRandomObject> zeroFirst = {Item(ADTYPE::A_TTAd, 0), Item(ADTYPE::A_GDT, 100)};
    // Laid end to end, these weights cover 0 to -50 and then -50 to -40. The draw 0 is strictly
    // inside neither, so nothing is picked.
    const std::vector<ItemRandomObject> negative = {Item(ADTYPE::A_TTAd, -50), Item(ADTYPE::A_GDT, 10)};
    struct Row {
        const std::vector<ItemRandomObject>* list;
        std::int64_t r;
        // Index into the list, or empty when the draw falls on a boundary or outside the ranges.
        std::optional<size_t> pick;
    };
    const std::vector<Row> rows = {
        {&two, 0, std::nullopt},
        {&two, 1, 0},
        {&two, 99, 0},
        {&two, 100, std::nullopt},
        {&two, 101, 1},
        {&two, 199, 1},
        {&two, 200, std::nullopt},
        {&zeroFirst, 0, std::nullopt},
        {&zeroFirst, 1, 1},
        {&negative, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("r = " + std::to_string(row.r));
        EXPECT_EQ(AdRandomCtr::MatchDraw(*row.list, row.r), row.pick);
    }
}

TEST(AdRandomCtrPick, PicksFollowTheWeightsAndFallbackStillPicksAnEntry) {
    engine::testing::Harness h;
    // A fixed seed makes the counts below the same on each run, so the tolerance cannot fail by
    // bad luck now and then.
    AdRandomCtr::SeedPicks(7);
    std::map<ADTYPE, int> counts;
    const std::vector<ItemRandomObject> list = {Item(ADTYPE::A_TTAd, 100), Item(ADTYPE::A_Admob, 300)};
    for (int i = 0; i < 4000; ++i) {
        counts[AdRandomCtr::GetItemRandom3(list).adtype]++;
    }
    // The weights 100 and 300 share 4000 picks as 1000 and 3000. Draws on a boundary go to the
    // fallback and shift this slightly, which the margin of 150 absorbs.
    EXPECT_NEAR(counts[ADTYPE::A_TTAd], 1000, 150);
    EXPECT_NEAR(counts[ADTYPE::A_Admob], 3000, 150);
    // Only non-positive weights: every draw falls back, and the fallback can reach every entry.
    std::map<ADTYPE, int> fallback;
    const std::vector<ItemRandomObject> none = {Item(ADTYPE::A_GDT, 0), Item(ADTYPE::A_QRV, 0)};
    for (int i = 0; i < 200; ++i) {
        fallback[AdRandomCtr::GetItemRandom3(none).adtype]++;
    }
    EXPECT_GT(fallback[ADTYPE::A_GDT], 0);
    EXPECT_GT(fallback[ADTYPE::A_QRV], 0);
}

TEST(AdRandomCtrPick, LeavesTheSharedGeneratorAloneAndRepeatsUnderOneSeed) {
    engine::testing::HarnessOptions options;
    options.seed = 42;
    engine::testing::Harness h(options);
    // A second engine with the harness seed predicts the first value of the shared generator.
    std::mt19937_64 reference(42);
    const std::vector<ItemRandomObject> list = {Item(ADTYPE::A_TTAd, 100), Item(ADTYPE::A_Admob, 300)};
    std::vector<ADTYPE> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(AdRandomCtr::GetItemRandom3(list).adtype);
        (void)AdRandomCtr::GetRandomItem2(list);
        first.push_back(AdRandomCtr::Shuffle(list).front().adtype);
    }
    // If one of the 150 calls above had taken a number from the shared generator, its next value
    // would no longer be the first one of the reference.
    EXPECT_EQ(engine::Random::Next(), reference())
        << "ad picks must not draw from or reseed the shared generator";
    h.Restart(); // a new run under the same game seed gives the same ad picks
    std::vector<ADTYPE> again;
    for (int i = 0; i < 50; ++i) {
        again.push_back(AdRandomCtr::GetItemRandom3(list).adtype);
        (void)AdRandomCtr::GetRandomItem2(list);
        again.push_back(AdRandomCtr::Shuffle(list).front().adtype);
    }
    EXPECT_EQ(first, again);
}

TEST(AdRandomCtrPick, ShuffleGivesEveryOrderAndKeepsTheInput) {
    engine::testing::Harness h;
    EXPECT_TRUE(AdRandomCtr::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(AdRandomCtr::Shuffle(std::vector<int>{7}), std::vector<int>{7});
    const std::vector<int> input = {1, 2, 3};
    std::map<std::vector<int>, int> orders;
    // Three values have 6 orders, so 600 shuffles should give each about 100 times. A biased
    // shuffle would push some counts out of the 60 to 140 band.
    for (int i = 0; i < 600; ++i) {
        orders[AdRandomCtr::Shuffle(input)]++;
    }
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, n] : orders) {
        EXPECT_NEAR(n, 100, 40);
    }
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
}

TEST(AdRandomCtrPick, EmptyListsAreLoggedNotFatal) {
    engine::testing::Harness h;
    EXPECT_EQ(AdRandomCtr::GetItemRandom3({}).adtype, ADTYPE::A_Auto);
    EXPECT_EQ(AdRandomCtr::GetRandomItem2({}).adtype, ADTYPE::A_Auto);
    // One message from each of the two pick functions; both then return an entry whose type is
    // A_Auto.
    EXPECT_EQ(h.Log().Count("empty list"), 2);
}

TEST(AdRandomCtrPick, SecondPickWalksWithLessOrEqualAndLogsThePrize) {
    engine::testing::Harness h;
    // Weight 0 first: r <= 0 only for r = 0, so the second entry wins nearly always.
    const std::vector<ItemRandomObject> list = {Item(ADTYPE::A_TTAd, 0), Item(ADTYPE::A_Admob, 1000)};
    int admob = 0;
    for (int i = 0; i < 100; ++i) {
        admob += AdRandomCtr::GetRandomItem2(list).adtype == ADTYPE::A_Admob;
    }
    // With weights 0 and 1000 the first entry wins only on the draw 0, so 95 of 100 leaves ample
    // room for that rare case.
    EXPECT_GE(admob, 95);
    EXPECT_TRUE(h.Log().Contains("恭喜获得一个A_Admob"));
}

TEST(AdRandomCtrPick, RandomListDrawsDistinctItemsOrGivesTheListBack) {
    engine::testing::Harness h;
    const std::vector<ItemRandomObject> list = {Item(ADTYPE::A_TTAd, 1), Item(ADTYPE::A_Admob, 100000),
                                                Item(ADTYPE::A_GDT, 2)};
    // Covers a count of zero, one equal to the list size, one above it and a negative one. None of
    // them asks for a proper subset, so the list comes back whole and in order.
    for (int count : {0, 3, 4, -1}) {
        auto same = AdRandomCtr::GetRandomList(list, count);
        ASSERT_EQ(same.size(), list.size()) << count;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(same[i].adtype, list[i].adtype) << "unchanged order for count " << count;
        }
    }
    for (int i = 0; i < 20; ++i) {
        auto two = AdRandomCtr::GetRandomList(list, 2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0].adtype, two[1].adtype);
        // The weights 1, 100000 and 2 are far enough apart that the random part of the score does
        // not overturn the order in these 20 rounds. Lighter weights of similar size would make
        // this check unstable.
        EXPECT_EQ(two[0].adtype, ADTYPE::A_Admob) << "the heavy item scores highest";
    }
}

} // namespace
