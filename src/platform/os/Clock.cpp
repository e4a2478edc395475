/*
 * Answers wall-clock time, a millisecond tick count and sleeping from the system, unless a
 * replacement function is set, which is looked up afresh on each call and then answers instead.
 */
#include "platform/os/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

// A function-local static is built on first use, so a setter called during another source's static
// initialisation still finds it constructed.
std::function<LocalTime()>& ClockOverride()
{
    static std::function<LocalTime()> f;
    return f;
}

std::function<uint32_t()>& TickOverride()
{
    static std::function<uint32_t()> f;
    return f;
}

std::function<void(uint32_t)>& SleepOverride()
{
    static std::function<void(uint32_t)> f;
    return f;
}

const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();

} // namespace

LocalTime GetLocalTimeNow()
{
    if (ClockOverride())
        return ClockOverride()();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalTime lt;
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    lt.dayOfWeek = tm.tm_wday;
    return lt;
}

uint32_t GetTickCountMs()
{
    if (TickOverride())
        return TickOverride()();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count();
    // Wraps to 0 after 2^32 ms, about 49.7 days; unsigned subtraction of two ticks still gives the
    // right interval across one wrap.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

// An empty function brings the system clock back.
void SetClockForTesting(std::function<LocalTime()> now) { ClockOverride() = std::move(now); }
void SetTickCountForTesting(std::function<uint32_t()> ticks) { TickOverride() = std::move(ticks); }

void SleepMs(uint32_t milliseconds)
{
    if (SleepOverride()) {
        SleepOverride()(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetSleepForTesting(std::function<void(uint32_t milliseconds)> sleep) { SleepOverride() = std::move(sleep); }
