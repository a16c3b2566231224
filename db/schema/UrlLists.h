#pragma once

#include <quellbrin/Types.h>

#include <string>
#include <vector>

#include "db/schema/LastIdentity.h"
#include "db/schema/RuleTable.h"

/// USysTable17: the black and white URL lists, one row for each entry.
class CListUrlAccessor : public CPolicyRuleAccessor<CListUrlAccessor> {
public:
    Field<long, 0> id;                        // Field1
    Field<char, 2747> entry;                  // Field2: a URL in stored form, or a '*' mask
    Encoded<long, Domain::TypeURL> listType;  // Field3: TypeUrlAllowNo or TypeUrlAllowYes
    Encoded<long> value1;                     // Field4
    Encoded<long> value2;                     // Field5
    Field<long, 0> policyId;                  // Field6

    auto Columns() { return std::tie(id, entry, listType, value1, value2, policyId); }

    static constexpr std::size_t kMaxEntryBytes = decltype(entry)::kMaxBytes;

    static constexpr RuleTable kTable{"USysTable17", "Field6", "Field2,Field3,Field4,Field5"};
    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4,Field5,Field6 FROM USysTable17 WHERE Field1=?";

    /// One list of a policy.
    static Sql SetTYPE(long type, long policyId, DBCryptoProvider& crypto) {
        return Sql(kSelect) + ListOf(type, policyId, crypto) + " ORDER BY Field1";
    }

    /// The entries that equal one of `urls`, whatever the case of their ASCII letters. Here and
    /// below, `policy` is an expression for the policy's id, and the black entries come first.
    static Sql SelectExact(const Sql& policy, const std::vector<std::string>& urls,
                           DBCryptoProvider& crypto) {
        return Sql(kSelect) + "USysTable17 WHERE Field6=" + policy +
               Sql(" AND Field2 COLLATE NOCASE IN (?URL)").With("?URL", urls) + BlackFirst(crypto);
    }

    /// The entries that begin or end with '*'. SQLite uses the partial index of schema.sql only as
    /// long as this condition reads the same as the one there.
    static Sql SelectMasks(const Sql& policy, DBCryptoProvider& crypto) {
        return Sql(kSelect) + "USysTable17 WHERE Field6=" + policy +
               " AND (SUBSTR(Field2,1,1)='*' OR SUBSTR(Field2,-1)='*')" + BlackFirst(crypto);
    }

    static int CountRowsOfType(COLEDBSession& session, DBCryptoProvider& crypto, long type,
                               long policyId) {
        return CLastIdentityAccessor::Count(session, ListOf(type, policyId, crypto));
    }

    void InsertData() {
        Execute(
            Sql("INSERT INTO USysTable17 (Field2,Field3,Field4,Field5,Field6) "
                "VALUES('{}','{}','{}','{}',{})",
                entry, listType, value1, value2, policyId));
    }

    void DeleteUrlOfType(int type, long policyId) {
        Execute(Sql("DELETE FROM ") + ListOf(type, policyId, *crypto_));
    }

private:
    static constexpr SqlText kSelect = "SELECT Field1,Field2,Field3,Field4,Field5,Field6 FROM ";

    static Sql ListOf(long type, long policyId, DBCryptoProvider& crypto) {
        return kTable.RowsOf(policyId) +
               Sql(" AND Field3='?TYPE'").With("?TYPE", crypto.Encode<long>(type));
    }

    /// Saving a list renumbers it, so the row id must not decide between the two lists.
    static Sql BlackFirst(DBCryptoProvider& crypto) {
        return Sql(" ORDER BY Field3 IS NOT '{}', Field1", crypto.Encode<long>(TypeUrlAllowNo));
    }
};
