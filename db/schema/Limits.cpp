#include "db/schema/Limits.h"

namespace {

std::time_t MidnightBefore(std::tm day, int daysBack) {
    day.tm_mday -= daysBack;
    return AtTimeOfDay(day, std::tm{});
}

}  // namespace

Sql CLogSumTrafficUserAccessor::SetSelectSumForUser(const std::string& user,
                                                    const ATL::COleDateTime& now) {
    // Other programs write the journal, some of them its numbers as text. The cast in the condition
    // is spelled out because it is the one that schema.sql indexes.
    Sql sums(R"(
        SELECT SUM(BytesIn*(Time>=?STARTMONTH)), SUM(BytesOut*(Time>=?STARTMONTH)),
               SUM(BytesIn*(Time>=?STARTWEEK)),  SUM(BytesOut*(Time>=?STARTWEEK)),
               SUM(BytesIn*(Time>=?STARTDAY)),   SUM(BytesOut*(Time>=?STARTDAY))
        FROM (SELECT CAST(Field3 AS INTEGER) AS Time, CAST(Field4 AS INTEGER) AS BytesIn,
                     CAST(Field5 AS INTEGER) AS BytesOut
              FROM USysTable27 WHERE Field2='?USER'
               AND CAST(Field3 AS INTEGER) BETWEEN MIN(?STARTMONTH,?STARTWEEK) AND ?NOW))");
    if (now.time == 0) return sums;

    const std::tm today = ToLocalTime(now.time);
    return std::move(sums)
        .With("?USER", user)
        .With("?NOW", now.time)
        .With("?STARTDAY", MidnightBefore(today, 0))
        .With("?STARTWEEK", MidnightBefore(today, DaysSinceMonday(today)))
        .With("?STARTMONTH", MidnightBefore(today, today.tm_mday - 1));
}
