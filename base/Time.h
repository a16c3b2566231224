#pragma once

#include <ctime>

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;
inline constexpr int kSecondsPerDay = 24 * kSecondsPerHour;
inline constexpr int kDaysPerWeek = 7;
inline constexpr int kSecondsPerWeek = kDaysPerWeek * kSecondsPerDay;

namespace ATL {

/// A moment, in seconds since the epoch; 0 stands for no time.
struct COleDateTime {
    std::time_t time = 0;
};

}  // namespace ATL

/// The calendar form of `time` in the process's zone; all zero for a time beyond the calendar.
std::tm ToLocalTime(std::time_t time);

/// The moment at which the local clock shows `calendar`, be it summer or winter on that date.
/// Fields outside their range carry over, as with mktime.
std::time_t FromLocalTime(std::tm calendar);

/// The moment on `date` at which the local clock shows the time of day of `clock`.
std::time_t AtTimeOfDay(std::tm date, const std::tm& clock);

inline int SecondOfDay(const std::tm& calendar) {
    return calendar.tm_hour * kSecondsPerHour + calendar.tm_min * kSecondsPerMinute +
           calendar.tm_sec;
}

inline int DaysSinceMonday(const std::tm& calendar) {
    return (calendar.tm_wday + kDaysPerWeek - 1) % kDaysPerWeek;
}
