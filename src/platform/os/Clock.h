#pragma once

// The clock and tick-count seams: library code asks these, never the system directly, so that
// tests can fix "now" and the tick count.

#include <cstdint>
#include <functional>

struct LocalTime
{
    int year = 1970, month = 1, day = 1; // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;                   // 0 Sunday ... 6 Saturday
};

// The local date and time now (or what a test set).
LocalTime GetLocalTimeNow();
// Milliseconds since the process started (or what a test set); wraps like a 32-bit count.
uint32_t GetTickCountMs();

// Test seams: a null function restores the real clock.
void SetClockForTesting(std::function<LocalTime()> now);
void SetTickCountForTesting(std::function<uint32_t()> ticks);

// Waits the given milliseconds on the calling thread. While a test sleep is set it is called
// instead (a test form advances its fake tick count), so that no test sleeps and every wait
// can be counted.
void SleepMs(uint32_t milliseconds);
// Test seam: null restores the real sleep.
void SetSleepForTesting(std::function<void(uint32_t milliseconds)> sleep);
