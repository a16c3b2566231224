#include "base/Time.h"

std::tm ToLocalTime(std::time_t time) {
    tzset();  // mktime follows a change of zone by itself; localtime_r need not.
    std::tm calendar{};
    return localtime_r(&time, &calendar) ? calendar : std::tm{};
}

std::time_t FromLocalTime(std::tm calendar) {
    calendar.tm_isdst = -1;
    return std::mktime(&calendar);
}

std::time_t AtTimeOfDay(std::tm date, const std::tm& clock) {
    date.tm_hour = clock.tm_hour;
    date.tm_min = clock.tm_min;
    date.tm_sec = clock.tm_sec;
    return FromLocalTime(date);
}
