#include <quellbrin/Manager.h>

#include <cmath>

#include "base/Time.h"
#include "db/Frame.h"
#include "db/schema/Settings.h"

namespace {

constexpr FailureTexts kGetStatusFailed = "Ошибка при получении статуса фильтра: ";
constexpr FailureTexts kChangeStatusFailed = "Ошибка при смене статуса фильтра: ";

double WholeMinutesSince(long stamp) {
    const double elapsed = static_cast<double>(std::time(nullptr)) - static_cast<double>(stamp);
    return std::trunc((elapsed + std::copysign(0.5, elapsed)) / kSecondsPerMinute);
}

/// Reads the stored status with the minutes that are left of it, and the time at which they began.
long Common_Manager_GetStatusFilter(StatusFilter* status, double* minutes, long* stamp,
                                    COLEDBSession& session, DBCryptoProvider& crypto) {
    return Guarded(kGetStatusFailed, [&] {
        OLEDBCryptoRecordSet<CManagerCFG_Data_Accessor> settings(session, crypto);
        settings.MoveFirst();  // Without a row the fields stay empty, and read as 0.
        *status = settings.status.Get();
        *minutes = settings.MinutesOrZero();
        *stamp = 0;
        if (*minutes > 0) {
            *stamp = settings.stamp.Get();
            *minutes = std::max(*minutes - WholeMinutesSince(*stamp), 0.0);
        }
        return S_OK;
    });
}

struct State {
    bool operator==(const State&) const = default;

    /// Only an explicit request ends such a state.
    bool IgnoresSchedule() const {
        constexpr double kTolerance = 1e-06;
        return status == StatusHeld ||
               (status == StatusWaiting && std::abs(minutes - MinutesUnlimited) < kTolerance);
    }

    bool IsRunning() const { return minutes >= 1; }

    /// Whether the schedule may prolong it.
    bool IsTimed() const {
        return (status == StatusActive || status == StatusWaiting) && minutes >= 0;
    }

    StatusFilter status;
    double minutes;
};

/// The minutes of a state are always those that are left, so they are counted from now.
void Store(const State& state, COLEDBSession& session, DBCryptoProvider& crypto) {
    OLEDBCryptoRecordTable<CManagerCFG_Data_Accessor> settings(session, crypto);
    settings.status.Set(state.status);
    settings.minutes.Set(state.minutes);
    settings.stamp.Set(std::time(nullptr));
    session.StartTransaction();
    settings.UpdateStatusData();
    session.Commit();
}

void ThrowIfFailed(long result) {
    if (Failed(result)) _com_issue_error(result);
}

}  // namespace

long CManager::Manager_GetStatusFilter(StatusFilter* status, double* minutes) {
    return WithSession(kGetStatusFailed, [&](Session& session, DBCryptoProvider& crypto) {
        long stamp;
        return Common_Manager_GetStatusFilter(status, minutes, &stamp, session, crypto);
    });
}

long CManager::ChangeStatusFilter(StatusFilter status, double minutes) {
    return WithSession(kChangeStatusFailed, [&](Session& session, DBCryptoProvider& crypto) {
        return Manager_ChangeStatusFilter(status, minutes, crypto, session);
    });
}

long CManager::Manager_ChangeStatusFilter(StatusFilter status, double minutes,
                                          DBCryptoProvider& crypto, Session& session) {
    if (!std::isfinite(minutes)) return E_FAIL;
    return Guarded(kChangeStatusFailed, [&] {
        State current;
        long stamp;
        ThrowIfFailed(Common_Manager_GetStatusFilter(&current.status, &current.minutes, &stamp,
                                                     session, crypto));

        State next{status, minutes};
        if (minutes == MinutesBySchedule) {
            if (current.IgnoresSchedule()) return S_OK;
            if (current.IsRunning()) next = current;
            CalcCurrentState(next.status, next.minutes);
        } else if (next.IsTimed()) {
            CalcCurrentState(next.status, next.minutes);
        }
        if (next != current) Store(next, session, crypto);
        return S_OK;
    });
}

/// The caller's change is stored, and its result must say so even if the status cannot follow.
void CManager::FollowScheduleAfterCommit(DBCryptoProvider& crypto, Session& session) {
    try {
        Manager_ChangeStatusFilter(StatusActive, MinutesBySchedule, crypto, session);
    } catch (const std::exception& error) {
        g_logStream.Write(LogEvents::Level::Error, kChangeStatusFailed.database, error.what());
    }
}

long CManager::CalcCurrentState(StatusFilter& status, double& minutes) {
    int count = 0;
    ThrowIfFailed(FilterTimes_CountTimeParts(&count));
    std::vector<WORKTIME> times(std::max(count, 0));
    if (count > 0) {
        ThrowIfFailed(FilterTimes_GetWorkTimes(&count, times.data()));
        times.resize(count);
    }

    const std::tm now = ToLocalTime(std::time(nullptr));
    ResolveRequest(status, minutes, now.tm_wday * kSecondsPerDay + SecondOfDay(now), times);
    return S_OK;
}
