// What a policy forbids on the computer itself. These rows outlive a policy that is removed.
#pragma once

#include <quellbrin/Types.h>

#include "db/schema/LastIdentity.h"
#include "db/schema/RuleTable.h"

/// USysTable33: the system restrictions of a policy, each 1 or 0.
class CSystemPolicyAccessor : public CPolicyRuleAccessor<CSystemPolicyAccessor> {
public:
    Field<long, 0> id;          // Field1
    Field<long, 0> policyId;    // Field2
    Encoded<int> blocktskman;   // Field3: the task manager
    Encoded<int> blockregedt;   // Field4: the registry editor
    Encoded<int> blockctrlpan;  // Field5: the control panel
    Encoded<int> blockrunprog;  // Field6: running programs
    Encoded<int> blocksearch;   // Field7
    Encoded<int> blocknet;      // Field8

    auto Columns() {
        return std::tie(id, policyId, blocktskman, blockregedt, blockctrlpan, blockrunprog,
                        blocksearch, blocknet);
    }

    static constexpr RuleTable kTable{"USysTable33", "Field2",
                                      "Field3,Field4,Field5,Field6,Field7,Field8"};
    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4,Field5,Field6,Field7,Field8 FROM USysTable33 "
        "WHERE Field1=?";

    static Sql SelectForPolicy(long policyId) { return kTable.Select(policyId); }

    void InsertData() {
        Execute(Sql(
            "INSERT INTO USysTable33 (Field2,Field3,Field4,Field5,Field6,Field7,Field8) "
            "VALUES({},'{}','{}','{}','{}','{}','{}')",
            policyId, blocktskman, blockregedt, blockctrlpan, blockrunprog, blocksearch, blocknet));
    }
};

/// The base of the process and the device rules, whose tables have the same shape.
template <class T, class Access>
class CAccessRuleAccessor : public CPolicyRuleAccessor<T> {
public:
    Field<long, 0> id;              // Field1
    Field<long, 0> policyId;        // Field2
    Field<char, 2747> name;         // Field3
    Encoded<short, Access> access;  // Field4

    auto Columns() { return std::tie(id, policyId, name, access); }

    static Sql SelectForPolicy(long policyId) { return T::kTable.Select(policyId); }

    void InsertData() {
        this->Execute(Sql("INSERT INTO ") + T::kTable.name +
                      Sql(" (Field2,Field3,Field4) VALUES({},'{}','{}')", policyId, name, access));
    }
};

/// USysTable34: the process rules of a policy.
class CProcessesAccessor : public CAccessRuleAccessor<CProcessesAccessor, ProcessesAccess> {
public:
    static constexpr RuleTable kTable{"USysTable34", "Field2", "Field3,Field4"};
    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable34 WHERE Field1=?";

    static Sql SetSelectAccess(ProcessesAccess access, long policyId, DBCryptoProvider& crypto) {
        return Sql("SELECT Field1,Field2,Field3,Field4 FROM ") + kTable.RowsOf(policyId) +
               Sql(" AND Field4='?ACCESS' ORDER BY Field1")
                   .With("?ACCESS", crypto.Encode<short>(access));
    }

    static int CountRowsOfAccess(ProcessesAccess access, long policyId, COLEDBSession& session,
                                 DBCryptoProvider& crypto) {
        return CLastIdentityAccessor::CountOf(session, SetSelectAccess(access, policyId, crypto));
    }
};

/// USysTable35: the device rules of a policy.
class CDevicesAccessor : public CAccessRuleAccessor<CDevicesAccessor, DeviceAccess> {
public:
    static constexpr RuleTable kTable{"USysTable35", "Field2", "Field3,Field4"};
    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable35 ORDER BY Field1";
};

/// The process rules of one access in all policies that are in use, once for each user.
class CAllProcessesAccessor : public CCryptoViewAccessor<CAllProcessesAccessor> {
public:
    Field<char, 2747> owner;  // USysView1.Field2
    Field<char, 2747> name;   // USysTable34.Field3

    auto Columns() { return std::tie(owner, name); }

    static constexpr SqlText kView =
        "SELECT v.Field2,r.Field3 FROM USysTable34 r JOIN USysView1 v ON v.Field1=r.Field2 "
        "WHERE r.Field4='?ACCESS' ORDER BY r.Field1,v.Field2";

    static Sql SelectAccess(ProcessesAccess access, DBCryptoProvider& crypto) {
        return Sql(kView).With("?ACCESS", crypto.Encode<short>(access));
    }
};

/// The device rules of all policies that are in use, once for each user.
class CAllDevicesAccessor : public CCryptoViewAccessor<CAllDevicesAccessor> {
public:
    Field<char, 2747> owner;              // USysView1.Field2
    Field<char, 2747> name;               // USysTable35.Field3
    Encoded<short, DeviceAccess> access;  // USysTable35.Field4

    auto Columns() { return std::tie(owner, name, access); }

    static constexpr SqlText kView =
        "SELECT v.Field2,r.Field3,r.Field4 FROM USysTable35 r "
        "JOIN USysView1 v ON v.Field1=r.Field2 ORDER BY r.Field1,v.Field2";
};
