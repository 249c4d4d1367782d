#pragma once
// A running sum of amounts that reads as their decimal sum.
//
// Amounts with two decimals are not exact in binary; added plainly, thousands
// of them drift far enough for 15 significant digits to show it
// ("4882340.96000001"), and amounts that cancel leave a remainder such as
// 2.8E-17 where the sum is 0. While every amount is a whole number of cents
// (the double nearest to some c / 100), the cents are added exactly and the
// sum is the double nearest to their total. Otherwise (more decimals, or
// beyond what cents in 64 bits hold) the sum falls back to Neumaier's
// compensated sum, as close to the exact sum of the doubles as one rounding
// allows. A sum that overflows or meets a NaN reads as the plain sum would
// (INF, -INF or NAN). A sum in cents also gives its exact count of cents,
// which beyond 2^53 cents is more than the double Value() can hold.
#include <cmath>
#include <cstdint>

class TAmountSum {
public:
    void Add(double x)
    {
        const double t = FSum + x;
        if (std::fabs(FSum) >= std::fabs(x)) FCompensation += (FSum - t) + x;
        else FCompensation += (x - t) + FSum;
        FSum = t;
        if (FInCents) FInCents = AddCents(x);
    }

    double Value() const
    {
        if (!std::isfinite(FSum)) return FSum;
        if (FInCents) return double(FCents) / 100;
        return FSum + FCompensation;
    }

    // Whether every amount so far was a whole number of cents; Cents() is
    // then the exact sum.
    bool InCents() const { return FInCents; }
    std::int64_t Cents() const { return FCents; }

private:
    // False when x is no whole number of cents or the total would overflow.
    bool AddCents(double x)
    {
        constexpr double kMaxCents = 9007199254740992.0; // 2^53: every whole number below is exact
        const double scaled = std::round(x * 100);
        if (!(std::fabs(scaled) < kMaxCents) || scaled / 100 != x) return false;
        const std::int64_t cents = std::int64_t(scaled);
        if (cents > 0 ? FCents > INT64_MAX - cents : FCents < INT64_MIN - cents) return false;
        FCents += cents;
        return true;
    }

    double FSum = 0;
    double FCompensation = 0;
    std::int64_t FCents = 0;
    bool FInCents = true;
};
