/*
 * Exercises decimal numbers of arbitrary length that are held as text, whole ones through Int and
 * fractional ones through Float. Plain tests cover how input text is normalised, how values
 * compare, and what happens with bad numerals and zero divisors. Two parameterised tables feed
 * operand text through the operators and compare the Body of the result with an expected string,
 * so a correct value in non-canonical form also fails. Both tables build their case names with
 * OperationName. Tests that expect log lines create a LogRecorder before the calls that should
 * log.
 */
#include "sdk/SdkInt.h"

#include "engine/core/Log.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Z_SDKInt::Float;
using Z_SDKInt::Int;

// Canonical form has no spaces, no plus sign, no leading zeros and no negative zero. " -007 "
// loses its spaces and zeros but keeps the sign and becomes "-7", while "-0" becomes plain "0".
// Text without digits, such as a lone sign or blanks, also reads as "0".
TEST(SdkInt, TextIsNormalised) {
    struct Case {
        const char* text;
        const char* body;
    } cases[] = {
        {" -007 ", "-7"}, {"-0", "0"},   {"+", "0"},   {"-", "0"},     {"", "0"},
        {"   ", "0"},     {"+42", "42"}, {"000", "0"}, {"0012", "12"},
    };
    for (const auto& c : cases) {
        // Names the failing row, since the loop reports the same source line for all of them.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Int(c.text).Body, c.body);
    }
    EXPECT_EQ(Int(-123).Length(), 3) << "the sign is not a digit";
    // Digits are indexed from the most significant one, and the sign takes no index: in "-907", 9
    // is at 0, 0 at 1 and 7 at 2.
    EXPECT_EQ(Int("-907")[1], 0);
    EXPECT_EQ(Int("-907")[2], 7);
    EXPECT_FALSE(Int(-1).IsPositive());
    EXPECT_TRUE(Int(0).IsPositive()) << "zero counts as positive";
    EXPECT_EQ(Int(-55).Absolute().Body, "55");
}

// A bad numeral is rejected as a whole rather than read up to the bad character, so "12a" gives 0
// and not 12. The two bad texts must leave exactly two warnings between them.
TEST(SdkInt, NonNumeralsAreLoggedAndReadAsZero) {
    engine::LogRecorder log;
    EXPECT_EQ(Int("12a").Body, "0");
    EXPECT_EQ(Float("1.2.3").Body, "0");
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 2u);
    // An index past the last digit reads as 0 instead of failing. It comes after the warning
    // count, so that count says nothing about this read.
    EXPECT_EQ(Int("1")[5], 0) << "a digit outside the number";
}

// "neg7_over_2" for -7 / 2.
std::string OperationName(const char* a, char op, const char* b) {
    // An operator other than the four tested here is named "mod", matching the default branch of
    // the integer test.
    const char* word = op == '+'   ? "plus"
                       : op == '-' ? "minus"
                       : op == '*' ? "times"
                       : op == '/' ? "over"
                                   : "mod";
    // The expected value is not part of the name. GoogleTest needs distinct names within a suite,
    // so a new row should not repeat the operands and operator of an existing one.
    return vktest::ParamName({a, word, b});
}

// Operands and result stay as text, which lets the table hold 50-digit values and unnormalised
// input such as "007" that a built-in integer could not carry.
struct IntCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as IntCase. Without it, a failing case is printed as raw bytes.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.a << ' ' << c.op << ' ' << c.b;
}

class IntArithmetic : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntArithmetic, MatchesHandComputedValue) {
    const IntCase& c = GetParam();
    Int a(c.a);
    Int b(c.b);
    Int r;
    switch (c.op) {
    case '+':
        r = a + b;
        break;
    case '-':
        r = a - b;
        break;
    case '*':
        r = a * b;
        break;
    case '/':
        r = a / b;
        break;
    default:
        // Handles '%', and would also catch a mistyped operator in a row. The remainder belongs to
        // the truncated quotient: for 7 and -3 the quotient is -2, and 7 - (-2 * -3) leaves 1.
        r = a % b;
        break;
    }
    EXPECT_EQ(r.Body, c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    // The raw operand can't be compared directly, because construction normalises it: the row with
    // "007" holds "7".
    EXPECT_EQ(a.Body, Int::Trim(c.a)) << "operands are values and stay unchanged";
}

// 50-digit expectations were computed with Python's integers.
INSTANTIATE_TEST_SUITE_P(
    Table, IntArithmetic,
    ::testing::Values(
        IntCase{"999", '+', "1", "1000"}, // carry into a new digit
        IntCase{"1000", '-', "1", "999"}, // borrow through zeros
        IntCase{"-7", '-', "0", "-7"}, IntCase{"0", '-', "7", "-7"}, IntCase{"5", '-', "5", "0"},
        IntCase{"3", '-', "10", "-7"}, IntCase{"-3", '-', "-10", "7"}, IntCase{"-3", '+', "10", "7"},
        IntCase{"-3", '+', "-10", "-13"}, IntCase{"007", '+', "-0003", "4"}, IntCase{"-5", '+', "5", "0"},
        IntCase{"-12", '*', "12", "-144"}, IntCase{"-12", '*', "-12", "144"}, IntCase{"0", '*', "-9", "0"},
        IntCase{"-7", '/', "2", "-3"}, // truncates toward zero
        IntCase{"7", '/', "-2", "-3"}, IntCase{"-7", '/', "-2", "3"}, IntCase{"1", '/', "-2", "0"},
        IntCase{"100", '/', "1", "100"}, IntCase{"0", '/', "5", "0"},
        IntCase{"-7", '%', "10", "-7"}, // the remainder takes the dividend's sign
        IntCase{"7", '%', "-3", "1"}, IntCase{"-7", '%', "-3", "-1"}, IntCase{"9", '%', "3", "0"},
        IntCase{"12345678901234567890123456789012345678901234567890", '+',
                "98765432109876543210987654321098765432109876543210",
                "111111111011111111101111111110111111111011111111100"},
        IntCase{"12345678901234567890123456789012345678901234567890", '-',
                "98765432109876543210987654321098765432109876543210",
                "-86419753208641975320864197532086419753208641975320"},
        IntCase{"12345678901234567890123456789012345678901234567890", '*',
                "98765432109876543210987654321098765432109876543210",
                "121932631137021795226185032733866788594511507391561194939744871208653362292333223746380111"
                "1263526900"},
        IntCase{"98765432109876543210987654321098765432109876543210", '/',
                "12345678901234567890123456789012345678901234567890", "8"},
        IntCase{"98765432109876543210987654321098765432109876543210", '%',
                "12345678901234567890123456789012345678901234567890",
                "900000000090000000009000000000900000000090"},
        IntCase{"-99999999999999999999999999999999999999999999999999", '-', "1",
                "-100000000000000000000000000000000000000000000000000"}),
    [](const ::testing::TestParamInfo<IntCase>& p) {
        return OperationName(p.param.a, p.param.op, p.param.b);
    });

TEST(SdkInt, ComparesByValue) {
    // The rows pick out typical mistakes. "2" against "10" fails if the text is compared character
    // by character, "-2" against "-10" fails if the sign doesn't reverse the order, and "0010"
    // against "10" fails if leading zeros count.
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {{"2", "10", -1},    {"-2", "-10", 1},     {"-1", "0", -1},  {"0", "-0", 0},
                 {"123", "124", -1}, {"-124", "-123", -1}, {"0010", "10", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // The result must be exactly -1, 0 or 1, not just a number with the right sign. The
        // operators below are checked against the same value.
        EXPECT_EQ(Int(c.a).CompareTo(Int(c.b)), c.expected);
        EXPECT_EQ(Int(c.a) < Int(c.b), c.expected < 0);
        EXPECT_EQ(Int(c.a) == Int(c.b), c.expected == 0);
    }
}

// The type of the other operand selects the meaning. A built-in integer on either side takes part
// in arithmetic, while a string turns + into concatenation, so 7 and "3" give "73" and not 10.
TEST(SdkInt, OtherValuesAreReadThroughTheirTextAndStringsJoin) {
    EXPECT_EQ((Int(12) + 3).Body, "15");
    EXPECT_EQ((3 * Int("-4")).Body, "-12");
    EXPECT_TRUE(Int(5) > 3);
    EXPECT_EQ("n=" + Int(-5), "n=-5");
    EXPECT_EQ(Int(7) + std::string("3"), "73") << "a string joins, it does not add";
}

TEST(SdkInt, DivisionByZeroLogsAndGivesZero) {
    engine::LogRecorder log;
    EXPECT_EQ((Int(5) / 0).Body, "0");
    EXPECT_EQ((Int(5) % 0).Body, "0");
    // "0.0" shows that a zero divisor is recognised by its value and not by its spelling.
    EXPECT_EQ((Float("1.5") / Float("0.0")).Body, "0");
    // Quotient, remainder and Float quotient each add one line, hence three.
    EXPECT_EQ(log.Count("除零错误！"), 3);
}

// Body is the canonical text with its sign, whereas the digit string and both parts leave the sign
// out: "-0012.5" has the digits "125" and the parts "12" and "5". A fraction of zeros disappears
// from Body but still reads as "0" in the fraction part.
TEST(SdkFloat, ConstructionKeepsTheCanonicalTextAndParts) {
    struct Case {
        const char* text;
        const char* body;
        const char* digits;
        // Position of the point relative to the start of the digits, so that the magnitude is
        // 0.digits times ten to this power. "12.34" has digits "1234" and index 2. For "0.05" the
        // digits are just "5" and the index is -1, since one zero stands between the point and the
        // 5.
        std::int64_t dotIndex;
        const char* intPart;
        // Zeros directly after the point are kept here, as in "05", because without them 0.05 and
        // 0.5 would have equal parts.
        const char* floatPart;
    } cases[] = {
        {"00012.3400", "12.34", "1234", 2, "12", "34"},
        {"-0.0", "0", "0", 1, "0", "0"},
        {"123.45", "123.45", "12345", 3, "123", "45"},
        {"0.5", "0.5", "5", 0, "0", "5"},
        {"0.05", "0.05", "5", -1, "0", "05"},
        {"100", "100", "100", 3, "100", "0"},
        {".5", ".5", "5", 0, "0", "5"},
        {"+7.000", "7", "7", 1, "7", "0"},
        {"-0012.5", "-12.5", "125", 2, "12", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Float f(c.text);
        EXPECT_EQ(f.Body, c.body);
        EXPECT_EQ(f.BodyNoDotNoSignal, c.digits);
        EXPECT_EQ(f.DotIndex, c.dotIndex);
        EXPECT_EQ(f.IntPart(), c.intPart);
        EXPECT_EQ(f.FloatPart(), c.floatPart);
    }
    // 0.47 has no exact binary form, so the float must be turned into its short decimal text and
    // not into its full expansion.
    EXPECT_EQ(Float(0.47f).Body, "0.47");
    // Rounding down would give -13 here.
    EXPECT_EQ(Float("-12.9").ToInt().Body, "-12") << "truncation toward zero";
}

struct FloatCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.a << ' ' << c.op << ' ' << c.b;
}

class FloatArithmetic : public ::testing::TestWithParam<FloatCase> {};

// Quotient rows count 50 digits after the point, not 50 significant digits: -22 / 0.7 has two more
// before it. Cutting off instead of rounding is why 2 / 3 ends in 6. Shorter results carry no
// padding, so 10 / 4 is "2.5".
TEST_P(FloatArithmetic, MatchesHandComputedValue) {
    const FloatCase& c = GetParam();
    Float a(c.a);
    Float b(c.b);
    // There is no remainder case: a row with '%' would be divided here, although its name would
    // say "mod".
    Float r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
    EXPECT_EQ(r.Body, c.expected) << c.a << ' ' << c.op << ' ' << c.b;
}

// Quotients keep 50 fraction digits, truncated (checked with Python's decimal module, ROUND_DOWN).
INSTANTIATE_TEST_SUITE_P(
    Table, FloatArithmetic,
    ::testing::Values(FloatCase{"5", '+', "3", "8"}, FloatCase{"5", '+', "0.5", "5.5"},
                      FloatCase{"0.1", '+', "0.2", "0.3"},            // exact, unlike binary floats
                      FloatCase{"99999.999", '+', "0.001", "100000"}, // carry across the point
                      FloatCase{"-0.5", '+', "0.25", "-0.25"}, FloatCase{"123.45", '-', "23.45", "100"},
                      FloatCase{"0.05", '-', "0.5", "-0.45"}, FloatCase{"1.5", '*', "-2", "-3"},
                      FloatCase{"0.05", '*', "0.05", "0.0025"},
                      FloatCase{"123.456", '*', "-0.01", "-1.23456"},
                      FloatCase{"1", '/', "3", "0.33333333333333333333333333333333333333333333333333"},
                      FloatCase{"2", '/', "3", "0.66666666666666666666666666666666666666666666666666"},
                      FloatCase{"1", '/', "7", "0.14285714285714285714285714285714285714285714285714"},
                      FloatCase{"-22", '/', "0.7", "-31.42857142857142857142857142857142857142857142857142"},
                      FloatCase{"10", '/', "4", "2.5"}, FloatCase{"2.5", '/', "0.5", "5"},
                      FloatCase{"0", '/', "3", "0"}),
    [](const ::testing::TestParamInfo<FloatCase>& p) {
        return OperationName(p.param.a, p.param.op, p.param.b);
    });

TEST(SdkFloat, OrdersByValue) {
    EXPECT_TRUE(Float("2.5") < 5);
    EXPECT_TRUE(Float("-1") < Float("-0.5"));
    // Both values have the digit string "5", so just the position of the point, 0 against -1,
    // tells them apart.
    EXPECT_TRUE(Float("0.5") > Float("0.05"));
    EXPECT_TRUE(Float("1.10") == Float("1.1"));
    EXPECT_TRUE(Float("-0.0") == 0);
    // The longer whole part must win, although "1" sorts before "9" as text.
    EXPECT_TRUE(Float("10.01") > Float("9.99"));
    EXPECT_EQ(Float("-3.5").Absolute().Body, "3.5");
}

} // namespace
