// The arithmetic of weekly schedules.

#include <quellbrin/Manager.h>

#include <algorithm>
#include <cmath>
#include <list>

#include "base/Time.h"

namespace {

/// Schedules are stored unchecked, so sums over them wrap around instead of overflowing.
std::int32_t WrappingSum(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::int32_t>(a + b);
}

/// Rounded, and without the whole weeks, which move nothing in a weekly schedule.
int SecondsWithinWeek(double minutes) {
    if (!std::isfinite(minutes)) return 0;
    constexpr double kMinutesPerWeek = kSecondsPerWeek / kSecondsPerMinute;
    return static_cast<int>(std::fmod(minutes, kMinutesPerWeek) * kSecondsPerMinute + 0.5);
}

struct CWorkPeriodsComparer {
    template <class Period>
    static bool Compare(const Period& a, const Period& b) {
        return a.start < b.start;
    }
};

/// Whether `b` begins or ends within `a`. Ranges that merely touch do not.
template <class Range>
bool ReachesInto(const Range& a, const Range& b) {
    return (a.from <= b.from && b.from < a.to) || (a.from < b.to && b.to < a.to);
}

template <class Range>
bool Conflict(const Range& a, const Range& b) {
    return a.day == b.day &&
           (a.from == b.from || a.to == b.to || ReachesInto(a, b) || ReachesInto(b, a));
}

template <class Range>
std::int32_t Length(const Range& range) {
    return WrappingSum(range.to, -std::int64_t{range.from});
}

/// Removes from `later` the ranges that conflict with `range`, until one of them is longer than it.
/// Returns whether `range` has outlasted them all.
template <class Range>
bool Prevails(const Range& range, std::list<Range>& later) {
    for (auto other = later.begin(); other != later.end();) {
        if (!Conflict(range, *other)) {
            ++other;
        } else if (Length(range) < Length(*other)) {
            return false;
        } else {
            other = later.erase(other);
        }
    }
    return true;
}

}  // namespace

/// The schedule's status at a second of the week, and the minutes until that changes: 0 for never.
/// `times` must not be empty.
double CManager::CalcPeriodAndState(StatusFilter& status, int weekSecond,
                                    const std::vector<WORKTIME>& times) {
    const int now = weekSecond % kSecondsPerWeek;
    const int nextSecond =
        now + 1;  // What begins or ends within a second counts as having done so.

    std::vector<_WORK_PERIOD> periods;
    for (const WORKTIME& range : times) {
        long dayStart = long{range.day} * kSecondsPerDay;
        if (WrappingSum(dayStart, range.to) <= nextSecond) dayStart += kSecondsPerWeek;
        periods.push_back({WrappingSum(dayStart, range.from), WrappingSum(dayStart, range.to)});
    }
    std::ranges::stable_sort(periods, CWorkPeriodsComparer::Compare<_WORK_PERIOD>);

    const double start = periods.front().start;
    double end = start;
    for (const _WORK_PERIOD& period : periods) {
        if (period.start != end) break;
        end = period.end;
    }

    status = start <= nextSecond ? StatusActive : StatusWaiting;
    if (status == StatusWaiting) return (start - now) / kSecondsPerMinute;
    return end - start >= kSecondsPerWeek ? 0 : (end - now) / kSecondsPerMinute;
}

/// Turns a request, made at a second of the week, into the status and the minutes to store.
void CManager::ResolveRequest(StatusFilter& status, double& minutes, int weekSecond,
                              const std::vector<WORKTIME>& times) {
    if (times.empty()) {
        status = StatusWaiting;
        minutes = 0;
        return;
    }
    if (minutes == MinutesBySchedule) {
        minutes = CalcPeriodAndState(status, weekSecond, times);
        return;
    }

    // The request goes on for as long as the schedule agrees with it when its minutes are up.
    StatusFilter scheduled;
    const int requestEnds = weekSecond + SecondsWithinWeek(minutes);
    const double untilChange = CalcPeriodAndState(scheduled, requestEnds, times);
    if (scheduled == status) {
        minutes += untilChange;
    } else if (minutes == 0) {
        const int afterChange = weekSecond + 1 + SecondsWithinWeek(untilChange);
        minutes = untilChange + CalcPeriodAndState(scheduled, afterChange, times);
    }
}

/// Drops the ranges of days that do not exist, cuts the others to their day, and of two that
/// overlap keeps the longer, or else the earlier.
void CManager::CheckTime(std::vector<WT>& times) {
    std::list<WT> pending(times.begin(), times.end());
    times.clear();
    while (!pending.empty()) {
        WT range = pending.front();
        pending.pop_front();
        if (range.day < 0 || range.day >= kDaysPerWeek) continue;
        range.from = std::max(range.from, 0);
        range.to = std::min(range.to, kSecondsPerDay);
        if (Prevails(range, pending)) times.push_back(range);
    }
}
