#pragma once

// Today is 2014-01-15 from the construction of this object until its destruction.

#include "platform/os/Clock.h"

struct ClockAt20140115
{
    ClockAt20140115()
    {
        SetClockForTesting([] {
            LocalTime t;
            t.year = 2014;
            t.month = 1;
            t.day = 15;
            t.dayOfWeek = 3;
            return t;
        });
    }
    ~ClockAt20140115() { SetClockForTesting(nullptr); }
    ClockAt20140115(const ClockAt20140115&) = delete;
    ClockAt20140115& operator=(const ClockAt20140115&) = delete;
};
