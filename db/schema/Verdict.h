#pragma once

#include <quellbrin/Types.h>

#include <string>
#include <vector>

#include "base/String.h"
#include "db/RecordSet.h"

/// What the verdict statement computes. The tens say what decided: 0 a list entry or the cache, 1
/// the action for unknown hosts, 2 the action for indefinite hosts. The units say what to do: 1
/// block and journal, 2 block, 3 allow and journal, 4 allow. The code 0, of a missing action, acts
/// as 1.
struct VerdictCode {
    bool IsIndefinite() const { return value >= 21 && value <= 24; }
    bool Allows() const { return value % 10 == 3 || value % 10 == 4; }
    bool Journals() const { return value % 10 != 2 && value % 10 != 4; }

    long value;
};

/// The verdict on a host. There is no row for a user who has neither a group nor a default policy.
class CCheckAllowForKnownUrlAccessor : public CCryptoViewAccessor<CCheckAllowForKnownUrlAccessor> {
public:
    Field<long, 0> code;                  // a VerdictCode
    Encoded<long, Domain::TypeURL> Type;  // of the list entry or cache row that won
    Field<int, 0> Source;                 // 0: the policy is the group's; 1: it is the default
    Field<long, 0> PolicyID;

    auto Columns() { return std::tie(code, Type, Source, PolicyID); }

    /// Builds the statement with its encoded constants, the first time that the process calls it.
    static void FillStatement(DBCryptoProvider& crypto);

    /// `candidates` are the host and its parent domains. FillStatement must have run.
    static Sql SelectVerdict(const std::string& usid, const std::string& host,
                             const std::vector<std::string>& candidates);

    static ATL::CStringW s_resultSelectWithTrueForCache;
};
