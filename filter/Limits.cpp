// What depends on the time: work times, traffic limits and standby.

#include "db/schema/Limits.h"

#include <quellbrin/Filter.h>

#include <map>

#include "base/Arguments.h"
#include "base/Time.h"
#include "db/Frame.h"
#include "db/schema/Policies.h"
#include "db/schema/Schedules.h"

namespace {

constexpr FailureTexts kWorkTimesFailed = "Ошибка при проверке рабочего времени пользователя: ";
constexpr FailureTexts kTrafficFailed = "Ошибка при проверке ограничения по трафику: ";
constexpr FailureTexts kStandbyFailed = "Ошибка получения времени отключения PC: ";

struct Traffic {
    // A limit of 0 or less means none, and one direction is enough. With the limits in=100 and
    // out=0, in=100 reaches the limit, while no amount of out does.
    bool Reaches(const Traffic& limit) const {
        return (limit.in > 0 && in >= limit.in) || (limit.out > 0 && out >= limit.out);
    }

    long in = 0;
    long out = 0;
};

/// The code of the longest period whose limit the user has reached, or 0.
int ReachedLimit(const std::string& usid, COLEDBSession& session, DBCryptoProvider& crypto) {
    // A period without a row gets zeros from operator[] below, which means no limit. If a period
    // has several rows, the last one read counts.
    std::map<TrafficPeriod, Traffic> limits;
    for (const auto& row : OLEDBCryptoRecordSet<CTrafficLimitAccessor>(
             session, crypto, CTrafficLimitAccessor::SelectForUser(usid))) {
        limits[row.period.Get()] = {row.limitIn.Get(), row.limitOut.Get()};
    }

    OLEDBRecordSet<CLogSumTrafficUserAccessor> sums(
        session, CLogSumTrafficUserAccessor::SetSelectSumForUser(usid, {std::time(nullptr)}));
    if (!sums.MoveFirst()) return 0;
    const Traffic month{sums.monthIn.Get(), sums.monthOut.Get()};
    const Traffic week{sums.weekIn.Get(), sums.weekOut.Get()};
    const Traffic day{sums.dayIn.Get(), sums.dayOut.Get()};

    // Checked from the longest period down, so a user who has reached both the month's and the
    // day's limit gets the month's code.
    if (month.Reaches(limits[TrafficPeriod::Month])) return TrafficLimitMonth;
    if (week.Reaches(limits[TrafficPeriod::Week])) return TrafficLimitWeek;
    if (day.Reaches(limits[TrafficPeriod::Day])) return TrafficLimitDay;
    return 0;
}

struct Standby {
    EnumStandbyMode mode = StandbyModeOnline;
    std::time_t time = 0;
};

/// With no time left today, this is the first policy's mode and 0.
Standby NextStandby(std::time_t now, COLEDBSession& session, DBCryptoProvider& crypto) {
    const std::tm today = ToLocalTime(now);
    OLEDBCryptoRecordSet<CPolicyNearStandbyPCAccessor> row(session, crypto);
    // Reads the row that the record set stands on now, so the result changes with MoveNext. Only
    // the time of day is used: 18:30 on whatever stored date becomes 18:30 today.
    const auto current = [&] {
        return Standby{row.mode.Get(), AtTimeOfDay(today, ToLocalTime(row.time.Get()))};
    };
    if (!row.MoveFirst()) return {};

    Standby next = current();
    // Only the time is cleared and the mode stays. From here on 0 means that no coming time has
    // been found yet.
    if (next.time < now) next.time = 0;
    while (row.MoveNext()) {
        const Standby candidate = current();
        // At 12:00, with rows for 09:00, 18:00 and 15:00, the first is cleared, 18:00 takes its
        // place and 15:00 then replaces that. Of two equal times the row read first stays.
        if (candidate.time > now && (next.time == 0 || candidate.time < next.time))
            next = candidate;
    }
    return next;
}

}  // namespace

// The output is written only after the check has succeeded, so callers must look at the result
// code before they use it.
long CFilter::CheckWorkTimes(const char* usid, VARIANT_BOOL* inside) {
    return WithSession(db_, kWorkTimesFailed, [&](Session& session, DBCryptoProvider& crypto) {
        *inside = ToVariantBool(CheckWorkTimes(session, crypto, RequireText(usid)));
        return S_OK;
    });
}

bool CFilter::CheckWorkTimes(Session& session, DBCryptoProvider& crypto, const std::string& usid) {
    // The clock is read once, so that weekday and second belong to the same moment even around
    // midnight.
    const std::tm now = ToLocalTime(std::time(nullptr));
    const int second = SecondOfDay(now);
    for (const auto& range : OLEDBCryptoRecordSet<CWorkTimesAccessor>(
             session, crypto, CWorkTimesAccessor::SelectForUser(usid))) {
        if (range.day.Get() != DaysSinceMonday(now)) continue;
        // Both bounds are exclusive: a range from 32400 to 61200 begins to count at second 32401.
        // A range whose start lies after its end matches nothing, so hours across midnight need a
        // row on each day. A user without ranges is outside.
        if (range.from.Get() < second && second < range.to.Get()) return true;
    }
    return false;
}

long CFilter::CheckTrafficLimit(const char* usid, _CHECK_TRAFFIC* result) {
    *result = {.allow = VARIANT_TRUE, .code = 0};
    // If this fails, the preset above remains, so only the result code tells a failure from a user
    // within the limits.
    return WithSession(db_, kTrafficFailed, [&](Session& session, DBCryptoProvider& crypto) {
        const int code = ReachedLimit(RequireText(usid), session, crypto);
        *result = {.allow = ToVariantBool(code == 0), .code = code};
        return S_OK;
    });
}

long CFilter::GetNearStandbyPC(EnumStandbyMode* mode, long* time) {
    return WithSession(db_, kStandbyFailed, [&](Session& session, DBCryptoProvider& crypto) {
        // Both outputs are set after the search has finished, so a failure in it changes neither.
        const Standby next = NextStandby(std::time(nullptr), session, crypto);
        *mode = next.mode;
        *time = next.time;
        return S_OK;
    });
}
