#pragma once

#include "db/RecordSet.h"

/// Any query for one integer, such as a count or the largest row id of a table.
class CLastIdentityAccessor : public CPlnViewAccessor<CLastIdentityAccessor> {
public:
    Field<long, 0> number;

    auto Columns() { return std::tie(number); }

    /// The first column of the first row; 0 for NULL and for no row.
    static long Query(COLEDBSession& session, const Sql& sql);

    /// The number of rows in `source`, which is a table and perhaps a condition.
    static int Count(COLEDBSession& session, const Sql& source) {
        return static_cast<int>(Query(session, Sql("SELECT COUNT(*) AS LEN FROM ") + source));
    }

    /// The number of rows that `select` yields, so that a count cannot differ from its list.
    static int CountOf(COLEDBSession& session, const Sql& select) {
        return Count(session, Sql("(") + select + ")");
    }
};

inline long CLastIdentityAccessor::Query(COLEDBSession& session, const Sql& sql) {
    OLEDBDynamicRecordSet<CLastIdentityAccessor> row(session, sql);
    return row.MoveFirstInner() ? row.number.Get() : 0;
}
