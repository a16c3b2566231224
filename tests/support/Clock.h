#pragma once

#include <ctime>

/// A zone one hour east of UTC, with summer time from the end of March to the end of October.
inline constexpr char kZoneWithSummerTime[] = "CET-1CEST,M3.5.0,M10.5.0/3";

/// While it lives, the process is in `zone` and time() stands still at the given local time.
class FrozenClock {
public:
    /// `localTime` reads like "2026-01-05 08:00:00", which is a Monday.
    explicit FrozenClock(const char* localTime, const char* zone = "UTC0");
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;
    ~FrozenClock();

    void Set(const char* localTime);

    /// Seconds since the epoch at a local time of the clock's zone.
    std::time_t At(const char* localTime) const;
};
