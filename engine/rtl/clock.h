#pragma once
// The wall clock as the writers read it: the local date and time, and the
// local time zone's offset from UTC at this moment. Everything reads the
// system's clock unless a test installs its own.
#include "rtl/datetime.h"

namespace rtl {

class TClock {
public:
    virtual ~TClock() = default;
    // Local wall-clock date and time.
    virtual TDateTime Now() const = 0;
    // Offset of local time from UTC now, in seconds, east positive; false when
    // it cannot be obtained.
    virtual bool UtcOffsetSeconds(int &seconds) const = 0;
};

// The installed clock, or the system's.
const TClock &Clock();
// Installs a clock the caller keeps alive until it is replaced; nullptr puts
// the system's clock back.
void SetClock(const TClock *clock);

} // namespace rtl
