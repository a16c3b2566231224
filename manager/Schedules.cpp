#include "db/schema/Schedules.h"

#include <quellbrin/Manager.h>

#include "base/Arguments.h"
#include "db/Frame.h"

namespace {

constexpr FailureTexts kCountWorkTimesFailed =
    "Получение длины списка временных интервалов для группы №?: ";
constexpr FailureTexts kGetWorkTimesFailed = "Получение временного интервала для группы №?: ";
constexpr FailureTexts kSetWorkTimesFailed = "Установка временного интервала для группы №?: ";
constexpr FailureTexts kCountFilterTimesFailed = "Получение длины списка временных интервалов ";
constexpr FailureTexts kGetFilterTimesFailed = "Получение временного интервала ";
constexpr FailureTexts kSetFilterTimesFailed = "Установка временного интервала ";

template <class Accessor>
void ReadRanges(OLEDBCryptoRecordSet<Accessor> rows, int* count, WORKTIME* times) {
    CopyRows(rows, count, times, [](const Accessor& row) {
        return WORKTIME{static_cast<std::int32_t>(row.day.Get()), row.from.Get(), row.to.Get()};
    });
}

template <class Accessor>
void InsertRanges(Accessor& row, int count, const WORKTIME* times) {
    for (const WORKTIME& range : RequireArray(times, std::max(count, 0))) {
        row.day.Set(range.day);
        row.from.Set(range.from);
        row.to.Set(range.to);
        row.InsertData();
    }
}

}  // namespace

long CManager::WorkTimes_CountTimeParts(long policyId, int* count) {
    return WithSession(kCountWorkTimesFailed, [&](Session& session, DBCryptoProvider&) {
        *count = CWorkTimesAccessor::CountRows(session, policyId);
        return S_OK;
    });
}

long CManager::WorkTimes_GetWorkTimes(long policyId, int* count, WORKTIME* times) {
    return WithSession(kGetWorkTimesFailed, [&](Session& session, DBCryptoProvider& crypto) {
        const Sql ofPolicy(CWorkTimesAccessor::SELECT_COMMAND, policyId);
        ReadRanges<CWorkTimesAccessor>({session, crypto, ofPolicy}, count, times);
        return S_OK;
    });
}

long CManager::WorkTimes_SetWorkTimes(long policyId, int count, const WORKTIME* times) {
    return WithTransaction(kSetWorkTimesFailed, [&](Session& session, DBCryptoProvider& crypto) {
        SetWorkTimes_Inside(policyId, count, times, crypto, session);
        return S_OK;
    });
}

void CManager::SetWorkTimes_Inside(long policyId, int count, const WORKTIME* times,
                                   DBCryptoProvider& crypto, Session& session) {
    OLEDBCryptoRecordTable<CWorkTimesAccessor> table(session, crypto);
    table.DeleteForPolicy(policyId);
    table.policyId.Set(policyId);
    InsertRanges(table, count, times);
}

long CManager::FilterTimes_CountTimeParts(int* count) {
    return WithSession(kCountFilterTimesFailed, [&](Session& session, DBCryptoProvider&) {
        *count = CFilterTimesAccessor::CountRows(session);
        return S_OK;
    });
}

long CManager::FilterTimes_GetWorkTimes(int* count, WORKTIME* times) {
    return WithSession(kGetFilterTimesFailed, [&](Session& session, DBCryptoProvider& crypto) {
        ReadRanges<CFilterTimesAccessor>({session, crypto}, count, times);
        return S_OK;
    });
}

long CManager::FilterTimes_SetWorkTimes(int count, const WORKTIME* times) {
    return WithSession(kSetFilterTimesFailed, [&](Session& session, DBCryptoProvider& crypto) {
        // Committed first, because the status reads the schedule over connections of its own.
        SetFilterTimes_Inside(count, times, crypto, session);
        FollowScheduleAfterCommit(crypto, session);
        return S_OK;
    });
}

void CManager::SetFilterTimes_Inside(int count, const WORKTIME* times, DBCryptoProvider& crypto,
                                     Session& session) {
    session.StartTransaction();
    OLEDBCryptoRecordTable<CFilterTimesAccessor> table(session, crypto);
    table.DeleteAll();
    InsertRanges(table, count, times);
    session.Commit();
}
