#pragma once
// A running sum of doubles with Neumaier's compensation: the rounding error
// of each addition is kept apart and added back when the sum is read. Amounts
// with two decimals are not exact in binary; added plainly, thousands of them
// drift far enough for 15 significant digits to show it ("4882340.96000001").
// With the compensation the sum is as close to the exact sum of the values as
// one rounding allows. Once the sum overflows or meets a NaN it reads as the
// plain sum would (INF, -INF or NAN).
#include <cmath>

class TCompensatedSum {
public:
    void Add(double x)
    {
        const double t = FSum + x;
        if (std::fabs(FSum) >= std::fabs(x)) FCompensation += (FSum - t) + x;
        else FCompensation += (x - t) + FSum;
        FSum = t;
    }

    double Value() const { return std::isfinite(FSum) ? FSum + FCompensation : FSum; }

private:
    double FSum = 0;
    double FCompensation = 0;
};
