#pragma once
// An exact decimal sum of amounts held as doubles: running balances and
// report totals.
//
// Each amount counts as the shortest decimal digits that read back as its
// double. For an amount of up to 15 significant digits those are the digits
// the statement wrote ("1.001", "-9999999999999.99"), whatever the binary
// value behind them (1.00099999999999988987...). The digits are added exactly,
// at the scale of the most decimals among the amounts, in a 128-bit integer
// and beyond it in a decimal number of any length, so the sum never drifts
// and never overflows. Value() is the double nearest that exact sum, whose
// own shortest digits are again the sum's while it has up to 15 significant
// digits; Text() writes every digit of it.
//
// An amount whose shortest digits are the 17 a double can need was most
// likely written with more digits than a double holds (or computed): its
// digits are only the double's. Such a sum no longer keeps the written
// digits, and its every digit would show ones nobody wrote;
// KeepsWrittenDigits() tells a writer to show Value() instead.
//
// An amount that is not a finite number makes the sum read as the plain sum
// of those amounts would (INF, -INF or NAN); readers never give one.
#include <cstdint>
#include <string>
#include <vector>

class TAmountSum {
public:
    TAmountSum() = default;
    explicit TAmountSum(double start) { Add(start); }

    // Money in or out is mostly 0: no call for it.
    void Add(double x)
    {
        if (x != 0) AddShortest(x, false);
    }
    void Subtract(double x)
    {
        if (x != 0) AddShortest(x, true);
    }

    // The double nearest the exact sum (a sum beyond the largest double is
    // INF or -INF).
    double Value() const;
    bool IsZero() const;
    // The exact sum in plain digits: a "-" for a negative sum, every digit,
    // "." before the decimals, no trailing zeros among the decimals, no
    // exponent ("-1234.5", "3.003", "92999999999999907.01", "0"). Not
    // finite: "INF", "-INF" or "NAN".
    std::string Text() const;
    // False once an amount had 17 significant digits (see above).
    bool KeepsWrittenDigits() const { return !FHasLongAmount; }

private:
    void AddShortest(double x, bool negate);
    void AddDigits(std::uint64_t digits, int exponent, bool negative);
    void AddBig(std::uint64_t digits, int exponent, bool negative);
    void MoveToBig();
    std::string MagnitudeDigits() const;

    // The sum is FUnits / 10^FScale while FBig is unused, and then
    // FBig (base 10^9, least significant first, no leading zero limbs) /
    // 10^FScale with the sign FBigNegative.
    __int128 FUnits = 0;
    int FScale = 0;
    bool FIsBig = false;
    bool FBigNegative = false;
    std::vector<std::uint32_t> FBig;
    // The plain sum of amounts that are no finite numbers.
    double FNonFinite = 0;
    bool FHasNonFinite = false;
    bool FHasLongAmount = false;
};
