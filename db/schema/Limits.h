// Traffic and time limits, and the journal that traffic is summed from.
#pragma once

#include <string>

#include "base/Time.h"
#include "db/schema/RuleTable.h"
#include "db/schema/Users.h"

/// The period of a traffic limit, as it is stored.
enum class TrafficPeriod : long { Day, Week, Month };

/// USysTable28: the traffic limits of a policy, in bytes. A limit of 0 or less is none.
class CTrafficLimitAccessor : public CPolicyRuleAccessor<CTrafficLimitAccessor> {
public:
    Field<long, 0> id;                    // Field1
    Field<long, 0> policyId;              // Field2
    Encoded<long, TrafficPeriod> period;  // Field3
    Encoded<long> limitIn;                // Field4
    Encoded<long> limitOut;               // Field5

    auto Columns() { return std::tie(id, policyId, period, limitIn, limitOut); }

    static constexpr RuleTable kTable{"USysTable28", "Field2", "Field3,Field4,Field5"};
    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4,Field5 FROM USysTable28 WHERE Field1=?";

    static Sql SelectForUser(const std::string& usid) {
        return Sql("SELECT Field1,Field2,Field3,Field4,Field5 FROM USysTable28 WHERE Field2=") +
               EffectivePolicy(usid) + " ORDER BY Field1";
    }

    void InsertData() {
        Execute(
            Sql("INSERT INTO USysTable28 (Field2,Field3,Field4,Field5) "
                "VALUES({},'{}','{}','{}')",
                policyId, period, limitIn, limitOut));
    }
};

/// USysTable30: the time limits of a policy, which are kept for other programs.
class CTimeLimitAccessor : public CPolicyRuleAccessor<CTimeLimitAccessor> {
public:
    Field<long, 0> id;        // Field1
    Field<long, 0> policyId;  // Field2
    Encoded<long> type;       // Field3
    Encoded<long> limit;      // Field4

    auto Columns() { return std::tie(id, policyId, type, limit); }

    static constexpr RuleTable kTable{"USysTable30", "Field2", "Field3,Field4"};
    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable30 WHERE Field1=?";

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable30 (Field2,Field3,Field4) VALUES({},'{}','{}')", policyId,
                    type, limit));
    }
};

/// The bytes that one user has received and sent, summed from the journal USysTable27.
class CLogSumTrafficUserAccessor : public CPlnViewAccessor<CLogSumTrafficUserAccessor> {
public:
    Field<long, 0> monthIn, monthOut;
    Field<long, 0> weekIn, weekOut;
    Field<long, 0> dayIn, dayOut;

    auto Columns() { return std::tie(monthIn, monthOut, weekIn, weekOut, dayIn, dayOut); }

    /// Each period runs from its first local midnight to `now`, both included; a week begins on
    /// Monday. Without a time the statement lacks its values and cannot be prepared.
    static Sql SetSelectSumForUser(const std::string& user, const ATL::COleDateTime& now);
};
