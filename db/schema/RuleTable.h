#pragma once

#include <vector>

#include "db/RecordSet.h"

/// A table whose rows belong to a policy, and the statements that all such tables share.
struct RuleTable {
    SqlText name;
    SqlText policyColumn;
    SqlText ruleColumns;  ///< All but the row id and the policy.

    /// The table with its condition, to follow FROM.
    Sql RowsOf(long policyId) const {
        return Sql(name) + " WHERE " + policyColumn + Sql("=?POLICY").With("?POLICY", policyId);
    }

    /// For a table whose columns are the row id, the policy and the rule, in this order.
    Sql Select(long policyId) const {
        return Sql("SELECT Field1,") + policyColumn + "," + ruleColumns + " FROM " +
               RowsOf(policyId) + " ORDER BY Field1";
    }

    Sql Delete(long policyId) const { return Sql("DELETE FROM ") + RowsOf(policyId); }

    Sql Copy(long basePolicyId, long newPolicyId) const {
        return Sql("INSERT INTO ") + name + " (" + policyColumn + "," + ruleColumns +
               Sql(") SELECT ?IDPOLICY,").With("?IDPOLICY", newPolicyId) + ruleColumns + " FROM " +
               RowsOf(basePolicyId) + " ORDER BY rowid";
    }
};

/// The base of an accessor T that describes its table in `T::kTable`.
template <class T, template <class> class Base = CCryptoViewAccessor>
class CPolicyRuleAccessor : public Base<T> {
public:
    void DeleteForPolicy(long policyId) { this->Execute(T::kTable.Delete(policyId)); }
};

/// The base of the tables that link a policy to the rows of a catalogue.
template <class T>
class CPolicyLinkAccessor : public CPolicyRuleAccessor<T, CPlnViewAccessor> {
public:
    Field<long, 0> policyId;  // Field1
    Field<long, 0> linkedId;  // Field2

    auto Columns() { return std::tie(policyId, linkedId); }

    /// Replaces the links of a policy by one for each of `ids`, in that order.
    static void ReplaceLinks(long policyId, const std::vector<long>& ids, COLEDBSession& session) {
        OLEDBRecordTable<T> links(session);
        links.DeleteForPolicy(policyId);
        links.policyId.Set(policyId);
        for (const long id : ids) {
            links.linkedId.Set(id);
            links.Insert();
        }
    }
};

/// Gives the new policy a copy of every rule of the base policy.
void CopyPolicyRules(long basePolicyId, long newPolicyId, COLEDBSession& session);
