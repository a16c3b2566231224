// Users and groups. Other programs fill these tables.
#pragma once

#include <string>

#include "db/schema/LastIdentity.h"

/// Yields the policy of the group of the user ?USID, if there is one. For a user in several groups
/// the first row of USysTable10 that leads to a group counts.
inline constexpr SqlText kGroupPolicyOfUser =
    "SELECT IFNULL(g.Field2,0) FROM USysTable10 u JOIN USysTable3 g ON g.Field1=u.Field3 "
    "WHERE u.Field2='?USID' ORDER BY u.Field1 LIMIT 1";

/// The subquery for a user's effective policy: that of the group, else the default policy. While
/// there is no default policy it yields nothing, even for a user with a group.
inline Sql EffectivePolicy(const std::string& usid) {
    return Sql("(SELECT IFNULL((") + kGroupPolicyOfUser +
           Sql("),Field1) FROM USysTable9)").With("?USID", usid);
}

/// The counterpart of EffectivePolicy for a policy that is already known.
inline Sql PolicyWithId(long policyId) {
    return Sql("?POLICY").With("?POLICY", policyId);
}

/// USysTable3: the user groups.
class CGroupAccessor : public CCryptoViewAccessor<CGroupAccessor> {
public:
    Field<long, 0> id;        // Field1
    Field<long, 0> policyId;  // Field2
    Field<char, 1382> text;   // Field3: not used by the library

    auto Columns() { return std::tie(id, policyId, text); }

    static constexpr SqlText kView = "SELECT Field1,Field2,Field3 FROM USysTable3 WHERE Field1=?";

    void MoveToDefaultPolicy(long fromPolicyId, long defaultPolicyId) {
        Execute(Sql("UPDATE USysTable3 SET Field2=?POLICYDEF WHERE Field2=?POLICY")
                    .With("?POLICY", fromPolicyId)
                    .With("?POLICYDEF", defaultPolicyId));
    }
};

/// USysTable10: the users, by their security id.
class CShortUserAccessor : public CCryptoViewAccessor<CShortUserAccessor> {
public:
    Field<char, 2747> securityId;  // Field2

    auto Columns() { return std::tie(securityId); }

    static constexpr SqlText kView = "SELECT Field2 FROM USysTable10 WHERE Field1=?";

    static Sql SelectAll() { return Sql("SELECT Field2 FROM USysTable10 ORDER BY Field1"); }

    static int CountRows(COLEDBSession& session) {
        return CLastIdentityAccessor::Count(session, Sql("USysTable10"));
    }
};
