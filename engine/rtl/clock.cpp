/*
 * Gives the process one clock: the one SetClock installed, otherwise a system clock that asks
 * QDateTime for the current local time on every call. Both are function-local statics, created on
 * first use.
 */
#include "rtl/clock.h"

#include <QDateTime>

namespace rtl {

namespace {
class TSystemClock final : public TClock {
public:
    TDateTime Now() const override { return FromQDateTime(QDateTime::currentDateTime()); }
    bool UtcOffsetSeconds(int &seconds) const override
    {
        const QDateTime now = QDateTime::currentDateTime();
        // An invalid current time leaves seconds untouched.
        if (!now.isValid()) return false;
        seconds = now.offsetFromUtc();
        return true;
    }
};

const TSystemClock &SystemClock()
{
    static const TSystemClock clock;
    return clock;
}

const TClock *&Installed()
{
    static const TClock *clock = nullptr;
    return clock;
}
} // namespace

const TClock &Clock()
{
    const TClock *c = Installed();
    return c ? *c : SystemClock();
}

void SetClock(const TClock *clock) { Installed() = clock; }

} // namespace rtl
