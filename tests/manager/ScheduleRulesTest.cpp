/*
 * Checks two pure steps of the schedule logic, without fixture or database. One turns a requested
 * status and its minutes into what really applies at a given second of the week, and the other
 * weeds overlapping work times out of a list. Both change their arguments in place, so the loops
 * work on copies of the constant cases.
 */
#include <gtest/gtest.h>
#include <quellbrin/Manager.h>

#include <climits>
#include <cmath>

namespace {

struct Steps : CManager {
    using CManager::CheckTime;
    using CManager::ResolveRequest;
    using CManager::WT;
};

constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;

TEST(ScheduleRulesTest, ARequestIsResolvedAgainstTheSchedule) {
    using Schedule = std::vector<WORKTIME>;
    const Schedule monday = {{1, 9 * kHour, 18 * kHour}};
    // Saturday night runs into Sunday across the end of the week: at Saturday 23:00 one hour is
    // left plus two on day 0, which makes 180 minutes.
    const Schedule weekendNight = {{0, 0, 2 * kHour}, {6, 22 * kHour, kDay}};
    Schedule always;
    for (int day = 0; day < 7; ++day) always.push_back({day, 0, kDay});

    struct State {
        StatusFilter status;
        double minutes;
    };
    const State follow{StatusActive, MinutesBySchedule};
    // At Monday 08:00 the 09:00 start is 60 minutes away. One second before a turn the next status
    // already applies, so 08:59:59 gives 540 minutes and a second. A schedule that never turns
    // gives 0. A request for 90 active minutes ends at 09:30, inside the work time, and so runs on
    // to 18:00, 600 minutes in all; one for 30 ends outside it and stays 30. The 1008e5 minutes
    // are 10000 whole weeks and do not shift the result.
    const struct {
        const Schedule& schedule;
        int now;
        State request, expected;
    } cases[] = {
        {monday, kDay + 8 * kHour, follow, {StatusWaiting, 60}},
        {monday, kDay + 9 * kHour - 1, follow, {StatusActive, 540 + 1 / 60.0}},
        {monday, kDay + 10 * kHour, follow, {StatusActive, 480}},
        {monday, kDay + 18 * kHour - 1, follow, {StatusWaiting, 9540 + 1 / 60.0}},
        {weekendNight, 6 * kDay + 23 * kHour, follow, {StatusActive, 180}},
        {always, 3 * kDay, follow, {StatusActive, 0}},
        {always, 7 * kDay - 1, follow, {StatusActive, 0}},
        {{}, 0, {StatusActive, 30}, {StatusWaiting, 0}},
        // No minutes: until the schedule next turns away from the status.
        {monday, kDay + 8 * kHour, {StatusWaiting, 0}, {StatusWaiting, 60}},
        {monday, kDay + 8 * kHour, {StatusActive, 0}, {StatusActive, 600 - 1 / 60.0}},
        // Some minutes: and on from there while the schedule agrees.
        {monday, kDay + 8 * kHour, {StatusActive, 30}, {StatusActive, 30}},
        {monday, kDay + 8 * kHour, {StatusActive, 90}, {StatusActive, 600}},
        {monday, kDay + 8 * kHour, {StatusActive, 1008e5 + 90}, {StatusActive, 1008e5 + 600}},
        {monday, kDay + 8 * kHour, {StatusWaiting, 1.7e308}, {StatusWaiting, 1.7e308}},
    };
    for (int index = 0; auto [schedule, now, state, expected] : cases) {
        SCOPED_TRACE(index++);
        Steps::ResolveRequest(state.status, state.minutes, now, schedule);
        EXPECT_EQ(state.status, expected.status);
        EXPECT_DOUBLE_EQ(state.minutes, expected.minutes);
    }
}

TEST(ScheduleRulesTest, ASenselessScheduleOverflowsNothing) {
    StatusFilter status = StatusActive;
    double minutes = 0;
    // Signed overflow is undefined in C++, so these limits probe the arithmetic; only a finite
    // result is required.
    Steps::ResolveRequest(status, minutes, 5,
                          {{INT_MAX, LONG_MAX, LONG_MIN}, {INT_MIN, INT_MIN, INT_MAX}});
    EXPECT_TRUE(std::isfinite(minutes));
}

TEST(ScheduleRulesTest, OfWorkTimesThatOverlapTheLongerOrElseTheEarlierStays) {
    // Of 10-30 and 20-60 the longer stays. At equal length the one earlier in the list wins, not
    // the one earlier in the day: 20-40 beats 10-30. Ranges that merely touch both stay. Days
    // outside 0 to 6 are dropped and times are clamped to 0-86400, but length is judged before
    // clamping, so -100 to 10 beats 0-50 and becomes 0-10.
    const std::pair<std::vector<Steps::WT>, const char*> cases[] = {
        {{{0, 10, 30}, {0, 20, 60}}, "0:20-60 "},
        {{{0, 0, 10}, {0, 10, 20}, {1, 5, 15}}, "0:0-10 0:10-20 1:5-15 "},
        {{{0, 20, 40}, {0, 10, 30}}, "0:20-40 "},
        {{{0, 0, 100}, {0, 10, 20}, {0, 90, 110}}, "0:0-100 "},
        {{{0, 10, 30}, {0, 5, 15}, {0, 25, 90}}, "0:25-90 "},
        {{{0, 5, 5}, {0, 5, 5}}, "0:5-5 "},
        {{{7, 0, 9}, {-1, 0, 9}, {6, -5, 90000}}, "6:0-86400 "},
        {{{0, 0, 50}, {0, -100, 10}}, "0:0-10 "},
        {{{0, 0, 50}, {0, INT_MIN, INT_MAX}}, "0:0-50 "},
    };
    for (auto [times, expected] : cases) {
        Steps::CheckTime(times);
        std::ostringstream kept;
        for (const auto& [day, from, to] : times) kept << day << ":" << from << "-" << to << " ";
        EXPECT_EQ(kept.str(), expected);
    }
}

}  // namespace
