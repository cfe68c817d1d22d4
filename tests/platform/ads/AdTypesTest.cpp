/*
 * Fixes the number and spelling of each ad source type and checks that AdTypeName and ParseAdType
 * undo each other for all of them. Parsing accepts exact spellings only, and a number without a
 * type prints as its digits.
 */
#include "platform/ads/ADTYPE.h"

#include <gtest/gtest.h>

namespace {

// The names are a file format ("adsdkconfig" keys) and log text, so they are spelled out here.
TEST(ADTYPE, ValuesAndNamesAsTheConfigurationSpellsThem) {
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "A_Auto"},      {1, "A_OPPO"},   {2, "A_VIVO"},     {3, "A_GDT"},      {4, "A_M4399"},
        {5, "A_TTAd"},      {6, "A_Admob"},  {7, "A_EngineAd"}, {8, "A_VungleAd"}, {9, "A_QRV"},
        {10, "A_FaceBook"}, {11, "A_MTGAD"}, {12, "A_TanvAD"},  {100, "A_Config"},
    };
    const auto& all = AllAdTypes();
    // The loop reads both lists by one index, so the sizes must agree first. The index is not the
    // value: A_Config sits at index 13 but has the value 100.
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(static_cast<int>(all[i]), expected[i].first) << "ascending numeric order";
        EXPECT_EQ(AdTypeName(all[i]), expected[i].second);
        EXPECT_EQ(ParseAdType(expected[i].second), all[i]);
    }
}

TEST(ADTYPE, ParsingIsExactAndUnknownValuesPrintAsNumbers) {
    EXPECT_FALSE(ParseAdType("a_ttad").has_value()) << "case matters";
    // A trailing space is not trimmed, so a padded key in a configuration counts as unknown.
    EXPECT_FALSE(ParseAdType("A_TTAd ").has_value());
    EXPECT_FALSE(ParseAdType("").has_value());
    EXPECT_EQ(AdTypeName(static_cast<ADTYPE>(13)), "13") << "there is no value 13";
    EXPECT_TRUE(IsAnyAdSource(ADTYPE::A_Auto));
    EXPECT_TRUE(IsAnyAdSource(ADTYPE::A_Config));
    EXPECT_FALSE(IsAnyAdSource(ADTYPE::A_QRV));
}

} // namespace
