// The two weekly schedules. Each row is one range of one day, in seconds since midnight.
#pragma once

#include <string>

#include "db/schema/LastIdentity.h"
#include "db/schema/RuleTable.h"
#include "db/schema/Users.h"

/// USysTable2: the work times of a policy.
class CWorkTimesAccessor : public CPolicyRuleAccessor<CWorkTimesAccessor> {
public:
    Field<long, 0> policyId;  // Field2
    Encoded<long> from;       // Field4
    Encoded<long> to;         // Field5
    Encoded<long> day;        // Field3: 0 is Monday

    auto Columns() { return std::tie(policyId, from, to, day); }

    static constexpr RuleTable kTable{"USysTable2", "Field2", "Field3,Field4,Field5"};
    static constexpr SqlText kView = "SELECT Field2,Field4,Field5,Field3 FROM USysTable2";
    static constexpr SqlText SELECT_COMMAND =
        "SELECT Field2,Field4,Field5,Field3 FROM USysTable2 WHERE Field2=? ORDER BY Field1";

    static Sql SelectForUser(const std::string& usid) {
        return Sql(kView) + " WHERE Field2=" + EffectivePolicy(usid) + " ORDER BY Field1";
    }

    static int CountRows(COLEDBSession& session, long policyId) {
        return CLastIdentityAccessor::Count(session, kTable.RowsOf(policyId));
    }

    void InsertData() {
        Execute(
            Sql("INSERT INTO USysTable2 (Field2,Field4,Field5,Field3) VALUES({},'{}','{}','{}')",
                policyId, from, to, day));
    }
};

/// USysTable25: when the filter as a whole is active.
class CFilterTimesAccessor : public CCryptoViewAccessor<CFilterTimesAccessor> {
public:
    Field<long, 0> id;   // Field1
    Encoded<long> day;   // Field2: 0 is Sunday
    Encoded<long> from;  // Field3
    Encoded<long> to;    // Field4

    auto Columns() { return std::tie(id, day, from, to); }

    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable25 ORDER BY Field1";

    static int CountRows(COLEDBSession& session) {
        return CLastIdentityAccessor::Count(session, Sql("USysTable25"));
    }

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable25 (Field2,Field3,Field4) VALUES('{}','{}','{}')", day,
                    from, to));
    }

    void DeleteAll() { Execute(Sql("DELETE FROM USysTable25")); }
};
