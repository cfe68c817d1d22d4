#pragma once
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Z_SDKInt {

class Float;

// A signed whole number of any length, held as canonical decimal text ("-12", "0"; never "-0").
// Values: every operation returns a new number. Text that is not a decimal numeral is logged and read as 0.
//   Z_SDKInt::Int a("123456789012345678901234567890");
//   Z_SDKInt::Int b = a * 3 - 1;   // numbers on the other side are read through their decimal text
//   std::string s = "n=" + b;      // text joins, it does not add
class Int {
public:
    Int() = default;
    explicit Int(std::string_view numStr);
    explicit Int(const char* numStr) : Int(std::string_view(numStr ? numStr : "")) {}
    explicit Int(const std::string& numStr) : Int(std::string_view(numStr)) {}
    template <std::integral T>
    Int(T value) : Body(std::to_string(value)) {} // NOLINT: numbers convert implicitly, as in arithmetic

    static const Int Zero;

    // The canonical text of numStr: white space, one "+" and leading zeros dropped.
    [[nodiscard]] static std::string Trim(std::string_view numStr);
    void Trim();

    // Digits, the sign not counted.
    [[nodiscard]] int Length() const;
    // The digit at index, counted from the most significant one; 0 and a log line outside the number.
    [[nodiscard]] int operator[](int index) const;
    // Zero counts as positive.
    [[nodiscard]] bool IsPositive() const { return Body.empty() || Body.front() != '-'; }
    [[nodiscard]] Int Absolute() const;
    [[nodiscard]] const std::string& ToString() const { return Body; }
    explicit operator std::string() const { return Body; }
    [[nodiscard]] Float ToFloat() const;
    // 0 when equal, 1 when this is greater, -1 when smaller.
    [[nodiscard]] int CompareTo(const Int& other) const;

    friend bool operator==(const Int& a, const Int& b) { return a.CompareTo(b) == 0; }
    friend std::strong_ordering operator<=>(const Int& a, const Int& b) { return a.CompareTo(b) <=> 0; }

    friend Int operator+(const Int& a, const Int& b);
    friend Int operator-(const Int& a, const Int& b);
    friend Int operator*(const Int& a, const Int& b);
    // Truncates toward zero. Division by zero logs "除零错误！" and gives 0.
    friend Int operator/(const Int& a, const Int& b);
    // a - (a / b) * b: the remainder takes the dividend's sign.
    friend Int operator%(const Int& a, const Int& b);

    friend std::string operator+(const std::string& text, const Int& n) { return text + n.Body; }
    friend std::string operator+(const Int& n, const std::string& text) { return n.Body + text; }
    friend std::string operator+(const char* text, const Int& n) { return std::string(text) + n.Body; }
    friend std::string operator+(const Int& n, const char* text) { return n.Body + text; }

    std::string Body = "0";
};

// A signed decimal fraction of any length. + - * are exact; / keeps DividResaultPrecision fraction
// digits and truncates the rest (1 / 3 is "0." and fifty threes).
class Float : public Int {
public:
    Float() = default;
    explicit Float(std::string_view body);
    explicit Float(const char* body) : Float(std::string_view(body ? body : "")) {}
    explicit Float(const std::string& body) : Float(std::string_view(body)) {}
    template <std::integral T>
    Float(T value) : Float(std::string_view(std::to_string(value))) {} // NOLINT: implicit like Int
    // The float's general text with up to 7 significant digits; exponent forms are out of range.
    Float(float value); // NOLINT: implicit like Int

    // Fraction digits kept by division.
    static int DividResaultPrecision;

    // The canonical text: no trailing fraction zeros, no point without a fraction, no leading zeros
    // except a single one before the point; "-0" becomes "0".
    [[nodiscard]] static std::string Trim(std::string_view numStr);

    [[nodiscard]] Float Absolute() const;
    [[nodiscard]] Int ToInt() const;

    [[nodiscard]] std::string IntPart() const;
    [[nodiscard]] std::string FloatPart() const;
    [[nodiscard]] int IntPartLength() const { return static_cast<int>(IntPart().size()); }
    [[nodiscard]] int FloatPartLength() const;

    [[nodiscard]] int CompareTo(const Float& other) const;
    friend bool operator==(const Float& a, const Float& b) { return a.CompareTo(b) == 0; }
    friend std::strong_ordering operator<=>(const Float& a, const Float& b) { return a.CompareTo(b) <=> 0; }

    friend Float operator+(const Float& a, const Float& b);
    friend Float operator-(const Float& a, const Float& b);
    friend Float operator*(const Float& a, const Float& b);
    // Division by zero logs "除零错误！" and gives 0.
    friend Float operator/(const Float& a, const Float& b);

    // The significant digits without point and sign ("12345" for 123.45, "5" for 0.05, "0" for zero).
    std::string BodyNoDotNoSignal = "0";
    // magnitude = 0.(BodyNoDotNoSignal) x 10^DotIndex: 3 for 123.45, 0 for 0.5, -1 for 0.05, 1 for zero.
    std::int64_t DotIndex = 1;

private:
    // Body without its point, as an Int text, scaled up to `fractionDigits` fraction digits.
    [[nodiscard]] std::string Scaled(int fractionDigits) const;
    [[nodiscard]] Float Negated() const;
};

} // namespace Z_SDKInt
