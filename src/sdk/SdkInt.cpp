/*
 * Does exact signed whole-number and decimal-fraction arithmetic on decimal text, so no machine
 * type limits a number's size. Text enters through the constructors, which tidy and check it. The
 * operators then split off the sign, pass the bare digits to the magnitude helpers and rebuild a
 * result without ever producing "-0". Fraction arithmetic reuses the whole-number path: both
 * operands are scaled to the same number of fraction digits, computed as whole numbers, and the
 * point is put back. The helpers rely on magnitudes without leading zeros, so Body must stay
 * canonical. Bad numerals and zero divisors are logged and give 0.
 */
#include "sdk/SdkInt.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "sdk/SdkUtilNames.h"

#include <algorithm>

namespace Z_SDKInt {
namespace {

// A plain range test is defined for every char value, while std::isdigit is not for negative ones.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -?digits, at least one digit: what the Int arithmetic can work on.
bool IsIntText(std::string_view s) {
    if (!s.empty() && s.front() == '-') {
        s.remove_prefix(1);
    }
    return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
}

// -?digits?(.digits?)? with at least one digit.
bool IsFloatText(std::string_view s) {
    if (!s.empty() && s.front() == '-') {
        s.remove_prefix(1);
    }
    bool digit = false;
    bool point = false;
    for (char c : s) {
        if (c == '.') {
            if (point) {
                return false;
            }
            point = true;
        } else if (IsDigit(c)) {
            digit = true;
        } else {
            return false;
        }
    }
    // Refuses "", "-" and ".", which get through the loop without a digit.
    return digit;
}

// Magnitudes: digit strings without sign or leading zeros ("0" for zero).

int CompareMag(std::string_view a, std::string_view b) {
    // With no leading zeros the longer text is the larger number, so "10" beats "9". At equal
    // length, text order is numeric order.
    if (a.size() != b.size()) {
        return a.size() > b.size() ? 1 : -1;
    }
    int c = a.compare(b);
    return c == 0 ? 0 : (c > 0 ? 1 : -1);
}

// An all-zero or empty string becomes "0", so a magnitude is never empty.
std::string StripZeros(std::string s) {
    size_t nz = s.find_first_not_of('0');
    return nz == std::string::npos ? "0" : s.substr(nz);
}

// Schoolbook addition from the last digit, the shorter operand padded with zeros: 99 + 1 builds
// "001", which is reversed to "100".
std::string AddMag(std::string_view a, std::string_view b) {
    std::string out;
    int carry = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        int v = da + db + carry;
        out.push_back(static_cast<char>('0' + v % 10));
        carry = v / 10;
    }
    if (carry) {
        out.push_back(static_cast<char>('0' + carry));
    }
    std::reverse(out.begin(), out.end());
    return StripZeros(std::move(out));
}

// a >= b.
std::string SubMag(std::string_view a, std::string_view b) {
    // 100 - 1 yields the digits 9, 9, 0, reversed to "099" and stripped to "99". If a were
    // smaller, the final borrow would be lost, so callers compare first.
    std::string out;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int v = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = v < 0 ? 1 : 0;
        out.push_back(static_cast<char>('0' + (v < 0 ? v + 10 : v)));
    }
    std::reverse(out.begin(), out.end());
    return StripZeros(std::move(out));
}

// Adds one shifted partial product per digit of b: 12 * 34 is 48 + 360 = 408.
std::string MulMag(std::string_view a, std::string_view b) {
    if (a == "0" || b == "0") {
        return "0";
    }
    std::string sum = "0";
    for (size_t place = 0; place < b.size(); ++place) {
        int digit = b[b.size() - 1 - place] - '0';
        std::string partial;
        int carry = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            // At most 9 * 9 + 8 = 89, so the carry always fits in one digit.
            int v = (a[a.size() - 1 - i] - '0') * digit + carry;
            partial.push_back(static_cast<char>('0' + v % 10));
            carry = v / 10;
        }
        if (carry) {
            partial.push_back(static_cast<char>('0' + carry));
        }
        std::reverse(partial.begin(), partial.end());
        partial.append(place, '0');
        sum = AddMag(sum, StripZeros(std::move(partial)));
    }
    return sum;
}

// Long division, b != 0.
std::string DivMag(std::string_view a, std::string_view b) {
    // Brings down one digit of a at a time: 125 / 5 sees remainders 1, 12 and 25, writes "025" and
    // returns "25". What is left in rem is dropped, which truncates.
    if (CompareMag(a, b) < 0) {
        return "0";
    }
    std::string quotient;
    std::string rem = "0";
    for (char c : a) {
        rem = StripZeros(rem + c);
        int q = 0;
        // Finds the largest q with b * q <= rem. rem was below b before the new digit came down,
        // so nine is enough; a zero b would fit every time and give 9 for each digit.
        while (q < 9 && CompareMag(MulMag(b, std::string(1, static_cast<char>('1' + q))), rem) <= 0) {
            ++q;
        }
        if (q > 0) {
            rem = SubMag(rem, MulMag(b, std::string(1, static_cast<char>('0' + q))));
        }
        quotient.push_back(static_cast<char>('0' + q));
    }
    return StripZeros(std::move(quotient));
}

struct Signed {
    bool negative;
    std::string_view mag;
};

// The returned mag points into body, so the string must outlive the Signed; a temporary would
// leave it dangling.
Signed Split(const std::string& body) {
    if (!body.empty() && body.front() == '-') {
        return {true, std::string_view(body).substr(1)};
    }
    return {false, body};
}

Int Make(bool negative, std::string mag) {
    Int r;
    // The sign of a zero is dropped, for instance when -1 / 2 truncates to 0. A "-0" would compare
    // as less than "0".
    r.Body = (negative && mag != "0") ? "-" + mag : std::move(mag);
    return r;
}

void LogDivideByZero() {
    engine::Log::Error(std::string(Z_SDK::kSdkIntDivideByZero));
}

// Puts the point `digits` places from the right of an Int text, as the addition step does.
std::string PlacePoint(const std::string& intText, int digits) {
    // With two digits, "1234" becomes "12.34", while "5" is first padded to "05" and becomes
    // "0.05". Trailing zeros are left for the Float constructor to trim.
    if (digits <= 0) {
        return intText;
    }
    Signed s = Split(intText);
    std::string mag(s.mag);
    if (mag.size() < static_cast<size_t>(digits)) {
        mag.insert(0, static_cast<size_t>(digits) - mag.size(), '0');
    }
    std::string text;
    if (mag.size() == static_cast<size_t>(digits)) {
        text = "0." + mag;
    } else {
        text = mag.substr(0, mag.size() - static_cast<size_t>(digits)) + "." +
               mag.substr(mag.size() - static_cast<size_t>(digits));
    }
    return s.negative ? "-" + text : text;
}

} // namespace

const Int Int::Zero;

Int::Int(std::string_view numStr) {
    if (numStr.empty()) {
        return;
    }
    // Trim only tidies and lets other characters through, so "12a" reaches the check below
    // unchanged and is read as 0.
    Body = Trim(numStr);
    if (!IsIntText(Body)) {
        engine::Log::Warning(std::string(Z_SDK::kSdkIntNotANumber) + std::string(numStr) + "', read as 0");
        Body = "0";
    }
}

std::string Int::Trim(std::string_view numStr) {
    std::string_view s = engine::Trim(numStr);
    if (s.empty()) {
        return "0";
    }
    // The plus is taken before the minus, so "+-5" reads as -5, while "-+5" keeps its plus and
    // fails the constructor's check.
    if (s.front() == '+') {
        s.remove_prefix(1);
    }
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    size_t nz = s.find_first_not_of('0');
    // A sign with no digits, such as "-", also ends here and becomes "0" without a warning.
    if (nz == std::string_view::npos) {
        return "0";
    }
    std::string out(s.substr(nz));
    return negative ? "-" + out : out;
}

void Int::Trim() {
    Body = Trim(Body);
}

int Int::Length() const {
    // Counting digits, not characters, also leaves out the point when a Float uses this inherited
    // method.
    return static_cast<int>(std::count_if(Body.begin(), Body.end(), IsDigit));
}

int Int::operator[](int index) const {
    std::string_view digits = IsPositive() ? std::string_view(Body) : std::string_view(Body).substr(1);
    // The index counts characters after the sign. In a Float's Body the point takes up an index
    // too, and asking for it is logged and gives 0.
    if (index < 0 || static_cast<size_t>(index) >= digits.size() ||
        !IsDigit(digits[static_cast<size_t>(index)])) {
        engine::Log::Error("Z_SDKInt: digit index " + std::to_string(index) + " is outside " + Body);
        return 0;
    }
    return digits[static_cast<size_t>(index)] - '0';
}

Int Int::Absolute() const {
    Int r;
    r.Body = IsPositive() ? Body : Body.substr(1);
    return r;
}

Float Int::ToFloat() const {
    return Float(Body);
}

int Int::CompareTo(const Int& other) const {
    Signed a = Split(Body);
    Signed b = Split(other.Body);
    if (a.negative != b.negative) {
        return a.negative ? -1 : 1;
    }
    int c = CompareMag(a.mag, b.mag);
    // Between two negatives the larger magnitude is the smaller number: -12 against -5 gives -1.
    return a.negative ? -c : c;
}

Int operator+(const Int& a, const Int& b) {
    Signed x = Split(a.Body);
    Signed y = Split(b.Body);
    if (x.negative == y.negative) {
        return Make(x.negative, AddMag(x.mag, y.mag));
    }
    // Opposite signs: the larger magnitude keeps its sign.
    int c = CompareMag(x.mag, y.mag);
    if (c == 0) {
        return Int::Zero;
    }
    // 5 + (-8) subtracts 5 from 8 and keeps the minus, giving -3. This order also meets SubMag's a
    // >= b.
    return c > 0 ? Make(x.negative, SubMag(x.mag, y.mag)) : Make(y.negative, SubMag(y.mag, x.mag));
}

Int operator-(const Int& a, const Int& b) {
    Signed y = Split(b.Body);
    // Make keeps a zero b from turning into "-0".
    Int negB = Make(!y.negative, std::string(y.mag));
    return a + negB;
}

Int operator*(const Int& a, const Int& b) {
    Signed x = Split(a.Body);
    Signed y = Split(b.Body);
    return Make(x.negative != y.negative, MulMag(x.mag, y.mag));
}

Int operator/(const Int& a, const Int& b) {
    Signed x = Split(a.Body);
    Signed y = Split(b.Body);
    if (y.mag == "0") {
        LogDivideByZero();
        return Int::Zero;
    }
    return Make(x.negative != y.negative, DivMag(x.mag, y.mag));
}

Int operator%(const Int& a, const Int& b) {
    // Tested here as well as in the division, because a - (a / 0) * 0 would otherwise return a
    // instead of 0.
    if (Split(b.Body).mag == "0") {
        LogDivideByZero();
        return Int::Zero;
    }
    return a - (a / b) * b;
}

// Read afresh at each division, so a change affects all later quotients; a negative value counts
// as 0.
int Float::DividResaultPrecision = 50;

Float::Float(std::string_view body) {
    if (body.empty()) {
        return;
    }
    Body = Trim(body);
    if (!IsFloatText(Body)) {
        engine::Log::Warning(std::string(Z_SDK::kSdkIntNotANumber) + std::string(body) + "', read as 0");
        Body = "0";
    }
    // The first nonzero digit is where the significant digits start. Zero has none, so f = 0 gives
    // it DotIndex 1 and the digits "0".
    size_t f = Body.find_first_of("123456789");
    if (f == std::string::npos) {
        f = 0;
    }
    size_t p = Body.find('.');
    if (p == std::string::npos) {
        DotIndex = static_cast<std::int64_t>(Body.size()) - static_cast<std::int64_t>(f);
    } else {
        // Counts digits between f and the point. "-12.5" has p = 3 and f = 1, giving 2. For
        // "0.05", 1 - 3 would count the point itself, so 1 is added, giving -1.
        DotIndex = static_cast<std::int64_t>(p) - static_cast<std::int64_t>(f) + (f > p ? 1 : 0);
    }
    std::string digits = Body.substr(f);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    BodyNoDotNoSignal = Int::Trim(digits);
}

Float::Float(float value) : Float(std::string_view(engine::FormatFloat(value, 7))) {}

std::string Float::Trim(std::string_view numStr) {
    std::string s(engine::Trim(numStr));
    if (s.empty()) {
        return "0";
    }
    if (s.front() == '+') {
        s.erase(0, 1);
    }
    // Trailing zeros may go only when there is a point; otherwise "100" would shrink to "1".
    if (s.find('.') != std::string::npos) {
        size_t last = s.find_last_not_of('0');
        s.erase(last == std::string::npos ? 0 : last + 1);
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
    }
    // Leading zeros go, but a "-" is kept and a zero right before the point (or at the end) stays.
    std::string out;
    // "-007.5" keeps the minus, skips both zeros and stops at 7, giving "-7.5".
    size_t i = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '-') {
            out.push_back(c);
            continue;
        }
        if (c == '0' && i + 1 < s.size() && s[i + 1] != '.') {
            continue;
        }
        break;
    }
    out.append(s, i, std::string::npos);
    if (out == "-0") {
        return "0";
    }
    return out;
}

Float Float::Absolute() const {
    return IsPositive() ? *this : Negated();
}

Float Float::Negated() const {
    // Zero is returned as it is, so no "-0" text is built.
    if (BodyNoDotNoSignal == "0") {
        return *this;
    }
    return Float(IsPositive() ? "-" + Body : Body.substr(1));
}

Int Float::ToInt() const {
    std::string part = IntPart();
    // Cuts toward zero. For -0.5 this builds "-0", which the Int constructor turns into "0".
    return Int(IsPositive() ? part : "-" + part);
}

std::string Float::IntPart() const {
    if (DotIndex <= 0) {
        return "0";
    }
    return BodyNoDotNoSignal.substr(0, static_cast<size_t>(DotIndex));
}

std::string Float::FloatPart() const {
    const auto n = static_cast<std::int64_t>(BodyNoDotNoSignal.size());
    if (DotIndex == n) {
        return "0";
    }
    if (DotIndex == 0) {
        return BodyNoDotNoSignal;
    }
    if (DotIndex > 0) {
        return DotIndex < n ? BodyNoDotNoSignal.substr(static_cast<size_t>(DotIndex)) : "0";
    }
    // Puts back the zeros after the point that the significant digits lack: 0.05 has DotIndex -1
    // and gives "05".
    return std::string(static_cast<size_t>(-DotIndex), '0') + BodyNoDotNoSignal;
}

int Float::FloatPartLength() const {
    std::string part = FloatPart();
    // "0" can only mean no fraction, since trimming removes trailing zeros from a real one.
    return part == "0" ? 0 : static_cast<int>(part.size());
}

std::string Float::Scaled(int fractionDigits) const {
    // 1.5 scaled to three digits is "15" plus "00", that is 1500. A fractionDigits below the
    // number's own fraction length does not shorten it, so callers pass the larger length of both
    // operands.
    std::string text = Body;
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    text.append(static_cast<size_t>(std::max(0, fractionDigits - FloatPartLength())), '0');
    return Int(text).Body;
}

int Float::CompareTo(const Float& other) const {
    bool an = !IsPositive();
    bool bn = !other.IsPositive();
    if (an != bn) {
        return an ? -1 : 1;
    }
    if (an) {
        // Both copies are positive, so this recursion goes only one level deep.
        return -Absolute().CompareTo(other.Absolute());
    }
    int c = Int(IntPart()).CompareTo(Int(other.IntPart()));
    if (c != 0) {
        return c;
    }
    std::string fa = FloatPart();
    std::string fb = other.FloatPart();
    // Equal lengths make the fractions comparable as whole numbers: 0.5 against 0.45 compares 50
    // with 45, not 5 with 45.
    size_t len = std::max(fa.size(), fb.size());
    fa.append(len - fa.size(), '0');
    fb.append(len - fb.size(), '0');
    return Int(fa).CompareTo(Int(fb));
}

Float operator+(const Float& a, const Float& b) {
    if (a.BodyNoDotNoSignal == "0") {
        return b;
    }
    if (b.BodyNoDotNoSignal == "0") {
        return a;
    }
    // 1.5 + 0.25 uses n = 2: 150 + 25 = 175, read back as 1.75.
    int n = std::max(a.FloatPartLength(), b.FloatPartLength());
    Int sum = Int(a.Scaled(n)) + Int(b.Scaled(n));
    return Float(PlacePoint(sum.Body, n));
}

Float operator-(const Float& a, const Float& b) {
    if (b.BodyNoDotNoSignal == "0") {
        return a;
    }
    return a + b.Negated();
}

Float operator*(const Float& a, const Float& b) {
    // Both factors carry m fraction digits, so the product carries 2 * m: 1.5 * 0.25 is 150 * 25 =
    // 3750, placed as 0.3750 and trimmed to 0.375.
    int m = std::max(a.FloatPartLength(), b.FloatPartLength());
    Int product = Int(a.Scaled(m)) * Int(b.Scaled(m));
    return Float(PlacePoint(product.Body, 2 * m));
}

Float operator/(const Float& a, const Float& b) {
    if (b.BodyNoDotNoSignal == "0") {
        LogDivideByZero();
        return Float();
    }
    // The common scale cancels out in the quotient, so only the zeros appended to the dividend
    // become fraction digits. With precision 2, 1 / 3 is 100 / 3 = 33, placed as 0.33.
    int m = std::max(a.FloatPartLength(), b.FloatPartLength());
    int precision = std::max(0, Float::DividResaultPrecision);
    std::string dividend = a.Scaled(m);
    if (dividend != "0") {
        dividend.append(static_cast<size_t>(precision), '0');
    }
    Int quotient = Int(dividend) / Int(b.Scaled(m));
    return Float(PlacePoint(quotient.Body, precision));
}

} // namespace Z_SDKInt
