/*
 * Adds doubles exactly, as decimals, and gives the total as text or as a double. AddShortest turns
 * each finite value into its shortest decimal digits and an exponent. AddDigits then adds them to
 * a signed 128-bit count of units of 10^-FScale. When a rescale or an addition would overflow,
 * MoveToBig turns that count into a sign and a magnitude of base-10^9 limbs, least significant
 * first, and AddBig works on those from then on. FScale never shrinks. Infinities and NaN are
 * summed apart, and once one is seen, Text and Value report it instead.
 */
#include "rules/amount_sum.h"

#include "rtl/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

using u128 = unsigned __int128;
// Each limb holds nine decimal digits, so a magnitude becomes text limb by limb and a shift by
// 10^9 is one whole limb.
constexpr std::uint32_t kLimbBase = 1000000000;

constexpr u128 Pow10(int k)
{
    u128 p = 1;
    while (k-- > 0) p *= 10;
    return p;
}

// v * 10^k, false when it does not fit.
bool ScaleUp(__int128 &v, int k)
{
    if (v == 0 || k == 0) return true;
    // 10^38 is the largest power of ten a signed 128-bit value holds, so any nonzero v times a
    // larger one overflows.
    if (k > 38) return false;
    __int128 r;
    if (__builtin_mul_overflow(v, __int128(Pow10(k)), &r)) return false;
    v = r;
    return true;
}

// The shortest digits that read back as a (finite, not negative): a =
// digits * 10^exponent, with count significant digits.
void AmountDigits(double a, std::uint64_t &digits, int &exponent, int &count)
{
    // Whole cents below 10^13: the cents are the shortest digits, as no other
    // decimal of up to 15 digits reads back as the same double. Found without
    // writing the number out, for the amounts nearly every statement holds.
    if (a < 1e13) {
        // Example: 12.5 gives 1250 cents, and 1250 / 100 reads back as 12.5, so the digits are
        // 1250 with exponent -2. For 0.125 the rounding gives 13, which does not read back, so it
        // falls through.
        const std::uint64_t cents = std::uint64_t(a * 100 + 0.5);
        if (double(cents) / 100 == a) {
            digits = cents;
            exponent = -2;
            count = 15; // at most; all that counts is fewer than 17
            return;
        }
    }
    const rtl::TShortestDigits shortest = rtl::ShortestDigits(a);
    digits = 0;
    for (const char c : shortest.Digits) digits = digits * 10 + std::uint64_t(c - '0');
    count = int(shortest.Digits.size());
    exponent = shortest.Exponent;
}

void MulSmall(std::vector<std::uint32_t> &mag, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : mag) {
        const std::uint64_t v = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(v % kLimbBase);
        carry = v / kLimbBase;
    }
    while (carry != 0) { mag.push_back(std::uint32_t(carry % kLimbBase)); carry /= kLimbBase; }
}

void MulPow10(std::vector<std::uint32_t> &mag, int k)
{
    if (mag.empty()) return;
    // Limbs run least significant first, so inserting k / 9 zero limbs at the front multiplies by
    // a whole power of 10^9. For k = 11 this inserts one limb and then multiplies by 100.
    if (k >= 9) mag.insert(mag.begin(), size_t(k / 9), 0); // whole limbs
    if (k % 9) MulSmall(mag, std::uint32_t(Pow10(k % 9)));
}

std::vector<std::uint32_t> ToLimbs(u128 v)
{
    std::vector<std::uint32_t> mag;
    while (v != 0) { mag.push_back(std::uint32_t(v % kLimbBase)); v /= kLimbBase; }
    return mag;
}

int Compare(const std::vector<std::uint32_t> &a, const std::vector<std::uint32_t> &b)
{
    // Magnitudes keep no zero top limb and zero is empty, so the longer one is the larger.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

void AddTo(std::vector<std::uint32_t> &a, const std::vector<std::uint32_t> &b)
{
    if (a.size() < b.size()) a.resize(b.size(), 0);
    // A limb is below 10^9, so two limbs plus a carry stay below 2^32.
    std::uint32_t carry = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        std::uint32_t v = a[i] + carry + (i < b.size() ? b[i] : 0);
        carry = v >= kLimbBase;
        if (carry) v -= kLimbBase;
        a[i] = v;
        // Past b's limbs with no carry left, the rest of a is unchanged.
        if (i >= b.size() && !carry) break;
    }
    if (carry) a.push_back(1);
}

// a -= b, with a >= b.
void SubtractFrom(std::vector<std::uint32_t> &a, const std::vector<std::uint32_t> &b)
{
    std::uint32_t borrow = 0;
    // Stops once b is used up and nothing is borrowed. The loop after it drops zero top limbs, so
    // the magnitude keeps the form Compare relies on.
    for (size_t i = 0; i < a.size() && (i < b.size() || borrow); ++i) {
        const std::uint32_t sub = (i < b.size() ? b[i] : 0) + borrow;
        borrow = a[i] < sub;
        a[i] = borrow ? a[i] + kLimbBase - sub : a[i] - sub;
    }
    while (!a.empty() && a.back() == 0) a.pop_back();
}

} // namespace

void TAmountSum::AddShortest(double x, bool negate)
{
    // Infinities and NaN go into a double of their own; an infinity of each sign together make it
    // NaN.
    if (!std::isfinite(x)) {
        FNonFinite += negate ? -x : x;
        FHasNonFinite = true;
        return;
    }
    std::uint64_t digits;
    int exponent, count;
    AmountDigits(std::fabs(x), digits, exponent, count);
    // A value needing 17 or more significant digits only raises the flag; it is still added
    // exactly.
    if (count >= 17) FHasLongAmount = true;
    // The value's sign is flipped when negate is set; -0.0 adds zero.
    AddDigits(digits, exponent, std::signbit(x) != negate);
}

void TAmountSum::AddDigits(std::uint64_t digits, int exponent, bool negative)
{
    if (!FIsBig) {
        // The common scale is the larger of the sum's decimals and the value's. Example: a sum of
        // 1250 at scale 2 (12.50) plus digits 5 with exponent -3 (0.005) gives scale 3, units
        // 12500, add 5, result 12505.
        const int scale = std::max(FScale, -exponent);
        __int128 units = FUnits;
        __int128 add = __int128(digits);
        if (ScaleUp(units, scale - FScale) && ScaleUp(add, exponent + scale)
            && !__builtin_add_overflow(units, negative ? -add : add, &units)) {
            FUnits = units;
            FScale = scale;
            return;
        }
        // Nothing has been stored on overflow, so the whole value is added again on the big path.
        MoveToBig();
    }
    AddBig(digits, exponent, negative);
}

void TAmountSum::MoveToBig()
{
    FBigNegative = FUnits < 0;
    // Negating through unsigned arithmetic also covers the most negative 128-bit value.
    FBig = ToLimbs(FBigNegative ? u128(0) - u128(FUnits) : u128(FUnits));
    FUnits = 0;
    FIsBig = true;
}

void TAmountSum::AddBig(std::uint64_t digits, int exponent, bool negative)
{
    // The magnitude is raised to the value's decimals first; the value is then scaled up to
    // FScale.
    if (-exponent > FScale) {
        MulPow10(FBig, -exponent - FScale);
        FScale = -exponent;
    }
    std::vector<std::uint32_t> add = ToLimbs(digits);
    MulPow10(add, exponent + FScale);
    // A zero sum takes the sign of what is added, so the same-sign branch applies.
    if (FBig.empty()) FBigNegative = negative;
    if (FBigNegative == negative) {
        AddTo(FBig, add);
    } else if (Compare(FBig, add) >= 0) {
        SubtractFrom(FBig, add);
    } else {
        SubtractFrom(add, FBig);
        FBig = std::move(add);
        FBigNegative = negative;
    }
    if (FBig.empty()) FBigNegative = false;
}

bool TAmountSum::IsZero() const
{
    // A sum that has met an infinity or NaN is never zero.
    return !FHasNonFinite && (FIsBig ? FBig.empty() : FUnits == 0);
}

std::string TAmountSum::MagnitudeDigits() const
{
    std::string out;
    if (!FIsBig) {
        u128 v = FUnits < 0 ? u128(0) - u128(FUnits) : u128(FUnits);
        do { out.push_back(char('0' + int(v % 10))); v /= 10; } while (v != 0);
        return std::string(out.rbegin(), out.rend());
    }
    if (FBig.empty()) return "0";
    // The top limb is written unpadded and every lower limb is padded to nine digits, so limbs 5
    // (top) and 7 give 5000000007.
    out = std::to_string(FBig.back());
    for (size_t i = FBig.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(FBig[i]);
        out.append(9 - limb.size(), '0');
        out += limb;
    }
    return out;
}

std::string TAmountSum::Text() const
{
    if (FHasNonFinite) {
        if (std::isnan(FNonFinite)) return "NAN";
        return FNonFinite > 0 ? "INF" : "-INF";
    }
    if (IsZero()) return "0";
    std::string digits = MagnitudeDigits();
    if (FScale > 0) {
        // Pads so that at least one digit stands before the point: digits 5 at scale 3 become
        // 0005, then 0.005. Trailing zeros and a bare point then go, so 12.500 reads 12.5 and
        // 12.00 reads 12.
        if (digits.size() <= size_t(FScale)) digits.insert(0, size_t(FScale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - size_t(FScale), 1, '.');
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    const bool negative = FIsBig ? FBigNegative : FUnits < 0;
    return negative ? '-' + digits : digits;
}

double TAmountSum::Value() const
{
    if (FHasNonFinite) return FNonFinite;
    // Digits and power of ten both exact doubles: one division rounds correctly.
    static constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr __int128 kExact = __int128(1) << 53;
    // Below 2^53 the units are exact as a double, as is every power of ten up to 10^22.
    if (!FIsBig && FUnits > -kExact && FUnits < kExact && FScale <= 22)
        return double(std::int64_t(FUnits)) / kPow10[FScale];
    const std::string text = Text();
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Past the largest double, or (not from sums of doubles) below the smallest.
        const bool negative = text.front() == '-';
        // A leading digit other than 0 marks the overflow case, which becomes an infinity of the
        // text's sign; otherwise the result is zero.
        const bool large = text[negative ? 1 : 0] != '0';
        v = large ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) v = -v;
    }
    return v;
}
