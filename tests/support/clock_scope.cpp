/*
 * Installs a fixed clock for the life of a scope and builds date-time values for tests. The
 * constructor registers the object with rtl::SetClock and the destructor sets the clock to
 * nullptr, so nested scopes leave no clock once the inner one ends.
 */
#include "clock_scope.h"

ClockScope::ClockScope(rtl::TDateTime now, int offsetSeconds, bool known)
    : FNow(now), FOffset(offsetSeconds), FKnown(known)
{
    rtl::SetClock(this);
}

ClockScope::~ClockScope() { rtl::SetClock(nullptr); }

bool ClockScope::UtcOffsetSeconds(int &seconds) const
{
    // With known false the caller gets false, and seconds is left as it was.
    if (!FKnown) return false;
    seconds = FOffset;
    return true;
}

rtl::TDateTime DateTimeOf(int year, int month, int day, int hour, int minute, int second, int msec)
{
    rtl::TDateTime time = 0;
    rtl::TryEncodeTime(hour, minute, second, msec, time);
    // The date's value and the time's value are added into one TDateTime.
    return rtl::EncodeDate(year, month, day) + time;
}
