#include "db/schema/Policies.h"

#include "db/schema/LastIdentity.h"
#include "db/schema/Strings.h"
#include "db/schema/Users.h"

namespace {

constexpr SqlText kInsertPolicy =
    "INSERT INTO USysTable4 (Field2,Field3,Field4,Field5,Field6,Field7,Field8,Field9,Field10,"
    "Field11,Field12,Field13,Field14,Field15,Field16,Field17,Field18,Field19,Field20,Field21,"
    "Field22) ";

Sql WhereGuid(const std::string& guid) {
    return Sql(" WHERE Field18='?GUID' ORDER BY Field1").With("?GUID", guid);
}

}  // namespace

Sql CPolicyAccessor::SelectAll() {
    return Sql(kView) + " ORDER BY Field1";
}

Sql CPolicyAccessor::SelectGuidPolicy(const std::string& guid) {
    return Sql(kView) + WhereGuid(guid);
}

Sql CPolicyAccessor::SelectForUser(const std::string& usid) {
    return Sql(kView) + " WHERE Field1=" + EffectivePolicy(usid);
}

long CPolicyAccessor::LastId(COLEDBSession& session) {
    return CLastIdentityAccessor::Query(session, Sql("SELECT MAX(Field1) FROM USysTable4"));
}

void CPolicyAccessor::InsertData() {
    const auto values = [](const auto&... fields) {
        return Sql(
            "VALUES({},{},{},{},'{}','{}','{}',{},'{}','{}','{}','{}','{}','{}','{}','{}',"
            "'{}','{}','{}','{}','{}')",
            fields...);
    };
    Execute(Sql(kInsertPolicy) + std::apply(values, Data()));
}

void CPolicyAccessor::UpdateData(long policyId) {
    const auto modified = [](const auto&... fields) { return ModifiedFields(2, fields...); };
    Execute(Sql("UPDATE USysTable4 SET ") + std::apply(modified, Data()) +
            Sql(" WHERE Field1=?", policyId));
}

void CPolicyAccessor::Delete(long policyId) {
    Execute(Sql("DELETE FROM USysTable4 WHERE Field1=?POLICY").With("?POLICY", policyId));
}

void CPolicyAccessor::CreatePolicyCopy(const std::string& newGuid, const std::string& baseGuid,
                                       COLEDBSession& session) {
    std::string baseName;
    std::string baseDescription;
    CStringsAccessor::ReadStringForPolicy(baseName, baseDescription, baseGuid, session, *crypto_);
    const std::string name = baseName.empty() ? kIndefiniteText : baseName + " (copy)";
    const long newNameId = CStringsAccessor::InsertString(name, session, *crypto_);
    const long newDescriptionId =
        CStringsAccessor::InsertString(kIndefiniteText, session, *crypto_);

    // Policies may share a GUID. Only the first is copied, as it is the one whose rules follow.
    // Stored copies have their standard flag at the width of a long, which reads as 0 all the same.
    Execute(Sql(kInsertPolicy) +
            Sql("SELECT Field2,Field3,?IDSTRINGNAME,?IDSTRINGDESC,Field6,Field7,'?STANDARD',Field9,"
                "Field10,Field11,Field12,Field13,Field14,Field15,Field16,Field17,'?GUID',"
                "'?BASEGUID',Field20,Field21,Field22 "
                "FROM USysTable4 WHERE Field18='?BASEGUID' ORDER BY Field1 LIMIT 1")
                .With("?IDSTRINGNAME", newNameId)
                .With("?IDSTRINGDESC", newDescriptionId)
                .With("?STANDARD", crypto_->Encode<long>(0))
                .With("?GUID", newGuid)
                .With("?BASEGUID", baseGuid));
}

Sql CPolicyIDAccessor::SetGUID(const std::string& guid) {
    return Sql("SELECT Field1 FROM USysTable4") + WhereGuid(guid);
}

long CPolicyIDAccessor::GetIDPolicyFromGUID(const std::string& guid, COLEDBSession& session) {
    OLEDBRecordSet<CPolicyIDAccessor> policy(session, SetGUID(guid));
    return policy.MoveFirst() ? policy.id.Get() : 0;
}

void CDefaultPolicyAccessor::MakeDefault(long policyId, COLEDBSession& session,
                                         DBCryptoProvider& crypto) {
    OLEDBCryptoRecordTable<CDefaultPolicyAccessor> table(session, crypto);
    table.Open();
    const bool hasRow = table.MoveFirst();
    const long oldId = table.policyId.Get();
    table.policyId.Set(policyId);
    if (hasRow) {
        table.SetData(oldId);
    } else {
        table.Insert();
    }
}
