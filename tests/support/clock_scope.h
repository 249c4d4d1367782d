#pragma once
// A fixed wall clock for the life of a scope: the writers read this date and
// time and this UTC offset instead of the machine's.
#include "rtl/clock.h"

class ClockScope final : public rtl::TClock {
public:
    // offsetSeconds east of UTC; known = false makes the offset unobtainable.
    ClockScope(rtl::TDateTime now, int offsetSeconds, bool known = true);
    ~ClockScope() override;
    ClockScope(const ClockScope &) = delete;
    ClockScope &operator=(const ClockScope &) = delete;

    void Set(rtl::TDateTime now, int offsetSeconds) { FNow = now; FOffset = offsetSeconds; }
    rtl::TDateTime Now() const override { return FNow; }
    bool UtcOffsetSeconds(int &seconds) const override;

private:
    rtl::TDateTime FNow;
    int FOffset;
    bool FKnown;
};

// Date and time as the engine keeps them.
rtl::TDateTime DateTimeOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
