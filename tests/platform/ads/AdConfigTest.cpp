/*
 * Feeds JSON text to ParseAdConfig and checks both the returned object and the warnings it logs.
 * Well-formed text shows which level each value is read from and which defaults apply. A
 * parameterised suite then separates text that yields no config at all from text where one bad
 * field costs only a warning. The last test checks that names and weights stay paired when an
 * entry is dropped.
 */
#include "platform/ads/AdConfig.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(AdConfig, ReadsBothLevelsWithTheirDefaults) {
    auto c = ParseAdConfig(R"({
        "cn": {"key": ["A_TTAd", "A_GDT"], "value": [3, 1, 9]},
        "other": {"key": ["A_Admob"], "value": [1]},
        "InterstitialAdTime": 999,
        "InterstitialAd": {
            "cn": {"key": ["A_TTAd"], "value": [2]},
            "other": {"key": [], "value": []},
            "oneAdPlayMaxCount": 5,
            "InterstitialAdTime": 300,
            "InterstitialAd": {"oneAdPlayMaxCount": 7}
        }
    })",
                           "test");
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->cn);
    EXPECT_EQ(c->cn->key, (std::vector<std::string>{"A_TTAd", "A_GDT"}));
    // Weights pair with names by position, so two names use 3 and 1 and the 9 has no partner.
    EXPECT_EQ(c->cn->value, (std::vector<int>{3, 1})) << "extra weights are ignored";
    EXPECT_EQ(c->oneAdPlayMaxCount, 2) << "absent: 2";
    ASSERT_TRUE(c->InterstitialAd);
    EXPECT_EQ(c->InterstitialAd->oneAdPlayMaxCount, 5);
    EXPECT_EQ(c->InterstitialAd->InterstitialAdTime, 300);
    EXPECT_FALSE(c->InterstitialAd->InterstitialAd) << "a deeper nesting is not read";
}

struct BadConfigCase {
    const char* name;
    const char* text;
    bool parses;
    const char* logged; // a fragment of the warning
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadConfigCase; failures then show the case name instead of raw bytes.
void PrintTo(const BadConfigCase& c, std::ostream* os) {
    *os << c.name;
}

class AdConfigBadInput : public ::testing::TestWithParam<BadConfigCase> {};

TEST_P(AdConfigBadInput, IsLoggedAndFallsBackWithoutThrowing) {
    const BadConfigCase& c = GetParam();
    engine::LogRecorder log;
    auto parsed = ParseAdConfig(c.text, "adsdkconfig");
    EXPECT_EQ(parsed != nullptr, c.parses);
    EXPECT_TRUE(log.Contains(c.logged)) << "expected a warning mentioning " << c.logged;
}

// The names become test names, so they may hold only letters and digits. ShortValues gives two
// names one weight, and the warning must name A_GDT, the one left without. HugeWeight's
// 99999999999 exceeds the 32-bit int maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdConfigBadInput,
    ::testing::Values(BadConfigCase{"NotJson", "{cn:", false, "not a JSON object"},
                      BadConfigCase{"Array", "[1,2]", false, "not a JSON object"},
                      BadConfigCase{"MissingCn", R"({"other": {"key": [], "value": []}})", true, "\"cn\""},
                      BadConfigCase{"CountIsText", R"({"cn": {"key": [], "value": []}, "other": {"key": [],
                                    "value": []}, "oneAdPlayMaxCount": "3"})",
                                    true, "oneAdPlayMaxCount"},
                      BadConfigCase{"ShortValues", R"({"cn": {"key": ["A_TTAd", "A_GDT"], "value": [1]},
                                    "other": {"key": [], "value": []}})",
                                    true, "A_GDT"},
                      BadConfigCase{"HugeWeight", R"({"cn": {"key": ["A_TTAd"], "value": [99999999999]},
                                    "other": {"key": [], "value": []}})",
                                    true, "out of range"}),
    [](const ::testing::TestParamInfo<BadConfigCase>& p) { return std::string(p.param.name); });

TEST(AdConfig, ADroppedEntryKeepsTheOthersInOrder) {
    auto c = ParseAdConfig(R"({"cn": {"key": ["A_TTAd", 7, "A_GDT"], "value": [1, 2, 3]},
                               "other": {"key": [], "value": []}})",
                           "test");
    ASSERT_TRUE(c && c->cn);
    EXPECT_EQ(c->cn->key, (std::vector<std::string>{"A_TTAd", "A_GDT"}));
    // The 7 at index 1 is not a string, so its weight 2 goes with it. The result must be 1 and 3;
    // a result of 1 and 2 would mean the weights had shifted onto the wrong names.
    EXPECT_EQ(c->cn->value, (std::vector<int>{1, 3}));
}

} // namespace
